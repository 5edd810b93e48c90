// The "Edit W/Database" dialog driven as the user drives it, on a channel database that holds every data type: the
// opening (frame texts, frame types, embedded ids), the value panels a double click opens, their commits, the
// embedded-id reload, the keys and the close path with what it hands back.
#include "MarkedLanguage.h"
#include "TransmitViewTestSupport.h"

#include "SignalDatabaseBuilder.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "framework/KorChannelDescriptor.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/DesktopServices.h"
#include "platform/ResString.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/DbEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace transmit_test;
using Panel = CDbEdit::Panel;

namespace {

// The numbers become the DataTypeId of the DataTypes and Parameters rows below, which tie each one
// to its description. They run from 1 to 6, so the 99 given to the parameter "Odd" matches none of
// them.
enum Types { kEnm = 1, kScaled, kAsc, kBcd, kSfp, kBmp };

// Channel A (slot 0, Intel) holds the database:
//   0x100 CAN - STD, 8 bytes, map 1: Speed (scaled, byte 0), Gear (ENM, byte 1), Lamps (BMP, byte 2: Door bit 0,
//         Lamp bit 1), Tag (ASCII, bytes 3-4), Count (BCD 12 bits, byte 5), Driver's seat (ENM 4 bits, byte 7);
//   0x200 CAN - STD, 4 bytes, map 4: Pressure (SFP), then a parameter of a type no DataTypes row carries;
//   0x300 CAN - STD, 2 bytes, no map of its own: embedded ids 05 (map 2: Mode at byte 1) and 07 (map 3: Lamps);
//   0x010 J1850 - 3H (PWM), 2 bytes, embedded ids 05 (map 5: Mode at byte 1, Motorola) and 07;
//   0x400 CAN - STD, 1 byte, map 9 without parameters;
//   0x500 CAN - STD, 1 byte, map 10: a scaled parameter without its TypeScaled row;
//   0x600 CAN - STD, a remote diagnostic frame without data;
//   0x200 also has an embedded id row (09), although its flag says it carries none.
class DbEditDialogTest : public OfflineTableTest {
protected:
    // The base fixture goes first; the channel settings here are then laid over it. They are
    // process-wide objects, so their values hold for the whole test, including dialogs a test
    // opens later. A test that needs another sub type or language changes it before opening its
    // dialog.
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        TheApp().m_nChannelCount = 12;
        // 2 stands for Intel, low byte first. The J1850 frame of the same channel is still
        // expected to open with byte order 1, so this setting alone does not decide a dialog's
        // byte order.
        TheApp().m_anDbByteOrder[0] = 2;
        COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
        g->m_LoginState.bChannelTableValid = 1;
        SetSubType(16);
        // Panel heights are given in dialog units and compared in pixels through DluToPixelY, so
        // the base units are pinned before a dialog is built. TearDown passes 0, 0 to undo this.
        COzmDialog::OverrideBaseUnits(6, 13);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs against a
        // database path that has no directory behind it. TearDown still runs.
        ASSERT_TRUE(m_dir.isValid());
        Attach(m_dir.filePath("ch1.db"));
    }
    void TearDown() override
    {
        // The association lives in a singleton that outlives the fixture, while the database file
        // goes away with m_dir. Clearing it keeps the next test from finding slot 0 tied to a
        // deleted file.
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        COzmDialog::OverrideBaseUnits(0, 0);
        OfflineTableTest::TearDown();
    }
    // Writes one byte into the raw descriptor of channel slot 0. The list of frame types depends
    // on it, so it has to be set before Open; a dialog already open is not refreshed by this call.
    static void SetSubType(int subType)
    {
        COzmGlobalsMgr::GetInstance()->m_aChannelTable[0].abRaw[KorChannelDescriptor::kSubTypeOffset] =
            uint8_t(subType);
    }
    // The inner block ends the builder's life before Register points the data source at the path,
    // so the dialog reads a finished file. Rows refer to each other by id across the tables: a map
    // names parameters, a parameter names its type, and the type tables add scaling, units or
    // texts.
    void Attach(const QString &path)
    {
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId",
                    "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment PrmMapID "
                    "DataCount",
                    {{0x100, 1, "Body", "BDY", 0, 0, 0, 100, "All types", 1, 8},
                     {0x200, 1, "Brake", "BRK", 0, 0, 0, 20, "", 4, 4},
                     {0x300, 1, "Multi", "MUL", 1, 0, 0, 50, "", 0, 2},
                     {0x010, 5, "Header", "HDR", 1, 0, 0, 50, "", 0, 2},
                     {0x400, 1, "Empty", "EMP", 0, 0, 0, 10, "", 9, 1},
                     {0x500, 1, "Raw", "RAW", 0, 0, 0, 10, "", 10, 1},
                     {0x600, 1, "Request", "REQ", 0, 1, 1, 0, "", 9, 0}});
            // The ids of 0x300 go in as 07 and then 05, yet the reload test expects 05 as the
            // first entry. The order of these rows therefore shows that the combo box does not
            // simply follow insertion.
            db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId",
                    {{0x300, 1, 0x07, 3}, {0x300, 1, 0x05, 2}, {0x010, 5, 0x05, 5}, {0x010, 5, 0x07, 3}, {0x200, 1, 0x09, 4}});
            db.Rows("DataTypes", "DataTypeId Description",
                    {{kEnm, "ENM"}, {kScaled, "Scaled"}, {kAsc, "ASC"}, {kBcd, "BCD"}, {kSfp, "SFP"}, {kBmp, "BMP"}});
            // LengthInBits also sets how much a text panel accepts: the 16 bits of Tag give two
            // ASCII characters and the 12 bits of Count give three BCD digits. Changing a length
            // here changes the maxLength values expected further down.
            db.Rows("Parameters", "ParamId ParameterName LengthInBits DataTypeId",
                    {{10, "Speed", 8, kScaled},
                     {11, "Gear", 8, kEnm},
                     {12, "Lamps", 8, kBmp},
                     {13, "Tag", 16, kAsc},
                     {14, "Count", 12, kBcd},
                     {15, "Driver's seat", 4, kEnm},
                     {16, "Pressure", 32, kSfp},
                     {17, "Odd", 8, 99},
                     {18, "Unscaled", 8, kScaled},
                     {20, "Door", 1, kEnm},
                     {21, "Lamp", 1, kEnm},
                     {30, "Mode", 8, kEnm}});
            // Count starts at byte 5 and, with 12 bits, runs into the low half of byte 6. Mode
            // stands in byte 1 twice: from bit 0 in map 2 for the Intel frame and from bit 7 in
            // map 5 for the Motorola one. Pressure fills bytes 0 to 3 of map 4, so Odd shares its
            // last byte.
            db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                    {{1, 0, 0, 10},
                     {1, 1, 0, 11},
                     {1, 2, 0, 12},
                     {1, 3, 0, 13},
                     {1, 5, 0, 14},
                     {1, 7, 0, 15},
                     {4, 0, 0, 16},
                     {4, 3, 0, 17},
                     {2, 1, 0, 30},
                     {5, 1, 7, 30},
                     {3, 1, 0, 12},
                     {10, 0, 0, 18}});
            // Value = raw * 0.5 + 10, with the raw byte signed. FF is -1 and gives 9.5; read
            // unsigned it would be 255 and give 137.5, so the sample byte tells the two readings
            // apart. Backwards, 20 gives (20 - 10) / 0.5 = 20, stored as 14 hex.
            db.Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit SignedFlag UnitId",
                    {{10, 0.5, 10.0, 0.0, 137.5, 1, 1}});
            db.Rows("TypeSFP", "ParamId UnitId", {{16, 2}});
            db.Rows("Units", "UnitID UnitDescript", {{1, "km/h"}, {2, "bar"}});
            // A state text is found in two steps: this row leads from the parameter to its list,
            // and Interpretations leads from the list and value to the text. Gear with raw 2 goes
            // by list 100 to "Second".
            db.Rows("TypeStateEncoded", "ParamID InterpListId",
                    {{11, 100}, {20, 101}, {21, 102}, {15, 103}, {30, 104}});
            db.Rows("InterpList", "InterpListId Description",
                    {{100, "Gears"}, {101, "Door"}, {102, "Lamp"}, {103, "Seat"}, {104, "Modes"}});
            db.Rows("Interpretations", "InterpListId Value Interpretation",
                    {{100, 1.0, "First"},
                     {100, 2.0, "Second"},
                     {101, 0.0, "Closed"},
                     {101, 1.0, "Open"},
                     {102, 0.0, "Off"},
                     {102, 1.0, "On"},
                     {103, 3.0, "Sport"},
                     {103, 5.0, "Comfort"},
                     {104, 18.0, "Cruise"},
                     {104, 3.0, "Sport"}});
            // Each bit of Lamps points at a one-bit parameter of its own, whose texts come through
            // TypeStateEncoded like those of any enumerated value. Raw 01 sets bit 0 and clears
            // bit 1, which reads "Door Open, Lamp Off".
            db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{12, 0, 20}, {12, 1, 21}});
        }
        Register(path);
    }
    // Connects slot 0 to the file at the path. Calling it again with another path, as the
    // unreadable-database test does, moves the slot to that file.
    static void Register(const QString &path)
    {
        CDbMgr *db = CDbMgr::GetInstance();
        // The slot names have to exist first, because the next line registers the path under slot
        // 0's data source name.
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    }
    // The defaults describe a data frame on channel A. The flag is decimal text: 64 is the remote
    // bit 40 hex. Data is written with blanks between the bytes, whereas the dialog's packed data
    // and its result have none.
    static tft::RowTexts RowOf(const char *id, const char *protocol, const char *data, const char *flag = "0",
                               const char *channel = "CH#A")
    {
        tft::RowTexts r =
            Row({"1", id, "", protocol, "", data, channel, "Ctrl F2", "One Shot", "", flag, "8", "0", "0"});
        return r;
    }
    // The dialog opened for a row and shown, as the modal run shows it.
    std::unique_ptr<CDbEdit> Open(const tft::RowTexts &row)
    {
        // The dialog is not run modally: OnInitDialog is called by hand and the window then shown,
        // so control returns to the test with the dialog open. Being shown matters to the tests
        // that check visibility, geometry, mouse clicks and keys.
        auto dlg = std::make_unique<CDbEdit>(row, 0);
        // EXPECT rather than ASSERT, since a fatal assertion contains a plain return and will not
        // compile in a function that returns a value.
        EXPECT_TRUE(dlg->OnInitDialog());
        dlg->show();
        return dlg;
    }
    // The sample decodes byte by byte: FF is Speed 9.5, 02 is Gear "Second", 01 is Door open and
    // Lamp off, 41 42 is "AB", 29 01 is the BCD number 129 with its low byte first, and 03 in the
    // low half of byte 7 is "Sport".
    static tft::RowTexts BodyRow() { return RowOf("100", "CAN - STD", "FF 02 01 41 42 29 01 03"); }
    static QStringList Column(const CDbEdit &dlg, int c)
    {
        QStringList out;
        for (int r = 0; r < dlg.m_lcParams->topLevelItemCount(); ++r)
            out << dlg.m_lcParams->topLevelItem(r)->text(c);
        return out;
    }
    // A double click on a parameter row, as the list reports it.
    static void DoubleClick(CDbEdit &dlg, int row)
    {
        dlg.m_lcParams->setCurrentItem(dlg.m_lcParams->topLevelItem(row));
        emit dlg.m_lcParams->itemDoubleClicked(dlg.m_lcParams->topLevelItem(row), 0);
    }
    static void Choose(QListWidget *list, const QString &text)
    {
        // Exactly one match is required, so a missing or doubled text fails here and not later at
        // an unrelated check. The ASSERT leaves only this helper; the calling test carries on with
        // the old selection.
        const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(text);
        // Changing the current item also raises the list's change signals. In the bitmap panel
        // this is what fills the state list for the chosen name.
        list->setCurrentItem(found.first());
    }
    // The fixture is built anew for each test, so each gets its own directory. It is removed with
    // its files when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir m_dir;
};

