// The Add Signal dialog: its opening by numbering and embedded identifier, the field checks with their messages and
// reset texts, the data type blocks with their controls and defaults, "&Insert" of bit-mapped entries, the copy
// list of ENM signals and the end with its question.
#include "database/ui/AddParamDlg.h"
#include "app/AppCoreGlobals.h"
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "database/AddSignalDataTypes.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/ui/TypeEditorDialogs.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/ValidateEdit.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::Messages;

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QStringList Shown()
{
    QStringList out;
    const std::pair<const char *, int *> marks[] = {{"ASC", &g_bAscFieldsShown},      {"BCD", &g_bBcdFieldsShown},
                                                    {"BLN", &g_bBlnFieldsShown},      {"BMP", &g_bBmpFieldsShown},
                                                    {"ENM", &g_bEnmFieldsShown},      {"SFP", &g_bSfpFieldsShown},
                                                    {"scaled", &g_bScaledFieldsShown}};
    for (const auto &[name, mark] : marks)
        if (*mark != 0)
            out << QLatin1String(name);
    return out;
}

class AddParamDlgTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 0;
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("add.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("DataTypes", "DataTypeId Description", {{3, "SNM"}, {6, "ENM"}, {10, "Intel"}});
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}, {2, "A"}, {3, "km/h"}, {4, "rpm"}});
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag PrmMapID DataCount",
                {{0x100, 1, "Engine", "ENG", 0, 1, 8}, {0x200, 1, "Body", "BODY", 1, 0, 8}});
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc", {{0x200, 1, 3, 30, ""}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId",
                {{1, "Speed", "SPD", 16, 3},
                 {2, "Gear", "GEAR", 4, 6},
                 {3, "Door", "DOOR", 4, 6},
                 {4, "Lamp", "LAMP", 4, 6},
                 {5, "Bits", "BITS", 2, 5},
                 {6, "Wide", "WIDE", 8, 6},
                 {7, "Orphan", "ORPH", 4, 6}});
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1}, {1, 2, 0, 2}, {30, 2, 0, 3}, {1, 3, 0, 5}, {1, 4, 0, 6}});
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{5, 0, 4}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        TheApp().m_anDbByteOrder[kSlot] = 2;
        WriteIni(QStringLiteral("[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=1\n"));
    }
    void TearDown() override
    {
        SetAppIniFilePath(QString());
        CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]);
    }
    void WriteIni(const QString &text)
    {
        const QString ini = m_dir.filePath("VXTavorlin.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        f.close();
        SetAppIniFilePath(ini);
    }
    std::unique_ptr<CAddParamDlg> Open(int protocol = 1, int map = 1, int dataCount = 8, int embedded = 0)
    {
        auto dlg = std::make_unique<CAddParamDlg>();
        dlg->m_add.m_nDbSlot = kSlot;
        dlg->m_add.m_nProtocolId = protocol;
        dlg->m_add.m_nPrmMapId = map;
        dlg->m_add.m_nDataCount = dataCount;
        dlg->m_add.m_bEmbeddedId = embedded;
        dlg->OnInitDialog();
        return dlg;
    }
    static void ChooseType(CAddParamDlg &dlg, const char *type)
    {
        const int i = dlg.m_cmbDataType->findText(QLatin1String(type));
        ASSERT_GE(i, 0) << type;
        dlg.m_cmbDataType->setCurrentIndex(i);
        dlg.OnSelchangeDataType();
    }

    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(AddParamDlgTest, OpensWithTheDefaultsOfTheNumbering)
{
    const struct {
        int order, protocol;
        const char *startBit;
    } cases[] = {{1, 1, "7"}, {2, 1, "0"}, {3, 1, "0"}, {2, 4, "7"}, {1, 6, "0"}, {0, 1, "0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order * 10 + c.protocol);
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        g_bHexEntryMode = 1;
        auto dlg = Open(c.protocol, 77);
        EXPECT_EQ(dlg->m_edtStartBit->text(), QLatin1String(c.startBit));
        EXPECT_EQ(dlg->m_edtStartByte->text(), "0");
        EXPECT_EQ(dlg->m_edtLength->text(), "8");
        EXPECT_EQ(dlg->m_cmbDataType->currentText(), "ASC");
        EXPECT_EQ(Shown(), QStringList{"ASC"});
        EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        EXPECT_TRUE(dlg->m_btnOk->isDefault());
        EXPECT_EQ(g_bHexEntryMode, 0u);
        EXPECT_EQ(g_pAddSignalDialog, dlg.get());
        EXPECT_EQ(dlg->m_stcEmbeddedIdLabel->text(), c.protocol == 4 ? "Uses Se&condary Id" : "Use Embedded Id");
        EXPECT_EQ(dlg->m_edtName->maxLength(), 50);
        EXPECT_EQ(dlg->m_edtAcronym->maxLength(), 25);
        EXPECT_EQ(dlg->m_edtComment->maxLength(), 50);
        EXPECT_EQ(dlg->m_edtLength->maxLength(), 2);
        dlg->OnCancel();
        EXPECT_EQ(g_bHexEntryMode, 1u); // put back
        EXPECT_EQ(g_pAddSignalDialog, nullptr);
        EXPECT_EQ(g_strInPlaceEditLock, "False");
    }
    g_bDiagFrameMode = 1;
    auto diag = Open();
    EXPECT_EQ(diag->m_stcEmbeddedIdLabel->text(), "Use DPID");
}

TEST_F(AddParamDlgTest, AnEmbeddedIdentifierKeepsByteZero)
{
    auto dlg = Open(1, 30, 8, 1);
    EXPECT_EQ(dlg->m_edtStartByte->text(), "1");
    dlg->m_edtStartByte->clear();
    dlg->OnKillfocusStartByte();
    EXPECT_EQ(dlg->m_edtStartByte->text(), "0");
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(dlg->m_add.m_bStartByteEntered, 1);
    dlg->m_add.m_bStartByteEntered = 0;
    dlg->m_edtStartByte->setText("0");
    dlg->OnKillfocusStartByte();
    EXPECT_EQ(Messages().LastText(), "Start Byte cannot be 0 when EmbeddedId is present.");
    EXPECT_EQ(dlg->m_edtStartByte->text(), "0");
    EXPECT_EQ(dlg->m_add.m_bStartByteEntered, 0);
    g_bDiagFrameMode = 1;
    dlg->OnKillfocusStartByte();
    EXPECT_EQ(Messages().LastText(), "Start Byte cannot be 0 when DPID is present.");
    dlg->m_edtStartByte->setText("8");
    dlg->OnKillfocusStartByte();
    EXPECT_EQ(Messages().LastText(), "Enter Integers between 1 and 7 only.");
    EXPECT_EQ(dlg->m_edtStartByte->text(), "8");
    dlg->m_edtStartByte->setText("7");
    dlg->OnKillfocusStartByte();
    EXPECT_EQ(dlg->m_add.m_bStartByteEntered, 1);
    EXPECT_EQ(Messages().Count(), 3);
}

TEST_F(AddParamDlgTest, AFullFrameEndsTheDialogBeforeItShows)
{
    // Map 1 takes 16 + 4 + 2 + 8 = 30 bits; a frame of 3 bytes (24 bits) is full, one of 4 is not.
    g_bHexEntryMode = 1;
    CAddParamDlg dlg;
    dlg.m_add.m_nDbSlot = kSlot;
    dlg.m_add.m_nProtocolId = 1;
    dlg.m_add.m_nPrmMapId = 1;
    dlg.m_add.m_nDataCount = 3;
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(Messages().Texts(), QStringList{"Data count full."});
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(g_pAddSignalDialog, nullptr);
    EXPECT_EQ(g_bHexEntryMode, 1u);
    Messages().Clear();
    auto open = Open(1, 1, 4);
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(g_pAddSignalDialog, open.get());
    // Exactly full: the embedded byte and two 4-bit signals in a frame of 2 bytes.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (30, 2, 4, 4)");
    Messages().Clear();
    CAddParamDlg full;
    full.m_add.m_nDbSlot = kSlot;
    full.m_add.m_nProtocolId = 1;
    full.m_add.m_nPrmMapId = 30;
    full.m_add.m_bEmbeddedId = 1;
    full.m_add.m_nDataCount = 2;
    full.OnInitDialog();
    EXPECT_EQ(Messages().Texts(), QStringList{"Data count full."});
    EXPECT_EQ(g_pAddSignalDialog, open.get());
}

TEST_F(AddParamDlgTest, StartByteStartBitAndLengthByProtocol)
{
    const struct {
        int protocol;
        const char *field; // "byte", "bit", "length"
        const char *text;
        const char *message; // empty: passes
        const char *after;
    } cases[] = {
        {3, "byte", "9", "", "9"},
        {1, "byte", "9", "Start Byte should be between 0 and 7.", "0"},
        {1, "byte", "", "Start Byte not present.", "0"},
        {1, "byte", "7", "", "7"},
        {1, "bit", "", "Start bit not present.", "0"},
        {1, "bit", "8", "Start bit Should be between 0 and 7.", "0"},
        {1, "bit", "3", "", "3"},
        {3, "length", "80", "", "80"},
        {3, "length", "81", "Invalid Length in bit should be between 1 and 80.", "8"},
        {1, "length", "65", "Invalid Length in bit should be between 1 and 64.", "8"},
        {1, "length", "0", "Invalid Length in bit should be between 1 and 64.", "8"},
        {1, "length", "64", "", "64"},
        {1, "length", "", "Length in bits not present.", "8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        Messages().Clear();
        auto dlg = Open(c.protocol, 77);
        const QString field = QLatin1String(c.field);
        QLineEdit *edit = field == "byte"  ? dlg->m_edtStartByte
                          : field == "bit" ? dlg->m_edtStartBit
                                           : dlg->m_edtLength;
        edit->setText(QLatin1String(c.text));
        if (field == "byte")
            dlg->OnKillfocusStartByte();
        else if (field == "bit")
            dlg->OnKillfocusStartBit();
        else
            dlg->OnKillfocusLength();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(edit->text(), QLatin1String(c.after));
        const int entered = field == "byte"  ? dlg->m_add.m_bStartByteEntered
                            : field == "bit" ? dlg->m_add.m_bStartBitEntered
                                             : dlg->m_add.m_bLengthEntered;
        EXPECT_EQ(entered, *c.message == 0 ? 1 : 0);
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
    // In forward numbering a refused start bit goes back to 7.
    TheApp().m_anDbByteOrder[kSlot] = 1;
    auto dlg = Open(1, 77);
    dlg->m_edtStartBit->setText("9");
    dlg->OnKillfocusStartBit();
    EXPECT_EQ(dlg->m_edtStartBit->text(), "7");
}

TEST_F(AddParamDlgTest, LeavingTheLengthChecksThePlacementOnceThePositionIsEntered)
{
    const struct {
        int order;
        const char *byte, *bit, *length, *message;
    } cases[] = {
        {2, "7", "0", "8", ""},
        {2, "7", "0", "9", "Signal length exceeds the Data Count."},
        {1, "0", "6", "64", "Signal length exceeds the Data Count."},
        {2, "1", "7", "2", "Signal can not be overlapped."}, // map 1: SPD at 0..15
        {2, "5", "0", "8", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.byte) + "/" + c.bit + "/" + c.length);
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.order);
        Messages().Clear();
        auto dlg = Open(1, 1);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->OnKillfocusStartByte();
        dlg->m_edtStartBit->setText(QLatin1String(c.bit));
        dlg->OnKillfocusStartBit();
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->OnKillfocusLength();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(dlg->m_add.m_bPlacementChecked, *c.message == 0 ? 1 : 0);
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
    // Without the position entered nothing is checked.
    Messages().Clear();
    auto dlg = Open(1, 1);
    dlg->m_edtLength->setText("64");
    dlg->OnKillfocusLength();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(dlg->m_add.m_bPlacementChecked, 0);
}

TEST_F(AddParamDlgTest, EachTypeBringsItsFieldsAndTheLengthComesBack)
{
    auto dlg = Open();
    EXPECT_EQ(Items(dlg->m_cmbDataType), (QStringList{"ASC", "BCD", "BLN", "BMP", "ENM", "SFP", "SNM", "UNM"}));
    dlg->m_edtLength->setText("12");
    dlg->OnKillfocusLength();
    ChooseType(*dlg, "SFP");
    EXPECT_EQ(Shown(), QStringList{"SFP"});
    EXPECT_EQ(dlg->m_edtLength->text(), "32");
    EXPECT_FALSE(dlg->m_edtLength->isEnabled());
    ASSERT_NE(dlg->m_cmbSfpUnit, nullptr);
    EXPECT_EQ(Items(dlg->m_cmbSfpUnit), (QStringList{"V", "rpm", "km/h", "A"}));
    EXPECT_EQ(dlg->m_cmbSfpUnit->currentIndex(), 0);
    ChooseType(*dlg, "ASC");
    EXPECT_EQ(dlg->m_edtLength->text(), "12");
    EXPECT_TRUE(dlg->m_edtLength->isEnabled());
    EXPECT_EQ(dlg->m_cmbSfpUnit, nullptr);

    ChooseType(*dlg, "SNM");
    EXPECT_EQ(Shown(), QStringList{"scaled"});
    EXPECT_EQ(dlg->m_edtResolution->text(), "1.00000000");
    for (QLineEdit *e :
         {static_cast<QLineEdit *>(dlg->m_edtOffset), static_cast<QLineEdit *>(dlg->m_edtLowerLimit),
          static_cast<QLineEdit *>(dlg->m_edtUpperLimit), static_cast<QLineEdit *>(dlg->m_edtDefaultValue)})
        EXPECT_EQ(e->text(), "0.00000000");
    EXPECT_EQ(dlg->m_cmbSignedFlag->currentText(), "Yes");
    EXPECT_FALSE(dlg->m_cmbSignedFlag->isEnabled());
    EXPECT_EQ(Items(dlg->m_cmbUnit), (QStringList{"V", "rpm", "km/h", "A"}));
    EXPECT_EQ(dlg->m_cmbUnit->currentText(), "V");
    ChooseType(*dlg, "UNM");
    EXPECT_EQ(dlg->m_cmbSignedFlag->currentText(), "No");
    ChooseType(*dlg, "BLN");
    EXPECT_EQ(Shown(), QStringList{"BLN"});
    EXPECT_EQ(dlg->m_edtLength->text(), "1");
    EXPECT_FALSE(dlg->m_edtLength->isEnabled());
    ASSERT_NE(dlg->m_btnInterpretations, nullptr);
    EXPECT_FALSE(dlg->m_btnInterpretations->isEnabled());
    ChooseType(*dlg, "ENM");
    EXPECT_EQ(dlg->m_edtLength->text(), "12");
    EXPECT_EQ(Shown(), QStringList{"ENM"});
    EXPECT_FALSE(dlg->m_cmbCopySignal->isEnabled());
    EXPECT_EQ(dlg->m_stcCopySignalHint->text(), "Frame Acronym - Signal Acronym");
    EXPECT_EQ(dlg->m_grpCopySignal->title(), "Select Signal to copy");
    ChooseType(*dlg, "BMP");
    EXPECT_EQ(Shown(), QStringList{"BMP"});
    EXPECT_FALSE(dlg->m_btnInsert->isEnabled());
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    ASSERT_EQ(dlg->m_lstBitEntries->columnCount(), 5);
    EXPECT_EQ(dlg->m_lstBitEntries->horizontalHeaderItem(2)->text(), "Start Bit Number");
    // The window follows the block: the scaled block is taller than ASC's.
    ChooseType(*dlg, "ASC");
    const int ascHeight = dlg->sizeHint().height();
    ChooseType(*dlg, "SNM");
    EXPECT_GT(dlg->sizeHint().height(), ascHeight);
}

// "&Save" comes enabled with every type's button row: input typed before a switch of the data type is not lost
// without the question.
TEST_F(AddParamDlgTest, ASwitchOfTheDataTypeLeavesSaveEnabledAndOkAsks)
{
    for (const char *type : {"ASC", "BCD", "BLN", "BMP", "ENM", "SFP", "SNM", "UNM"}) {
        SCOPED_TRACE(type);
        Messages().Clear();
        auto dlg = Open();
        dlg->show();
        ASSERT_FALSE(dlg->m_btnSave->isEnabled()); // nothing typed yet
        dlg->m_edtName->setText("Typed");
        ChooseType(*dlg, type);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        Messages().QueueAnswer(platform::AnswerCancel);
        dlg->OnCancel();
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63644});
        EXPECT_TRUE(dlg->isVisible()); // Cancel keeps the input
        EXPECT_EQ(dlg->m_edtName->text(), "Typed");
        Messages().QueueAnswer(platform::AnswerOk);
        dlg->OnCancel();
        EXPECT_FALSE(dlg->isVisible());
    }
}

// With the Japanese interface the labels and buttons of a type block take the font that holds Japanese
// characters; the edits, the unit and signed-flag boxes and the group boxes keep theirs. Other languages change
// no font.
TEST_F(AddParamDlgTest, TheJapaneseInterfaceGivesLabelsAndButtonsTheirFont)
{
    const auto japaneseFont = [](const QWidget *w) {
        return w->font().families().value(0) == QLatin1String("Noto Sans CJK JP");
    };
    uint32_t &language = COzmGlobalsMgr::GetInstance()->m_nLanguage;
    const uint32_t kept = language;
    for (const uint32_t lang : {2u, 0u, 1u}) {
        SCOPED_TRACE(lang);
        language = lang;
        const bool japanese = lang == 2;
        auto dlg = Open();
        ChooseType(*dlg, "SNM");
        const QList<QLabel *> labels = dlg->m_pTypeBlock->findChildren<QLabel *>();
        QList<int> ids;
        for (const QLabel *l : labels) {
            ids << framework::ControlId(l);
            EXPECT_EQ(japaneseFont(l), japanese) << l->text().toStdString();
        }
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (QList<int>{20, 21, 22, 23, 24, 27, 28}));
        EXPECT_EQ(japaneseFont(dlg->m_btnSave), japanese);
        EXPECT_EQ(japaneseFont(dlg->m_btnOk), japanese);
        const QList<const QWidget *> kept = {dlg->m_edtResolution, dlg->m_edtOffset,      dlg->m_edtDefaultValue,
                                             dlg->m_cmbUnit,       dlg->m_cmbSignedFlag,  dlg->m_btnSave->parentWidget(),
                                             dlg->m_edtName};
        for (const QWidget *w : kept)
            EXPECT_FALSE(japaneseFont(w)) << framework::ControlId(w);
        ChooseType(*dlg, "ENM");
        EXPECT_EQ(japaneseFont(dlg->m_stcCopySignalHint), japanese);
        EXPECT_EQ(japaneseFont(dlg->m_btnInterpretations), japanese);
        EXPECT_EQ(japaneseFont(dlg->m_cmbCopySignal), japanese);
        ChooseType(*dlg, "BMP");
        EXPECT_EQ(japaneseFont(dlg->m_lstBitEntries), japanese);
        EXPECT_EQ(japaneseFont(dlg->m_btnInsert), japanese);
        Messages().QueueAnswer(platform::AnswerOk);
        dlg->OnCancel();
    }
    language = kept;
}

