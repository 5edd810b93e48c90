// The frame definition dialog: its caption, the opening in each mode (the stored frame and its data count, LIN
// fields, the diagnostic layout), the protocol switch, the checks, Insert with its flags and the controls after
// it, Update, the OK questions, the composers by protocol, the signal editor hand-over, a failing store and the
// signal monitor's reload.
#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/MsgData.h"
#include "database/ui/SignalEditorOpener.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "signals/ui/SignalDatabase.h"
#include "transmit/TransmitTableState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::DumpTable;
using testing_support::DumpTables;
using testing_support::Messages;
using testing_support::SignalDatabaseBuilder;

// Index into kSlotDsnNames and m_astrDbFileNames. SetUp pads the second list to 12 entries before
// it writes entry 2.
constexpr int kSlot = 2;

// Gives each test a database file of its own in a temporary directory, filled with five frames.
// The tests call the dialog's handlers directly or send single widget events, without running its
// modal loop, and then compare widgets, globals, queued messages and table dumps. Row values in
// SetUp are quoted in many expectations, so a change there has to be followed through the whole
// file.
class FrameDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        // The assignment to entry kSlot at the end of SetUp needs the list to be that long
        // already, whatever length InitSlotNames leaves it with.
        while (db->m_astrDbFileNames.size() < 12)
            db->m_astrDbFileNames.append(QString());
        path = dir.filePath(QStringLiteral("dialog.db"));
        builder = std::make_unique<SignalDatabaseBuilder>(path);
        // Protocol ids are one above the dialog's list positions: id 1 is position 0, id 5 is
        // position 4 and id 8 is position 7. The frames cover a plain one with a signal (200,
        // which is 0C8), one with an embedded id (0x500) and a diagnostic one (0x7E0). The highest
        // id in ParameterMaps is 3, which is why frames stored later are expected with map 4.
        builder->Rows("CommandId",
                      "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment "
                      "PrmMapID DataCount",
                      {{200, 1, "EngineData", "ENG", 0, 0, 0, 100, "c", 1, 8},
                       {0x610000, 5, "PwmFrame", "PWM", 0, 0, 0, 0, "", 2, 8},
                       {0x30, 8, "LinTwo", "LN2", 0, 0, 0, 0, "", 3, 8},
                       {0x7E0, 1, "Tester", "TST", 1, 1, 0, 0, "", 0, 8},
                       {0x500, 1, "Body", "BDY", 1, 0, 0, 0, "", 0, 8}})
            .Rows("ParameterMaps", "PrmMapId PrmMapDescription", {{1, "GenPrmID"}, {2, "GenPrmID"}, {3, "GenPrmID"}})
            .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{0x500, 1, 1, 4}})
            .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 2, 7, 10}})
            .Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                  {{10, "Speed", "SPD", 16, 8}});
        // The connection and the displayed name are separate. The slot's data source leads to the
        // temporary file, while the Windows path set next is what the caption tests see shortened;
        // no file has to exist there.
        CDataSourceRegistry::Instance().Register(QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]), path);
        db->m_astrDbFileNames[kSlot] = QStringLiteral("C:\\Projects\\Vehicle\\Body.mdb");
    }
    // A dialog on the slot, opened (the opener's members set as the frame list sets them).
    std::unique_ptr<CinsMsg> Open(const char *mode, int position, const char *name = "", const char *id = "",
                                  int frameType = 0)
    {
        // The members have to be set before OnInitDialog, which reads them to choose the mode, the
        // slot and the stored frame. Its result goes to the fixture's opened flag, and the dialog
        // is returned even when it is false. A later Open overwrites the flag, so a test checks it
        // before opening the next dialog.
        auto d = std::make_unique<CinsMsg>();
        d->m_strMode = QString::fromLatin1(mode);
        d->m_nFrameType = frameType;
        d->m_nDbSlot = kSlot;
        d->m_nProtocol = position;
        d->m_strSourceName = QString::fromLatin1(name);
        d->m_strSourceId = QString::fromLatin1(id);
        opened = d->OnInitDialog();
        return d;
    }
    // setText sends textChanged for a new text but not textEdited, and it moves no focus. What the
    // dialog does when a field is left therefore needs a FocusOut event sent separately.
    static void Type(QLineEdit *e, const char *text) { e->setText(QString::fromLatin1(text)); }
    static void FillNew(CinsMsg &d, const char *id, const char *name, const char *acronym)
    {
        Type(d.m_edtFrameId, id);
        Type(d.m_edtName, name);
        Type(d.m_edtAcronym, acronym);
    }

    // Declared before builder so that it is destroyed after it: the builder is gone by the time
    // the directory and the database file in it are removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SignalDatabaseBuilder> builder;
    bool opened = false;
};

TEST_F(FrameDialogTest, TheCaptionNamesTheShortenedDatabasePerMode)
{
    // The long path keeps its first three characters, then "..\" and the file name: "C:\" and
    // "Body.mdb" give "C:\..\Body.mdb". By the same rule "/data/vehicle/Body.db" becomes
    // "/da..\Body.db" further down, whereas "/db/Body.db" stays whole.
    EXPECT_EQ(Open("Insert", 0)->windowTitle(), QStringLiteral("Insert Frame - [DB = C:\\..\\Body.mdb]"));
    // The shortened name is also left in the global manager, in the same form as in the caption.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_strFrameEditorDbName, QStringLiteral("C:\\..\\Body.mdb"));
    CDbMgr::GetInstance()->m_astrDbFileNames[kSlot] = QStringLiteral("/db/Body.db");
    EXPECT_EQ(Open("Update", 0, "EngineData", "0C8")->windowTitle(), QStringLiteral("Edit Frame - [DB = /db/Body.db]"));
    CDbMgr::GetInstance()->m_astrDbFileNames[kSlot] = QStringLiteral("/data/vehicle/Body.db");
    EXPECT_EQ(Open("Clone", 0, "EngineData", "0C8")->windowTitle(), QStringLiteral("Clone Frame - [DB = /da..\\Body.db]"));
}

