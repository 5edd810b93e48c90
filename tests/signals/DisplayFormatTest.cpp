// "Signal Display Format": the formats each data type offers, the preselection from the row and its record, the
// digit list, OK's DF cell and blanked value cells, and a manually added signal on a channel without a database.
#include "signals/ui/DisplayFormat.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "framework/OzmGlobalsMgr.h"
#include "app/MonitoringFlags.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using V = CSignalView;

// Fixture that drives CDisplayFormat against a real CSignalView and a temporary signal database.
// Each test adds rows with matching signal records, selects one through Pick, then builds the
// dialog, calls OnInitDialog, clicks radio buttons and usually calls OnOK. View, records and
// selection meet in process-wide globals, so the selection has to be in place before OnInitDialog
// runs.
class DisplayFormatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        g_astrChannelNames[0] = QStringLiteral("CH#A");
        g_astrChannelNames[1] = QStringLiteral("CH#B");
        // Offline is the state in which the dialog enables format buttons; the monitoring test
        // flips this to 0 and relies on the next SetUp to restore it.
        g_bOffline = 1;
        const QString path = dir.filePath(QStringLiteral("ch1.db"));
        testing_support::SignalDatabaseBuilder db(path);
        // ParamId equals DataTypeId in each row, so a test can pass one number to DbRow and Pick
        // both as the parameter and as its data type.
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym DataTypeId",
                {{2, "p2", "p2", 2},
                 {3, "p3", "p3", 3},
                 {4, "p4", "p4", 4},
                 {5, "p5", "p5", 5},
                 {6, "p6", "p6", 6},
                 {7, "p7", "p7", 7},
                 {8, "p8", "p8", 8},
                 {9, "p9", "p9", 9},
                 {10, "p10", "p10", 10}});
        CDataSourceRegistry::Instance().Register(QStringLiteral("DatabaseOnChanOne"), path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        view = std::make_unique<CSignalView>();
    }
    void TearDown() override
    {
        // The view goes first, while the channel's data source is still registered.
        view.reset();
        CDataSourceRegistry::Instance().Remove(QStringLiteral("DatabaseOnChanOne"));
    }
    // A database row of channel 1 whose record holds format and digits of the DF text.
    void DbRow(uint32_t paramId, const QString &df)
    {
        DbSignalRecord r;
        r.nParamId = paramId;
        r.strFrameSignalAcronym = QStringLiteral("p%1<>F").arg(paramId);
        r.strDispFormat = DfFormatPart(df);
        r.strFractDisplay = DfDigitsPart(df);
        // Taken before InsertRow, so the count equals the index the new row is about to get. This
        // number ties the record to its row, which matters once two rows share a label.
        r.nRowNo = view->RowCount();
        AppendDbSignal(0, r);
        QStringList cells(8);
        cells[V::Signal] = r.strFrameSignalAcronym;
        cells[V::Channel] = g_astrChannelNames[0];
        cells[V::DF] = df;
        // Data and LivingSign start non-empty so that a test can see OnOK blank them.
        cells[V::Data] = QStringLiteral("12");
        cells[V::LivingSign] = QStringLiteral("/");
        view->InsertRow(view->RowCount(), cells);
    }
    // Imitates a click on the row's label: column 0 with the label's own text. Signals added by
    // hand pass 0 as paramId, since they have no database parameter.
    void Pick(int row, uint32_t paramId)
    {
        g_nSignalViewSelRow = row;
        g_strSignalClickedText = view->Cell(row, V::Signal);
        g_nSignalClickedColumn = 0;
        g_nDisplayFormatParamId = paramId;
    }
    // Gives six characters, one per format code: the code's digit if its button is enabled, a dash
    // if not. Buttons 1, 2, 3 and 5 enabled give "123-5-".
    static QString Enabled(const CDisplayFormat &dlg)
    {
        QString out;
        for (int code = 1; code <= 6; ++code)
            out += dlg.Radio(code)->isEnabled() ? QChar(u'0' + code) : QChar(u'-');
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<CSignalView> view;
};

