// "Edit: UNM" and "Edit: SNM" on a channel database: the opening, the dirty flag and the results, Save's checks with
// their messages and what a Save writes (one transaction, the unit typed, the position and the layout list that
// follows it), the leave checks run by leaving a field of the active window, and failures that leave all as it was.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ui/EdtParam.h"
#include "database/ui/ScaledEditors.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "framework/ui/controls/ValidateEdit.h"

#include "DatabaseDump.h"
#include "SignalDatabaseBuilder.h"
#include "ScopedLanguage.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Messages;

// Runs the unsigned and the signed scaled editor on a small database and compares messages, boxes
// and stored rows with what is expected. SetUp builds the file and registers it under the name of
// the slot, Open hands a dialog the keys of one signal and loads it, Values fills the scaling
// boxes, and Rows reads the result back over a connection of its own. The recorder behind
// Messages() is shared by the tests, so the loops clear it before each case. Loops whose cases
// must start from the same rows call SetUp and TearDown themselves; the others carry on with the
// database as the previous case left it.
class ScaledEditorsTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 0;
    // Also called by hand at the start of a case in several loops, on the same path as before.
    // Those cases rely on it to bring back exactly the rows below, whatever the case before has
    // saved.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("scaled.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("DataTypes", "DataTypeId Description", {{3, "SNM"}, {8, "UNM"}, {10, "Intel"}});
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}, {2, "km"}, {3, "Amp"}});
        // One frame of 8 data bytes, whose map id 1 ties the three signals below to it.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag PrmMapID DataCount",
                {{0x100, 1, "Engine", "ENG", 0, 1, 8}});
        // Speed, Temp and Load start at bytes 0, 2 and 4 and are 8 bits long. That leaves bytes 1,
        // 3, 5, 6 and 7 free, and the tests move signals there without an overlap.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId", {{1, 0, 0, 10}, {1, 2, 0, 11}, {1, 4, 0, 12}});
        db.Rows("Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment",
                {{10, "Speed", "SPD", 8, 8, "unsigned"}, {11, "Temp", "TMP", 8, 3, ""}, {12, "Load", "LD", 8, 8, ""}});
        // Speed and Temp get the full range of 8 bits at resolution 1, 0 to 255 and -128 to 127.
        // Load has no row here on purpose, so that a Save also meets a signal without stored
        // scaling.
        db.Rows("TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit "
                              "SignedFlag UnitId DefaultValue",
                {{10, 1.0, 0.0, 0.0, 255.0, 0.0, 255.0, 0, 2, 0.0}, {11, 1.0, 0.0, -128.0, 127.0, 0.0, 0.0, 1, 1, 0.0}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        // The dialogs know the database by slot number; the name of the slot leads to the file
        // through this registry. InitSlotNames must run first, since the name is read from the
        // array it sets up.
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        // Set by hand, not read from the file. A test that needs another order overwrites it after
        // SetUp.
        TheApp().m_anDbByteOrder[kSlot] = 2;
    }
    // The registry is a singleton and would otherwise keep a name for a file that goes away with
    // the fixture. After a loop that calls TearDown itself, it runs once more on a name already
    // removed.
    void TearDown() override { CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]); }

    // Creates an editor for one signal of map 1 and loads it. The byte and bit passed in stand for
    // the stored start, so a signal that does not start at bit 0 needs its bit given: Load moved
    // to 4/3 is opened with byte 4 and bit 3. Pass show as false where no focus change is needed.
    template <class Editor> std::unique_ptr<Editor> Open(int32_t paramId, int byte, bool show = true, int bit = 0)
    {
        auto dlg = std::make_unique<Editor>();
        dlg->m_nParamId = paramId;
        dlg->m_nOrigStartByte = byte;
        dlg->m_nOrigStartBit = bit;
        dlg->m_nPrmMapId = 1;
        dlg->m_nDataCount = 8;
        dlg->m_nSlot = kSlot;
        dlg->m_nProtocolId = 1;
        // Loads the record with the keys set above, so they must all be in place before this call.
        dlg->OnInitDialog();
        if (show) {
            dlg->show();
            dlg->activateWindow();
            // The leave checks depend on focus changes, and Qt gives a widget the focus only in
            // the active window. Without the wait, setFocus in a test could pass without effect.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        }
        return dlg;
    }
    // Fills the five scaling boxes of either editor through their common base. setText does not
    // move the focus, so no leave check runs here and a bad text reaches OnSave as it is.
    static void Values(CScaledEditor &d, const char *res, const char *off, const char *low, const char *up,
                       const char *def)
    {
        d.m_edtResolution->setText(QLatin1String(res));
        d.m_edtOffset->setText(QLatin1String(off));
        d.m_edtLowerLimit->setText(QLatin1String(low));
        d.m_edtUpperLimit->setText(QLatin1String(up));
        d.m_edtDefaultValue->setText(QLatin1String(def));
    }
    // Returns one string for each row, its cells joined by a bar. SQLite turns the values into
    // text, so a real column reads "2.0" and an integer column "2"; the expected strings depend on
    // that difference. A NULL reads as an empty cell.
    QStringList Rows(const char *sql) const
    {
        SQLite::Database db(m_path.toStdString());
        SQLite::Statement q(db, sql);
        QStringList out;
        while (q.executeStep()) {
            QStringList cells;
            for (int c = 0; c < q.getColumnCount(); ++c)
                cells << QString::fromStdString(q.getColumn(c).getString());
            out << cells.join('|');
        }
        return out;
    }
    // Leaves field for the next one, as the user does.
    static void Leave(QWidget *field, QWidget *next)
    {
        field->setFocus();
        next->setFocus();
    }

    // Deletes the directory and the database in it when the fixture is destroyed. It lasts for the
    // whole test, so the cases of one loop share the path.
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(ScaledEditorsTest, OpensWithTheSignalShownAndNothingUnsaved)
{
    auto unm = Open<CUnmDlg>(10, 0);
    EXPECT_EQ(unm->windowTitle(), "Edit: UNM");
    EXPECT_EQ(unm->m_edtName->text(), "Speed");
    EXPECT_EQ(unm->m_edtAcronym->text(), "SPD");
    EXPECT_EQ(unm->m_edtStartByte->text(), "0");
    EXPECT_EQ(unm->m_edtStartBit->text(), "0");
    EXPECT_EQ(unm->m_edtLength->text(), "8");
    EXPECT_EQ(unm->m_edtDataType->text(), "UNM");
    EXPECT_FALSE(unm->m_edtDataType->isEnabled());
    EXPECT_EQ(unm->m_edtComment->text(), "unsigned");
    // Opening shows eight decimals; a Save rewrites the boxes with six, as later tests check.
    EXPECT_EQ(unm->m_edtResolution->text(), "1.00000000");
    EXPECT_EQ(unm->m_edtUpperLimit->text(), "255.00000000");
    EXPECT_EQ(unm->m_edtSignedFlag->text(), "No");
    ASSERT_EQ(unm->m_cmbUnit->count(), 3);
    // The list is not in the order of the ids, which are 1 for V, 2 for km and 3 for Amp. An index
    // in the box must therefore not be taken for a UnitID.
    EXPECT_EQ(unm->m_cmbUnit->itemText(0), "km");
    EXPECT_EQ(unm->m_cmbUnit->itemText(1), "Amp");
    EXPECT_EQ(unm->m_cmbUnit->itemText(2), "V");
    EXPECT_EQ(unm->m_cmbUnit->currentText(), "km");
    EXPECT_FALSE(unm->m_btnSave->isEnabled());
    // With nothing changed OnOk closes without a question, and the result 0 tells the caller that
    // nothing was saved.
    unm->OnOk();
    EXPECT_EQ(unm->result(), 0);
    EXPECT_EQ(Messages().Count(), 0);

    auto snm = Open<CScaleDlg>(11, 2);
    EXPECT_EQ(snm->windowTitle(), "Edit: SNM");
    EXPECT_EQ(snm->m_edtSignedFlag->text(), "Yes");
    EXPECT_EQ(snm->m_edtLowerLimit->text(), "-128.00000000");
    EXPECT_EQ(snm->m_cmbUnit->currentText(), "V");
    EXPECT_FALSE(snm->m_btnSave->isEnabled());

    // No Parameters row: the constructor's values, nothing to save.
    auto none = Open<CScaleDlg>(99, 6);
    EXPECT_EQ(none->m_edtName->text(), "");
    // The caller passed bit 0, yet the box shows 7: without a stored row the given position is not
    // shown either.
    EXPECT_EQ(none->m_edtStartBit->text(), "7");
    EXPECT_EQ(none->m_edtLength->text(), "1");
    EXPECT_EQ(none->m_edtDataType->text(), "");
    EXPECT_EQ(none->m_edtSignedFlag->text(), "");
    EXPECT_FALSE(none->m_btnSave->isEnabled());
}

// Three results are told apart: 0 when nothing was saved or later edits were left unsaved, 1 when
// OK follows a Save, and 2 when Escape follows a Save.
TEST_F(ScaledEditorsTest, TheResultFollowsWhatWasSavedAndWhatIsUnsaved)
{
    const struct {
        const char *name;
        std::function<void(CUnmDlg &)> script;
        int result;
        // The ids of the messages shown, in order. An empty list means that the dialog closed
        // without a question.
        QList<unsigned> asked;
    } cases[] = {
        {"OK at once", [](CUnmDlg &d) { d.OnOk(); }, 0, {}},
        {"typed and restored",
         [](CUnmDlg &d) {
             // Putting the old text back does not take the dirty mark away, so OnOk asks although
             // the box again holds the stored comment.
             d.m_edtComment->setText("x");
             d.m_edtComment->setText("unsigned");
             // One answer is queued, for the first question: Cancel keeps the dialog open. The
             // second OnOk asks again, and the recorder's own answer then lets the dialog close,
             // hence the same id twice.
             Messages().QueueAnswer(platform::AnswerCancel);
             d.OnOk();
             EXPECT_TRUE(d.isVisible());
             d.OnOk();
         },
         0, {63644, 63644}},
        {"Save then OK",
         [](CUnmDlg &d) {
             d.m_edtComment->setText("x");
             d.OnSave();
             d.OnOk();
         },
         1, {}},
        {"Save, change, OK",
         [](CUnmDlg &d) {
             d.m_edtComment->setText("x");
             d.OnSave();
             // The edit after the Save counts for more than the Save: the question comes up and
             // the result is 0, not 1.
             d.m_edtComment->setText("y");
             d.OnOk();
         },
         0, {63644}},
        {"Escape after a Save",
         [](CUnmDlg &d) {
             d.m_edtComment->setText("x");
             d.OnSave();
             // Escape asks nothing here, as the Save has left no change open. The result 2 still
             // tells the caller that the database was written.
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         2, {}},
        {"the close box", [](CUnmDlg &d) { d.close(); }, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        // The database is not rebuilt in this loop, so what one case saves is what the next one
        // opens with.
        auto dlg = Open<CUnmDlg>(10, 0);
        c.script(*dlg);
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->result(), c.result);
        EXPECT_EQ(Messages().Ids(), c.asked);
    }
}

// A table of Saves from which one message or none must come. A raw range of n bits is 0 to 2^n - 1
// unsigned, so 8 bits end at 255 and 1 bit at 1; signed it is -2^(n-1) to 2^(n-1) - 1. With 16
// signed bits, resolution 0.1 and offset -100 the limits are -32768 * 0.1 - 100 = -3376.8 and
// 32767 * 0.1 - 100 = 3176.7, and both are still accepted.
TEST_F(ScaledEditorsTest, SavesChecksInOrder)
{
    // Speed (UNM, 10) at byte 0, Temp (SNM, 11) at byte 2, Load (UNM without TypeScaled row, 12) at byte 4.
    const struct {
        const char *name;
        bool snm;
        int32_t param;
        // Load at byte 4 has 4 bytes left in the frame: 32 bits fit and 33 do not. Speed with 80
        // bits is both too long for the frame and over Temp at byte 2, and the overlap is what
        // gets reported. Temp with 16 bits fills bytes 2 and 3 and ends just before Load.
        int byte, length;
        // The texts as typed, since the form matters: "1e-3" is refused as a resolution, "+5" is
        // taken as an offset, and an empty resolution is treated like 0.
        const char *res, *off, *low, *up, *def;
        // Where a row breaks two rules, the message shows which check comes first. With lower 20,
        // upper 10 and default 30 the default is above the upper limit too, but the two limits are
        // compared before it.
        const char *message; // "" when the Save writes
        const char *signalName = nullptr; // the shown name when null
    } cases[] = {
        {"UNM 255", false, 10, 0, 8, "1", "0", "0", "255", "0", ""},
        {"UNM 256", false, 10, 0, 8, "1", "0", "0", "256", "0", "Upper limit cannot be greater than 255.000000."},
        {"UNM -1", false, 10, 0, 8, "1", "0", "-1", "10", "0", "Lower limit cannot be less than 0.000000."},
        {"SNM 127 and -128", true, 11, 2, 8, "1", "0", "-128", "127", "0", ""},
        {"SNM 128", true, 11, 2, 8, "1", "0", "-128", "128", "0", "Upper limit cannot be greater than 127.000000."},
        {"SNM -129", true, 11, 2, 8, "1", "0", "-129", "127", "0", "Lower limit cannot be less than -128.000000."},
        {"SNM 16 bits 0.1 -100", true, 11, 2, 16, "0.1", "-100", "-3376.8", "3176.7", "0", ""},
        {"UNM 1 bit", false, 10, 0, 1, "1", "0", "0", "1", "0", ""},
        {"UNM 1 bit over", false, 10, 0, 1, "1", "0", "0", "2", "0", "Upper limit cannot be greater than 1.000000."},
        {"no scaled row 32 bits to the end", false, 12, 4, 32, "1", "0", "0", "2147483647", "0", ""},
        {"no scaled row 33 bits", false, 12, 4, 33, "1", "0", "0", "4294967295", "0",
         "Signal length exceeds the Data Count."},
        {"no scaled row 64 bits", false, 12, 4, 64, "1", "0", "0", "9223372036854775807", "0",
         "Signal length exceeds the Data Count."},
        {"UNM 80 bits", false, 10, 0, 80, "1", "0", "0", "1208925819614629174706175", "0",
         "Signal can not be overlapped."},
        {"resolution -2 SNM", true, 11, 2, 8, "-2", "0", "0", "10", "0", "Resolution Cannot be Negative."},
        {"resolution 1e-3", false, 10, 0, 8, "1e-3", "0", "0", "10", "0", "Invalid Resolution."},
        {"resolution 0", false, 10, 0, 8, "0", "0", "0", "10", "0", "Invalid Resolution. Resolution Cannot be 0."},
        {"resolution empty", false, 10, 0, 8, "", "0", "0", "10", "0", "Invalid Resolution. Resolution Cannot be 0."},
        {"offset +5 UNM", false, 10, 0, 8, "1", "+5", "5", "10", "5", ""},
        {"offset empty", false, 10, 0, 8, "1", "", "0", "10", "0", "Enter the OffSet."},
        {"offset -x SNM", true, 11, 2, 8, "1", "-x", "0", "10", "0", "Invalid Offset."},
        {"lower above upper", false, 10, 0, 8, "1", "0", "20", "10", "30", "Lower limit is greater than upper limit."},
        {"default above", false, 10, 0, 8, "1", "0", "0", "10", "11",
         "Default value cannot be greater than upper limit."},
        {"default below", false, 10, 0, 8, "1", "0", "2", "10", "1", "Default value cannot be less than lower limit."},
        {"default at a limit", false, 10, 0, 8, "1", "0", "2", "10", "10", ""},
        {"name of blanks", false, 10, 0, 8, "1", "0", "0", "10", "0", "Enter the Signal Name.", "   "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each case, because a Save that passes changes the length and the
        // scaling that later cases start from.
        SetUp();
        const QStringList before = testing_support::DumpTables(m_path);
        Messages().Clear();
        std::unique_ptr<CScaledEditor> dlg;
        if (c.snm)
            dlg = Open<CScaleDlg>(c.param, c.byte, false);
        else
            dlg = Open<CUnmDlg>(c.param, c.byte, false);
        dlg->m_edtLength->setText(QString::number(c.length));
        Values(*dlg, c.res, c.off, c.low, c.up, c.def);
        // Load has no stored unit, so one is entered for every case. V is already in Units, and a
        // Save has nothing to add there.
        dlg->m_cmbUnit->setEditText(QStringLiteral("V"));
        if (c.signalName != nullptr)
            dlg->m_edtName->setText(QLatin1String(c.signalName));
        dlg->OnSave();
        if (*c.message != 0) {
            EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
            // Exactly one message: Save stops at the first check that fails.
            EXPECT_EQ(Messages().Count(), 1);
            // The whole database is compared, so a partial write to another table would show as
            // well.
            EXPECT_EQ(testing_support::DumpTables(m_path), before);
            // A refused Save keeps the changes open: the button stays enabled for another try.
            EXPECT_TRUE(dlg->m_btnSave->isEnabled());
            EXPECT_EQ(dlg->m_bSaved, 0);
        } else {
            EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
            EXPECT_FALSE(dlg->m_btnSave->isEnabled());
            EXPECT_EQ(dlg->m_bSaved, 1);
            // The length is the value to read back, since it differs between the cases and is
            // stored apart from the scaling.
            const QString sql = QStringLiteral("SELECT LengthInBits FROM Parameters WHERE ParamId = %1").arg(c.param);
            EXPECT_EQ(Rows(sql.toLatin1().constData()), QStringList{QString::number(c.length)});
        }
        // The dialog is closed while the name of its database is still registered.
        dlg->reject();
        TearDown();
    }
}

// The limit messages carry the number into the translated text whole, whatever its script.
TEST_F(ScaledEditorsTest, LimitMessagesInTheProgramsLanguages)
{
    const struct {
        const char *qm;
        bool snm;
        int32_t param;
        int byte;
        const char *low, *up, *message;
    } cases[] = {
        {":/translations/tavorlin_de.qm", false, 10, 0, "0", "256", "Die obere Grenze darf nicht größer als 255.000000 sein."},
        {":/translations/tavorlin_de.qm", true, 11, 2, "-129", "127", "Die untere Grenze darf nicht kleiner als -128.000000 sein."},
        {":/translations/tavorlin_ja.qm", true, 11, 2, "-128", "128", "上限を127.000000より大きくすることはできません。"},
        {":/translations/tavorlin_ja.qm", false, 10, 0, "-1", "10", "下限を0.000000より小さくすることはできません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.qm) + " " + c.low + " " + c.up);
        SetUp();
        // Must be in place before the dialog is created and used. It is declared ahead of the
        // dialog pointer, so the dialog is destroyed first and the language goes back after it.
        testing_support::ScopedLanguage language(c.qm);
        ASSERT_TRUE(language.Loaded());
        Messages().Clear();
        std::unique_ptr<CScaledEditor> dlg;
        if (c.snm)
            dlg = Open<CScaleDlg>(c.param, c.byte, false);
        else
            dlg = Open<CUnmDlg>(c.param, c.byte, false);
        dlg->m_edtLength->setText(QStringLiteral("8"));
        Values(*dlg, "1", "0", c.low, c.up, "0");
        dlg->m_cmbUnit->setEditText(QStringLiteral("V"));
        dlg->OnSave();
        // The expected texts hold characters outside Latin-1, so they are decoded as UTF-8 here,
        // unlike the English ones in the other tests.
        EXPECT_EQ(Messages().LastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(dlg->m_bSaved, 0);
        dlg->reject();
        TearDown();
    }
}

TEST_F(ScaledEditorsTest, ASaveWritesTheRowsAndTheLayoutListFollows)
{
    // The signal editor stands on the stack and is reached by the Save through g_pSignalEditor.
    // The pointer has to be cleared before the test returns, or later Saves would follow it to a
    // dead object.
    CEdtParam editor;
    editor.m_nDbSlot = kSlot;
    editor.m_nProtocolId = 1;
    // The editor is used without being opened, so the test gives its list the columns that the
    // refill writes to.
    editor.m_lstSignals->setColumnCount(5);
    g_pSignalEditor = &editor;
    auto dlg = Open<CUnmDlg>(10, 0);
    // The blanks around the name are there to be trimmed; the row and the box must both end up
    // with "Velocity".
    dlg->m_edtName->setText("  Velocity ");
    dlg->m_edtStartByte->setText("1");
    // With 8 bits, resolution 0.5 and offset 2 the possible values run from 2 to 129.5. The limits
    // 2 and 100 lie inside, and so does the default 3.
    Values(*dlg, "0.5", "2", "2", "100", "3");
    dlg->m_cmbUnit->setFocus();
    // A key stroke reaches the box as user input, whereas setText alone does not emit textEdited.
    // The text that follows has blanks on both sides, which must not reach the Units table.
    QTest::keyClicks(dlg->m_cmbUnit->lineEdit(), QStringLiteral(" "));
    dlg->m_cmbUnit->lineEdit()->setText(QStringLiteral(" mph "));
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT ParameterName, ParameterAcronym, LengthInBits FROM Parameters WHERE ParamId = 10"),
              QStringList{"Velocity|SPD|8"});
    // The new unit gets the number after the highest stored one, 3 + 1 = 4, and the scaling row
    // below refers to it.
    EXPECT_EQ(Rows("SELECT UnitID, UnitDescript FROM Units WHERE UnitID > 3"), QStringList{"4|mph"});
    // UserUpperLimit keeps 255.0: the Save updates the existing row and leaves the user limits as
    // they were.
    EXPECT_EQ(Rows("SELECT Resolution, Offset, LowerLimit, UpperLimit, UnitId, DefaultValue, UserUpperLimit FROM "
                   "TypeScaled WHERE ParamId = 10"),
              QStringList{"0.5|2.0|2.0|100.0|4|3.0|255.0"});
    EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"1|0"});
    // The dialog takes the saved start as its new original one; the second move below sets out
    // from byte 1, not from 0.
    EXPECT_EQ(dlg->m_nOrigStartByte, 1);
    // Six decimals after a Save.
    EXPECT_EQ(dlg->m_edtResolution->text(), "0.500000");
    EXPECT_EQ(dlg->m_edtUpperLimit->text(), "100.000000");
    EXPECT_EQ(dlg->m_edtName->text(), "Velocity");
    // The list shows the frame in the order of the start bytes: SPD at 1, TMP at 2, LD at 4.
    ASSERT_EQ(editor.m_lstSignals->rowCount(), 3);
    EXPECT_EQ(editor.m_lstSignals->item(0, 0)->text(), "SPD");
    EXPECT_EQ(editor.m_lstSignals->item(0, 1)->text(), "1");
    EXPECT_EQ(editor.m_lstSignals->item(1, 0)->text(), "TMP");

    // A second move writes its position too; the unit typed is not added twice.
    dlg->m_edtStartByte->setText("6");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"6"});
    // Still three units from SetUp and one typed: the second Save finds "mph" and uses it again.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Units"), QStringList{"4"});
    // At byte 6 the signal now comes after Load at 4, so it has moved from the first row to the
    // last.
    EXPECT_EQ(editor.m_lstSignals->item(2, 0)->text(), "SPD");
    dlg->reject();
    g_pSignalEditor = nullptr;
}