TEST_F(FrameDialogTest, InsertOpensWithTheDefaultsOfTheProtocol)
{
    auto d = Open("Insert", 0);
    ASSERT_TRUE(opened);
    EXPECT_EQ(d->m_edtRate->text(), QStringLiteral("5000"));
    EXPECT_EQ(d->m_cboDataCount->currentText(), QStringLiteral("8"));
    // Position 0 takes identifiers of up to three hex digits.
    EXPECT_EQ(d->IdLengthLimit(), 3);
    EXPECT_FALSE(d->m_btnSave->isEnabled() || d->m_btnSignals->isEnabled() || d->m_btnEmbedded->isEnabled());
    EXPECT_TRUE(d->m_chkRemote->isEnabled());
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(TheApp().m_bFilterHexEntry, 0u);
    // Filling in the defaults must not count as an edit, or a dialog just opened would ask about
    // unsaved changes. The name typed next is the first edit: it turns Save on and sets the flag
    // for fields other than the identifier.
    EXPECT_EQ(d->m_bIdEdited, 0);
    Type(d->m_edtName, "x");
    EXPECT_TRUE(d->m_btnSave->isEnabled());
    EXPECT_EQ(d->m_bOtherEdited, 1);
}

TEST_F(FrameDialogTest, UpdateLoadsTheStoredFrame)
{
    // Opened at position 6 although LinTwo is stored under protocol id 8. The dialog has to end at
    // position 7, the one that belongs to the stored row.
    auto lin = Open("Update", 6, "LinTwo", "30");
    ASSERT_TRUE(opened);
    EXPECT_EQ(lin->m_cboProtocol->currentText(), QStringLiteral("LIN_2x"));
    EXPECT_EQ(lin->m_nProtocol, 7);
    EXPECT_EQ(lin->m_edtName->text(), QStringLiteral("LinTwo"));
    // The field shows the LIN identifier with its two parity bits on top. For 0x30, bits 4 and 5
    // are set: P0 is the XOR of bits 0, 1, 2 and 4, so 1; P1 is the inverted XOR of bits 1, 3, 4
    // and 5, so also 1. That adds 0xC0 and gives F0.
    EXPECT_EQ(lin->m_edtIdField->text(), QStringLiteral("F0"));
    EXPECT_EQ(lin->m_cboDataCount->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(lin->m_cboProtocol->isEnabled());
    EXPECT_FALSE(lin->m_btnSave->isEnabled());
    EXPECT_EQ(lin->m_bIdEdited, 0);
    auto pwm = Open("Update", 4, "PwmFrame", "610000");
    ASSERT_TRUE(opened);
    // The row stores 8, but at this protocol the box shows 7.
    EXPECT_EQ(pwm->m_cboDataCount->currentText(), QStringLiteral("7"));
    // The original identifier is kept as decimal text, here 6356992, while the edit field works in
    // hex.
    EXPECT_EQ(pwm->m_strOrigIdDec, QString::number(0x610000));
    // No row has this name and identifier, so OnInitDialog returns false after one message. The
    // count of 1 also proves that the two openings before it were silent.
    auto gone = Open("Update", 0, "Nothing", "123");
    EXPECT_FALSE(opened);
    EXPECT_EQ(Messages().Count(), 1);
}

TEST_F(FrameDialogTest, UpdateTakesTheCheckBoxesAndButtonsFromTheStoredRow)
{
    // 19088743 is 0x01234567, stored as a remote frame under protocol id 2, so it is opened at
    // position 1. The next row, 801, is 0x321 and uses embedded ids with a data count of 0.
    builder->Exec("INSERT INTO CommandId VALUES (19088743, 2, 'Remote', 'RMT', 0, 0, 1, 0, '', 5, 4)");
    builder->Exec("INSERT INTO CommandId VALUES (801, 1, 'ZeroEmb', 'ZEM', 1, 0, 0, 0, '', 0, 0)");
    const struct {
        const char *name, *id;
        int position;
        bool embedded, remote, embeddedButton, signalsButton;
        // The embedded button needs the embedded flag and a count above 0. The signals button is
        // on for Body, which has a row in EmbeddedId, and for the two frames without embedded ids;
        // ZeroEmb has nothing to lay out and gets neither.
        const char *count;
    } cases[] = {{"Body", "500", 0, true, false, true, true, "8"},
                 {"EngineData", "0C8", 0, false, false, false, true, "8"},
                 {"Remote", "01234567", 1, false, true, false, true, "4"},
                 {"ZeroEmb", "321", 0, true, false, false, false, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Open("Update", c.position, c.name, c.id);
        ASSERT_TRUE(opened);
        EXPECT_EQ(d->m_chkEmbedded->isChecked(), c.embedded);
        EXPECT_EQ(d->m_chkRemote->isChecked(), c.remote);
        // A stored frame's flags are shown but cannot be changed in Update, whatever their values.
        EXPECT_FALSE(d->m_chkEmbedded->isEnabled() || d->m_chkRemote->isEnabled());
        EXPECT_EQ(d->m_btnEmbedded->isEnabled(), c.embeddedButton);
        EXPECT_EQ(d->m_btnSignals->isEnabled(), c.signalsButton);
        EXPECT_EQ(d->m_cboDataCount->currentText(), QLatin1String(c.count));
    }
}

TEST_F(FrameDialogTest, TheProtocolSetsTheCheckBoxesAndTheirTexts)
{
    // Opened for a remote frame: a box the protocol keeps enabled keeps its mark, a cleared one loses it.
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;
    // Position 1 has its Advanced button off because m_bGmMode is 0 here; with the flag at 1 the
    // same position opens a composer, as AdvancedOpensTheComposerOfTheProtocol checks. The
    // ampersands belong to the expected texts, since text() returns the shortcut marker too.
    const struct {
        int position;
        bool embeddedEnabled, remoteEnabled, remoteChecked, advanced;
        const char *boxText, *buttonText;
    } cases[] = {{0, true, true, true, false, "&Uses Embedded Id", "&Add/Edit Embedded Id"},
                 {1, true, true, true, false, "&Uses Embedded Id", "&Add/Edit Embedded Id"},
                 {2, false, false, false, false, "Uses Se&condary Id", "Add / Edit Secondary &Id"},
                 {3, true, false, false, true, "Uses Se&condary Id", "Add / Edit Secondary &Id"},
                 {4, true, false, false, true, "Uses Se&condary Id", "Add / Edit Secondary &Id"},
                 {5, true, false, false, true, "&Uses Embedded Id", "&Add/Edit Embedded Id"},
                 {6, false, false, false, false, "&Uses Embedded Id", "&Add/Edit Embedded Id"},
                 {7, false, false, false, false, "&Uses Embedded Id", "&Add/Edit Embedded Id"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        // Frame type 1 opens the dialog for a remote frame, so the mark is there at first and its
        // absence at positions 2 to 7 shows that the protocol cleared it.
        auto d = Open("Insert", c.position, "", "", 1);
        EXPECT_EQ(d->m_chkEmbedded->isEnabled(), c.embeddedEnabled);
        EXPECT_FALSE(d->m_chkEmbedded->isChecked());
        EXPECT_EQ(d->m_chkRemote->isEnabled(), c.remoteEnabled);
        EXPECT_EQ(d->m_chkRemote->isChecked(), c.remoteChecked);
        EXPECT_EQ(d->m_btnAdvanced->isEnabled(), c.advanced);
        EXPECT_EQ(d->m_chkEmbedded->text(), QLatin1String(c.boxText));
        EXPECT_EQ(d->m_btnEmbedded->text(), QLatin1String(c.buttonText));
    }
}

TEST_F(FrameDialogTest, TheProtocolSwitchRewritesTheIdentifier)
{
    auto d = Open("Insert", 1);
    Type(d->m_edtFrameId, "12345678");
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user. The
    // handler is called directly after it.
    d->m_cboProtocol->setCurrentIndex(0);
    d->OnSelChangeProtocol();
    // The switch lowers the limit to three digits but leaves the longer text alone. The key press
    // that follows shows the limit at work on typing: with eight digits already there, the A is
    // not added.
    EXPECT_EQ(d->m_edtFrameId->text(), QStringLiteral("12345678"));
    EXPECT_EQ(d->IdLengthLimit(), 3);
    QTest::keyClick(d->m_edtFrameId, Qt::Key_A);
    EXPECT_EQ(d->m_edtFrameId->text(), QStringLiteral("12345678"));
    // The LIN position does cut the text, to its last two digits: 12345678 becomes 78. The data
    // count box is locked there because the identifier chooses the count.
    d->m_cboProtocol->setCurrentIndex(7);
    d->OnSelChangeProtocol();
    EXPECT_EQ(d->m_edtFrameId->text(), QStringLiteral("78"));
    EXPECT_FALSE(d->m_cboDataCount->isEnabled());
    EXPECT_FALSE(d->m_chkEmbedded->isEnabled());
}

TEST_F(FrameDialogTest, LinIdentifiersShowTheirFieldAndChooseTheirCount)
{
    for (const int position : {6, 7}) {
        auto d = Open("Insert", position);
        const struct {
            // Bits 5 and 4 of the identifier choose the count: 00 gives 2, 10 gives 4 and 11 gives
            // 8, so 0x01 gives 2, 0x20 gives 4 and 0x30 gives 8. 0x40 is above the highest LIN
            // identifier, 0x3F, and has an empty field. It follows 0x30 on purpose of order: the
            // count must go from 8 back to 2, not merely stay.
            const char *id, *field, *count;
        } cases[] = {{"01", "C1", "2"}, {"30", "F0", "8"}, {"40", "", "2"}, {"20", "20", "4"}};
        for (const auto &c : cases) {
            Type(d->m_edtFrameId, c.id);
            EXPECT_EQ(d->m_edtIdField->text(), QLatin1String(c.field)) << c.id;
            EXPECT_EQ(d->m_cboDataCount->currentText(), QLatin1String(c.count)) << c.id;
        }
    }
}

TEST_F(FrameDialogTest, TheDiagnosticLayout)
{
    // Must be set before Open, since the layout is chosen while the dialog initialises. The flag
    // is global, so it is put back at the end or the dialogs of later tests would open in this
    // layout.
    g_bDiagFrameMode = 1;
    auto d = Open("Update", 0, "Tester", "7E0");
    ASSERT_TRUE(opened);
    EXPECT_EQ(d->m_cboProtocol->count(), 2);
    // isHidden tells whether a widget was hidden explicitly. The dialog is never shown here, so
    // isVisible would be false for all its widgets and prove nothing.
    EXPECT_TRUE(d->m_chkEmbedded->isHidden() && d->m_btnEmbedded->isHidden() && d->m_btnSignals->isHidden());
    // The box is out of sight but keeps its state, which still counts: a diagnostic frame is one
    // that uses embedded ids.
    EXPECT_TRUE(d->m_chkEmbedded->isChecked());
    EXPECT_FALSE(d->m_chkRemote->isEnabled() || d->m_chkRemote->isChecked());
    EXPECT_EQ(d->m_btnEmbedded->text(), QStringLiteral("Add/Edit DPIDs"));
    g_bDiagFrameMode = 0;
}

TEST_F(FrameDialogTest, InsertStoresTheTrimmedFieldsAndLocksTheHeader)
{
    auto d = Open("Insert", 0);
    FillNew(*d, " 1a ", " New Frame ", " NEW ");
    Type(d->m_edtComment, " note ");
    // Goes through the button, not the method, so the connection between the two is covered as
    // well.
    d->m_btnSave->click();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // " 1a " is trimmed and read as hex, giving 26. The rate is the untouched default of 5000 and
    // 4 is the new parameter map, one above the highest in the table. The row is last although its
    // identifier is the lowest, so the dump follows the order of insertion here.
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).last(),
              "CommandId: 26 | 1 | 'New Frame' | 'NEW' | 0 | 0 | 0 | 5000 | 'note' | 4 | 8");
    // The casts are needed because a braced list in a range-for must have a single element type.
    for (QWidget *w : {static_cast<QWidget *>(d->m_cboProtocol), static_cast<QWidget *>(d->m_edtFrameId),
                       static_cast<QWidget *>(d->m_edtName), static_cast<QWidget *>(d->m_edtAcronym),
                       static_cast<QWidget *>(d->m_edtRate), static_cast<QWidget *>(d->m_cboDataCount),
                       static_cast<QWidget *>(d->m_edtComment)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d->m_btnOk->isEnabled());
    EXPECT_FALSE(d->m_btnSave->isEnabled() || d->m_btnAdvanced->isEnabled());
    // A frame without embedded ids can take signals as soon as it is stored. Until the save both
    // buttons are off, because there is no row they could refer to.
    EXPECT_TRUE(d->m_btnSignals->isEnabled());
    EXPECT_FALSE(d->m_btnEmbedded->isEnabled());
    EXPECT_EQ(TheAppTransmit().m_bDbFrameSaved, 1);
}

TEST_F(FrameDialogTest, TheButtonsAfterAnInsertFollowTheFlagsAndTheCount)
{
    // A new frame with embedded ids has none yet, so its signals must wait and just the embedded
    // button comes on. A remote frame is exempt from that wait and gets both. A count of 0 turns
    // both off, whatever the boxes say.
    const struct {
        bool embedded, remote;
        const char *count;
        bool signalsButton, embeddedButton;
    } cases[] = {{true, false, "8", false, true}, {true, true, "8", true, true}, {true, false, "0", false, false},
                 {false, false, "8", true, false}, {false, true, "0", false, false}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(n);
        auto d = Open("Insert", 0);
        // QByteArray::number writes decimal digits and the field reads them as hex, so 0x100
        // becomes "256" and is stored as 0x256. That does no harm: the texts stay three digits
        // long and differ in each round, as do the names and acronyms, so no duplicate check
        // interferes.
        FillNew(*d, QByteArray::number(0x100 + n).constData(), ("F" + QByteArray::number(n)).constData(),
                ("A" + QByteArray::number(n)).constData());
        ++n;
        // setChecked does not send clicked, so OnSave has to take both flags from the boxes
        // themselves.
        d->m_chkEmbedded->setChecked(c.embedded);
        d->m_chkRemote->setChecked(c.remote);
        d->m_cboDataCount->setCurrentIndex(d->DataCountIndexOf(QLatin1String(c.count)));
        d->OnSave();
        EXPECT_EQ(d->m_btnSignals->isEnabled(), c.signalsButton);
        EXPECT_EQ(d->m_btnEmbedded->isEnabled(), c.embeddedButton);
        EXPECT_FALSE(d->m_chkEmbedded->isEnabled() || d->m_chkRemote->isEnabled());
        EXPECT_EQ(d->m_chkEmbedded->isChecked(), c.embedded);
    }
}

TEST_F(FrameDialogTest, TheCheckBoxesHoldOkUntilTheFrameIsSaved)
{
    auto d = Open("Insert", 0);
    // click() sends clicked as a user would. The first click makes the box differ from its opening
    // state, which turns Save on and OK off; the second takes the change back and frees OK again.
    // The remote box follows the same rule.
    d->m_chkEmbedded->click();
    EXPECT_TRUE(d->m_btnSave->isEnabled());
    EXPECT_FALSE(d->m_btnOk->isEnabled());
    d->m_chkEmbedded->click();
    EXPECT_TRUE(d->m_btnOk->isEnabled());
    d->m_chkRemote->click();
    EXPECT_FALSE(d->m_btnOk->isEnabled());
    d->m_chkRemote->click();
    EXPECT_TRUE(d->m_btnOk->isEnabled());
}

TEST_F(FrameDialogTest, AnEmptiedRateGetsTheDefaultWhenItLosesTheFocus)
{
    auto d = Open("Update", 0, "EngineData", "0C8");
    for (const char *typed : {"", "250"}) {
        Type(d->m_edtRate, typed);
        // The dialog has no real focus to lose, so the event is delivered by hand. sendEvent
        // returns after it has been handled, which allows an event on the stack and a check right
        // after it.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d->m_edtRate, &out);
        EXPECT_EQ(d->m_edtRate->text(), QLatin1String(*typed ? typed : "5000"));
    }
}

// Leaving the identifier or the acronym reads the fields, which refuses an acronym of more than 44 characters; leaving
// the rate only completes the rate.
TEST_F(FrameDialogTest, LeavingTheIdOrTheAcronymRefusesAnAcronymTooLong)
{
    auto d = Open("Update", 0, "EngineData", "0C8");
    Type(d->m_edtAcronym, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghi");
    // Makes sure the field itself did not cut the text. With 44 characters left there would be
    // nothing to refuse and the cases below would test nothing.
    ASSERT_EQ(d->m_edtAcronym->text().size(), 45);
    // The acronym stays too long in all three cases. Leaving the identifier still reports it,
    // because all the fields are read, and the empty list for the rate shows that this path does
    // not read them.
    const struct {
        const char *left;
        QWidget *edit;
        QStringList texts;
    } cases[] = {
        {"identifier", d->m_edtFrameId, {"Please enter no more than 44 characters."}},
        {"acronym", d->m_edtAcronym, {"Please enter no more than 44 characters."}},
        {"rate", d->m_edtRate, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        Messages().Clear();
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(c.edit, &out);
        EXPECT_EQ(Messages().Texts(), c.texts);
    }
    Messages().Clear();
}

TEST_F(FrameDialogTest, AfterAnUpdateTheButtonsFollowTheEmbeddedIdsAndTheCount)
{
    // 802 is 0x322, a frame with the embedded flag but no row in EmbeddedId: after the update its
    // embedded button is on and its signals button off. Body differs from it by having such a row,
    // and 803 (0x323) by its count of 0.
    builder->Exec("INSERT INTO CommandId VALUES (802, 1, 'NoIds', 'NID', 1, 0, 0, 0, '', 0, 8)");
    builder->Exec("INSERT INTO CommandId VALUES (803, 1, 'ZeroEmb', 'ZEM', 1, 0, 0, 0, '', 0, 0)");
    const struct {
        const char *name, *id;
        bool embeddedButton, signalsButton;
    } cases[] = {{"Body", "500", true, true},
                 {"NoIds", "322", true, false},
                 {"EngineData", "0C8", false, true},
                 {"ZeroEmb", "323", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Open("Update", 0, c.name, c.id);
        ASSERT_TRUE(opened);
        Type(d->m_edtComment, "changed");
        // Switched off by hand so that finding it enabled afterwards proves OnSave did it.
        d->m_btnOk->setEnabled(false);
        d->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        EXPECT_TRUE(d->m_btnOk->isEnabled());
        EXPECT_FALSE(d->m_btnSave->isEnabled());
        EXPECT_EQ(d->m_btnEmbedded->isEnabled(), c.embeddedButton);
        EXPECT_EQ(d->m_btnSignals->isEnabled(), c.signalsButton);
    }
}

TEST_F(FrameDialogTest, ADiagnosticInsertOffersTheDpidsButNotYetTheSignals)
{
    g_bDiagFrameMode = 1;
    auto d = Open("Insert", 0);
    FillNew(*d, "7A1", "DiagNew", "DGN");
    // The diagnostic flag has to be on during the save as well as at the opening; it is put back
    // straight after, before any check can fail.
    d->OnSave();
    g_bDiagFrameMode = 0;
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // 7A1 is 1953. Both the embedded and the diagnostic flag are stored as 1 without a click, and
    // the parameter map is 0, since signals belong to the embedded ids of such a frame.
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).last(),
              "CommandId: 1953 | 1 | 'DiagNew' | 'DGN' | 1 | 1 | 0 | 5000 | '' | 0 | 8");
    EXPECT_TRUE(d->m_btnEmbedded->isEnabled() && d->m_btnOk->isEnabled());
    EXPECT_FALSE(d->m_btnSignals->isEnabled() || d->m_btnSave->isEnabled() || d->m_btnAdvanced->isEnabled());
}

TEST_F(FrameDialogTest, ACheckRefusesWithItsMessageAndTheRateShowsZero)
{
    auto d = Open("Insert", 0);
    FillNew(*d, "100", "Engine#Speed", "ES");
    // The '#' in the name is refused. The name is then corrected, so the next save gets as far as
    // the empty rate and reports a different message.
    d->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63884}));
    Type(d->m_edtName, "Engine Speed");
    Type(d->m_edtRate, "");
    d->OnSave();
    EXPECT_EQ(Messages().Ids().last(), 63329u);
    // A save reads an empty rate as 0 and shows it. The default of 5000 belongs to losing the
    // focus, which does not happen here.
    EXPECT_EQ(d->m_edtRate->text(), QStringLiteral("0"));
    Type(d->m_edtFrameId, "0C8");
    Type(d->m_edtAcronym, "NEW");
    // 0C8 is 200, the identifier EngineData already has under this protocol, so the new acronym
    // does not help. The refusal leaves Save and the fields enabled for another try.
    d->OnSave();
    EXPECT_EQ(Messages().Ids().last(), 63712u);
    EXPECT_TRUE(d->m_btnSave->isEnabled());
    EXPECT_TRUE(d->m_edtName->isEnabled());
}

