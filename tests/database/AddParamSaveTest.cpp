// The Add Signal save: the checks in their order (each failing alone, nothing written), the rows each data type
// writes with the keys the database gives, the dialog afterwards, the interpretation lists of ENM and BLN signals
// and their copy, the removal of bit-mapped entries, and failed writes that leave the database as it was.
#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "database/AddSignalSave.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/StateEncodedEdits.h"
#include "database/TypeEditorWrites.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/EdtParam.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "framework/ui/controls/ValidateEdit.h"

#include "SignalDatabaseBuilder.h"
#include "ScopedLanguage.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

// Every row of every table, as text.
QStringList Dump(const QString &path)
{
    // SQLiteCpp opens a database read-only by default, so taking a dump cannot change the file
    // being compared, and a missing file throws instead of being created empty.
    SQLite::Database db(path.toStdString());
    QStringList tables;
    // Sorting the tables by name and their rows by rowid makes two dumps of the same content equal
    // as lists. Triggers and indexes have another type in sqlite_master and so do not appear.
    SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    while (names.executeStep())
        tables << QString::fromStdString(names.getColumn(0).getString());
    QStringList out;
    for (const QString &t : tables) {
        // The brackets quote the table name. Ordering by rowid needs an ordinary rowid table. Each
        // output line starts with its table, so a row that moved to another table would show as a
        // difference.
        SQLite::Statement rows(db, ("SELECT * FROM [" + t + "] ORDER BY rowid").toStdString());
        while (rows.executeStep()) {
            QStringList cells;
            for (int c = 0; c < rows.getColumnCount(); ++c)
                cells << QString::fromStdString(rows.getColumn(c).isNull() ? "NULL" : rows.getColumn(c).getString());
            out << t + ": " + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Runs one query and returns a line per row, its cells joined by '|'. REAL columns come back with
// their decimal part, which is why expected texts read "-100.0" and not "-100". NULL is spelled
// out, so it differs from an empty text. Without an ORDER BY, the expected order is the one in
// which SQLite scans the table.
QStringList Rows(const QString &path, const char *sql)
{
    SQLite::Database db(path.toStdString());
    SQLite::Statement q(db, sql);
    QStringList out;
    while (q.executeStep()) {
        QStringList cells;
        for (int c = 0; c < q.getColumnCount(); ++c)
            cells << QString::fromStdString(q.getColumn(c).isNull() ? "NULL" : q.getColumn(c).getString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// googletest makes a new fixture object for each test, so the directory and database are new each
// time. The slot's names, byte order and registration, the settings path and the g_ variables are
// process-wide and outlive a test. What a test depends on has to be set again in SetUp or in the
// test itself.
class AddParamSaveTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 0;
    // Builds the database first, then points the slot and the settings at it. The ASC/BCD
    // placement test also calls this in mid-test, after TearDown, and relies on getting a database
    // without signals at the same path.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("save.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        // These identifiers turn up again in the expected rows: an SNM signal is stored with
        // DataTypeId 3, an ASC one with 2. Unit 1 is the sole unit at the start, so the first new
        // unit a Save writes gets 2.
        db.Rows("DataTypes", "DataTypeId Description",
                {{2, "ASC"},
                 {3, "SNM"},
                 {4, "SFP"},
                 {5, "BMP"},
                 {6, "ENM"},
                 {7, "BCD"},
                 {8, "UNM"},
                 {9, "BLN"},
                 {10, "Intel"}});
        db.Rows("Units", "UnitID UnitDescript", {{1, "V"}});
        // The frame of parameter map 1, with ten data bytes. Its acronym becomes the first half of
        // the copy list's texts, as in "ENG - BIG". Tests also use map numbers that have no row
        // here, simply to get an empty frame.
        db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag PrmMapID DataCount",
                {{0x100, 1, "Engine", "ENG", 0, 1, 10}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        // Set for each test because one test changes it and TearDown leaves it alone. With 2 the
        // start bit goes back to 0 after a Save.
        TheApp().m_anDbByteOrder[kSlot] = 2;
        const QString ini = m_dir.filePath("VXTavorlin.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[INCLUDEBITMAPSIGNAL]\nBITMAPFLAG=1\n");
        // QFile buffers its writes. Closing puts the text on disk before the path is handed over
        // to code that opens the file by name.
        f.close();
        SetAppIniFilePath(ini);
    }
    // Runs before m_dir is destroyed, so neither the settings path nor the data source name is
    // left pointing into a deleted directory.
    void TearDown() override
    {
        SetAppIniFilePath(QString());
        CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]);
    }
    // Opens a dialog on a frame. The m_add values go in before OnInitDialog, so the dialog starts
    // with its frame known. Giving another map number yields a frame without signals, so a signal
    // at byte 0 cannot overlap one saved earlier in the same test. The embedded identifier flag is
    // not set here; the test that needs it builds its dialog itself.
    std::unique_ptr<CAddParamDlg> Open(int dataCount = 10, int map = 1)
    {
        auto dlg = std::make_unique<CAddParamDlg>();
        dlg->m_add.m_nDbSlot = kSlot;
        dlg->m_add.m_nProtocolId = 1;
        dlg->m_add.m_nPrmMapId = map;
        dlg->m_add.m_nDataCount = dataCount;
        dlg->OnInitDialog();
        return dlg;
    }
    // Enters the fields common to the data types. The type comes first and its handler is called
    // directly, because the choice decides which fields are enabled, Length among them. The texts
    // follow, so that nothing the handler sets replaces them.
    static void Fill(CAddParamDlg &dlg, const char *type, const char *name, const char *acronym, int byte, int bit,
                     int length)
    {
        const int i = dlg.m_cmbDataType->findText(QLatin1String(type));
        dlg.m_cmbDataType->setCurrentIndex(i);
        dlg.OnSelchangeDataType();
        dlg.m_edtName->setText(QLatin1String(name));
        dlg.m_edtAcronym->setText(QLatin1String(acronym));
        dlg.m_edtStartByte->setText(QString::number(byte));
        dlg.m_edtStartBit->setText(QString::number(bit));
        // A type may fix its own length and disable the field. The length passed in is then
        // ignored, as a user could not type it either.
        if (dlg.m_edtLength->isEnabled())
            dlg.m_edtLength->setText(QString::number(length));
    }
    // Enters the fields of a scaled signal (SNM or UNM). They are passed as text so that malformed
    // input such as "1.2.3" or an empty field can be given. The unit is typed into the box, not
    // picked, so it may be one the database does not have yet.
    static void Scaled(CAddParamDlg &dlg, const char *res, const char *off, const char *low, const char *up,
                       const char *def, const char *unit = "V")
    {
        dlg.m_edtResolution->setText(QLatin1String(res));
        dlg.m_edtOffset->setText(QLatin1String(off));
        dlg.m_edtLowerLimit->setText(QLatin1String(low));
        dlg.m_edtUpperLimit->setText(QLatin1String(up));
        dlg.m_edtDefaultValue->setText(QLatin1String(def));
        dlg.m_cmbUnit->setEditText(QLatin1String(unit));
    }

    // Deletes the directory with the database and the settings file when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_F(AddParamSaveTest, EachCheckRefusesAloneAndWritesNothing)
{
    // Taken once for the whole table. Since a refused Save must write nothing, the same dump
    // serves as the expected content after each case.
    const QStringList before = Dump(m_path);
    struct Case {
        const char *name;
        std::function<void(CAddParamDlg &)> spoil;
        const char *message; // "" for none
        std::function<QWidget *(CAddParamDlg &)> focus = {}; // the field the refusal leaves the focus in, if any
    };
    // Each case spoils a form that would otherwise be saved: SNM, 8 bits at byte 0, resolution 1,
    // offset 0, limits -10 to 10, default 0. Some cases also fix the order of the checks. A lower
    // limit of 20 puts the default 0 below it too, yet the message must be the one about the two
    // limits.
    const Case cases[] = {
        {"blank name", [](CAddParamDlg &d) { d.m_edtName->setText("   "); },
         "Signal name cannot be only spaces or blank. Please enter the signal name.",
         [](CAddParamDlg &d) -> QWidget * { return d.m_edtName; }},
        {"blank acronym", [](CAddParamDlg &d) { d.m_edtAcronym->setText(""); },
         "Signal acronym cannot be only spaces or blank. Please enter the signal acronym.",
         [](CAddParamDlg &d) -> QWidget * { return d.m_edtAcronym; }},
        {"no start byte", [](CAddParamDlg &d) { d.m_edtStartByte->setText(" "); }, "You have not entered Start byte.",
         [](CAddParamDlg &d) -> QWidget * { return d.m_edtStartByte; }},
        {"start bit of blanks", [](CAddParamDlg &d) { d.m_edtStartBit->setText(" "); }, "",
         [](CAddParamDlg &d) -> QWidget * { return d.m_edtStartBit; }},
        {"no length", [](CAddParamDlg &d) { d.m_edtLength->setText(""); }, "You have not entered Length in bits.",
         [](CAddParamDlg &d) -> QWidget * { return d.m_edtLength; }},
        {"past the data",
         [](CAddParamDlg &d) {
             // Byte 9 is the last of the ten, so 16 bits from there would end at bit 9 x 8 + 16 =
             // 88 of a frame that has 80.
             d.m_edtStartByte->setText("9");
             d.m_edtLength->setText("16");
         },
         "Signal length exceeds the Data Count."},
        {"no resolution", [](CAddParamDlg &d) { d.m_edtResolution->setText(""); }, "Enter the Resolution."},
        {"resolution 0", [](CAddParamDlg &d) { d.m_edtResolution->setText("0"); }, "Resolution Cannot be 0."},
        {"resolution 1.2.3", [](CAddParamDlg &d) { d.m_edtResolution->setText("1.2.3"); }, "Invalid Resolution."},
        {"no offset", [](CAddParamDlg &d) { d.m_edtOffset->setText(""); }, "Enter the OffSet."},
        {"offset -1-2", [](CAddParamDlg &d) { d.m_edtOffset->setText("-1-2"); }, "Invalid Offset."},
        {"offset 1-2", [](CAddParamDlg &d) { d.m_edtOffset->setText("1-2"); }, "Invalid Offset."},
        {"offset +2", [](CAddParamDlg &d) { d.m_edtOffset->setText("+2"); }, "Invalid Offset."},
        {"no lower", [](CAddParamDlg &d) { d.m_edtLowerLimit->setText(""); }, "Enter Lower Limit."},
        {"lower 1-2", [](CAddParamDlg &d) { d.m_edtLowerLimit->setText("1-2"); }, "Invalid Lower limit."},
        {"no upper", [](CAddParamDlg &d) { d.m_edtUpperLimit->setText(""); }, "Enter Upper Limit."},
        {"upper 1-2", [](CAddParamDlg &d) { d.m_edtUpperLimit->setText("1-2"); }, "Invalid Upper limit."},
        {"lower above upper", [](CAddParamDlg &d) { d.m_edtLowerLimit->setText("20"); },
         "Lower limit is greater than upper limit."},
        {"default 1-2", [](CAddParamDlg &d) { d.m_edtDefaultValue->setText("1-2"); }, "Invalid Default value."},
        {"default below", [](CAddParamDlg &d) { d.m_edtDefaultValue->setText("-20"); },
         "Default value cannot be less than lower limit."},
        {"default above", [](CAddParamDlg &d) { d.m_edtDefaultValue->setText("11"); },
         "Default value cannot be greater than upper limit."},
        {"empty default below",
         [](CAddParamDlg &d) {
             // The empty default is read as 0, and 0 lies below the lower limit of 2. The limits
             // themselves, 2 and 10, are in order and in range.
             d.m_edtLowerLimit->setText("2");
             d.m_edtDefaultValue->setText("");
         },
         "Default value cannot be less than lower limit."},
        {"upper 128",
         [](CAddParamDlg &d) {
             // A signed signal of 8 bits holds -128 to 127, so with resolution 1 and offset 0 an
             // upper limit of 128 is one step too far. The default stays between the limits, so it
             // cannot be what is refused.
             d.m_edtUpperLimit->setText("128");
             d.m_edtDefaultValue->setText("0");
         },
         "Upper limit cannot be greater than 127.000000."},
        {"lower -129", [](CAddParamDlg &d) { d.m_edtLowerLimit->setText("-129"); },
         "Lower limit cannot be less than -128.000000."},
        {"no unit", [](CAddParamDlg &d) { d.m_cmbUnit->setEditText("  "); }, "Choose the Unit Description."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The message log is shared by the whole process. Clearing it per case makes an empty last
        // text mean that this case gave no message.
        Messages().Clear();
        auto dlg = Open();
        Fill(*dlg, "SNM", "Speed", "SPD", 0, 0, 8);
        Scaled(*dlg, "1", "0", "-10", "10", "0");
        // Has to come after Fill and Scaled, which would otherwise overwrite the spoiled field
        // with a good value.
        c.spoil(*dlg);
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        // At most one message: the first failing check ends the Save. The case with a blank start
        // bit expects none, just the focus in the field.
        EXPECT_LE(Messages().Count(), 1);
        if (c.focus) {
            EXPECT_EQ(dlg->focusWidget(), c.focus(*dlg));
        }
        EXPECT_EQ(Dump(m_path), before);
        // An enabled Save button stands for unsaved input in this dialog. Switching it off first
        // lets the dialog be cancelled as one with nothing left to save.
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
    // The reset texts of the refused fields.
    auto dlg = Open();
    Fill(*dlg, "SNM", "Speed", "SPD", 0, 0, 8);
    Scaled(*dlg, "1.2.3", "0", "-10", "10", "0");
    dlg->OnSave();
    EXPECT_EQ(dlg->m_edtResolution->text(), "1.00000000");
    // The valid resolution has to be put in again, because the resolution is checked before the
    // offset. With "1.2.3" still there, Save would stop before it reached "1-2".
    Scaled(*dlg, "1", "1-2", "-10", "10", "0");
    dlg->OnSave();
    EXPECT_EQ(dlg->m_edtOffset->text(), "0.00000000");
}

// The limit messages carry the number into the translated text whole, whatever its script; and an unsigned type
// keeps its unsigned range whatever the language of its signed box's "No".
TEST_F(AddParamSaveTest, LimitMessagesInTheProgramsLanguages)
{
    // Each row goes one step past an 8-bit range: 256 and -1 for 0 to 255, 128 and -129 for -128
    // to 127. The default of 0 used below lies within the limits of each row.
    const struct {
        const char *qm, *type, *low, *up, *message;
    } cases[] = {
        {":/translations/tavorlin_de.qm", "UNM", "0", "256", "Die obere Grenze darf nicht größer als 255.000000 sein."},
        {":/translations/tavorlin_ja.qm", "SNM", "-129", "10", "下限を-128.000000より小さくすることはできません。"},
        {":/translations/tavorlin_ja.qm", "SNM", "-10", "128", "上限を127.000000より大きくすることはできません。"},
        {":/translations/tavorlin_de.qm", "UNM", "-1", "10", "Die untere Grenze darf nicht kleiner als 0.000000 sein."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.qm) + " " + c.low + " " + c.up);
        // Declared before the dialog, so the dialog is destroyed first, while its language is
        // still installed. The language goes back at the end of each round.
        testing_support::ScopedLanguage language(c.qm);
        ASSERT_TRUE(language.Loaded());
        Messages().Clear();
        auto dlg = Open();
        Fill(*dlg, c.type, "Speed", "SPD", 0, 0, 8);
        Scaled(*dlg, "1", "0", c.low, c.up, "0");
        dlg->OnSave();
        // The expected texts contain characters outside ASCII and are stored as UTF-8. Reading
        // them as Latin-1, as the other tests do, would garble them and the comparison would fail.
        EXPECT_EQ(Messages().LastText(), QString::fromUtf8(c.message));
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
}

TEST_F(AddParamSaveTest, TheSignedRangeAndTheUnsignedRange)
{
    // An empty message means that the signal is to be saved. The unsigned rows show both ends of 0
    // to 255 accepted and one step beyond each end refused.
    const struct {
        const char *type, *low, *up, *def;
        const char *message;
    } cases[] = {
        {"SNM", "-128", "127", "0", ""},
        {"SNM", "-20", "-5", "-10", ""}, // every limit of a signed type may be negative
        {"UNM", "0", "255", "0", ""},
        {"UNM", "0", "256", "0", "Upper limit cannot be greater than 255.000000."},
        {"UNM", "-1", "10", "0", "Lower limit cannot be less than 0.000000."},
    };
    int saved = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.low + " " + c.up);
        Messages().Clear();
        auto dlg = Open();
        // The count of saved signals serves as the start byte and as part of the name, because the
        // cases share one frame. The first three go to bytes 0, 1 and 2 without overlapping. The
        // two refused ones both try byte 3, which stays free. The temporary byte arrays live until
        // the call returns, so the pointers passed stay valid.
        Fill(*dlg, c.type, QString("S%1").arg(saved).toLatin1(), QString("A%1").arg(saved).toLatin1(), saved, 0, 8);
        Scaled(*dlg, "1", "0", c.low, c.up, c.def);
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        if (*c.message == 0)
            ++saved;
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*) FROM TypeScaled"), QStringList{QString::number(saved)});
    // A UNM resolution of -1 is refused before anything else; from 64 bits on every 16-digit limit is in range.
    auto dlg = Open(10, 99);
    Fill(*dlg, "UNM", "Neg", "NEG", 0, 0, 8);
    // With the limits and the default left empty, later checks would have messages of their own.
    // Getting the one about the negative resolution shows that it comes first.
    Scaled(*dlg, "-1", "", "", "", "");
    dlg->OnSave();
    EXPECT_EQ(Messages().LastText(), "Resolution Cannot be Negative.");
    double low = 0, high = 0;
    // The largest unsigned 64-bit number is about 1.8e19, and a signed one of 80 bits goes down to
    // about -6e23. Both lie far beyond the sixteen nines compared here, so rounding of the double
    // constants does not matter. The 8-bit call below checks the exact ends of a small range.
    ScaledRawRange(64, false, &low, &high);
    EXPECT_GT(high, 9999999999999999.0);
    ScaledRawRange(80, true, &low, &high);
    EXPECT_LT(low, -9999999999999999.0);
    ScaledRawRange(8, true, &low, &high);
    EXPECT_EQ(high, 127.0);
    EXPECT_EQ(low, -128.0);
}

TEST_F(AddParamSaveTest, ScaledSignalWritesItsRowsAndTheDialogResets)
{
    // The signal editor shows the frame: its list is refilled.
    CEdtParam editor;
    // The editor makes itself known through g_pSignalEditor when it is initialised, so this has to
    // happen before the Save. It is declared before the dialog and therefore outlives it.
    editor.OnInitDialog();
    ASSERT_EQ(g_pSignalEditor, &editor);
    auto dlg = Open();
    Fill(*dlg, "SNM", "Speed", "SPD", 1, 0, 16);
    dlg->m_edtComment->setText("  fast ");
    // Values a user might type untidily: "3." must be stored as 3.0, and the unit must lose its
    // blanks before it is looked up or added.
    Scaled(*dlg, "0.5", "-1.5", "-100", "100", "3.", "  km/h ");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(m_path, "SELECT ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId, "
                           "ParameterComment FROM Parameters"),
              QStringList{"1|Speed|SPD|16|3|fast"});
    // The columns are the parameter map, the start byte, the start bit and the signal: map 1, byte
    // 1, bit 0, signal 1.
    EXPECT_EQ(Rows(m_path, "SELECT * FROM ParameterMapDetails"), QStringList{"1|1|0|1"});
    // The unit was not in the table, so it got the next number, 2, and the scaled row must refer
    // to that number.
    EXPECT_EQ(Rows(m_path, "SELECT * FROM Units"), (QStringList{"1|V", "2|km/h"}));
    // The user limits start out equal to the signal's own limits. SignedFlag is 1 for SNM; the UNM
    // signal further down gets 0.
    EXPECT_EQ(Rows(m_path, "SELECT ParamId, Resolution, Offset, LowerLimit, UpperLimit, UserLowerLimit, "
                           "UserUpperLimit, SignedFlag, UnitId, DefaultValue FROM TypeScaled"),
              QStringList{"1|0.5|-1.5|-100.0|100.0|-100.0|100.0|1|2|3.0"});
    EXPECT_EQ(g_nSavedParamId, 1);
    EXPECT_EQ(dlg->m_add.m_nNewParamId, 1);
    // Reset for the next signal.
    EXPECT_EQ(dlg->m_cmbDataType->currentText(), "ASC");
    EXPECT_EQ(dlg->m_edtLength->text(), "8");
    EXPECT_EQ(dlg->m_edtStartBit->text(), "0");
    EXPECT_EQ(dlg->m_edtStartByte->text(), "0");
    EXPECT_EQ(dlg->m_edtName->text(), "");
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    // The flag says that the placement of the signal in the fields has been checked. It is cleared
    // with the fields, or the next signal would inherit a result that belongs to another position.
    EXPECT_EQ(dlg->m_add.m_bPlacementChecked, 0);
    // The signal editor lists the new signal.
    ASSERT_EQ(editor.m_lstSignals->rowCount(), 1);
    EXPECT_EQ(editor.m_lstSignals->item(0, 0)->text(), "SPD");
    EXPECT_EQ(editor.m_lstSignals->item(0, 4)->text(), "SNM");

    // The comment went with its signal: the field is empty for the next one.
    EXPECT_EQ(dlg->m_edtComment->text(), "");

    // UNM with the existing unit and an empty Default Value, read as 0; SFP; ASC; BCD.
    Fill(*dlg, "UNM", "Volts", "VLT", 3, 0, 8);
    // The signals from here on fill the frame without a gap: Speed has bytes 1 and 2, this one
    // byte 3, the float bytes 4 to 7, the text byte 8 and the digits byte 9. The unit is the
    // default "V", so the existing row 1 must be used again and no row added.
    Scaled(*dlg, "2", "0", "0", "255", "");
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(m_path, "SELECT ParamId, Resolution, LowerLimit, UpperLimit, DefaultValue FROM TypeScaled WHERE "
                           "ParamId = 2"),
              QStringList{"2|2.0|0.0|255.0|0.0"});
    Fill(*dlg, "SFP", "Float", "FLT", 4, 0, 32);
    // SFP signals have a unit box of their own. The blanks must go here too: "A" becomes unit 3,
    // and the TypeSFP row joins signal 3 to it.
    dlg->m_cmbSfpUnit->setEditText(" A ");
    dlg->OnSave();
    Fill(*dlg, "ASC", "Text", "TXT", 8, 0, 8);
    dlg->OnSave();
    Fill(*dlg, "BCD", "Digits", "BCD1", 9, 0, 8);
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(m_path, "SELECT ParamId, DataTypeId, LengthInBits, ParameterComment FROM Parameters"),
              (QStringList{"1|3|16|fast", "2|8|8|", "3|4|32|", "4|2|8|", "5|7|8|"}));
    // Five signals are stored by now, but just the SNM and the UNM one have a scaled row. Numbers
    // are shared across the types, so the two rows are those of signals 1 and 2.
    EXPECT_EQ(Rows(m_path, "SELECT ParamId, SignedFlag, UnitId FROM TypeScaled"), (QStringList{"1|1|2", "2|0|1"}));
    EXPECT_EQ(Rows(m_path, "SELECT * FROM Units"), (QStringList{"1|V", "2|km/h", "3|A"}));
    EXPECT_EQ(Rows(m_path, "SELECT * FROM TypeSFP"), QStringList{"3|3"});
    EXPECT_EQ(editor.m_lstSignals->rowCount(), 3); // CAN on Intel: bytes 8 and 9 are not listed
}

// After a Save the dialog waits for the next signal: the start bit at the first bit of the frame's numbering, the
// start byte at the first byte (1 past an embedded identifier), only the ASC fields marked shown. Without a numbering
// the typed start bit stays, and so does the typed start byte of a frame with embedded identifiers.
TEST_F(AddParamSaveTest, TheStartPlaceAndTheFieldsAfterASave)
{
    // Each round types byte 2 and bit 3, so a "3" or "2" expected here means that the typed value
    // stayed. Byte order 0 is the frame without a numbering: {0, 0} keeps the bit but returns to
    // byte 0, and {0, 1} keeps both. Byte order 1 starts counting at bit 7.
    const struct {
        int byteOrder, embedded;
        const char *bit, *byte;
    } cases[] = {
        {2, 0, "0", "0"}, {1, 0, "7", "0"}, {3, 0, "0", "0"}, {0, 0, "3", "0"}, {2, 1, "0", "1"}, {0, 1, "3", "2"},
    };
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.byteOrder) + " " + std::to_string(c.embedded));
        Messages().Clear();
        TheApp().m_anDbByteOrder[kSlot] = uint32_t(c.byteOrder);
        auto dlg = std::make_unique<CAddParamDlg>();
        dlg->m_add.m_nDbSlot = kSlot;
        dlg->m_add.m_nProtocolId = 1;
        // A frame per round, because each round saves a signal at the same place and the second
        // would otherwise be refused as overlapping.
        dlg->m_add.m_nPrmMapId = 300 + k;
        dlg->m_add.m_nDataCount = 10;
        dlg->m_add.m_bEmbeddedId = c.embedded;
        dlg->OnInitDialog();
        ++k;
        Fill(*dlg, "SNM", "Speed", "SPD", 2, 3, 8);
        Scaled(*dlg, "1", "0", "-10", "10", "0");
        ASSERT_EQ(g_bScaledFieldsShown, 1);
        // Puts the focus somewhere other than Ok, so that finding it on Ok afterwards shows that
        // the Save moved it.
        dlg->m_edtName->setFocus();
        dlg->OnSave();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // Ready for the next signal, or for Ok.
        EXPECT_EQ(dlg->focusWidget(), dlg->m_btnOk);
        EXPECT_EQ(dlg->m_edtStartBit->text(), QLatin1String(c.bit));
        EXPECT_EQ(dlg->m_edtStartByte->text(), QLatin1String(c.byte));
        EXPECT_EQ(dlg->m_cmbDataType->currentText(), "ASC");
        EXPECT_EQ(g_bAscFieldsShown, 1);
        EXPECT_EQ(g_bScaledFieldsShown, 0);
        // Save need not be switched off first here: the successful Save has already disabled it.
        dlg->OnCancel();
    }
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*) FROM TypeScaled"), QStringList{QString::number(k)});
}