// The boxes a Save rewrites hold each its own value, so a second Save writes the same scaling again.
TEST_F(ScaledEditorsTest, TwoSavesInARowKeepEveryScalingValue)
{
    auto dlg = Open<CUnmDlg>(10, 0);
    // Five different values, so that a box filled with the value of its neighbour cannot go
    // unnoticed.
    Values(*dlg, "0.5", "1.5", "2", "100", "3");
    dlg->m_cmbUnit->setEditText(QStringLiteral("V"));
    const char *const kRow = "0.5|1.5|2.0|100.0|3.0";
    dlg->OnSave();
    ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    const char *sql = "SELECT Resolution, Offset, LowerLimit, UpperLimit, DefaultValue FROM TypeScaled WHERE ParamId = 10";
    EXPECT_EQ(Rows(sql), QStringList{kRow});
    // The second Save reads these rewritten texts, not the ones typed, so six decimals must give
    // the same numbers again.
    EXPECT_EQ(dlg->m_edtResolution->text(), "0.500000");
    EXPECT_EQ(dlg->m_edtOffset->text(), "1.500000");
    EXPECT_EQ(dlg->m_edtLowerLimit->text(), "2.000000");
    EXPECT_EQ(dlg->m_edtUpperLimit->text(), "100.000000");
    EXPECT_EQ(dlg->m_edtDefaultValue->text(), "3.000000");
    // Only the start changes between the two Saves; the scaling boxes stay as the first one left
    // them.
    dlg->m_edtStartByte->setText("6");
    dlg->OnSave();
    ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 10"), QStringList{"6"});
    EXPECT_EQ(Rows(sql), QStringList{kRow});
    dlg->reject();
}