// Covers the whole opening at once: frame fields from CommandId, one list row per parameter in the
// order of the map's bytes, and the decoded texts. A change to the sample row or to map 1 shows up
// here first.
TEST_F(DbEditDialogTest, OpensWithTheFrameAndEveryParameterDecoded)
{
    auto dlg = Open(BodyRow());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Edit W/Database"));
    EXPECT_EQ(dlg->m_edFrameId->text(), QStringLiteral("100"));
    EXPECT_EQ(dlg->m_edFrameName->text(), QStringLiteral("Body"));
    EXPECT_EQ(dlg->m_edAcronym->text(), QStringLiteral("BDY"));
    EXPECT_EQ(dlg->m_edTxRate->text(), QStringLiteral("100."));
    EXPECT_EQ(dlg->m_edComment->text(), QStringLiteral("All types"));
    EXPECT_EQ(dlg->m_edChannel->text(), QStringLiteral("CH#A"));
    // Frame 0x100 has no EmbeddedId rows and its flag is 0, so there is nothing to choose.
    EXPECT_FALSE(dlg->m_cbEmbeddedId->isEnabled());
    EXPECT_EQ(dlg->m_lcParams->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(dlg->m_lcParams->headerItem()->text(1), QStringLiteral("Data"));
    EXPECT_EQ(dlg->m_lcParams->columnWidth(0), 250);
    EXPECT_EQ(dlg->m_lcParams->columnWidth(1), 160);
    EXPECT_FALSE(dlg->m_edChannel->isEnabled());
    EXPECT_EQ(Column(*dlg, 0), (QStringList{"Speed", "Gear", "Lamps", "Tag", "Count", "Driver's seat"}));
    EXPECT_EQ(Column(*dlg, 1), (QStringList{"9.50000000 km/h", "Second", "Door Open, Lamp Off", "AB", "129", "Sport"}));
    EXPECT_EQ(dlg->m_nByteOrder, 2);
}

// The row's remote bit chooses the frame; the frame's flags choose the embedded-id label and whether the choice
// can be changed.
TEST_F(DbEditDialogTest, TheRemoteBitFindsTheFrameWhoseFlagsSetTheEmbeddedIdChoice)
{
    // One row of the table drives one dialog. The second case is the telling one: id 100 exists
    // only with RTR_bit 0, so a row with flag 64 finds no frame and its name stays empty. The
    // fourth shows that rows in EmbeddedId fill the list while the frame's flag decides whether it
    // can be changed.
    struct Case {
        const char *name, *id, *data, *flag, *frameName, *label;
        bool enabled;
        int count;
    } const cases[] = {
        {"data frame", "100", "FF", "0", "Body", "Embedded Id", false, 0},
        {"remote row of a data frame", "100", "FF", "64", "", "Embedded Id", false, 0},
        {"remote diagnostic frame", "600", "", "64", "Request", "DPID", false, 0},
        {"embedded rows without the flag", "200", "09", "0", "Brake", "Embedded Id", false, 1},
        {"embedded frame", "300", "07 01", "0", "Multi", "Embedded Id", true, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto dlg = Open(RowOf(c.id, "CAN - STD", c.data, c.flag));
        EXPECT_EQ(dlg->m_edFrameName->text(), QLatin1String(c.frameName));
        EXPECT_EQ(dlg->m_stEmbIdLabel->text(), QLatin1String(c.label));
        EXPECT_EQ(dlg->m_cbEmbeddedId->isEnabled(), c.enabled);
        EXPECT_EQ(dlg->m_cbEmbeddedId->count(), c.count);
    }
}

TEST_F(DbEditDialogTest, AParameterOfAnUnknownTypeShowsNothingAndOpensNoPanel)
{
    // In Intel order the bytes 00 00 80 3F form the pattern 3F800000, which is the float 1.0.
    auto dlg = Open(RowOf("200", "CAN - STD", "00 00 80 3F"));
    EXPECT_EQ(Column(*dlg, 1), (QStringList{"1.00000000 bar", ""}));
    const int base = dlg->height();
    // The unknown type must leave the window's height alone as well as the panel state, since
    // opening a panel and growing the window belong together.
    DoubleClick(*dlg, 1);
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    EXPECT_EQ(dlg->height(), base);
}

TEST_F(DbEditDialogTest, AFrameWhoseMapListsNoParameterShowsAnEmptyListAndOpensNoPanel)
{
    auto dlg = Open(RowOf("400", "CAN - STD", "5A"));
    EXPECT_EQ(dlg->m_edFrameName->text(), QStringLiteral("Empty"));
    EXPECT_EQ(dlg->m_lcParams->topLevelItemCount(), 0);
    const int base = dlg->height();
    // The list has no item to send a double click for, so the handler is called directly with
    // nothing current. It has to return without opening anything.
    dlg->OnDblclkParamList();
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    EXPECT_EQ(dlg->height(), base);
    // Closing works without parameters too: the single data byte comes back unchanged, with a
    // count of 1.
    dlg->OnCloseButton();
    EXPECT_EQ(dlg->Result().strData, QStringLiteral("5A"));
    EXPECT_EQ(dlg->Result().nDataCount, 1);
}

// The offered and selected names are kept in English. The test translates them for what is shown
// and uses them untranslated for what the dialog returns.
struct FrameTypeCase {
    const char *name;
    int subType;
    const char *protocol;
    uint32_t flag;
    QStringList offered;
    const char *selected;
    bool enabled;
};

TEST_F(DbEditDialogTest, FrameTypesFollowTheChannelsSubTypeAndTheRowsFlag)
{
    const QStringList remote{"Normal", "Remote Request", "Remote Response"};
    // The sub type decides which names are offered, and the flag then picks one of them: 40 hex is
    // a response, 8040 hex a request, 4 a wake-up. A flag whose type is not offered falls back to
    // "Normal". With a single entry the combo box is disabled.
    const FrameTypeCase cases[] = {
        {"request", 16, "CAN - STD", 0x8040, remote, "Remote Request", true},
        {"response", 16, "CAN - STD", 0x40, remote, "Remote Response", true},
        {"wake-up not offered", 16, "CAN - STD", 4, remote, "Normal", true},
        {"wake-up", 3, "CAN - STD", 4, {"Normal", "WakeUp"}, "WakeUp", true},
        {"LIN_1x", 2, "LIN_1x", 0, {"Normal"}, "Normal", false},
        {"LIN_2x", 2, "LIN_2x", 0, remote, "Normal", true},
        {"other sub type", 99, "CAN - STD", 0x40, {"Normal"}, "Normal", false},
    };
    // In every language the types show translated, and the editor hands back the English name the row's flag is
    // rebuilt from.
    for (const FrameTypeCase &c : cases) {
        for (const testing_support::Language &l : testing_support::kLanguages) {
            SCOPED_TRACE(std::string(c.name) + " " + l.name);
            // The returned object is held in a named variable so that it lasts for the whole pass.
            // It is declared before the dialog and so destroyed after it.
            const auto language = l.Install({QStringLiteral("CDbEdit")});
            SetSubType(c.subType);
            // The number becomes decimal text, for example 8040 hex is "32832". The temporary byte
            // array lives until the end of the full statement, so the pointer stays valid
            // throughout the call to Open.
            auto dlg = Open(RowOf("100", c.protocol, "", QByteArray::number(c.flag).constData()));
            QStringList offered, expected;
            for (int i = 0; i < dlg->m_cbFrameType->count(); ++i)
                offered << dlg->m_cbFrameType->itemText(i);
            for (const QString &type : c.offered)
                expected << l.Shown(type);
            EXPECT_EQ(offered, expected);
            EXPECT_EQ(dlg->m_cbFrameType->currentText(), l.Shown(QLatin1String(c.selected)));
            EXPECT_EQ(dlg->m_cbFrameType->isEnabled(), c.enabled);
            dlg->OnCloseButton();
            // The result is compared with the English name, not with l.Shown. Code that handed
            // back the combo box's visible text would pass in English and fail in a translated
            // language.
            EXPECT_EQ(dlg->Result().strFrameType, QLatin1String(c.selected));
        }
    }
}

TEST_F(DbEditDialogTest, AChannelOfNoNameOffersNoFrameType)
{
    // "All Active" is not the name of a single channel, so there is no sub type to take the frame
    // types from.
    auto dlg = Open(RowOf("100", "CAN - STD", "", "0", "All Active"));
    EXPECT_EQ(dlg->m_cbFrameType->count(), 0);
}

// Heights are in dialog units. Each panel has a second, larger height for Japanese, chosen by the
// flag passed to PanelHeightDlu.
struct PanelCase {
    int row;
    Panel panel;
    int heightDlu;
    int heightDluJapanese;
};

TEST_F(DbEditDialogTest, ADoubleClickOpensThePanelOfTheParametersTypeAndTheWindowGrowsByItsHeight)
{
    const PanelCase cases[] = {{0, Panel::kScaled, 69, 108},
                               {1, Panel::kEnum, 72, 102},
                               {2, Panel::kBitmap, 81, 112},
                               {3, Panel::kAscii, 24, 48},
                               {4, Panel::kBcd, 29, 48}};
    for (const bool japanese : {false, true}) {
        // Language 2 is the Japanese one. It is set before Open, so the dialog and its panels are
        // built under it.
        COzmGlobalsMgr::GetInstance()->m_nLanguage = japanese ? 2 : 0;
        auto dlg = Open(BodyRow());
        // Taken after the dialog is shown and before any panel opens, so it is the height that
        // closing a panel has to restore.
        const int base = dlg->height();
        for (const PanelCase &c : cases) {
            SCOPED_TRACE(c.row);
            DoubleClick(*dlg, c.row);
            ASSERT_EQ(dlg->OpenPanel(), c.panel);
            EXPECT_EQ(CDbEdit::PanelHeightDlu(c.panel, japanese), japanese ? c.heightDluJapanese : c.heightDlu);
            EXPECT_EQ(dlg->EditorHeight(), dlg->DluToPixelY(japanese ? c.heightDluJapanese : c.heightDlu));
            // The panels are opened one after another without a cancel in between. If the previous
            // panel's height were not taken back, the second round would measure base + 69 + 72
            // units, and not base + 72.
            EXPECT_EQ(dlg->height(), base + dlg->EditorHeight());
            EXPECT_EQ(dlg->m_grpEditor->font().family(), japanese ? "MS UI Gothic" : "MS Sans Serif");
            EXPECT_EQ(dlg->m_grpEditor->font().pixelSize(), japanese ? 11 : 9);
            // The next double click closes this panel first: the window is back at its base height in between.
        }
        dlg->OnEditorCancel();
        EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
        EXPECT_EQ(dlg->height(), base);
        // Closing a panel also clears the pointer to its group box. Code that touches panel
        // widgets has to check OpenPanel first.
        EXPECT_EQ(dlg->m_grpEditor, nullptr);

        // The floating-point parameter belongs to frame 0x200, so this panel needs a dialog of its
        // own.
        auto sfp = Open(RowOf("200", "CAN - STD", "00 00 80 3F"));
        const int sfpBase = sfp->height();
        DoubleClick(*sfp, 0);
        ASSERT_EQ(sfp->OpenPanel(), Panel::kSfp);
        EXPECT_EQ(CDbEdit::PanelHeightDlu(Panel::kSfp, japanese), japanese ? 66 : 48);
        EXPECT_EQ(sfp->EditorHeight(), sfp->DluToPixelY(japanese ? 66 : 48));
        EXPECT_EQ(sfp->height(), sfpBase + sfp->EditorHeight());
        // The floating-point value edit keeps the plain font in either language.
        EXPECT_EQ(sfp->m_edValue->font().family(), "MS Sans Serif");
        EXPECT_EQ(sfp->m_edValue->font().pixelSize(), 9);
    }
    COzmGlobalsMgr::GetInstance()->m_nLanguage = 0;
}

TEST_F(DbEditDialogTest, ThePanelsOfferTheParametersValueLimitsAndChoices)
{
    auto dlg = Open(BodyRow());
    DoubleClick(*dlg, 0);
    EXPECT_EQ(dlg->m_edValue->text(), QStringLiteral("9.50000000"));
    EXPECT_EQ(dlg->m_edLowerLimit->text(), QStringLiteral("0.00000000"));
    EXPECT_EQ(dlg->m_edUpperLimit->text(), QStringLiteral("137.50000000"));
    EXPECT_EQ(dlg->m_edUnit->text(), QStringLiteral("km/h"));
    EXPECT_EQ(dlg->m_btnCancel->text(), QStringLiteral("Cancel"));
    DoubleClick(*dlg, 1);
    ASSERT_EQ(dlg->m_lbInterpretations->count(), 2);
    EXPECT_EQ(dlg->m_lbInterpretations->item(0)->text(), QStringLiteral("First"));
    // The panel opens with nothing chosen, although the parameter currently reads "Second". That
    // is why OK without a choice has to be a case of its own in the commit test.
    EXPECT_TRUE(dlg->m_lbInterpretations->selectedItems().isEmpty());
    DoubleClick(*dlg, 3);
    EXPECT_EQ(dlg->m_edText->text(), QStringLiteral("AB"));
    EXPECT_EQ(dlg->m_edText->maxLength(), 2); // 16 bits: two characters
    EXPECT_EQ(dlg->m_stTextLabel->text(), QStringLiteral("ASCII Value"));
    DoubleClick(*dlg, 4);
    EXPECT_EQ(dlg->m_edText->maxLength(), 3); // 12 bits: three digits
    DoubleClick(*dlg, 2);
    // The names' heading stands over the names' list, the values' heading over the states' list.
    auto *bitGrid = qobject_cast<QGridLayout *>(dlg->m_grpEditor->layout());
    ASSERT_NE(bitGrid, nullptr);
    EXPECT_EQ(qobject_cast<QLabel *>(bitGrid->itemAtPosition(0, 0)->widget())->text(), platform::ResString(13));
    EXPECT_EQ(qobject_cast<QLabel *>(bitGrid->itemAtPosition(0, 1)->widget())->text(), platform::ResString(12));
    EXPECT_EQ(bitGrid->itemAtPosition(1, 0)->widget(), dlg->m_lbBitNames);
    EXPECT_EQ(bitGrid->itemAtPosition(1, 1)->widget(), dlg->m_lbBitStates);
    ASSERT_EQ(dlg->m_lbBitNames->count(), 2);
    EXPECT_EQ(dlg->m_lbBitNames->item(0)->text(), QStringLiteral("Door"));
    // The states stay empty until a bit's name is chosen, because each bit has its own list of
    // texts.
    EXPECT_EQ(dlg->m_lbBitStates->count(), 0);
    Choose(dlg->m_lbBitNames, "Lamp");
    ASSERT_EQ(dlg->m_lbBitStates->count(), 2);
    EXPECT_EQ(dlg->m_lbBitStates->item(1)->text(), QStringLiteral("On"));

    auto sfp = Open(RowOf("200", "CAN - STD", "00 00 80 3F"));
    DoubleClick(*sfp, 0);
    ASSERT_EQ(sfp->OpenPanel(), Panel::kSfp);
    EXPECT_EQ(sfp->m_edValue->text(), QStringLiteral("1.00000000"));
    // Ten characters is just the length of "1.00000000": one digit, the point and eight decimals.
    EXPECT_EQ(sfp->m_edValue->maxLength(), 10);
    EXPECT_EQ(sfp->m_edUnit->text(), QStringLiteral("bar"));
}

// Each type is committed once, in an order unlike the list's, so that a value written to the wrong
// parameter or over a neighbour's bits shows in the packed data.
TEST_F(DbEditDialogTest, OkWritesEachPanelsValueIntoTheBitsAndTheList)
{
    auto dlg = Open(BodyRow());
    DoubleClick(*dlg, 1);
    Choose(dlg->m_lbInterpretations, "First");
    // The button is really clicked once, which checks its connection as well. Later commits call
    // OnEditorOk directly.
    dlg->m_btnOk->click();
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    DoubleClick(*dlg, 2);
    Choose(dlg->m_lbBitNames, "Lamp");
    Choose(dlg->m_lbBitStates, "On");
    dlg->OnEditorOk();
    DoubleClick(*dlg, 0);
    dlg->m_edValue->setText("20");
    dlg->OnEditorOk();
    DoubleClick(*dlg, 3);
    dlg->m_edText->setText("A#");
    dlg->OnEditorOk();
    DoubleClick(*dlg, 4);
    dlg->m_edText->setText("7");
    dlg->OnEditorOk();
    DoubleClick(*dlg, 5);
    Choose(dlg->m_lbInterpretations, "Comfort");
    dlg->OnEditorOk();
    // After a commit the bit texts are joined by a comma without a blank, whereas the text decoded
    // on opening has ", ". The expected string depends on which of the two paths built it.
    EXPECT_EQ(Column(*dlg, 1), (QStringList{"20.00000000 km/h", "First", "Door Open,Lamp On", "A#", "007", "Comfort"}));
    // Byte by byte: 20 km/h is 14, "First" is 01, Door and Lamp both set are 03, "A#" is 41 00,
    // 007 is 07 with the low half of byte 6 cleared, and "Comfort" is 05. The # is thus stored as
    // a zero byte while the list goes on showing it.
    EXPECT_EQ(dlg->Frame().PackedData(), QStringLiteral("1401034100070005"));
    EXPECT_EQ(g_bTftChanged, 1u);

    // The enumerated panel's OK without a choice writes nothing and closes the panel.
    DoubleClick(*dlg, 1);
    dlg->OnEditorOk();
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    EXPECT_EQ(Column(*dlg, 1)[1], QStringLiteral("First"));
    EXPECT_EQ(dlg->Frame().PackedData(), QStringLiteral("1401034100070005"));

    auto sfp = Open(RowOf("200", "CAN - STD", "00 00 80 3F"));
    DoubleClick(*sfp, 0);
    sfp->m_edValue->setText("1.5");
    sfp->OnEditorOk();
    // 1.5 has the pattern 3FC00000.
    EXPECT_EQ(sfp->Frame().PackedData(), QStringLiteral("0000C03F")); // Intel: the pattern's low byte first
    EXPECT_EQ(Column(*sfp, 1)[0], QStringLiteral("1.50000000 bar"));
}

struct RefusedCase {
    int row;
    const char *text;
    unsigned message;
    const char *textAfter; // what the panel's edit holds after the message
};

TEST_F(DbEditDialogTest, ARefusedValueShowsItsMessageAndKeepsThePanelOpen)
{
    // Speed's limits are 0 and 137.5, so 200 is too high and -1 too low. 1e2 would be 100 and
    // within the limits; it is refused for how it is written. The scaled panel empties its edit
    // after these refusals, while the ASCII and BCD panels keep the text for correction.
    const RefusedCase cases[] = {
        {0, "200", 63235, ""},  {0, "-1", 63234, ""},   {0, "1e2", 63209, ""},
        {3, "A!", 63845, "A!"}, {4, "1a", 63232, "1a"},
    };
    auto dlg = Open(BodyRow());
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::Messages().Clear();
        DoubleClick(*dlg, c.row);
        // Fetched after the double click, since that closes the panel left open by the previous
        // case and builds a new one. A pointer kept from an earlier pass could refer to a
        // destroyed edit.
        QLineEdit *edit = c.row == 0 ? dlg->m_edValue : dlg->m_edText;
        edit->setText(QLatin1String(c.text));
        dlg->OnEditorOk();
        EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{c.message});
        EXPECT_NE(dlg->OpenPanel(), Panel::kNone);
        EXPECT_EQ(edit->text(), QLatin1String(c.textAfter));
        // A refusal must come before any bit is written, so the data still equals the sample row.
        EXPECT_EQ(dlg->Frame().PackedData(), QStringLiteral("FF02014142290103"));
    }
}