// The digit index is the digit count minus one, so "4:2" expects index 1. "5:" has no digits and
// falls back to six, index 5. Type 10 offers no format, yet code 4 is still checked and the digit
// list enabled with nothing selected, index -1.
TEST_F(DisplayFormatTest, EachDataTypeOffersItsFormatsAndPreselectsTheRowsFormat)
{
    struct Case {
        uint32_t type;
        const char *df;
        const char *enabled;
        bool digitsEnabled;
        int checked;
        int digitIndex;
    } cases[] = {
        {2, "6:6", "1----6", false, 6, 5}, {7, "1:3", "1----6", false, 1, 2}, {3, "4:2", "1234--", true, 4, 1},
        {8, "2:6", "1234--", false, 2, 5}, {4, "2:4", "12----", true, 2, 3},  {5, "5:6", "123-5-", false, 5, 5},
        {6, "5:", "--3-5-", false, 5, 5},  {9, "3:1", "--3-5-", false, 3, 0}, {10, "4:2", "------", true, 4, -1},
    };
    int row = 0;
    for (const Case &c : cases) {
        DbRow(c.type, QLatin1String(c.df));
        // Rows pile up in the view across the cases, so the running index always points at the row
        // DbRow just appended.
        Pick(row++, c.type);
        CDisplayFormat dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.DataType(), c.type);
        EXPECT_EQ(Enabled(dlg), QLatin1String(c.enabled)) << c.type;
        EXPECT_EQ(dlg.CheckedCode(), c.checked) << c.type;
        EXPECT_EQ(dlg.Digits()->isEnabled(), c.digitsEnabled) << c.type;
        EXPECT_EQ(dlg.Digits()->currentIndex(), c.digitIndex) << c.type;
    }
}

TEST_F(DisplayFormatTest, EngineeringToHexadecimalKeepsTheDigitsAndBlanksTheValue)
{
    DbRow(3, QStringLiteral("4:2"));
    Pick(0, 3);
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.CheckedCode(), 4);
    EXPECT_TRUE(dlg.Digits()->isEnabled());
    // Code 1 disables the digit list but does not clear its selection, which is why OK below
    // writes "1:2" from a row that began as "4:2".
    dlg.Radio(1)->click();
    EXPECT_FALSE(dlg.Digits()->isEnabled());
    dlg.Radio(4)->click(); // back to engineering units: the digits are offered again
    EXPECT_TRUE(dlg.Digits()->isEnabled());
    dlg.Radio(1)->click();
    dlg.OnOK();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("1:2"));
    EXPECT_TRUE(view->Cell(0, V::Data).isEmpty());
    EXPECT_TRUE(view->Cell(0, V::LivingSign).isEmpty());
}

TEST_F(DisplayFormatTest, DecimalUsesTheDigitsOnlyForFloatsButOkWritesThemAlways)
{
    DbRow(4, QStringLiteral("1:6"));
    DbRow(3, QStringLiteral("4:6"));
    Pick(0, 4);
    {
        // The inner scope destroys this dialog before the second row is picked.
        CDisplayFormat dlg;
        dlg.OnInitDialog();
        dlg.Radio(2)->click();
        EXPECT_TRUE(dlg.Digits()->isEnabled());
        // Index 2 is the entry for three digits, hence "2:3" below.
        dlg.Digits()->setCurrentIndex(2);
        dlg.OnOK();
        EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("2:3"));
    }
    Pick(1, 3);
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    dlg.Radio(2)->click();
    EXPECT_FALSE(dlg.Digits()->isEnabled());
    // Type 3 takes no digits with code 2, but the disabled list still holds the row's 6 and OnOK
    // writes it.
    dlg.OnOK();
    EXPECT_EQ(view->Cell(1, V::DF), QStringLiteral("2:6"));
}

TEST_F(DisplayFormatTest, WhileMonitoringNoFormatCanBeChosenAndOkRewritesTheCheckedOne)
{
    DbRow(3, QStringLiteral("4:2"));
    Pick(0, 3);
    g_bOffline = 0;
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(Enabled(dlg), QStringLiteral("------"));
    EXPECT_EQ(dlg.CheckedCode(), 4);
    // Changed after OnInitDialog, so a result of "4:2" shows that OK rebuilds the cell from the
    // dialog's checked code and digits and does not keep the text it finds there.
    view->SetCell(0, V::DF, QStringLiteral("4:2:junk"));
    dlg.OnOK();
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("4:2"));
}

TEST_F(DisplayFormatTest, AClickOutsideTheLabelPreselectsNothingAndLeavesTheCell)
{
    DbRow(3, QStringLiteral("4:2"));
    Pick(0, 3);
    // Overrides what Pick set: the click now lies in another column and its text is not the label.
    g_nSignalClickedColumn = 4;
    g_strSignalClickedText = QStringLiteral("1");
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.CheckedCode(), 0);
    dlg.Radio(1)->click();
    dlg.OnOK();
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("4:2"));
    // The value is blanked even though the DF cell kept its old format.
    EXPECT_TRUE(view->Cell(0, V::Data).isEmpty());
}