TEST_F(FrameDialogTest, UpdateWithOnlyTheNamesCaseChangedStoresIt)
{
    auto d = Open("Update", 0, "EngineData", "0C8");
    Type(d->m_edtName, "ENGINEDATA");
    // The new name equals the stored one except for case, so the duplicate check must not take the
    // frame's own row for a conflict.
    d->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).first(),
              "CommandId: 200 | 1 | 'ENGINEDATA' | 'ENG' | 0 | 0 | 0 | 100 | 'c' | 1 | 8");
    EXPECT_FALSE(d->m_btnSave->isEnabled());
    EXPECT_TRUE(d->m_btnSignals->isEnabled());
    // A second Save after an identifier change addresses the moved row.
    Type(d->m_edtFrameId, "0C9");
    // Moves the row from 200 to 201 and must move the remembered original identifier with it.
    // Otherwise the next save would look for 200, which no longer exists.
    d->OnSave();
    Type(d->m_edtComment, "second");
    d->OnSave();
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).first(),
              "CommandId: 201 | 1 | 'ENGINEDATA' | 'ENG' | 0 | 0 | 0 | 100 | 'second' | 1 | 8");
    EXPECT_EQ(d->m_strOrigIdDec, QStringLiteral("201"));
}

// The LIN counts are offered as 0, 2, 4 and 8: a changed comment alone leaves the stored count 8, the entry's
// text, not its place in the list.
TEST_F(FrameDialogTest, UpdateOfALinFramesCommentKeepsItsDataCount)
{
    auto d = Open("Update", 6, "LinTwo", "30");
    ASSERT_TRUE(opened);
    ASSERT_EQ(d->m_cboDataCount->currentText(), QStringLiteral("8"));
    // With the entries 0, 2, 4 and 8 the text "8" is at index 3. A save that wrote the index would
    // store 3, and the check on the row below would show it.
    ASSERT_NE(d->m_cboDataCount->currentIndex(), 8);
    Type(d->m_edtComment, "rear door");
    d->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).value(2),
              "CommandId: 48 | 8 | 'LinTwo' | 'LN2' | 0 | 0 | 0 | 0 | 'rear door' | 3 | 8");
}

