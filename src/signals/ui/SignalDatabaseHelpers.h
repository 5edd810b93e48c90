#pragma once
// Helpers shared by the parts of the signal selection dialog: its database reads (bound values, a failure told
// once and read as no rows), the sorted lists and the select-string search of its combo boxes.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <vector>

class QComboBox;
class QListWidget;

namespace signal_select {

using Rows = std::vector<QVariantList>;

// A new run of the dialog tells database faults afresh.
void ForgetReportedError();
// The rows of a table of the channel's database (1..12) that match the filter; a read that fails gives no rows and
// its fault is told unless it is the one told last.
Rows Query(uint32_t channel, const char *table, const QStringList &columns, const char *filter = nullptr,
           const QVariantList &values = {});
qlonglong N(const QVariant &v);
// Inserts at the place of a sorted list (case-insensitive text order, equal texts after); returns the row.
int AddSorted(QComboBox *combo, const QString &text);
int AddSorted(QListWidget *list, const QString &text);
// Selects the first entry that begins with the prefix, case-insensitive; false (selection unchanged) when none.
bool SelectString(QComboBox *combo, const QString &prefix);
// The identifier text of a frame for the protocol: upper-case hexadecimal padded to the protocol's width.
QString FrameIdText(uint32_t protocol, qlonglong id);
// Protocol code 1..8 of a name, 0 for any other text.
uint32_t ProtocolCode(const QString &name);
// The protocols a channel's card offers (index channel - 1).
QStringList ProtocolsOfChannel(uint32_t channel);
bool IsCanProtocol(uint32_t code);
// CAN, J1939 and the two three-byte-header J1850 protocols carry embedded ids.
bool HasEmbeddedIds(uint32_t code);
uint32_t HexValue(const QString &text);

} // namespace signal_select