// Without a TypeScaled row there is no way to turn bits into a value or back. The panel still
// opens, since the type itself is known, but OK has nothing to compute with. Unlike the limit
// refusals, the typed text stays.
TEST_F(DbEditDialogTest, AScaledParameterWithoutItsScalingShowsNoLimitsAndItsValueIsRefused)
{
    auto dlg = Open(RowOf("500", "CAN - STD", "07"));
    EXPECT_EQ(Column(*dlg, 1), QStringList{""});
    DoubleClick(*dlg, 0);
    ASSERT_EQ(dlg->OpenPanel(), Panel::kScaled);
    EXPECT_TRUE(dlg->m_edLowerLimit->text().isEmpty());
    EXPECT_TRUE(dlg->m_edUpperLimit->text().isEmpty());
    testing_support::Messages().Clear();
    dlg->m_edValue->setText("5");
    dlg->OnEditorOk();
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{tft::kMsgNoScaling});
    EXPECT_EQ(dlg->OpenPanel(), Panel::kScaled);
    EXPECT_EQ(dlg->m_edValue->text(), QStringLiteral("5"));
    EXPECT_EQ(dlg->Frame().PackedData(), QStringLiteral("07"));
}

TEST_F(DbEditDialogTest, AnotherEmbeddedIdReloadsTheListAndClosesTheOpenPanel)
{
    auto dlg = Open(RowOf("300", "CAN - STD", "07 01"));
    EXPECT_TRUE(dlg->m_cbEmbeddedId->isEnabled());
    ASSERT_EQ(dlg->m_cbEmbeddedId->count(), 2);
    // Entries show as two hex digits in ascending order, although 07 was stored first. The row's
    // first data byte, 07, then selects the second entry.
    EXPECT_EQ(dlg->m_cbEmbeddedId->itemText(0), QStringLiteral("05"));
    EXPECT_EQ(dlg->m_cbEmbeddedId->currentText(), QStringLiteral("07"));
    EXPECT_EQ(dlg->m_stEmbIdLabel->text(), QStringLiteral("Embedded Id"));
    // No map of its own: the embedded id's map.
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Lamps"});
    EXPECT_EQ(Column(*dlg, 1), QStringList{"Door Open, Lamp Off"});
    const int base = dlg->height();
    DoubleClick(*dlg, 0);
    ASSERT_EQ(dlg->OpenPanel(), Panel::kBitmap);
    // The panel's OK and Cancel stand one above the other, right of both lists.
    dlg->m_grpEditor->layout()->activate();
    // Compared by position and not by pixel values, so a change of font or spacing does not upset
    // it. The layout was activated just before because Qt may put off placing new widgets until
    // events are handled.
    EXPECT_GT(dlg->m_lbBitStates->geometry().left(), dlg->m_lbBitNames->geometry().right());
    EXPECT_GT(dlg->m_btnOk->geometry().left(), dlg->m_lbBitStates->geometry().right());
    EXPECT_EQ(dlg->m_btnCancel->geometry().left(), dlg->m_btnOk->geometry().left());
    EXPECT_GT(dlg->m_btnCancel->geometry().top(), dlg->m_btnOk->geometry().bottom());
    dlg->m_cbEmbeddedId->setCurrentIndex(0);
    // setCurrentIndex alone does not send activated, which Qt keeps for a choice made by the user.
    // The test sends it to play the user's part.
    emit dlg->m_cbEmbeddedId->activated(0);
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    EXPECT_EQ(dlg->height(), base);
    EXPECT_EQ(Column(*dlg, 0), QStringList{"Mode"});
    EXPECT_EQ(Column(*dlg, 1), QStringList{"0"}); // the same bits: 01 has no Mode text
    EXPECT_EQ(dlg->m_strEmbeddedId, QStringLiteral("05"));
    // Back to 07: the bit-mapped values start afresh.
    dlg->m_cbEmbeddedId->setCurrentIndex(1);
    // Calls the handler directly this time; the connection was already covered by the signal
    // above.
    dlg->OnSelchangeEmbeddedId();
    EXPECT_EQ(Column(*dlg, 1), QStringList{"Door Open, Lamp Off"});
    // The list holds one text per bit. Values left over from the first visit to 07 would show as
    // more than two entries here.
    EXPECT_EQ(dlg->Frame().Params()[0].astrBitValues, (QStringList{"Open", "Off"}));
}