TEST_F(FrameDialogTest, ARefusedDataCountReturnsToTheStoredCountsEntry)
{
    auto pwm = Open("Update", 4, "PwmFrame", "610000");
    pwm->m_cboDataCount->setCurrentIndex(0);
    // Gives map 2, the one of PwmFrame, a 16-bit signal. It is added after the opening, so a copy
    // of the map read at that time would not contain it.
    builder->Exec("INSERT INTO ParameterMapDetails VALUES (2, 0, 7, 10)");
    pwm->OnSelChangeDataCount();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63327}));
    // The box goes back to the entry for the stored count, which this protocol shows as 7, and
    // Save is on even though the choice was refused.
    EXPECT_EQ(pwm->m_cboDataCount->currentText(), QStringLiteral("7"));
    EXPECT_TRUE(pwm->m_btnSave->isEnabled());
    // The variable hides the namespace name just for expressions such as std->; a name before ::
    // is still looked up as a namespace or type.
    auto std = Open("Update", 0, "EngineData", "0C8");
    // Speed starts at byte 2 and is 16 bits long, so it fills bytes 2 and 3 and needs a count of
    // at least 4. Choosing 4 passes without a message, and 3 is refused.
    std->m_cboDataCount->setCurrentIndex(std->DataCountIndexOf(QStringLiteral("4")));
    std->OnSelChangeDataCount();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(std->m_cboDataCount->currentText(), QStringLiteral("4"));
    std->m_cboDataCount->setCurrentIndex(std->DataCountIndexOf(QStringLiteral("3")));
    std->OnSelChangeDataCount();
    EXPECT_EQ(Messages().Ids().last(), 63327u);
    // The refusal restores the stored 8, not the 4 accepted a moment earlier, because 4 was never
    // saved.
    EXPECT_EQ(std->m_cboDataCount->currentText(), QStringLiteral("8"));
}