TEST_F(AddParamSaveTest, LengthRulesOfAscAndBcd)
{
    // ASC passes with 64 bits, and 72 in a ten-byte frame gets the same text as 12. In an
    // eight-byte frame 72 exceeds the 64 bits there are, and the message about the Data Count
    // comes first. For BCD the range is checked before the step: 4 and 36 are outside 8 to 32,
    // while 10 is inside but no multiple of 4.
    const struct {
        const char *type;
        int dataCount, length;
        const char *message;
    } cases[] = {
        {"ASC", 10, 64, ""},
        {"ASC", 10, 72, "Length should be a multiple of 8 bits."},
        {"ASC", 10, 12, "Length should be a multiple of 8 bits."},
        {"ASC", 8, 72, "Signal length exceeds the Data Count."},
        {"BCD", 10, 4, "Length in Bits cannot be greater than 32 and less than 8."},
        {"BCD", 10, 36, "Length in Bits cannot be greater than 32 and less than 8."},
        {"BCD", 10, 10, "Length should be a multiple of 4 bits."},
        {"BCD", 10, 8, ""},
        {"BCD", 10, 12, ""},
        {"BCD", 10, 32, ""},
        {"ENM", 8, 72, "Signal length exceeds the Data Count."}, // its own placement check
    };
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.length));
        Messages().Clear();
        auto dlg = Open(c.dataCount, 100 + k);
        ++k;
        Fill(*dlg, c.type, "Sig", "SIG", 0, 0, c.length);
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
    // The four accepted cases in the order of the table: ASC with 64 bits, then BCD with 8, 12 and
    // 32. A refused case that had still written its signal would show up as an extra length.
    EXPECT_EQ(Rows(m_path, "SELECT LengthInBits FROM Parameters"), (QStringList{"64", "8", "12", "32"}));
}