TEST_F(DbEditDialogTest, OnTheThreeByteHeaderProtocolTheEmbeddedIdLosesItsTwoHighBits)
{
    // C5 is 1100 0101. Without the two high bits it is 05, an id the frame carries. The second
    // byte, 12 hex, is 18 and reads "Cruise".
    auto dlg = Open(RowOf("10", "J1850 - 3H (PWM)", "C5 12"));
    EXPECT_EQ(dlg->m_stEmbIdLabel->text(), QStringLiteral("Secondary Id"));
    EXPECT_EQ(dlg->m_cbEmbeddedId->currentText(), QStringLiteral("05"));
    // The slot was set to Intel in SetUp, yet this frame is read as Motorola, which suits map 5
    // with its start bit 7.
    EXPECT_EQ(dlg->m_nByteOrder, 1);
    EXPECT_EQ(Column(*dlg, 1), QStringList{"Cruise"});

    // An id the frame does not carry: the first one is taken, into the data too.
    auto other = Open(RowOf("10", "J1850 - 3H (PWM)", "C9 12"));
    EXPECT_EQ(other->m_cbEmbeddedId->currentText(), QStringLiteral("05"));
    other->OnCloseButton();
    // C9 without its two high bits is 09, which the frame does not list. The first id, 05,
    // replaces the whole byte, so the high bits are gone from the result as well.
    EXPECT_EQ(other->Result().strData, QStringLiteral("0512"));
    EXPECT_EQ(other->Result().strEmbeddedId, QStringLiteral("05"));
    EXPECT_TRUE(other->Result().bEmbedded);

    // On any other protocol a page the frame does not carry also shows the first one, but the data stays.
    auto can = Open(RowOf("300", "CAN - STD", "09 01"));
    EXPECT_EQ(can->m_cbEmbeddedId->currentText(), QStringLiteral("05"));
    can->OnCloseButton();
    EXPECT_EQ(can->Result().strData, QStringLiteral("0901"));
}