TEST_F(FrameDialogTest, OkAsksAboutUnsavedChangesAndTheMissingEmbeddedId)
{
    // Has to exist while OnOk runs: its Edit and Create buttons are the ones checked below.
    CMsgData list;
    auto d = Open("Insert", 0);
    Type(d->m_edtName, "typed");
    // The answer has to be queued before OnOk, which asks while it runs. The two globals get
    // values other than zero and empty, so that their reset can be seen; it happens even though
    // the answer is Cancel.
    Messages().QueueAnswer(platform::AnswerCancel);
    g_nEditFrameMsgId = 5;
    g_strFrameListSelection = QStringLiteral("x");
    d->OnOk();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63644}));
    EXPECT_EQ(g_nEditFrameMsgId, 0u);
    EXPECT_TRUE(g_strFrameListSelection.isEmpty());
    EXPECT_TRUE(list.m_btnEdit->isEnabled() && list.m_btnCreate->isEnabled());
    EXPECT_EQ(d->result(), 0);
    const QStringList before = DumpTables(path);
    Messages().QueueAnswer(platform::AnswerOk);
    d->reject(); // Esc asks the same and writes nothing
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63644, 63644}));
    EXPECT_EQ(DumpTables(path), before);
    // An inserted frame that uses embedded identifiers and has none yet.
    auto e = Open("Insert", 0);
    FillNew(*e, "111", "Emb", "EMB");
    e->m_chkEmbedded->click();
    e->OnSave();
    // OnOk is called as a method, so the disabled button does not hold it back. The frame was
    // saved with the embedded box checked and no embedded id, which leads to the question about
    // the missing one.
    e->m_btnOk->setEnabled(false);
    e->OnOk();
    EXPECT_EQ(Messages().Ids().last(), 63324u);
}