TEST_F(AddParamDlgTest, WithoutBitMappedSignalsTheListLeavesOutBmp)
{
    WriteIni(QStringLiteral("[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=0\n"));
    auto dlg = Open();
    EXPECT_EQ(Items(dlg->m_cmbDataType), (QStringList{"ASC", "BCD", "BLN", "ENM", "SFP", "SNM", "UNM"}));
    dlg->m_cmbDataType->setCurrentIndex(3);
    dlg->OnSelchangeDataType();
    EXPECT_EQ(Shown(), QStringList{"ENM"});
    EXPECT_EQ(dlg->m_add.m_nDataTypeId, 4);
}

TEST_F(AddParamDlgTest, AnEmptyUnitsTableLeavesTheListEmpty)
{
    testing_support::SignalDatabaseBuilder(m_path).Rows("DataTypes", "DataTypeId Description", {{10, "Intel"}});
    auto dlg = Open();
    ChooseType(*dlg, "SNM");
    EXPECT_EQ(dlg->m_cmbUnit->count(), 0);
    EXPECT_EQ(dlg->m_cmbUnit->currentIndex(), -1);
}

TEST_F(AddParamDlgTest, NumberFieldsAreCheckedWhenLeft)
{
    auto dlg = Open();
    ChooseType(*dlg, "SNM");
    dlg->m_edtOffset->setText("1.5e3");
    dlg->OnKillfocusNumberField(dlg->m_edtOffset);
    EXPECT_EQ(Messages().LastText(), "Enter Integers only.");
    EXPECT_EQ(dlg->m_edtOffset->text(), "");
    Messages().Clear();
    dlg->m_edtOffset->setText("-1.5");
    dlg->OnKillfocusNumberField(dlg->m_edtOffset);
    EXPECT_EQ(Messages().Count(), 0);
    const struct {
        const char *text, *message;
    } resolutions[] = {{"0", "Invalid Resolution. Resolution Cannot be 0."},
                       {"", "Invalid Resolution. Resolution Cannot be 0."},
                       {"-2", "Resolution Cannot be Negative."},
                       {"2x", "Enter Integers only."},
                       {"0.5", ""}};
    for (const auto &r : resolutions) {
        Messages().Clear();
        dlg->m_edtResolution->setText(QLatin1String(r.text));
        dlg->OnKillfocusResolution();
        EXPECT_EQ(Messages().LastText(), QLatin1String(r.message)) << r.text;
    }
    // The Save's check of the four fields.
    dlg->m_edtUpperLimit->setText("1;2");
    EXPECT_FALSE(dlg->CheckScaledFieldChars());
    EXPECT_EQ(dlg->m_edtUpperLimit->text(), "");
    EXPECT_TRUE(dlg->CheckScaledFieldChars());
}