TEST_F(AddParamSaveTest, EnmAndBlnGetTheirOwnListsAndFollowUpStates)
{
    // The state-encoded editor leaves the in-place monitor's lock set; a new list frees it.
    g_strInPlaceEditLock = QStringLiteral("False");
    auto dlg = Open();
    Fill(*dlg, "ENM", "Gear", "GEAR", 0, 0, 4);
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(g_strInPlaceEditLock, "");
    // The list takes the signal's name as its description, and the TypeStateEncoded row below
    // joins signal 1 to list 1.
    EXPECT_EQ(Rows(m_path, "SELECT * FROM InterpList"), QStringList{"1|Gear"});
    EXPECT_EQ(Rows(m_path, "SELECT * FROM TypeStateEncoded"), QStringList{"1|1"});
    // These variables hand the new list over to the interpretation editor: its number, the same
    // number as text, and the length of the signal.
    EXPECT_EQ(g_nIntpListId, 1);
    EXPECT_EQ(g_strIntpListId, "1");
    EXPECT_EQ(g_nIntpSignalLength, 4);
    // Names the main fields that are still enabled, so a failure tells which one was missed and
    // does not just report a wrong flag.
    const auto mainFieldsEnabled = [](const CAddParamDlg &d) {
        QStringList on;
        for (QWidget *w : std::initializer_list<QWidget *>{d.m_cmbDataType, d.m_edtStartBit, d.m_edtLength,
                                                           d.m_edtComment, d.m_edtStartByte, d.m_edtAcronym,
                                                           d.m_edtName})
            if (w->isEnabled())
                on << w->objectName() + QString::number(framework::ControlId(w));
        return on;
    };
    EXPECT_EQ(mainFieldsEnabled(*dlg), QStringList{});
    EXPECT_EQ(dlg->m_cmbDataType->currentText(), "ENM"); // the type stays shown while its interpretations follow
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
    EXPECT_TRUE(dlg->m_cmbCopySignal->isEnabled());
    EXPECT_EQ(dlg->m_cmbCopySignal->count(), 1);
    EXPECT_EQ(dlg->m_cmbCopySignal->currentText(), "None");
    EXPECT_EQ(dlg->m_add.m_bCopyListStale, 1);
    // "&Add/Edit Interpretations" disables the copy list and opens the dialog on the slot.
    int slotSeen = -1;
    // The runner takes the place of showing the dialog, which would wait for a user. The comma
    // expression notes the slot and then returns 0 as the dialog's result.
    SetAddEditIntRunner([&](CAddEditInt &d) { return slotSeen = d.m_nDbSlot, 0; });
    dlg->OnAddEditInterpretations();
    // The runner holds a reference to a local variable, so it must not stay installed after this
    // test.
    SetAddEditIntRunner(nullptr);
    EXPECT_EQ(slotSeen, kSlot);
    EXPECT_FALSE(dlg->m_cmbCopySignal->isEnabled());

    // A second ENM of the same name in another frame gets its own list; a BLN its two interpretations.
    auto other = Open(8, 2);
    Fill(*other, "ENM", "Gear", "GEAR", 0, 0, 4);
    other->OnSave();
    EXPECT_EQ(g_nIntpSignalLength, 4);
    // Set again, because the first Save has already cleared the lock and the BLN signal must be
    // seen to clear it too.
    g_strInPlaceEditLock = QStringLiteral("False");
    auto bln = Open(8, 3);
    Fill(*bln, "BLN", "On", "ON", 0, 0, 1);
    bln->OnSave();
    EXPECT_EQ(g_nIntpSignalLength, 1);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(m_path, "SELECT * FROM InterpList"), (QStringList{"1|Gear", "2|Gear", "3|On"}));
    EXPECT_EQ(Rows(m_path, "SELECT * FROM TypeStateEncoded"), (QStringList{"1|1", "2|2", "3|3"}));
    // Just the BLN list, number 3, has rows: 0 for False and 1 for True. The two ENM lists stay
    // empty until the user adds interpretations or copies them.
    EXPECT_EQ(Rows(m_path, "SELECT * FROM Interpretations"), (QStringList{"3|0.0|False", "3|1.0|True"}));
    EXPECT_TRUE(bln->m_btnInterpretations->isEnabled());
    EXPECT_EQ(mainFieldsEnabled(*bln), QStringList{});
    EXPECT_EQ(g_strInPlaceEditLock, "");
}