TEST_F(DbEditDialogTest, EachCaptionStandsLeftOfItsFieldInItsRow)
{
    auto dlg = Open(RowOf("300", "CAN - STD", "07 01"));
    const struct {
        const char *caption;
        QWidget *field;
    } pairs[] = {{"Frame  ID", dlg->m_edFrameId},     {"Frame \nName", dlg->m_edFrameName},
                 {"Acronym", dlg->m_edAcronym},       {"Transmit \nRate", dlg->m_edTxRate},
                 {"Comment", dlg->m_edComment},       {"Channel", dlg->m_edChannel},
                 {"Embedded Id", dlg->m_cbEmbeddedId}};
    for (const auto &p : pairs) {
        SCOPED_TRACE(p.caption);
        QLabel *caption = nullptr;
        for (QLabel *l : dlg->findChildren<QLabel *>())
            if (l->text() == QLatin1String(p.caption))
                caption = l;
        ASSERT_NE(caption, nullptr);
        // Caption and field may have different parents, so both are mapped into the dialog's
        // coordinates before they are compared.
        const QRect c(caption->mapTo(dlg.get(), QPoint()), caption->size());
        const QRect f(p.field->mapTo(dlg.get(), QPoint()), p.field->size());
        EXPECT_LT(c.right(), f.left());
        EXPECT_GE(c.center().y(), f.top());
        EXPECT_LE(c.center().y(), f.bottom());
    }
}