// Every field of a stored signal away from its default: the dialog shows each, and a Save without an edit writes the
// same record back.
TEST_F(ScaledEditorsTest, ASaveWithoutAnEditWritesTheShownRecordBackAsItWas)
{
    {
        // The block closes the writing connection before the dialog opens the same file.
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE Parameters SET ParameterComment = 'engine load' WHERE ParamId = 12");
        db.exec("UPDATE ParameterMapDetails SET StartBit = 3 WHERE ParamId = 12");
        // The values fit the 8 bits: at resolution 0.25 and offset 1.5 they run from 1.5 to 65.25,
        // so limits of 2 and 60 and a default of 7 pass the checks of the Save.
        db.exec("INSERT INTO TypeScaled (ParamId, Resolution, Offset, LowerLimit, UpperLimit, UserLowerLimit, "
                "UserUpperLimit, SignedFlag, UnitId, DefaultValue) VALUES (12, 0.25, 1.5, 2.0, 60.0, 0.0, 255.0, 0, 3, "
                "7.0)");
    }
    const char *const kParameters =
        "SELECT ParameterName, ParameterAcronym, LengthInBits, DataTypeId, ParameterComment FROM Parameters "
        "WHERE ParamId = 12";
    const char *const kScaling = "SELECT Resolution, Offset, LowerLimit, UpperLimit, UnitId, DefaultValue, SignedFlag "
                                 "FROM TypeScaled WHERE ParamId = 12";
    const char *const kPlace = "SELECT PrmMapId, StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 12";
    const QStringList parameters = Rows(kParameters), scaling = Rows(kScaling), place = Rows(kPlace);
    // Checks the starting rows first. Otherwise two empty results would compare as equal at the
    // end and prove nothing.
    ASSERT_EQ(parameters, QStringList{"Load|LD|8|8|engine load"});
    ASSERT_EQ(scaling, QStringList{"0.25|1.5|2.0|60.0|3|7.0|0"});
    auto dlg = Open<CUnmDlg>(12, 4, true, 3);
    EXPECT_EQ(dlg->m_edtName->text(), "Load");
    EXPECT_EQ(dlg->m_edtAcronym->text(), "LD");
    EXPECT_EQ(dlg->m_edtStartByte->text(), "4");
    EXPECT_EQ(dlg->m_edtStartBit->text(), "3");
    EXPECT_EQ(dlg->m_edtLength->text(), "8");
    EXPECT_EQ(dlg->m_edtComment->text(), "engine load");
    EXPECT_EQ(dlg->m_edtResolution->text(), "0.25000000");
    EXPECT_EQ(dlg->m_edtOffset->text(), "1.50000000");
    EXPECT_EQ(dlg->m_edtLowerLimit->text(), "2.00000000");
    EXPECT_EQ(dlg->m_edtUpperLimit->text(), "60.00000000");
    EXPECT_EQ(dlg->m_edtDefaultValue->text(), "7.00000000");
    EXPECT_EQ(dlg->m_edtSignedFlag->text(), "No");
    EXPECT_EQ(dlg->m_cmbUnit->currentText(), "Amp");
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    // Called directly, because the button is disabled while nothing has changed. Save itself does
    // not refuse to run without an edit.
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(kParameters), parameters);
    EXPECT_EQ(Rows(kScaling), scaling);
    EXPECT_EQ(Rows(kPlace), place);
    // The unit shown is found again by its text and is not added a second time.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Units"), QStringList{"3"});
    dlg->reject();
}