TEST_F(FrameDialogTest, AdvancedOpensTheComposerOfTheProtocol)
{
    // An empty name means that no composer may open. Position 1 appears twice because m_bGmMode
    // decides there; positions 3 and 4 share one class.
    const struct {
        int position;
        bool gm;
        const char *composer;
    } cases[] = {{0, true, ""},  {1, false, ""}, {1, true, "AdvancedConfigGMLAN"}, {2, true, ""},
                 {3, false, "CAdvancedConfigJ1850"}, {4, false, "CAdvancedConfigJ1850"},
                 {5, false, "AdvancedConfigJ1939"},  {6, true, ""}, {7, true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.position);
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gm ? 1 : 0;
        auto d = Open("Insert", c.position);
        QString seen;
        uint32_t slot = 0, databaseMode = 0;
        // The runner takes the place of the modal run, so nothing waits for input. It records what
        // holds while the composer is open: its dynamic class, its slot and m_bAdvancedIdDisplay,
        // which must be 1 during the run and 0 again after it.
        SetFrameDialogComposerRunner([&](CFrameIdComposer &dlg) {
            seen = QString::fromLatin1(dlg.metaObject()->className());
            slot = dlg.nDbSlot;
            databaseMode = COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay;
            COzmGlobalsMgr::GetInstance()->m_strComposedId = QStringLiteral("18fef100");
            return int(QDialog::Accepted);
        });
        d->OnAdvanced();
        // The lambda holds references to locals of this round, so it must not stay installed after
        // they are gone. The signal editor tests below reset their opener for the same reason.
        SetFrameDialogComposerRunner(nullptr);
        EXPECT_EQ(seen, QLatin1String(c.composer));
        if (*c.composer != '\0') {
            EXPECT_EQ(slot, uint32_t(kSlot));
            EXPECT_EQ(databaseMode, 1u);
            EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay, 0u);
        }
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bAdvancedIdDisplay, 0u);
    }
}

