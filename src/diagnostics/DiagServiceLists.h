#pragma once
// The three lists of services that the diagnostic setup dialog offers ("List of Services"): which list a protocol
// mode and protocol show, the rows' texts, the service index of the rows whose services take no parameters, and
// which OBD rows take the diagnostic channel (and a refill of their page) when they are selected.
#include <QString>
#include <QStringList>

#include <cstdint>

class CCanDiagServs;

enum class DiagServiceList {
    None,  // no list (a protocol that carries no diagnostics)
    Gmlan, // the nine OBD modes and 18 GMLAN services
    Iso,   // the nine OBD modes and 25 ISO 14229 services
    J1850, // the ten OBD modes, with mode 05
};

constexpr int kGmlanServiceRows = 27;
constexpr int kIsoServiceRows = 34;
constexpr int kJ1850ServiceRows = 10;

bool IsJ1850DiagProtocol(const QString &protocol); // "J1850 - 3H (PWM)" or "J1850 - 3H (VPWM)"
bool IsCanDiagProtocol(const QString &protocol);   // "CAN - STD" or "CAN - EXT"

// The list of a protocol mode (0 GMLAN, 1 ISO 14229 / OBD) and protocol.
DiagServiceList DiagServiceListFor(uint32_t mode, const QString &protocol);
int DiagServiceRowCount(DiagServiceList list);
// The rows' texts in row order. The OBD rows read their service objects' identifier text and name (an absent
// service object gives its default text).
QStringList DiagServiceRowTexts(DiagServiceList list);
// The service index of a row whose page is the page of the services without parameters; -1 for a row with a page
// of its own (and for a row outside the list).
int DiagNoSetupIndex(DiagServiceList list, int row);
// The OBD service object of a row that has a page of its own and takes the diagnostic channel when it is
// selected; null for every other row.
CCanDiagServs *DiagObdRowService(DiagServiceList list, int row);
// Whether the page of such a row reloads its lists from the service when it is selected: every list but GMLAN's.
bool DiagObdRowRefills(DiagServiceList list);
// The horizontal extent of the service list in pixels: 10 per character of its longest text when that text has
// more than 65 characters, otherwise 0.
int DiagServiceListExtent(const QStringList &texts);
// The leading hexadecimal digits of an identifier text, at most eight ("243 - DefaultID" gives 0x243; no digit
// gives 0).
uint32_t DiagLeadingHex(const QString &text);