// Renaming a state-encoded signal leaves the slot's list set on that signal's list; the next new ENM still gets a
// list of its own (the database's next number), not the renamed signal's.
TEST_F(AddParamSaveTest, AfterARenamedEnmTheNextEnmGetsAListOfItsOwn)
{
    auto gear = Open();
    Fill(*gear, "ENM", "Gear", "GEAR", 0, 0, 4);
    gear->OnSave();
    ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    // Describes the stored signal 1 in the way the type editor would pass it, so the renaming
    // works on the row the Save above has written.
    TypeEditorSignal signal;
    signal.nParamId = 1;
    signal.nPrmMapId = 1;
    signal.nDataCount = 10;
    signal.nSlot = kSlot;
    signal.nProtocolId = 1;
    TypeEditorCommon fields;
    fields.strName = QStringLiteral("Gears");
    fields.strAcronym = QStringLiteral("GEAR");
    fields.nLength = 4;
    // Gives the signal's list the new name as well, which is why list 1 reads "Gears" below. A
    // Save that took up the slot's current list would put the fan on that same list.
    const StateEncodedWrite renamed = WriteStateEncodedSignal(signal, fields, 0, 0);
    ASSERT_TRUE(renamed.bListFound);
    auto fan = Open(8, 2);
    Fill(*fan, "ENM", "Fan", "FAN", 0, 0, 2);
    fan->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(Rows(m_path, "SELECT * FROM InterpList"), (QStringList{"1|Gears", "2|Fan"}));
    EXPECT_EQ(Rows(m_path, "SELECT * FROM TypeStateEncoded"), (QStringList{"1|1", "2|2"}));
    EXPECT_EQ(g_nIntpListId, 2);
}