TEST_F(FrameDialogTest, SignalsHandsTheFrameToTheSignalEditor)
{
    auto d = Open("Update", 0, "EngineData", "0C8");
    SignalEditorFrameContext seen;
    int calls = 0;
    // The comma operators store the context, count the call and return the last operand, 0.
    SetSignalEditorOpener([&](const SignalEditorFrameContext &f) { return seen = f, ++calls, 0; });
    d->OnSignals();
    SetSignalEditorOpener(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g_nEditFrameMsgId, 200u);
    EXPECT_EQ(seen.nDbSlot, kSlot);
    EXPECT_EQ(seen.nProtocolId, 1);
    EXPECT_EQ(seen.nMsgId, 200u);
    EXPECT_FALSE(seen.bPresetRemote || seen.bRemoteFrames || seen.bUsesEmbeddedId || seen.bDiagFrames);
    EXPECT_EQ(seen.strFrameName, QStringLiteral("EngineData"));
    // Each check box reaches its own field: one checked, the other not, both ways round, the whole hand-over.
    for (const bool embedded : {true, false, true}) {
        SCOPED_TRACE(embedded);
        auto body = Open("Update", 0, "Body", "500");
        // Update disables both boxes, but setChecked works on a disabled box too, so every
        // combination can be set here.
        body->m_chkEmbedded->setChecked(embedded);
        body->m_chkRemote->setChecked(!embedded);
        SetSignalEditorOpener([&](const SignalEditorFrameContext &f) { return seen = f, ++calls, 0; });
        body->OnSignals();
        SetSignalEditorOpener(nullptr);
        EXPECT_EQ(seen.nDbSlot, kSlot);
        EXPECT_EQ(seen.nProtocolId, 1);
        EXPECT_EQ(seen.nMsgId, 0x500u);
        EXPECT_TRUE(seen.bPresetFrame);
        // The remote box feeds two fields, the embedded box one. The values alternate from round
        // to round, so a context left over from the previous round would not match.
        EXPECT_EQ((std::vector<bool>{seen.bPresetRemote, seen.bRemoteFrames, seen.bUsesEmbeddedId, seen.bDiagFrames}),
                  (std::vector<bool>{!embedded, !embedded, embedded, false}));
        EXPECT_EQ(seen.strFrameId, body->m_edtFrameId->text());
        EXPECT_EQ(seen.strFrameName, QStringLiteral("Body"));
    }
    EXPECT_EQ(calls, 4);
}