TEST_F(DbEditDialogTest, EnterCommitsAnOpenPanelAndClosesTheDialogWithoutOne)
{
    auto dlg = Open(BodyRow());
    DoubleClick(*dlg, 0);
    dlg->m_edValue->setText("12");
    // With a panel open, Return belongs to the panel. If it reached the dialog's default handling
    // as well, the window would close here and the next checks would fail.
    QTest::keyClick(dlg->m_edValue, Qt::Key_Return);
    EXPECT_EQ(dlg->OpenPanel(), Panel::kNone);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Column(*dlg, 1)[0], QStringLiteral("12.00000000 km/h"));
    EXPECT_FALSE(dlg->Result().bClosed);

    dlg->m_cbFrameType->setCurrentIndex(dlg->m_cbFrameType->findText("Remote Response"));
    QTest::keyClick(dlg->m_lcParams, Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const DbEditResult r = dlg->Result();
    EXPECT_TRUE(r.bClosed);
    // 12 km/h is (12 - 10) / 0.5 = 4, hence the 04 in front; the other seven bytes are those of
    // the sample row.
    EXPECT_EQ(r.strData, QStringLiteral("0402014142290103"));
    EXPECT_EQ(r.nDataCount, 8);
    EXPECT_EQ(r.strFrameType, QStringLiteral("Remote Response"));
    EXPECT_EQ(g_bConfigModified, 0u); // only "&Close" marks the workspace
}