// A Save with no data type chosen stops at its message, once, at each try: nothing is written and Save stays on.
TEST_F(AddParamSaveTest, ASaveWithoutADataTypeStopsAtItsMessage)
{
    auto dlg = Open(8, 1);
    Fill(*dlg, "ASC", "Speed", "SPD", 0, 0, 16);
    const QStringList before = Dump(m_path);
    // The other fields stay filled and valid, so the missing type is the one thing that can stop
    // the Save.
    dlg->m_cmbDataType->setCurrentIndex(-1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Messages().Clear();
        dlg->m_btnSave->setEnabled(true);
        dlg->OnSave();
        // Compares the whole list of messages, so a second message in the same round would fail as
        // well as a missing one.
        EXPECT_EQ(Messages().Ids(), QList<unsigned>{63836});
        EXPECT_EQ(Dump(m_path), before);
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
    }
    dlg->m_btnSave->setEnabled(false);
    dlg->OnCancel();
}

// The Length field passes the placement at byte 2; the start byte is then moved onto the signal at byte 0 and
// left (that check reads the byte alone). Save checks the placement again and refuses the overlap; the position
// put right afterwards is saved.
TEST_F(AddParamSaveTest, APositionChangedAfterTheLengthCheckIsCheckedAgainAtSave)
{
    for (const char *type : {"ASC", "BCD"}) {
        SCOPED_TRACE(type);
        // Rebuilds the database for the second type, so that the numbering of the signals starts
        // at 1 again and the frame holds nothing from the ASC round.
        TearDown();
        SetUp();
        Messages().Clear();
        auto first = Open(4, 1);
        Fill(*first, "ASC", "Speed", "SPD", 0, 0, 16);
        first->OnSave();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        ASSERT_EQ(Rows(m_path, "SELECT * FROM ParameterMapDetails"), QStringList{"1|0|0|1"});
        const QStringList before = Dump(m_path);

        auto second = Open(4, 1);
        Fill(*second, type, "Rpm", "RPM", 2, 0, 8);
        // Setting a text in code does not move the focus, so the handlers are called directly, in
        // the order in which a user would leave the fields. The placement is checked when Length
        // is left, and by then the byte and the bit must be there.
        second->OnKillfocusStartByte();
        second->OnKillfocusStartBit();
        second->OnKillfocusLength();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        ASSERT_EQ(second->m_add.m_bPlacementChecked, 1);
        // The first signal has 16 bits from byte 0, so it covers bytes 0 and 1. The flag from the
        // check at byte 2 no longer fits this position, and a Save that relied on it would write
        // two signals over each other.
        second->m_edtStartByte->setText("0");
        second->OnKillfocusStartByte();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        second->OnSave();
        EXPECT_EQ(Messages().Texts(), QStringList{"Signal can not be overlapped."});
        EXPECT_EQ(Dump(m_path), before);
        EXPECT_TRUE(second->m_btnSave->isEnabled());

        // A second Save at the free place writes the signal where it was put.
        Messages().Clear();
        second->m_edtStartByte->setText("2");
        second->OnSave();
        EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // The second signal gets number 2, so the refused attempt has used up none. The expected
        // type number depends on the round: 2 for ASC and 7 for BCD.
        EXPECT_EQ(Rows(m_path, "SELECT * FROM ParameterMapDetails"), (QStringList{"1|0|0|1", "1|2|0|2"}));
        EXPECT_EQ(Rows(m_path, "SELECT ParamId, ParameterName, ParameterAcronym, LengthInBits, DataTypeId FROM "
                               "Parameters"),
                  (QStringList{"1|Speed|SPD|16|2", QStringLiteral("2|Rpm|RPM|8|%1").arg(*type == 'A' ? 2 : 7)}));
    }
}