// A changed data count invalidates what the embedded ids and the signals were laid out for: both buttons go off
// and Save comes on, at each change and in each mode.
TEST_F(FrameDialogTest, ADataCountChangeTurnsTheEmbeddedIdAndSignalsButtonsOff)
{
    for (const char *mode : {"Update", "Insert"}) {
        SCOPED_TRACE(mode);
        auto d = *mode == 'U' ? Open("Update", 0, "Body", "500") : Open("Insert", 0);
        // 8 is the count already selected in both modes, so choosing it again must switch the
        // buttons as well. 6 is a real change.
        for (const char *count : {"8", "6"}) {
            SCOPED_TRACE(count);
            // Each round starts from the opposite of the expected states; without this the second
            // round would pass on what the first left behind.
            d->m_btnEmbedded->setEnabled(true);
            d->m_btnSignals->setEnabled(true);
            d->m_btnSave->setEnabled(false);
            d->m_cboDataCount->setCurrentIndex(d->DataCountIndexOf(QLatin1String(count)));
            d->OnSelChangeDataCount();
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_FALSE(d->m_btnEmbedded->isEnabled());
            EXPECT_FALSE(d->m_btnSignals->isEnabled());
            EXPECT_TRUE(d->m_btnSave->isEnabled());
            EXPECT_EQ(d->m_cboDataCount->currentText(), QLatin1String(count));
        }
    }
}

TEST_F(FrameDialogTest, AFailingStoreShowsTheErrorAndKeepsTheDialog)
{
    // The trigger makes SQLite abort the insert of the frame row. The dump covers the whole
    // database, so a parameter map created for the frame and left behind would show up.
    builder->Exec("CREATE TRIGGER t BEFORE INSERT ON CommandId BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    auto d = Open("Insert", 0);
    FillNew(*d, "123", "New", "NEW");
    const QStringList before = DumpTables(path);
    d->OnSave();
    EXPECT_EQ(DumpTables(path), before);
    EXPECT_TRUE(Messages().LastText().contains(QStringLiteral("refused by test")));
    EXPECT_TRUE(d->m_btnSave->isEnabled() && d->m_edtFrameId->isEnabled() && d->m_cboProtocol->isEnabled());
    // An identifier move refused half way.
    builder->Exec("DROP TRIGGER t");
    // Now the old row cannot be deleted, which refuses the move from 500 to 501. Whatever was
    // written for 501 before that has to be rolled back.
    builder->Exec("CREATE TRIGGER t BEFORE DELETE ON CommandId BEGIN SELECT RAISE(ABORT, 'refused by test'); END");
    auto u = Open("Update", 0, "Body", "500");
    Type(u->m_edtFrameId, "501");
    const QStringList beforeMove = DumpTables(path);
    u->OnSave();
    EXPECT_EQ(DumpTables(path), beforeMove);
    EXPECT_TRUE(u->m_btnSave->isEnabled());
    // 1280 is 0x500: the remembered identifier must still name the row that exists, so that
    // another save finds it.
    EXPECT_EQ(u->m_strOrigIdDec, QStringLiteral("1280"));
}

TEST_F(FrameDialogTest, TheRateEditMarksTheTransmitTablesRefresh)
{
    auto d = Open("Update", 0, "EngineData", "0C8");
    Type(d->m_edtRate, "250");
    // The edit alone sets the rate flag; the saved flag waits until OnSave has stored the row.
    EXPECT_EQ(TheAppTransmit().m_bDbRateEdited, 1);
    EXPECT_EQ(TheAppTransmit().m_bDbFrameSaved, 0);
    d->OnSave();
    EXPECT_EQ(TheAppTransmit().m_bDbFrameSaved, 1);
    EXPECT_EQ(DumpTable(path, QStringLiteral("CommandId")).first(),
              "CommandId: 200 | 1 | 'EngineData' | 'ENG' | 0 | 0 | 0 | 250 | 'c' | 1 | 8");
}

} // namespace

namespace {

TEST_F(FrameDialogTest, CloneStoresACopyUnderTheNewFields)
{
    auto d = Open("Clone", 0, "EngineData", "0C8");
    ASSERT_TRUE(opened);
    ASSERT_TRUE(d->m_pCloneSource);
    Type(d->m_edtFrameId, "7FF");
    // Just the identifier is new here, so the copy still carries the source's name and acronym and
    // is refused. The later count of 1 shows that the second save, with both replaced, raises
    // nothing more.
    d->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>({63333}));
    Type(d->m_edtName, "EngineCopy");
    Type(d->m_edtAcronym, "ENGC");
    Type(d->m_edtComment, "copied");
    d->OnSave();
    EXPECT_EQ(Messages().Count(), 1) << Messages().LastText().toStdString();
    const QStringList frames = DumpTable(path, QStringLiteral("CommandId"));
    // 7FF is 2047. The rate of 100 and the count of 8 come from EngineData, while the map is a new
    // one, number 4.
    EXPECT_EQ(frames.last(), "CommandId: 2047 | 1 | 'EngineCopy' | 'ENGC' | 0 | 0 | 0 | 100 | 'copied' | 4 | 8");
    // The signal is copied too: parameter 10 becomes 11 at the same start byte and bit. Sharing
    // map 1 or parameter 10 would let an edit of the clone change the source frame.
    EXPECT_EQ(DumpTable(path, QStringLiteral("ParameterMapDetails")).last(), "ParameterMapDetails: 4 | 2 | 7 | 11");
    EXPECT_EQ(DumpTable(path, QStringLiteral("Parameters")).last(), "Parameters: 11 | 'Speed' | 'SPD' | 16 | 8 | ''");
    EXPECT_FALSE(d->m_btnSave->isEnabled());
    EXPECT_TRUE(d->m_btnSignals->isEnabled());
    auto gone = Open("Clone", 0, "Nothing", "1");
    EXPECT_FALSE(opened);
}

} // namespace