TEST_F(AddParamDlgTest, NameAndAcronymMustBeNewInTheFrame)
{
    auto dlg = Open(1, 1);
    const struct {
        bool name;
        const char *text, *message, *after;
    } cases[] = {
        {true, "Speed", "This Signal already exists.", ""},
        {false, "gear", "This Signal already exists.", ""},
        {true, "Door", "", "Door"}, // another frame's
        {true, "O'Neil",
         "Invalid Signal Name \nOnly the following valid signal name characters are allowed such as A-Z, "
         "a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.",
         "O'Neil"},
        {false, "50%",
         "Invalid Signal Acronym \nOnly the following valid signal acronym characters are allowed such as "
         "A-Z, a-z, ' ', 0-9, '_','-',':', '(', ')' , '/'.",
         "50%"},
        {true, "Engine Speed (rpm)", "", "Engine Speed (rpm)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        Messages().Clear();
        QLineEdit *edit = c.name ? dlg->m_edtName : dlg->m_edtAcronym;
        edit->setText(QLatin1String(c.text));
        if (c.name)
            dlg->OnKillfocusSignalName();
        else
            dlg->OnKillfocusSignalAcronym();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(edit->text(), QLatin1String(c.after));
    }
    // Another embedded map of the frame; and nothing while cancelling.
    auto embedded = Open(1, 31, 8, 1);
    embedded->m_add.m_anEmbeddedPrmMapIds = {30, 31};
    Messages().Clear();
    embedded->m_edtAcronym->setText("DOOR");
    embedded->OnKillfocusSignalAcronym();
    EXPECT_EQ(Messages().LastText(), "This Signal already exists.");
    EXPECT_EQ(embedded->m_add.m_nPrmMapId, 31);
    Messages().Clear();
    embedded->m_edtAcronym->setText("DOOR");
    embedded->m_add.m_bCancelling = 1;
    embedded->OnKillfocusSignalAcronym();
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(AddParamDlgTest, InsertOpensTheStateEncodedEditorUntilTheEntriesFillTheLength)
{
    std::vector<std::tuple<int, int32_t, int32_t, int, int32_t, int>> opened;
    QString source;
    SetTypeEditorRunner([&](CTypeEditorBase &e) {
        auto &sed = dynamic_cast<CSED &>(e);
        EXPECT_EQ(g_pAddSignalDialog != nullptr, true);
        source = g_strStateEditorSource;
        opened.emplace_back(sed.m_nHostRow, sed.m_nParamId, sed.m_nPrmMapId, sed.m_bEmbeddedId, sed.m_nStartByte,
                            sed.m_nSlot);
        g_pAddSignalDialog->m_lstBitEntries->insertRow(sed.m_nHostRow);
        return 0;
    });
    auto dlg = Open(1, 1);
    ChooseType(*dlg, "BMP");
    dlg->m_add.m_nNewParamId = 42;
    dlg->m_btnInsert->setEnabled(true);
    dlg->OnInsertBitSignal();
    EXPECT_EQ(Messages().LastText(), "Enter the Signal Name.");
    dlg->m_edtName->setText("Flags");
    dlg->OnInsertBitSignal();
    EXPECT_EQ(Messages().LastText(), "Enter Signal Acronym.");
    dlg->m_edtAcronym->setText("FLG");
    dlg->m_edtLength->setText("2");
    dlg->m_edtStartByte->setText("5");
    Messages().Clear();
    dlg->OnInsertBitSignal();
    dlg->OnInsertBitSignal();
    EXPECT_EQ(Messages().Count(), 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], std::make_tuple(0, 42, 1, 0, 5, kSlot));
    EXPECT_EQ(std::get<0>(opened[1]), 1);
    EXPECT_EQ(source, "AddPrm");
    EXPECT_EQ(g_strStateEditorMode, "Insert");
    EXPECT_EQ(g_nBitMapParamId, 42);
    EXPECT_EQ(g_nBitMapLength, 2);
    EXPECT_EQ(g_strBitMapParamId, "42");
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    dlg->OnInsertBitSignal(); // two entries of a 2-bit signal
    EXPECT_EQ(Messages().LastText(), "Already allowed number of BMP Signals are present.");
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_FALSE(dlg->m_btnInsert->isEnabled());
    SetTypeEditorRunner(nullptr);
    // The end clears what the editors reach the dialog through.
    dlg->m_btnSave->setEnabled(false);
    dlg->OnCancel();
    EXPECT_EQ(g_pAddSignalDialog, nullptr);
    EXPECT_EQ(g_strStateEditorSource, "");
}

TEST_F(AddParamDlgTest, TheCopyListNamesEveryOtherEnmOfTheLengthOnce)
{
    g_nSavedParamId = 7; // the signal just saved is left out
    auto dlg = Open(1, 1);
    ChooseType(*dlg, "ENM");
    dlg->m_edtLength->setText("4");
    dlg->m_cmbCopySignal->addItem("None");
    dlg->m_cmbCopySignal->setEnabled(true);
    dlg->m_add.m_bCopyListStale = 1;
    dlg->OnDropdownCopySignal();
    // GEAR through frame ENG's map, DOOR through the embedded identifier of BODY, LAMP as an entry of BITS.
    EXPECT_EQ(Items(dlg->m_cmbCopySignal), (QStringList{"None", "ENG - GEAR", "BODY - DOOR", "ENG - LAMP"}));
    EXPECT_EQ(dlg->m_add.m_astrCopySourceParamIds, (QStringList{"2", "3", "4"}));
    EXPECT_EQ(dlg->m_add.m_bCopyListStale, 0);
    dlg->OnDropdownCopySignal(); // filled once
    EXPECT_EQ(dlg->m_cmbCopySignal->count(), 4);
    dlg->m_cmbCopySignal->setCurrentIndex(2);
    dlg->OnSelchangeCopySignal();
    EXPECT_EQ(dlg->m_add.m_bCopyInterpretations, 1);
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    EXPECT_FALSE(dlg->m_btnInterpretations->isEnabled());
    dlg->m_cmbCopySignal->setCurrentIndex(0);
    dlg->OnSelchangeCopySignal();
    EXPECT_EQ(dlg->m_add.m_bCopyInterpretations, 0);
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
}

TEST_F(AddParamDlgTest, AnEmbeddedIdentifiersSignalIsNamedByTheFrameOfItsOwnProtocol)
{
    // Frame 0x200 under a second protocol too, with an embedded identifier of its own that carries SEAT; the
    // dialog adds a signal under protocol 1.
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, Acronym, EmbeddedIDFlag, PrmMapID, DataCount) "
                "VALUES (512, 2, 'Seats', 'SEATS', 1, 0, 8)");
        db.exec("INSERT INTO EmbeddedId (MsgId, ProtocolId, EmbeddedId, PrmMapId, EmbeddedDesc) "
                "VALUES (512, 2, 5, 31, '')");
        db.exec("INSERT INTO Parameters (ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId) "
                "VALUES (8, 'Seat', 'SEAT', 4, 6)");
        db.exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) VALUES (31, 1, 0, 8)");
    }
    g_nSavedParamId = 7;
    auto dlg = Open(1, 1);
    ChooseType(*dlg, "ENM");
    dlg->m_edtLength->setText("4");
    dlg->m_cmbCopySignal->addItem("None");
    dlg->m_cmbCopySignal->setEnabled(true);
    dlg->m_add.m_bCopyListStale = 1;
    dlg->OnDropdownCopySignal();
    EXPECT_EQ(Items(dlg->m_cmbCopySignal),
              (QStringList{"None", "ENG - GEAR", "BODY - DOOR", "SEATS - SEAT", "ENG - LAMP"}));
    EXPECT_EQ(dlg->m_add.m_astrCopySourceParamIds, (QStringList{"2", "3", "8", "4"}));
}