TEST_F(AddParamSaveTest, AnEnmThatBothOverlapsAndOverrunsIsToldItOverlaps)
{
    // The frame has a single byte. The first signal takes bits 0 to 3. The second starts at bit 2
    // and is 16 bits long, so it both meets bits 2 and 3 and runs on to bit 17 of a frame that
    // ends at bit 7.
    auto first = Open(1, 50);
    Fill(*first, "ENM", "Gear", "GEAR", 0, 0, 4);
    first->OnSave();
    ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    const QStringList before = Dump(m_path);
    auto second = Open(1, 50);
    Fill(*second, "ENM", "Mode", "MODE", 0, 2, 16);
    // A placement passed for the type chosen before does not spare the ENM its own check.
    second->m_add.m_bPlacementChecked = 1;
    second->OnSave();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(Messages().LastText(), "Signal can not be overlapped.");
    EXPECT_EQ(Dump(m_path), before);
    second->m_btnSave->setEnabled(false);
    second->OnCancel();
}

TEST_F(AddParamSaveTest, TheCopyTakesEveryPairOfTheSource)
{
    // Sources: an ENM of 9 bits with 300 pairs, one with 5, one with none.
    {
        // The connection is closed at the end of the block, before the dialogs read and write the
        // same file through their own.
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // Nine bits can hold 512 values, enough for the 300 of the largest source. Eight bits
        // would stop at 256.
        db.exec("INSERT INTO Parameters (ParamId, ParameterAcronym, LengthInBits, DataTypeId) VALUES "
                "(50, 'BIG', 9, 6), (51, 'FIVE', 9, 6), (52, 'NONE', 9, 6)");
        db.exec("INSERT INTO ParameterMapDetails VALUES (1, 5, 0, 50), (1, 6, 0, 51), (1, 7, 0, 52)");
        db.exec("INSERT INTO InterpList (InterpListId, Description) VALUES (50, 'Big'), (51, 'Five'), (52, 'None')");
        db.exec("INSERT INTO TypeStateEncoded VALUES (50, 50), (51, 51), (52, 52)");
        // A single arg() replaces both %1 marks, so value 7 gets the text 'v7'. The second source
        // uses 'f', which tells its pairs from those of the first.
        for (int v = 0; v < 300; ++v)
            db.exec(QString("INSERT INTO Interpretations VALUES (50, %1, 'v%1')").arg(v).toStdString());
        for (int v = 0; v < 5; ++v)
            db.exec(QString("INSERT INTO Interpretations VALUES (51, %1, 'f%1')").arg(v).toStdString());
    }
    const struct {
        const char *source;
        int pairs;
    } cases[] = {{"ENG - BIG", 300}, {"ENG - FIVE", 5}, {"ENG - NONE", 0}};
    int k = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        auto dlg = Open(10, 200 + k);
        Fill(*dlg, "ENM", QString("New%1").arg(k).toLatin1(), QString("N%1").arg(k).toLatin1(), 0, 0, 9);
        ++k;
        dlg->OnSave();
        ASSERT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
        // Kept here because the variable is shared by the process and the copy must be looked up
        // under the list this signal was given.
        const int32_t list = g_nIntpListId;
        // The copy list holds just "None" after a Save. Its sources are filled in when it drops
        // down, so the search below would find nothing without this call.
        dlg->OnDropdownCopySignal();
        const int at = dlg->m_cmbCopySignal->findText(QLatin1String(c.source));
        ASSERT_GE(at, 0);
        dlg->m_cmbCopySignal->setCurrentIndex(at);
        // Choosing a source enables Save again. The next Save then copies the interpretations into
        // the new list and does not write another signal.
        dlg->OnSelchangeCopySignal();
        ASSERT_TRUE(dlg->m_btnSave->isEnabled());
        ASSERT_NE(dlg->m_btnOk, nullptr);
        // A known place for the focus, so that the case without pairs can show that it stayed
        // there.
        dlg->m_btnOk->setFocus();
        dlg->OnSave();
        EXPECT_EQ(Messages().Count(), 0);
        const QStringList copied =
            Rows(m_path, QString("SELECT Value, Interpretation FROM Interpretations WHERE InterpListId = %1 ORDER BY "
                                 "rowid")
                             .arg(list)
                             .toLatin1()
                             .constData());
        EXPECT_EQ(copied.size(), c.pairs);
        // The small source is compared pair by pair, in the order of writing, so a copy with the
        // right count but wrong values or texts would fail.
        if (c.pairs == 5) {
            EXPECT_EQ(copied, (QStringList{"0.0|f0", "1.0|f1", "2.0|f2", "3.0|f3", "4.0|f4"}));
        }
        EXPECT_FALSE(dlg->m_cmbCopySignal->isEnabled());
        EXPECT_FALSE(dlg->m_btnSave->isEnabled());
        EXPECT_TRUE(dlg->m_btnInterpretations->isEnabled());
        EXPECT_EQ(dlg->m_add.m_bCopyInterpretations, 0);
        // A copy sends the user on to the interpretations; a source without any leaves the focus where it was.
        EXPECT_EQ(dlg->focusWidget(), c.pairs > 0 ? static_cast<QWidget *>(dlg->m_btnInterpretations)
                                                  : static_cast<QWidget *>(dlg->m_btnOk));
    }
}