// Each Save lists the frame's signals once in the layout list; after it the stored start is no longer a change.
TEST_F(ScaledEditorsTest, EverySaveListsTheFrameOnceAndTheStoredStartIsNoChange)
{
    CEdtParam editor;
    editor.m_nDbSlot = kSlot;
    editor.m_nProtocolId = 1;
    editor.m_lstSignals->setColumnCount(5);
    g_pSignalEditor = &editor;
    auto dlg = Open<CUnmDlg>(10, 0);
    // Each start differs from the one before in byte and in bit, beginning with the stored 0/0.
    // Both marks must therefore turn to True in every round.
    const std::pair<const char *, const char *> starts[] = {{"6", "1"}, {"5", "0"}, {"6", "2"}};
    for (const auto &[byte, bit] : starts) {
        SCOPED_TRACE(std::string(byte) + "/" + bit);
        dlg->m_edtStartByte->setText(QLatin1String(byte));
        dlg->m_edtStartBit->setText(QLatin1String(bit));
        // The marks are texts with unequal spelling, "True" and "FALSE", and are compared letter
        // by letter. They live in a state outside the dialog object.
        EXPECT_EQ(UnmEditorState().strStartByteChanged, "True");
        EXPECT_EQ(UnmEditorState().strStartBitChanged, "True");
        // A completed Save enables the six field edits again, whatever had disabled them.
        QWidget *const fields[] = {dlg->m_edtName,     dlg->m_edtAcronym, dlg->m_edtStartByte,
                                   dlg->m_edtStartBit, dlg->m_edtLength,  dlg->m_edtComment};
        for (QWidget *field : fields)
            field->setEnabled(false);
        dlg->OnSave();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        for (QWidget *field : fields)
            EXPECT_TRUE(field->isEnabled()) << field->objectName().toStdString();
        EXPECT_EQ(Rows("SELECT StartByte, StartBit FROM ParameterMapDetails WHERE ParamId = 10"),
                  QStringList{QStringLiteral("%1|%2").arg(QLatin1String(byte), QLatin1String(bit))});
        // The list is emptied before it is filled: three signals added at each of three Saves
        // would otherwise make nine rows.
        EXPECT_EQ(editor.m_lstSignals->rowCount(), 3);
        // The exchange after the Save leaves the marks as they were; typing the stored start again is no change.
        EXPECT_EQ(dlg->m_edtStartByte->text(), QLatin1String(byte));
        EXPECT_EQ(UnmEditorState().strStartByteChanged, "True");
        EXPECT_EQ(UnmEditorState().strStartBitChanged, "True");
        for (QLineEdit *field : {dlg->m_edtStartByte, dlg->m_edtStartBit}) {
            const QString stored = field->text();
            // Setting the text that a box already holds emits no change signal. Clearing it first
            // makes the handler run again and compare the text with the stored start.
            field->clear();
            field->setText(stored);
        }
        EXPECT_EQ(UnmEditorState().strStartByteChanged, "FALSE");
        EXPECT_EQ(UnmEditorState().strStartBitChanged, "FALSE");
    }
    dlg->reject();
    g_pSignalEditor = nullptr;
}

