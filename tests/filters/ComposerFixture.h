#pragma once
// What the tests of the frame-identifier composers share: the layouts set in the data store, a channel database
// with HeaderDetails rows in one slot, the rows read back, and a pick from a list as the user makes it.
#include "framework/OzmGlobalsTypes.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class QComboBox;
class QWidget;

namespace composer_test {

struct LayoutField {
    uint32_t startBit;
    uint32_t length;
    const char *name;
};
// A layout of the given fields; masks 2^length - 1 as the start-up computes them.
IdFieldLayout Layout(std::initializer_list<LayoutField> fields);

struct HeaderRow {
    int protocolId;
    int startBit;
    int length;
    int value;
    QString description;
    bool operator==(const HeaderRow &) const = default;
};
void PrintTo(const HeaderRow &r, std::ostream *os);

// A channel database in slot kSlot (channel 3), associated with its channel, with the given HeaderDetails rows.
class ComposerDatabase : public ::testing::Test {
protected:
    static constexpr uint32_t kSlot = 2;
    void MakeDatabase(std::initializer_list<HeaderRow> rows, bool withTable = true);
    // Asks for database mode as the database frame dialog does.
    static void AskDatabaseMode();
    std::vector<HeaderRow> Rows() const;
    // The file may no longer be written.
    void MakeReadOnly() const;

    QTemporaryDir m_dir;
    QString m_path;
};

// Selects entry i of a list as the user does: the selection, then the list's notification.
void Pick(QComboBox *list, int i);
// Types text into a widget key by key, as the keyboard delivers it.
void Type(QWidget *target, const QString &text);
// The shown dialog's "Header" group holds the computed identifier and stands to the left of its "Base" group, on
// the same line, which holds each of the radix buttons.
void ExpectHeaderBeforeBase(QWidget &dialog, QWidget *computedId, std::initializer_list<QWidget *> radixButtons);

} // namespace composer_test