TEST_F(AddParamSaveTest, ABitMappedSignalTakesItsEntriesAndTwoAreDeleted)
{
    auto dlg = Open();
    Fill(*dlg, "BMP", "Flags", "FLG", 0, 0, 4);
    dlg->OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_TRUE(dlg->m_btnInsert->isEnabled());
    EXPECT_FALSE(dlg->m_edtName->isEnabled());
    EXPECT_FALSE(dlg->m_btnSave->isEnabled());
    // Two entries written as the state-encoded editor writes them.
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // A bit-mapped entry is a one-bit signal of its own with a state-encoded row and a list.
        // The TypeBitMapped row ties it to the bit-mapped signal: signal 1, bit 0, entry 60.
        // Removing an entry therefore has to reach several tables.
        db.exec("INSERT INTO Parameters (ParamId, ParameterAcronym, LengthInBits, DataTypeId) VALUES (60, 'B0', 1, 6), "
                "(61, 'B1', 1, 6)");
        db.exec("INSERT INTO TypeBitMapped VALUES (1, 0, 60), (1, 1, 61)");
        db.exec("INSERT INTO InterpList (InterpListId, Description) VALUES (60, 'B0'), (61, 'B1')");
        db.exec("INSERT INTO TypeStateEncoded VALUES (60, 60), (61, 61)");
        db.exec("INSERT INTO Interpretations VALUES (60, 0, 'off'), (61, 0, 'off')");
    }
    // Fills the visible list to match the rows just written. Column 0 has the name and column 2
    // the bit number, the same number that TypeBitMapped stores for the entry.
    for (int r = 0; r < 2; ++r) {
        dlg->m_lstBitEntries->insertRow(r);
        dlg->m_lstBitEntries->setItem(r, 0, new QTableWidgetItem(QString("B%1").arg(r)));
        dlg->m_lstBitEntries->setItem(r, 2, new QTableWidgetItem(QString::number(r)));
    }
    // In this mode the second selectRow adds to the selection. In single selection it would
    // replace the first row, and one entry would remain.
    dlg->m_lstBitEntries->setSelectionMode(QAbstractItemView::MultiSelection);
    dlg->m_lstBitEntries->selectRow(0);
    dlg->m_lstBitEntries->selectRow(1);
    EXPECT_TRUE(dlg->m_btnDelete->isEnabled());
    dlg->OnDeleteBitSignal();
    EXPECT_EQ(dlg->m_lstBitEntries->rowCount(), 0);
    EXPECT_FALSE(dlg->m_btnDelete->isEnabled());
    EXPECT_TRUE(Rows(m_path, "SELECT * FROM TypeBitMapped").isEmpty());
    EXPECT_EQ(Rows(m_path, "SELECT * FROM TypeStateEncoded"), QStringList{});
    EXPECT_EQ(Rows(m_path, "SELECT InterpListId FROM InterpList"), QStringList{});
    // Kept: the entries' interpretations stay.
    EXPECT_EQ(Rows(m_path, "SELECT COUNT(*) FROM Interpretations"), QStringList{"2"});

    // A row counts as selected when its first cell alone is: that entry goes, its neighbour stays.
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // These two entries have no rows but the ones in TypeBitMapped, which is enough to see
        // which of them is removed.
        db.exec("INSERT INTO TypeBitMapped VALUES (1, 2, 62), (1, 3, 63)");
    }
    for (int r = 0; r < 2; ++r) {
        dlg->m_lstBitEntries->insertRow(r);
        dlg->m_lstBitEntries->setItem(r, 0, new QTableWidgetItem(QString("B%1").arg(r + 2)));
        dlg->m_lstBitEntries->setItem(r, 1, new QTableWidgetItem(QString("A%1").arg(r + 2)));
        dlg->m_lstBitEntries->setItem(r, 2, new QTableWidgetItem(QString::number(r + 2)));
    }
    dlg->m_lstBitEntries->clearSelection();
    dlg->m_lstBitEntries->item(1, 0)->setSelected(true);
    // Makes sure the case is the intended one. Qt calls a row selected only when the whole of it
    // is, so code that asked for selected rows would find none here and delete nothing.
    ASSERT_FALSE(dlg->m_lstBitEntries->selectionModel()->isRowSelected(1, QModelIndex()));
    dlg->OnDeleteBitSignal();
    ASSERT_EQ(dlg->m_lstBitEntries->rowCount(), 1);
    EXPECT_EQ(dlg->m_lstBitEntries->item(0, 0)->text(), "B2");
    // Row 1 was the entry at bit 3, so the one at bit 2 must be left, in the list as well as in
    // the database.
    EXPECT_EQ(Rows(m_path, "SELECT StartBitNumber FROM TypeBitMapped"), QStringList{"2"});
}