TEST_F(ScaledEditorsTest, AUnitIsAddedOnlyByASaveThatWritesAndExactly)
{
    // The same-start refusal of a frame without numbering comes after the unit step: no unit is added.
    TheApp().m_anDbByteOrder[kSlot] = 0;
    auto dlg = Open<CUnmDlg>(10, 0);
    // The backspace deletes the shown "0" and then 2 is typed, so the byte changes by key strokes
    // as it would for a user.
    QTest::keyClicks(dlg->m_edtStartByte, QStringLiteral("\b2"));
    // The bit goes to 1, back to its stored 0 and to 1 again. In between, the mark of the byte
    // must stay True, as the byte is still changed.
    dlg->m_edtStartBit->setText("1");
    dlg->m_edtStartBit->setText("0");
    EXPECT_EQ(UnmEditorState().strStartByteChanged, "True");
    dlg->m_edtStartBit->setText("1");
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // Puts Load at 2/1 as well, the very start that the dialog is about to save. This is done
        // after the opening, so the Save has to look at the stored rows to find the clash.
        db.exec("INSERT INTO ParameterMapDetails VALUES (1, 2, 1, 12)");
    }
    dlg->m_cmbUnit->lineEdit()->clear();
    QTest::keyClicks(dlg->m_cmbUnit->lineEdit(), QStringLiteral("KM"));
    const QStringList before = testing_support::DumpTables(m_path);
    dlg->OnSave();
    EXPECT_EQ(Messages().LastText(), "StartByte-StartBit combination already exists for this Frame.");
    // "KM" is not in Units although the unit step came before the refusal: its insert is undone
    // with the rest.
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    // Elsewhere the unit of another letter case is added as a new one.
    Messages().Clear();
    // 2/3 is no stored start, so the same Save now passes, even though Temp also starts in byte 2.
    dlg->m_edtStartBit->setText("3");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // "km" and "KM" are two units, because the text is compared exactly.
    EXPECT_EQ(Rows("SELECT UnitID, UnitDescript FROM Units ORDER BY UnitID"), (QStringList{"1|V", "2|km", "3|Amp", "4|KM"}));
    dlg->reject();
}