TEST_F(DbEditDialogTest, ListPressesAreVoidedWhileAPanelIsOpen)
{
    auto dlg = Open(BodyRow());
    DoubleClick(*dlg, 3);
    ASSERT_EQ(dlg->OpenPanel(), Panel::kAscii);
    // visualItemRect is in viewport coordinates, so the clicks below go to the viewport and not to
    // the tree widget itself.
    const QRect other = dlg->m_lcParams->visualItemRect(dlg->m_lcParams->topLevelItem(1));
    ASSERT_TRUE(other.isValid());
    QTest::mouseClick(dlg->m_lcParams->viewport(), Qt::LeftButton, {}, other.center());
    QTest::mouseClick(dlg->m_lcParams->viewport(), Qt::RightButton, {}, other.center());
    EXPECT_EQ(dlg->m_lcParams->currentIndex().row(), 3);
    // Focus moved by the keyboard: the value still goes to the parameter whose panel is open.
    dlg->m_lcParams->setCurrentItem(dlg->m_lcParams->topLevelItem(4));
    dlg->m_edText->setText("ZZ");
    dlg->OnEditorOk();
    EXPECT_EQ(Column(*dlg, 1)[3], QStringLiteral("ZZ"));
    EXPECT_EQ(Column(*dlg, 1)[4], QStringLiteral("129"));
    // Without a panel the press selects.
    QTest::mouseClick(dlg->m_lcParams->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(dlg->m_lcParams->currentIndex().row(), 1);
}

// The presses of a double click are swallowed while a panel is open, so the row cannot be selected
// by them beforehand. The double click itself has to close the old panel, make its row current and
// open the new panel.
TEST_F(DbEditDialogTest, AMouseDoubleClickOpensTheRowsPanelAlsoWhileAnotherIsOpen)
{
    auto dlg = Open(BodyRow());
    const int base = dlg->height();
    const auto centre = [&](int row) {
        return dlg->m_lcParams->visualItemRect(dlg->m_lcParams->topLevelItem(row)).center();
    };
    // The system's order of a double click: press, release, double click, release.
    const auto doubleClick = [&](int row) {
        QWidget *viewport = dlg->m_lcParams->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, centre(row));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(row));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, centre(row));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre(row));
    };
    doubleClick(0);
    ASSERT_EQ(dlg->OpenPanel(), Panel::kScaled);
    doubleClick(1);
    EXPECT_EQ(dlg->OpenPanel(), Panel::kEnum);
    EXPECT_EQ(dlg->m_lcParams->currentIndex().row(), 1);
    EXPECT_EQ(dlg->height(), base + dlg->EditorHeight());
    Choose(dlg->m_lbInterpretations, "First");
    dlg->OnEditorOk();
    EXPECT_EQ(Column(*dlg, 1)[1], QStringLiteral("First"));
    EXPECT_EQ(dlg->height(), base);
}

// The ending is a plain function pointer, which works because the lambdas below capture nothing.
struct CloseCase {
    const char *name;
    const char *typed; // into the scaled panel before the dialog ends; nullptr: no panel
    void (*end)(CDbEdit &);
    bool closed;
    const char *data;
    bool configModified;
    QList<unsigned> messages;
};

TEST_F(DbEditDialogTest, EveryWayOutOfTheDialogAndWhatItLeaves)
{
    const auto closeBox = [](CDbEdit &d) { d.close(); };
    const auto closeButton = [](CDbEdit &d) { QTest::mouseClick(d.m_btnClose, Qt::LeftButton); };
    const auto escape = [](CDbEdit &d) { QTest::keyClick(&d, Qt::Key_Escape); };
    // Close box and "&Close" both commit an open panel and count as closed. A refused value shows
    // its message but does not hold the dialog open; the old data goes back. Of these ways out
    // only the button marks the configuration as modified, and Escape drops everything.
    const CloseCase cases[] = {
        {"close box, accepted value", "20", closeBox, true, "1402014142290103", false, {}},
        {"close box, refused value", "500", closeBox, true, "FF02014142290103", false, {63235}},
        {"close button with a panel", "20", closeButton, true, "1402014142290103", true, {}},
        {"close button", nullptr, closeButton, true, "FF02014142290103", true, {}},
        {"escape with a panel", "20", escape, false, "", false, {}},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Messages().Clear();
        g_bConfigModified = 0;
        TheApp().m_bTftEdited = 0;
        TheApp().m_wChangeMask = 0;
        // Starts at 1 so that its being cleared can be seen. These flags are process-wide, so each
        // case sets them afresh before opening its dialog.
        COzmGlobalsMgr::GetInstance()->m_bRowEditedManually = 1;
        auto dlg = Open(BodyRow());
        if (c.typed != nullptr) {
            DoubleClick(*dlg, 0);
            dlg->m_edValue->setText(QLatin1String(c.typed));
        }
        c.end(*dlg);
        EXPECT_FALSE(dlg->isVisible());
        // Read after the window has gone: the dialog is hidden, not deleted, and the unique_ptr
        // still owns it.
        const DbEditResult r = dlg->Result();
        EXPECT_EQ(r.bClosed, c.closed);
        if (c.closed) {
            EXPECT_EQ(r.strData, QLatin1String(c.data));
            EXPECT_EQ(r.strFrameType, QStringLiteral("Normal"));
        }
        EXPECT_EQ(testing_support::Messages().Ids(), c.messages);
        EXPECT_EQ(g_bConfigModified, c.configModified ? 1u : 0u);
        EXPECT_EQ(TheApp().m_bTftEdited, c.closed ? 1u : 0u);
        EXPECT_EQ(TheApp().m_wChangeMask, c.closed ? kTftChangeBit : 0);
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bRowEditedManually, c.closed ? 0u : 1u);
    }
}