TEST_F(AddParamDlgTest, ARefusedPlacementGivesTheFocusToTheTypeList)
{
    const struct {
        const char *byte, *length, *message;
    } cases[] = {
        {"7", "9", "Signal length exceeds the Data Count."},
        {"1", "2", "Signal can not be overlapped."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        Messages().Clear();
        auto dlg = Open(1, 1);
        dlg->m_edtStartByte->setText(QLatin1String(c.byte));
        dlg->OnKillfocusStartByte();
        dlg->m_edtStartBit->setText(QStringLiteral("0"));
        dlg->OnKillfocusStartBit();
        dlg->m_edtLength->setFocus();
        dlg->m_edtLength->setText(QLatin1String(c.length));
        dlg->OnKillfocusLength();
        ASSERT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(dlg->focusWidget(), dlg->m_cmbDataType);
        // The entry stays as typed.
        EXPECT_EQ(dlg->m_edtLength->text(), QLatin1String(c.length));
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
}

TEST_F(AddParamDlgTest, APlacementCheckTheDatabaseCannotAnswerSaysWhy)
{
    Messages().Clear();
    auto dlg = Open(1, 1);
    dlg->m_edtStartByte->setText(QStringLiteral("5"));
    dlg->OnKillfocusStartByte();
    dlg->m_edtStartBit->setText(QStringLiteral("0"));
    dlg->OnKillfocusStartBit();
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE ParameterMapDetails");
    }
    dlg->m_edtLength->setText(QStringLiteral("8"));
    dlg->OnKillfocusLength();
    ASSERT_EQ(Messages().Count(), 1);
    EXPECT_FALSE(Messages().LastText().isEmpty());
    EXPECT_EQ(dlg->m_add.m_bPlacementChecked, 0);
    dlg->m_btnSave->setEnabled(false);
    dlg->OnCancel();
}

TEST_F(AddParamDlgTest, OkAsksOnlyWithUnsavedInput)
{
    auto dlg = Open();
    dlg->show();
    dlg->m_edtName->setText("New"); // a change enables "&Save"
    ASSERT_TRUE(dlg->m_btnSave->isEnabled());
    Messages().QueueAnswer(platform::AnswerCancel);
    dlg->OnCancel();
    EXPECT_EQ(Messages().LastText(), "You have not clicked save button to save the data in the database.\n Do you "
                                     "wish to exit without saving the current information?");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->m_add.m_bCancelling, 0);
    Messages().QueueAnswer(platform::AnswerOk);
    g_strInPlaceEditLock = "x";
    dlg->reject(); // Escape
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(g_strInPlaceEditLock, "");
    EXPECT_EQ(Messages().Count(), 2);
}

} // namespace