// One case is stopped in the middle of its writes by a trigger, the other by a file that cannot be
// written. In both the typed texts stay, and the tables are the same as before.
TEST_F(ScaledEditorsTest, AFailedSaveLeavesTheDialogAndTheDatabaseAsTheyWere)
{
    const struct {
        const char *name, *sql;
        bool readOnly;
    } cases[] = {
        {"a refused position",
         "CREATE TRIGGER t BEFORE UPDATE ON ParameterMapDetails BEGIN SELECT RAISE(ABORT, 'no move'); END", false},
        {"a read-only file", "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (*c.sql != 0) {
            // The trigger refuses nothing but the change of position. The new name belongs to the
            // same Save and has to disappear with it.
            SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
            db.exec(c.sql);
        }
        Messages().Clear();
        auto dlg = Open<CUnmDlg>(10, 0, false);
        // The file turns read-only after the dialog has loaded, so it is the Save that meets the
        // failure and not the opening.
        if (c.readOnly)
            QFile::setPermissions(m_path, QFileDevice::ReadOwner);
        const QStringList before = testing_support::DumpTables(m_path);
        dlg->m_edtName->setText("Renamed");
        dlg->m_edtStartByte->setText("1");
        dlg->OnSave();
        // Write access has to come back before the next SetUp builds the database anew on this
        // path.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(Messages().Count(), 1);
        // The text "no move" comes from the trigger above. For the read-only file the test counts
        // the message but does not fix its wording.
        if (!c.readOnly) {
            EXPECT_EQ(Messages().LastText(), "no move");
        }
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        EXPECT_EQ(dlg->m_bSaved, 0);
        // The original start stays 0, which is where the row still is, so another Save can set out
        // from the right place.
        EXPECT_EQ(dlg->m_nOrigStartByte, 0);
        EXPECT_EQ(dlg->m_edtName->text(), "Renamed");
        dlg->reject();
        TearDown();
    }
}

// Types a text into one field and moves the focus on, which is what starts the check of that
// field. The frame has 8 bytes, so start byte 8 is just outside 0 to 7.
TEST_F(ScaledEditorsTest, LeavingAFieldRunsItsCheck)
{
    const struct {
        const char *name;
        bool snm;
        int field; // 0 start byte, 1 start bit, 2 length, 3 resolution, 4 upper limit, 5 lower limit, 6 name
        const char *text;
        // A refused text ends in one of three ways: the stored value returns ("8" becomes "0"),
        // the box is emptied ("1e5"), or the text stays for correction ("-1").
        const char *message, *after;
    } cases[] = {
        {"start byte 8", false, 0, "8", "Invalid Start Byte Enter value between 0 and 7.", "0"},
        {"start bit empty", false, 1, "", "You have not entered start bit", "0"},
        {"length 65", false, 2, "65", "Invalid Length in bit should be between 1 and 64.", "8"},
        {"resolution negative", false, 3, "-1", "Resolution Cannot be Negative.", "-1"},
        {"SNM resolution 0", true, 3, "0", "Resolution Cannot be 0.", "0"},
        {"SNM resolution negative", true, 3, "-2", "Resolution Cannot be Negative.", "-2"},
        {"upper negative UNM", false, 4, "-5", "Upper Limit Cannot be Negative for UNM signal", "-5"},
        {"upper negative SNM", true, 4, "-5", "", "-5"},
        {"lower 1e5", false, 5, "1e5", "Enter Integers only.", ""},
        {"lower 1-2 SNM", true, 5, "1-2", "Enter Integers only.", ""},
        {"SNM lower -x passes", true, 5, "-x", "", "-x"},
        {"name of another signal", false, 6, "Temp", "This Signal already exists.", ""},
        {"name in another case", false, 6, "temp", "", "temp"},
        {"name with a blank, trimmed", false, 6, "Load ", "This Signal already exists.", ""},
        {"SNM name with a blank, untrimmed", true, 6, "Load ", "", "Load "},
        {"SNM name of another signal", true, 6, "Load", "This Signal already exists.", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        std::unique_ptr<CScaledEditor> dlg;
        if (c.snm)
            dlg = Open<CScaleDlg>(11, 2);
        else
            dlg = Open<CUnmDlg>(10, 0);
        QLineEdit *fields[] = {dlg->m_edtStartByte, dlg->m_edtStartBit, dlg->m_edtLength, dlg->m_edtResolution,
                               dlg->m_edtUpperLimit, dlg->m_edtLowerLimit, dlg->m_edtName};
        QLineEdit *field = fields[c.field];
        field->setFocus();
        field->setText(QLatin1String(c.text));
        // The field loses the focus here and its check runs at once, so the results can be read on
        // the next lines.
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        dlg->reject();
    }
}

// The highest start byte a leave accepts follows the frame's data count on the protocol with longer frames.
TEST_F(ScaledEditorsTest, TheStartByteLeaveCheckTakesTheFramesDataCount)
{
    // On protocol 3 the highest start byte is the data count less one: 9 for a count of 10 and 8
    // for a count of 9. On protocol 1 the bound stays at 7, so 8 is refused even with a count of
    // 10.
    const struct {
        int protocol, dataCount;
        const char *text;
        bool accepted;
    } cases[] = {
        {3, 10, "9", true}, {3, 10, "10", false}, {3, 9, "8", true}, {3, 9, "9", false}, {1, 10, "8", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << "/" << c.dataCount << " " << c.text);
        Messages().Clear();
        auto dlg = Open<CUnmDlg>(10, 0);
        // Changed after the dialog has loaded; the check takes both members as they are when the
        // field is left.
        dlg->m_nProtocolId = c.protocol;
        dlg->m_nDataCount = c.dataCount;
        dlg->m_edtStartByte->setFocus();
        dlg->m_edtStartByte->setText(QLatin1String(c.text));
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().Count(), c.accepted ? 0 : 1) << Messages().LastText().toStdString();
        // A refused byte goes back to the stored 0 and not to an empty box.
        EXPECT_EQ(dlg->m_edtStartByte->text(), c.accepted ? QLatin1String(c.text) : QLatin1String("0"));
        dlg->reject();
    }
}