TEST_F(DbEditDialogTest, TheEntryRunsTheDialogAndHandsBackWhatItsClosePathLeft)
{
    int runs = 0;
    // The runner takes the place of the modal run, which would otherwise wait for a user. It gets
    // the dialog the entry has built, works it and returns its result code.
    SetDbEditRunner([&runs](CDbEdit &d) {
        ++runs;
        d.show();
        d.m_lcParams->setCurrentItem(d.m_lcParams->topLevelItem(1));
        d.OnDblclkParamList();
        d.m_lbInterpretations->setCurrentRow(0);
        // The panel is still open at this point; the close path commits it. "First" puts 01 into
        // byte 1, as the data below shows.
        d.OnCloseButton();
        return d.result();
    });
    const DbEditResult r = EditRowWithDatabase(BodyRow(), 0);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(r.bProceed);
    EXPECT_TRUE(r.bClosed);
    EXPECT_EQ(r.strData, QStringLiteral("FF01014142290103"));
    EXPECT_FALSE(r.bEmbedded);

    SetDbEditRunner([](CDbEdit &d) {
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    // bClosed tells the caller whether there is anything to take over, so after Escape it stays
    // false.
    EXPECT_FALSE(EditRowWithDatabase(BodyRow(), 0).bClosed);
    // The runner is process-wide. Without this the next test that edits a row would get this
    // lambda.
    SetDbEditRunner(nullptr);
}

TEST_F(DbEditDialogTest, TheTableCommandEditsItsRowThroughTheDialog)
{
    // Goes through the table's own command, from the selected row to the changed one, so it also
    // covers the writing back. The data returns with blanks between the bytes, and the frame type
    // comes back as flag 64, the remote bit alone.
    CTransmitView view;
    view.SetViewRows({BodyRow()});
    view.RenewDatabaseRecordsets();
    SelectRows(view, {0});
    SetDbEditRunner([](CDbEdit &d) {
        d.show();
        DoubleClick(d, 1);
        Choose(d.m_lbInterpretations, "First");
        d.m_cbFrameType->setCurrentIndex(d.m_cbFrameType->findText("Remote Response"));
        QTest::mouseClick(d.m_btnClose, Qt::LeftButton);
        return d.result();
    });
    view.OnEditDataWithDatabase();
    EXPECT_EQ(testing_support::Messages().Count(), 0) << qPrintable(testing_support::Messages().LastText());
    // A copy, not a reference, so that it still holds the state after the first run when the
    // second has finished.
    tft::RowTexts row = view.ViewRows()[0];
    EXPECT_EQ(row[tft::kColData], QStringLiteral("FF 01 01 41 42 29 01 03"));
    EXPECT_EQ(row[tft::kColDataCount], QStringLiteral("8"));
    EXPECT_EQ(row[tft::kColFlag], QStringLiteral("64"));

    // Escape: the row keeps everything.
    SetDbEditRunner([](CDbEdit &d) {
        d.show();
        DoubleClick(d, 1);
        Choose(d.m_lbInterpretations, "Second");
        d.OnEditorOk();
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    view.OnEditDataWithDatabase();
    // Compares the whole row, so the flag and the data count have to survive as well as the data.
    // A commit inside the dialog does not touch the table until the dialog is closed with a
    // result.
    EXPECT_EQ(view.ViewRows()[0], row);
    SetDbEditRunner(nullptr);
}

TEST_F(DbEditDialogTest, ADatabaseThatCannotBeReadIsShownAndTheDialogDoesNotOpen)
{
    const QString broken = m_dir.filePath("broken.db");
    {
        testing_support::SignalDatabaseBuilder db(broken, {"TypeBitMapped"});
        db.Rows("CommandId", "MsgId ProtocolId PrmMapID DataCount", {{0x100, 1, 1, 8}});
    }
    // SetUp has already attached the good database; this moves slot 0 to the broken one. The
    // builder is gone by then, as in Attach.
    Register(broken);
    testing_support::Messages().Clear();
    int runs = 0;
    SetDbEditRunner([&runs](CDbEdit &d) {
        ++runs;
        return d.result();
    });
    const DbEditResult r = EditRowWithDatabase(BodyRow(), 0);
    EXPECT_FALSE(r.bProceed);
    EXPECT_FALSE(r.bClosed);
    // The reading fails before the runner is called. bProceed tells this apart from Escape, where
    // the dialog did run and only bClosed is false.
    EXPECT_EQ(runs, 0);
    // A fatal check, because the next one reads the last message.
    ASSERT_EQ(testing_support::Messages().Count(), 1);
    EXPECT_TRUE(testing_support::Messages().LastText().contains("TypeBitMapped"))
        << qPrintable(testing_support::Messages().LastText());
    SetDbEditRunner(nullptr);
}

TEST_F(DbEditDialogTest, TheHelpKeyOpensTheManualAndLeavesTheDialogOpen)
{
    QList<QUrl> opened;
    // The replacement records the address and reports success, so no viewer starts during the
    // test.
    platform::SetUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    TheApp().m_strManualAddress = QStringLiteral("file:///manuals/Tavorlin.pdf");
    auto dlg = Open(BodyRow());
    QTest::keyClick(dlg.get(), Qt::Key_F1);
    // Reset right after the key, since the lambda refers to the local list and must not be left in
    // place when the test ends.
    platform::SetUrlOpener(nullptr);
    EXPECT_EQ(opened.size(), 1);
    // Compares the characters; EXPECT_EQ on two C strings would compare pointers.
    EXPECT_STREQ(CDbEdit::kHelpTopic, "25");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->Result().bClosed);
}

} // namespace