TEST_F(AddParamSaveTest, AFailedWriteLeavesTheDatabaseAndTheInputAsTheyWere)
{
    // Each trigger makes one insert of the Save fail. For BLN it fires at value 1, after the row
    // for value 0 has gone in, so that row has to be undone too. The scaled and BLN cases show the
    // database's own text, while the ENM case shows the general "Update Failed".
    const struct {
        const char *name, *trigger, *type, *message;
    } cases[] = {
        {"scaled row", "CREATE TRIGGER t BEFORE INSERT ON TypeScaled BEGIN SELECT RAISE(ABORT, 'no scaled'); END",
         "SNM", "no scaled"},
        {"state-encoded row",
         "CREATE TRIGGER t BEFORE INSERT ON TypeStateEncoded BEGIN SELECT RAISE(ABORT, 'no state'); END", "ENM",
         "Update Failed"},
        {"second interpretation",
         "CREATE TRIGGER t BEFORE INSERT ON Interpretations WHEN NEW.Value = 1 BEGIN SELECT RAISE(ABORT, 'no true'); "
         "END",
         "BLN", "no true"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
            // The rounds use one trigger name, and the first round has none to drop.
            db.exec("DROP TRIGGER IF EXISTS t");
            db.exec(c.trigger);
        }
        // Taken after the trigger is in place and just before the Save, so the comparison covers
        // what this Save did and nothing else.
        const QStringList before = Dump(m_path);
        Messages().Clear();
        auto dlg = Open();
        Fill(*dlg, c.type, "Sig", "SIG", 0, 0, 8);
        if (QLatin1String(c.type) == QLatin1String("SNM"))
            Scaled(*dlg, "1", "0", "0", "10", "0");
        dlg->OnSave();
        EXPECT_EQ(Messages().LastText(), QLatin1String(c.message));
        EXPECT_EQ(Dump(m_path), before);
        // The input and the enabled Save let the user try again without typing the signal once
        // more.
        EXPECT_EQ(dlg->m_edtName->text(), "Sig");
        EXPECT_TRUE(dlg->m_edtName->isEnabled());
        EXPECT_TRUE(dlg->m_btnSave->isEnabled());
        EXPECT_EQ(dlg->m_cmbDataType->currentText(), QLatin1String(c.type));
        dlg->m_btnSave->setEnabled(false);
        dlg->OnCancel();
    }
}

TEST_F(AddParamSaveTest, EnterDoesNothingWhileThereIsUnsavedInput)
{
    auto dlg = Open();
    // isVisible is true only for a dialog that has been shown. Without this the check after the
    // key press could not tell whether the dialog stayed open.
    dlg->show();
    dlg->m_edtName->setText("Typed");
    ASSERT_TRUE(dlg->m_btnSave->isEnabled());
    dlg->m_edtName->setFocus();
    // In a plain QDialog, Enter in a line edit presses the default button. Here it must neither
    // close the dialog nor save, and must not give a message.
    QTest::keyClick(dlg->m_edtName, Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_TRUE(Rows(m_path, "SELECT * FROM Parameters").isEmpty());
    dlg->m_btnSave->setEnabled(false);
    dlg->OnCancel();
}

// The writes leave none of the slot's record sets open on their transaction's connection.
TEST_F(AddParamSaveTest, TheWritesLeaveTheSlotsSetsClosed)
{
    // True as soon as one record set of the slot is open. Null entries are passed over.
    const auto anyOpen = [] {
        for (CSlotRecordset *set : CDbMgr::GetInstance()->SlotRecordsets(kSlot))
            if (set != nullptr && set->IsOpen())
                return true;
        return false;
    };
    NewSignal signal;
    signal.nSlot = kSlot;
    signal.nPrmMapId = 1;
    signal.strName = "Gear";
    signal.strAcronym = "GEAR";
    signal.nLength = 4;
    signal.nDataTypeId = 6;
    SavedSignal saved;
    QString error;
    ASSERT_EQ(SaveNewSignal(signal, &saved, &error), SaveFailure::None) << error.toStdString();
    EXPECT_FALSE(anyOpen());
    int copied = -1;
    // The source is the signal just saved and the target its own list, which is still empty. The
    // copy therefore succeeds with 0 pairs, and the count changes from -1 to show that it was set.
    ASSERT_TRUE(CopyInterpretations(kSlot, saved.nParamId, saved.nInterpListId, &copied, &error));
    EXPECT_EQ(copied, 0);
    EXPECT_FALSE(anyOpen());
    // No such entry is stored. Removing it still counts as a success, and the record sets must be
    // closed on this path as well.
    ASSERT_TRUE(DeleteBitMappedEntry(kSlot, saved.nParamId, 0, &error));
    EXPECT_FALSE(anyOpen());
}

// The box's data type texts and their identifiers; any other text has none.
TEST_F(AddParamSaveTest, TheDataTypeTextsOfTheBox)
{
    // The match is exact and depends on case, so "asc" gives 0. "Intel" gives 0 too, although it
    // is a row of the DataTypes table.
    const std::pair<const char *, int> cases[] = {{"ASC", 2}, {"SNM", 3}, {"SFP", 4}, {"BMP", 5},   {"ENM", 6}, {"BCD", 7},
                                                  {"UNM", 8}, {"BLN", 9}, {"Intel", 0}, {"asc", 0}, {"", 0}};
    for (const auto &[text, id] : cases)
        EXPECT_EQ(DataTypeIdOfText(QLatin1String(text)), id) << text;
}

// A copy that fails part-way writes nothing and says why; removing a bit-mapped entry that is not stored removes
// nothing, not even rows keyed 0.
TEST_F(AddParamSaveTest, TheCopyAndTheEntryRemovalTouchOnlyTheirOwnRows)
{
    {
        SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READWRITE);
        // The rows keyed 0 are there to be hit by a removal that took a failed lookup's 0 for a
        // real key.
        db.exec("INSERT INTO Parameters (ParamId, ParameterAcronym, LengthInBits, DataTypeId) VALUES "
                "(0, 'ZERO', 4, 6), (50, 'SRC', 4, 6)");
        db.exec("INSERT INTO InterpList (InterpListId, Description) VALUES (0, 'Zero'), (50, 'Src'), (51, 'Dst')");
        db.exec("INSERT INTO TypeStateEncoded VALUES (0, 0), (50, 50)");
        db.exec("INSERT INTO Interpretations VALUES (50, 0, 'a'), (50, 1, 'b')");
        // The trigger spares the pair with value 0 and stops the one with value 1, so the copy
        // fails when its first pair is already written. A copy without a transaction would leave
        // that pair behind in list 51.
        db.exec("CREATE TRIGGER t BEFORE INSERT ON Interpretations WHEN NEW.InterpListId = 51 AND NEW.Value = 1 "
                "BEGIN SELECT RAISE(ABORT, 'no b'); END");
    }
    const QStringList before = Dump(m_path);
    int copied = -1;
    QString error;
    EXPECT_FALSE(CopyInterpretations(kSlot, 50, 51, &copied, &error));
    EXPECT_EQ(error, "no b");
    // The count starts at -1 and must read 0 after the failure, not the one pair that went in
    // before it.
    EXPECT_EQ(copied, 0);
    EXPECT_EQ(Dump(m_path), before);
    // Otherwise a failure of the removal could be reported with the text left over from the copy.
    error.clear();
    EXPECT_TRUE(DeleteBitMappedEntry(kSlot, 7, 3, &error)) << error.toStdString();
    EXPECT_EQ(Dump(m_path), before);
}

} // namespace