// Leaving the acronym also checks the limits of the other fields. If one of them fails, its
// message comes first, then the one for the acronym, and the acronym returns to its stored text
// even though the new one is short enough.
TEST_F(ScaledEditorsTest, AnAcronymLeftWithAFieldOutsideItsLimitsIsPutBack)
{
    const struct {
        const char *name;
        bool snm;
        const char *acronymMessage;
    } cases[] = {
        {"UNM", false, "Acronym cannot exceed 25 characters."},
        {"SNM", true, "Frame Acronym cannot be more than 25 characters."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        std::unique_ptr<CScaledEditor> dlg;
        if (c.snm)
            dlg = Open<CScaleDlg>(11, 2);
        else
            dlg = Open<CUnmDlg>(10, 0);
        // Not a number, and set without a focus change, so it is still there when the acronym is
        // left.
        dlg->m_edtResolution->setText("x1");
        dlg->m_edtAcronym->setFocus();
        dlg->m_edtAcronym->setText("NEW");
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().Texts(), (QStringList{"Enter a number.", QLatin1String(c.acronymMessage)}));
        EXPECT_EQ(dlg->m_edtAcronym->text(), c.snm ? "TMP" : "SPD");
        // Within the limits the acronym stays and is checked for its uniqueness.
        Messages().Clear();
        dlg->m_edtResolution->setText("1");
        // The resolution is valid again, and now the start bit lies outside 0 to 7. This shows
        // that integer fields are covered as well as numbers with decimals.
        dlg->m_edtStartBit->setText("9");
        dlg->m_edtAcronym->setFocus();
        dlg->m_edtAcronym->setText("LD");
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().Texts(), (QStringList{"Enter an integer between 0 and 7.", QLatin1String(c.acronymMessage)}));
        // With both fields valid the check gets as far as uniqueness. "LD" belongs to Load, so the
        // box is emptied this time and not put back.
        dlg->m_edtStartBit->setText("0");
        Messages().Clear();
        dlg->m_edtAcronym->setFocus();
        dlg->m_edtAcronym->setText("LD");
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().Texts(), QStringList{"This Signal already exists."});
        EXPECT_EQ(dlg->m_edtAcronym->text(), "");
        dlg->reject();
    }
}

// The SNM Save stores the name trimmed and the acronym as typed; an empty start byte stops it first, put back to 0.
TEST_F(ScaledEditorsTest, AnSnmSaveKeepsTheAcronymAsTypedAndRefusesAnEmptyStartByte)
{
    auto dlg = Open<CScaleDlg>(11, 2, false);
    dlg->m_edtName->setText(QStringLiteral("  Coolant "));
    dlg->m_edtAcronym->setText(QStringLiteral("CLT "));
    // The other fields hold texts that could be saved, so the empty start byte is the one thing
    // that stops the first Save.
    dlg->m_edtStartByte->setText(QString());
    const QStringList before = testing_support::DumpTables(m_path);
    dlg->OnSave();
    EXPECT_EQ(Messages().Ids(), QList<unsigned>{63128});
    // The box is put back to 0 and not to Temp's stored byte 2, so the user has to enter the place
    // again.
    EXPECT_EQ(dlg->m_edtStartByte->text(), "0");
    EXPECT_EQ(testing_support::DumpTables(m_path), before);
    Messages().Clear();
    dlg->m_edtStartByte->setText(QStringLiteral("5"));
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // The blank after "CLT" is stored while those around "Coolant" are gone; a change to the
    // trimming of either one shows here.
    EXPECT_EQ(Rows("SELECT ParameterName, ParameterAcronym FROM Parameters WHERE ParamId = 11"),
              QStringList{"Coolant|CLT "});
    EXPECT_EQ(Rows("SELECT StartByte FROM ParameterMapDetails WHERE ParamId = 11"), QStringList{"5"});
    dlg->reject();
}

// Return is pressed in a text field and on the Save button itself. Neither may act as a click: the
// dialog stays open, the change stays unsaved, and the stored comment is still the old one.
TEST_F(ScaledEditorsTest, EnterNeitherSavesNorCloses)
{
    auto dlg = Open<CUnmDlg>(10, 0);
    dlg->m_edtComment->setFocus();
    dlg->m_edtComment->setText("x");
    QTest::keyClick(dlg->m_edtComment, Qt::Key_Return);
    QTest::keyClick(dlg->m_btnSave, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    EXPECT_EQ(Rows("SELECT ParameterComment FROM Parameters WHERE ParamId = 10"), QStringList{"unsigned"});
    dlg->reject();
}

} // namespace