TEST_F(DisplayFormatTest, AManualSignalOnAChannelWithoutADatabaseGetsItsFormats)
{
    // Channel 2 has no database: the signal added by hand is found there all the same.
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("hand");
    m.strFrameAcronym = QStringLiteral("M");
    m.nDataType = 8;
    m.nDataFormat = 4;
    m.nRowNo = 0;
    // Channel indexes count from zero, so 1 is channel 2, the one for which SetUp registers no
    // database.
    AppendManualSignal(1, m);
    QStringList cells(8);
    // The label joins signal and frame acronym with "<>", matching the two fields of the record
    // above.
    cells[V::Signal] = QStringLiteral("hand<>M");
    cells[V::Channel] = g_astrChannelNames[1];
    // The record is given no digits, so the 5 expected in the list comes from this cell.
    cells[V::DF] = QStringLiteral("4:5");
    cells[V::Manual] = QStringLiteral("1");
    view->InsertRow(0, cells);
    Pick(0, 0);
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.DataType(), 8u);
    EXPECT_EQ(Enabled(dlg), QStringLiteral("1234--"));
    EXPECT_EQ(dlg.CheckedCode(), 4);
    EXPECT_EQ(dlg.Digits()->currentText(), QStringLiteral("5"));
    dlg.Radio(2)->click();
    dlg.OnOK();
    EXPECT_EQ(view->Cell(0, V::DF), QStringLiteral("2:5"));
    // OK updates the signal's record as well as the cell.
    EXPECT_EQ(TheApp().m_apManualSignalHead[1]->nDataFormat, 2u);
    EXPECT_EQ(TheApp().m_apManualSignalHead[1]->strFractDisplay, QStringLiteral("5"));
}

TEST_F(DisplayFormatTest, AManualSignalWithAnEmptyCellOpensWithSixDigitsAndNoFormat)
{
    ManualSignalRecord m;
    m.strSignalAcronym = QStringLiteral("hand");
    m.strFrameAcronym = QStringLiteral("M");
    m.nDataType = 3;
    m.nRowNo = 0;
    AppendManualSignal(0, m);
    // The DF cell stays empty and the record gets no format or digits, so the dialog has only its
    // defaults to show.
    QStringList cells(8);
    cells[V::Signal] = QStringLiteral("hand<>M");
    cells[V::Channel] = g_astrChannelNames[0];
    cells[V::Manual] = QStringLiteral("1");
    view->InsertRow(0, cells);
    Pick(0, 0);
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.CheckedCode(), 0);
    EXPECT_EQ(dlg.Digits()->currentText(), QStringLiteral("6"));
}

} // namespace

namespace {

TEST_F(DisplayFormatTest, TheRowsOwnRecordIsReadAndWrittenWhenTwoRowsShareALabel)
{
    // Database rows: the format comes from the row's record, not from its cell or a namesake's record.
    DbRow(3, QStringLiteral("4:2"));
    DbRow(3, QStringLiteral("2:5"));
    // Makes the second row's record disagree with its cell, which still reads "2:5", and with the
    // first record's 4. Only reading the row's own record yields code 3.
    g_apDbSignalHead[0]->pNext->strDispFormat = QStringLiteral("3");
    Pick(1, 3);
    {
        CDisplayFormat dlg;
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.CheckedCode(), 3);
        EXPECT_FALSE(dlg.Digits()->isEnabled());
        EXPECT_EQ(dlg.Digits()->currentText(), QStringLiteral("5"));
    }
    // Signals added by hand: the record of the row gives the type and takes the choice.
    const uint32_t types[2] = {9, 8};
    // Rows 0 and 1 are the database rows above, so the twins take 2 and 3. Their types differ to
    // make a mix-up visible: type 9 would offer "--3-5-", type 8 offers "1234--".
    for (int row = 2; row < 4; ++row) {
        ManualSignalRecord m;
        m.strSignalAcronym = QStringLiteral("twin");
        m.strFrameAcronym = QStringLiteral("M");
        m.nDataType = types[row - 2];
        m.nDataFormat = 3;
        m.strFractDisplay = QStringLiteral("4");
        m.nRowNo = row;
        AppendManualSignal(2, m);
        QStringList cells(8);
        cells[V::Signal] = QStringLiteral("twin<>M");
        cells[V::Channel] = g_astrChannelNames[2];
        cells[V::DF] = QStringLiteral("3:4");
        cells[V::Manual] = QStringLiteral("1");
        view->InsertRow(row, cells);
    }
    Pick(3, 0);
    CDisplayFormat dlg;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.DataType(), 8u);
    EXPECT_EQ(Enabled(dlg), QStringLiteral("1234--"));
    dlg.Radio(4)->click();
    // Index 6 selects seven digits.
    dlg.Digits()->setCurrentIndex(6);
    dlg.OnOK();
    EXPECT_EQ(view->Cell(3, V::DF), QStringLiteral("4:7"));
    EXPECT_EQ(view->Cell(2, V::DF), QStringLiteral("3:4"));
    // Records are linked in the order they were appended: the head belongs to row 2 and must stay
    // unchanged, its successor belongs to row 3 and takes the choice.
    const ManualSignalRecord *first = TheApp().m_apManualSignalHead[2];
    EXPECT_EQ(first->nDataFormat, 3u);
    EXPECT_EQ(first->strFractDisplay, QStringLiteral("4"));
    EXPECT_EQ(first->pNext->nDataFormat, 4u);
    EXPECT_EQ(first->pNext->strFractDisplay, QStringLiteral("7"));
}

} // namespace