TEST_F(ScaledEditorsTest, OfTwoUnitsOfOneTextTheFirstIsTaken)
{
    // Unit 0 is a unit like any other: the first unit of the typed text wins, whatever its number.
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // The two rows share their text, so the result tells which was picked: 0 if the first
        // wins, 7 if the last does.
        db.exec("INSERT INTO Units (UnitID, UnitDescript) VALUES (0, 'rpm'), (7, 'rpm')");
    }
    // Calls the writing function directly, without a dialog. The signal says where the record is,
    // and the save holds the new values.
    TypeEditorSignal signal;
    signal.nParamId = 10;
    signal.nPrmMapId = 1;
    signal.nDataCount = 8;
    signal.nSlot = kSlot;
    signal.nProtocolId = 1;
    // Members not set here keep the defaults of the struct. An upper limit of 255 fits the 8 bits
    // at resolution 1.
    ScaledSave save;
    save.common.strName = QStringLiteral("Speed");
    save.common.strAcronym = QStringLiteral("SPD");
    save.common.nLength = 8;
    save.dResolution = 1.0;
    save.dUpperLimit = 255.0;
    save.strUnit = QStringLiteral("rpm");
    const TypeEditorWrite w = WriteScaledSignal(signal, save);
    // The function reports a failure in its result and not by a message, so the error text is
    // printed from there.
    ASSERT_FALSE(w.bFailed) << w.strError.toStdString();
    EXPECT_TRUE(w.bParametersWritten);
    EXPECT_TRUE(w.bPositionWritten);
    // 0 must be stored as a found unit and not be mistaken for "no unit".
    EXPECT_EQ(Rows("SELECT UnitId FROM TypeScaled WHERE ParamId = 10"), QStringList{"0"});
}

// Save's checks of a limit left empty or holding a letter: the one message, nothing written, a bad text put back.
TEST_F(ScaledEditorsTest, AnEmptyOrBadLimitStopsTheSave)
{
    const struct {
        const char *name;
        const char *low, *up;
        // Only the text with a letter is replaced, by the stored limit in its eight-decimal form.
        // An empty box stays empty, and a good "0" stays as typed when the upper limit is the one
        // missing.
        const char *message, *lowAfter;
    } cases[] = {
        {"lower empty", "", "10", "Enter Lower Limit.", ""},
        {"upper empty", "0", "", "Enter Upper Limit.", "0"},
        {"lower with a letter", "x", "10", "Invalid Lower limit.", "0.00000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const QStringList before = testing_support::DumpTables(m_path);
        Messages().Clear();
        // Not shown, so no leave check can step in: the messages come from the Save alone.
        auto dlg = Open<CUnmDlg>(10, 0, false);
        Values(*dlg, "1", "0", c.low, c.up, "0");
        dlg->m_cmbUnit->setEditText(QStringLiteral("V"));
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(Messages().Count(), 1);
        EXPECT_EQ(dlg->m_edtLowerLimit->text(), QLatin1String(c.lowAfter));
        EXPECT_EQ(testing_support::DumpTables(m_path), before);
        EXPECT_EQ(dlg->m_bSaved, 0);
        dlg->reject();
        TearDown();
    }
}

// A leave check that refuses a text gives the focus back to the field it refused.
TEST_F(ScaledEditorsTest, ALeaveCheckThatRefusesKeepsTheFocusOnTheField)
{
    const struct {
        const char *name;
        // Index into the array of fields built in the loop; the order there has to match.
        int field; // 0 resolution, 1 lower limit, 2 upper limit
        const char *text;
        const char *message, *after;
    } cases[] = {
        {"UNM resolution with a minus", 0, "-1", "Resolution Cannot be Negative.", "-1"},
        {"UNM resolution with a letter", 0, "1a", "Enter Integers only.", ""},
        {"lower with an exponent", 1, "1e5", "Enter Integers only.", ""},
        {"UNM upper with a minus", 2, "-5", "Upper Limit Cannot be Negative for UNM signal", "-5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Messages().Clear();
        auto dlg = Open<CUnmDlg>(10, 0);
        QLineEdit *fields[] = {dlg->m_edtResolution, dlg->m_edtLowerLimit, dlg->m_edtUpperLimit};
        QLineEdit *field = fields[c.field];
        field->setFocus();
        field->setText(QLatin1String(c.text));
        dlg->m_edtComment->setFocus();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        // Handing the focus back must not start the check again, which would bring a second
        // message.
        EXPECT_EQ(Messages().Count(), 1);
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        // The focus had already gone to the comment when the check ran, so the check itself has to
        // return it. This holds whether the text was kept, as for "-1", or removed, as for "1a".
        EXPECT_TRUE(field->hasFocus());
        dlg->reject();
    }
}

// Each field of the two editors carries its own control id, with its label left of it.
TEST_F(ScaledEditorsTest, EachFieldHasItsControlIdAndItsLabel)
{
    // Compares one editor with a list of ids in the order of the widgets below. The last seven
    // widgets, from index 9 on, are the rows of the scaling grid from top to bottom, so the same
    // list also serves the check of the labels.
    const auto check = [](CScaledEditor &d, const QList<int> &ids) {
        const QList<QWidget *> widgets = {d.m_edtName,       d.m_edtAcronym,   d.m_edtStartByte,  d.m_edtStartBit,
                                          d.m_edtLength,     d.m_edtDataType,  d.m_edtComment,    d.m_btnSave,
                                          d.m_btnOk,         d.m_edtResolution, d.m_edtOffset,    d.m_edtLowerLimit,
                                          d.m_edtUpperLimit, d.m_edtSignedFlag, d.m_edtDefaultValue, d.m_cmbUnit};
        // Stops this check if the lists differ in length; the loop below would otherwise read past
        // the end of the ids.
        ASSERT_EQ(widgets.size(), ids.size());
        for (int i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(framework::ControlId(widgets[i]), ids[i]) << i;
        const QStringList labels = {"Resolution", "Offset", "Lower Limit", "Upper Limit", "Signed Flag",
                                    "Default Value", "Unit Description"};
        // The grid has no member of its own to ask for, so it is reached through the parent of one
        // of its fields.
        auto *grid = qobject_cast<QGridLayout *>(d.m_edtResolution->parentWidget()->layout());
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < labels.size(); ++row) {
            auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(row, 0)->widget());
            ASSERT_NE(label, nullptr) << row;
            EXPECT_EQ(label->text(), labels[row]);
            // Row 0 pairs "Resolution" with widget 9, and row 6 pairs "Unit Description" with
            // widget 15, the combo box.
            EXPECT_EQ(grid->itemAtPosition(row, 1)->widget(), widgets[9 + row]);
        }
    };
    auto unm = Open<CUnmDlg>(10, 0, false);
    check(*unm, {1413, 1414, 1415, 1416, 1417, 1418, 1419, 1427, 1428, 1420, 1421, 1422, 1423, 1424, 1425, 1426});
    auto snm = Open<CScaleDlg>(11, 2, false);
    // The same fields have other ids here than in the unsigned editor: the name is 1009 and not
    // 1413, Save is 3 and not 1427. Code that looks a field up by id must know which editor it
    // has.
    check(*snm, {1009, 1001, 1002, 1003, 1004, 1010, 1006, 3, 1018, 1008, 1011, 1012, 1013, 1000, 1017, 1007});
}
