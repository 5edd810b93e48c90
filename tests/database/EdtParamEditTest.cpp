// The signal editor's Add, Edit and Delete: what the Add Signal dialog and the data type editors are opened with,
// the monitored-signal flag, and the rows a delete removes (exactly the signal's own, in one transaction).
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/FrameEditorGlobals.h"
#include "database/ParamEditorGlobals.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/EdtParam.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "database/ui/TypeEditorDialogs.h"
#include "device/FrameStoreNode.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalDatabase.h"
#include "signals/ui/SignalView.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

// Flattens the database to one line per row, such as "TypeSFP: 3|1", so two dumps compare equal
// only if the stored rows read the same. It opens a connection of its own, read-only by default,
// and so sees committed data and not a transaction still open elsewhere. A NULL and an empty text
// both come out as an empty cell.
QStringList Dump(const QString &path)
{
    SQLite::Database db(path.toStdString());
    QStringList out;
    // A fixed table order here and rowid order below keep the dump repeatable; without them two
    // dumps of unchanged data could differ in order alone.
    SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    QStringList tables;
    while (names.executeStep())
        tables << QString::fromStdString(names.getColumn(0).getString());
    for (const QString &t : tables) {
        // The brackets quote the table name. Ordering by rowid works for ordinary tables; one made
        // WITHOUT ROWID would make this statement throw.
        SQLite::Statement rows(db, ("SELECT * FROM [" + t + "] ORDER BY rowid").toStdString());
        while (rows.executeStep()) {
            QStringList cells;
            for (int c = 0; c < rows.getColumnCount(); ++c)
                cells << QString::fromStdString(rows.getColumn(c).getString());
            out << t + ": " + cells.join('|');
        }
    }
    return out;
}

// Returns the texts of one list column from top to bottom. A cell without an item yields a null
// string instead of being skipped, so an index in the result is also a row number, which Focus
// relies on.
QStringList Column(const CEdtParam &dlg, int c)
{
    QStringList out;
    for (int r = 0; r < dlg.m_lstSignals->rowCount(); ++r)
        out << (dlg.m_lstSignals->item(r, c) ? dlg.m_lstSignals->item(r, c)->text() : QString());
    return out;
}

// Picks an entry as a user would. The match is on the whole text and case-sensitive, so "300"
// can't land on a longer entry. A missing entry fails the test, but the ASSERT returns from this
// helper alone and the caller goes on with the old choice.
void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    // Setting the index from code doesn't emit activated, which Qt keeps for a user's pick, so it
    // is emitted by hand for whatever handler hangs on it.
    emit box->activated(i);
}

// Gives each test a fresh temporary database in slot 0 and a signal editor already set up on it.
// Tests may therefore delete or insert rows freely, but the program's globals outlive the fixture,
// and a test that changes them has to put them back itself.
class EdtParamEditTest : public ::testing::Test {
protected:
    static constexpr int kSlot = 0;
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("edit.db");
        testing_support::SignalDatabaseBuilder db(m_path);
        db.Rows("DataTypes", "DataTypeId Description",
                {{2, "ASC"},
                 {3, "SNM"},
                 {4, "SFP"},
                 {5, "BMP"},
                 {6, "ENM"},
                 {7, "BCD"},
                 {8, "UNM"},
                 {9, "BLN"},
                 {10, "Intel"},
                 {11, "XYZ"}});
        // Identifier 0x123 is stored twice, under protocol 1 with map 1 and under protocol 2 as a
        // remote frame with map 2, so a lookup by identifier alone would be ambiguous. 0x300 and
        // 0x301 are flagged for embedded identifiers and carry map 0; their maps have to come from
        // EmbeddedId.
        db.Rows("CommandId", "MsgId ProtocolId MsgName EmbeddedIDFlag DiagFlag RTR_bit PrmMapID DataCount",
                {{0x123, 1, "All", 0, 0, 0, 1, 8},
                 {0x123, 2, "Rem", 0, 0, 1, 2, 8},
                 {0x300, 1, "Multi", 1, 0, 0, 0, 8},
                 {0x301, 1, "NoIds", 1, 0, 0, 0, 8},
                 {0x6A, 4, "Vpwm", 0, 0, 0, 4, 8},
                 {0x6B, 5, "Pwm", 0, 0, 0, 5, 8},
                 {0x6C, 3, "V1H", 0, 0, 0, 7, 8},
                 {0x7E0, 1, "Diag", 0, 1, 0, 6, 8}});
        // Three pages for 0x300 and none for 0x301, which gives both the normal case and the
        // flagged frame without pages. Page 10 with its description is listed as "0A - Engine".
        db.Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc",
                {{0x300, 1, 5, 30, ""}, {0x300, 1, 10, 31, "Engine"}, {0x300, 1, 12, 32, ""}});
        // Ids 1 to 8 take one data type each, 2 to 9, so a test can go through the types by
        // acronym. Id 9 has type 11, which no editor handles. Ids 11 and 13 share the acronym "c
        // bit" and differ only by their place in the map. Ids 40 to 42 are the entries of BMP1.
        db.Rows("Parameters", "ParamId ParameterAcronym LengthInBits DataTypeId",
                {{1, "ASC1", 8, 2},
                 {2, "SNM1", 8, 3},
                 {3, "SFP1", 32, 4},
                 {4, "BMP1", 3, 5},
                 {5, "ENM1", 4, 6},
                 {6, "BCD1", 8, 7},
                 {7, "UNM1", 8, 8},
                 {8, "BLN1", 1, 9},
                 {9, "ODD", 8, 11},
                 {10, "REM1", 8, 3},
                 {11, "c bit", 1, 9},
                 {12, "Q Bit", 1, 9},
                 {13, "c bit", 1, 9},
                 {14, "PWM BLN", 1, 9},
                 {15, "DP1", 8, 3},
                 {16, "EMB", 8, 3},
                 {17, "1H BLN", 1, 9},
                 {40, "E0", 1, 6},
                 {41, "E1", 1, 6},
                 {42, "E2", 1, 6}});
        // In map 1 the signals with ids 1 to 8 start at bytes 0 to 7, bit 0, so a start byte
        // identifies its signal; ODD shares byte 7 with BLN1 but starts at bit 4. Signals 40 to 42
        // are in no map and are reached through TypeBitMapped alone.
        db.Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
                {{1, 0, 0, 1},
                 {1, 1, 0, 2},
                 {1, 2, 0, 3},
                 {1, 3, 0, 4},
                 {1, 4, 0, 5},
                 {1, 5, 0, 6},
                 {1, 6, 0, 7},
                 {1, 7, 0, 8},
                 {1, 7, 4, 9},
                 {2, 0, 0, 10},
                 {4, 0, 6, 11},
                 {4, 0, 7, 12},
                 {4, 0, 5, 13},
                 {5, 0, 0, 14},
                 {6, 0, 0, 15},
                 {31, 1, 0, 16},
                 {7, 0, 0, 17},
                 {99, 0, 0, 2}}); // SNM1 placed in a second map too
        // More rows than a single delete may take: removing SNM1 has to leave the two of signals 7
        // and 10.
        db.Rows("TypeScaled", "ParamId Resolution", {{2, 1.0}, {7, 1.0}, {10, 1.0}});
        db.Rows("TypeSFP", "ParamId UnitId", {{3, 1}});
        db.Rows("TypeAsciiDelimited", "ParamID Delimeter", {{1, ","}, {6, ";"}});
        // BMP1 leads to signals 40 to 42, each of which leads through TypeStateEncoded to a list
        // of the same number and on to its interpretations. Deleting BMP1 has to follow this whole
        // chain.
        db.Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{4, 0, 40}, {4, 1, 41}, {4, 2, 42}});
        db.Rows("InterpList", "InterpListId Description",
                {{1, "ENM1"}, {2, "BLN1"}, {40, "E0"}, {41, "E1"}, {42, "E2"}});
        db.Rows("TypeStateEncoded", "ParamID InterpListId", {{5, 1}, {8, 2}, {40, 40}, {41, 41}, {42, 42}});
        db.Rows("Interpretations", "InterpListId Value Interpretation",
                {{1, 0, "a"},
                 {1, 1, "b"},
                 {2, 0, "False"},
                 {2, 1, "True"},
                 {40, 0, "x"},
                 {40, 1, "y"},
                 {41, 0, "x"},
                 {41, 1, "y"},
                 {42, 0, "x"},
                 {42, 1, "y"}});
        // Signal 2 belongs to two virtual devices and signal 7 to one, so deleting SNM1 takes the
        // count from 3 to 1.
        db.Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 2}, {2, 2}, {1, 7}});
        CDbMgr *mgr = CDbMgr::GetInstance();
        // The slot names have to exist before the next line uses one of them as the key under
        // which the database is registered.
        mgr->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[kSlot], m_path);
        mgr->m_astrDbFileNames[kSlot] = m_path;
        TheApp().m_anDbByteOrder[kSlot] = 3; // Motorola: every byte's bits 7 down to 0, bytes 8 and 9 listed
        TheApp().m_nChannelCount = 12;
        for (int k = 0; k < 12; ++k)
            g_astrChannelNames[k] = QStringLiteral("CH%1").arg(k + 1);
        // The editor is made last, once the data source, byte order and channel names are in
        // place. OnInitDialog is called directly because the dialog is never shown.
        m_dlg = std::make_unique<CEdtParam>();
        m_dlg->OnInitDialog();
    }
    // The editor goes first, while its data source is still registered. The registration goes
    // next, before the temporary directory is destroyed with the fixture and takes the database
    // file along.
    void TearDown() override
    {
        m_dlg.reset();
        CDataSourceRegistry::Instance().Remove(CDbMgr::GetInstance()->m_astrDsnNames[kSlot]);
    }
    // Makes the first row with this acronym both current and selected. With duplicates such as the
    // two "c bit" rows it can't reach the second, so tests that need that one select by row
    // number.
    void Focus(const QString &acronym)
    {
        const int r = int(Column(*m_dlg, 0).indexOf(acronym));
        ASSERT_GE(r, 0) << acronym.toStdString();
        m_dlg->m_lstSignals->setCurrentCell(r, 0);
        m_dlg->m_lstSignals->selectRow(r);
    }

    // Declared ahead of m_dlg, so even without TearDown the editor would be destroyed before the
    // directory.
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<CEdtParam> m_dlg;
};

// A runner stands in for the modal dialog and copies the members it was opened with, so each OnAdd
// can be checked by what it handed over. An unchanged number of records means that nothing opened.
TEST_F(EdtParamEditTest, AddOpensTheDialogForThePickedFrame)
{
    struct Seen {
        int slot, protocol, map, embedded, dataCount;
        std::vector<int32_t> maps;
    };
    std::vector<Seen> seen;
    SetAddSignalRunner([&](CAddParamDlg &d) {
        seen.push_back({d.m_add.m_nDbSlot, d.m_add.m_nProtocolId, d.m_add.m_nPrmMapId, d.m_add.m_bEmbeddedId,
                        d.m_add.m_nDataCount, d.m_add.m_anEmbeddedPrmMapIds});
        return 0;
    });
    Choose(m_dlg->m_cmbFrameName, "All");
    m_dlg->OnAdd();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(m_dlg->m_nMsgId, 291);
    EXPECT_EQ(seen[0].map, 1);
    EXPECT_EQ(seen[0].embedded, 0);
    EXPECT_EQ(seen[0].dataCount, 8);
    // The lookup is keyed by the identifier 0x123, which is 291, by the protocol and by two flags.
    // Both flags are false here; the third value turns true below for the remote frame, which
    // keeps the two frames numbered 0x123 apart.
    EXPECT_EQ(CDbMgr::GetInstance()->m_apCmdIdGen[kSlot]->m_filterParams,
              (QVariantList{qlonglong(291), 1, false, false}));
    // The remote CAN - EXT frame 00000123.
    m_dlg->m_cmbProtocol->setCurrentIndex(1);
    m_dlg->OnSelchangeProtocol();
    m_dlg->m_rdoRemote->click();
    ASSERT_EQ(m_dlg->m_cmbFrameId->currentText(), "00000123");
    // Set for this one call to show that the last filter value stays false even in this mode, then
    // cleared at once because the global is shared with later tests.
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1;
    m_dlg->OnAdd();
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].map, 2);
    EXPECT_EQ(seen[1].protocol, 2);
    EXPECT_EQ(CDbMgr::GetInstance()->m_apCmdIdGen[kSlot]->m_filterParams,
              (QVariantList{qlonglong(291), 2, true, false}));

    // "0A - Engine" among 5, 10 and 12: all three maps, the selected one's as the map.
    m_dlg->m_cmbProtocol->setCurrentIndex(0);
    m_dlg->OnSelchangeProtocol();
    m_dlg->m_rdoNormal->click();
    Choose(m_dlg->m_cmbFrameId, "300");
    Choose(m_dlg->m_cmbEmbeddedId, "0A - Engine");
    // Row 63 leaves the Add button on and row 64 switches it off. The limit acts on the button
    // after the call and doesn't keep the dialog from opening.
    g_nSignalListRow = 63;
    m_dlg->OnAdd();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].maps, (std::vector<int32_t>{30, 31, 32}));
    EXPECT_EQ(seen[2].map, 31);
    EXPECT_EQ(seen[2].embedded, 1);
    EXPECT_TRUE(m_dlg->m_btnAdd->isEnabled());
    g_nSignalListRow = 64;
    m_dlg->OnAdd();
    EXPECT_EQ(seen.size(), 4u); // it opens all the same
    EXPECT_FALSE(m_dlg->m_btnAdd->isEnabled());

    // A frame flagged for embedded identifiers that has none: 63244, nothing opens.
    Choose(m_dlg->m_cmbFrameId, "301");
    m_dlg->OnAdd();
    EXPECT_EQ(Messages().LastText(), "No Embedded IDs exist for this Frame.");
    EXPECT_EQ(seen.size(), 4u);
    // A frame that is not stored opens nothing; no frames: 63243.
    m_dlg->m_cmbFrameId->addItem("7FF");
    m_dlg->m_cmbFrameId->setCurrentIndex(m_dlg->m_cmbFrameId->count() - 1);
    // Cleared so that a count of 0 proves silence; the message about embedded identifiers from the
    // step before would otherwise still be there.
    Messages().Clear();
    m_dlg->OnAdd();
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(Messages().Count(), 0);
    m_dlg->m_cmbFrameId->clear();
    m_dlg->OnAdd();
    EXPECT_EQ(Messages().LastText(), "No Frames Exist for signals to be added.");
    EXPECT_EQ(seen.size(), 4u);
}

// A page from 2^31 on, stored as its signed 32 bits, is the page the list names: its signals are listed and Add opens
// with its map, whether the page is chosen or comes first with its frame.
TEST_F(EdtParamEditTest, APageFromTwoToTheThirtyFirstOnListsItsSignalsAndAddsToItsMap)
{
    // The stored -2147483647 is 0x80000001 when its 32 bits are read unsigned, and 768 is frame
    // 0x300. The connection is a temporary and closes with the statement, before the editor reads
    // the new rows.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO EmbeddedId VALUES (768, 1, -2147483647, 33, 'High');"
              "INSERT INTO Parameters (ParamId, ParameterAcronym, LengthInBits, DataTypeId) VALUES (18, 'HIGH1', 6, 3);"
              "INSERT INTO ParameterMapDetails VALUES (33, 2, 1, 18);"
              "INSERT INTO TypeScaled (ParamId, Resolution) VALUES (18, 1.0);");
    std::vector<std::pair<int, std::vector<int32_t>>> seen;
    SetAddSignalRunner([&](CAddParamDlg &d) {
        seen.push_back({d.m_add.m_nPrmMapId, d.m_add.m_anEmbeddedPrmMapIds});
        return 0;
    });
    Choose(m_dlg->m_cmbFrameId, "300");
    Choose(m_dlg->m_cmbEmbeddedId, "80000001 - High");
    EXPECT_EQ(Column(*m_dlg, 0), QStringList{"HIGH1"});
    // The new page has the lowest stored number of the four, yet its map 33 is expected last in
    // the list handed over.
    m_dlg->OnAdd();
    // A frame whose only page is one of those.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE)
        .exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, EmbeddedIDFlag, DiagFlag, RTR_bit, PrmMapID, "
              "DataCount) VALUES (770, 1, 'HighOnly', 1, 0, 0, 0, 8);"
              "INSERT INTO EmbeddedId VALUES (770, 1, -16, 34, 'Top');"
              "INSERT INTO ParameterMapDetails VALUES (34, 3, 2, 18);");
    // Frame 770, which is 0x302, was stored after the frame list had been filled, so the list is
    // loaded anew before the frame can be chosen. Its page -16 then shows as FFFFFFF0 without
    // being picked.
    m_dlg->OnSelchangeProtocol();
    Choose(m_dlg->m_cmbFrameId, "302");
    EXPECT_EQ(m_dlg->m_cmbEmbeddedId->currentText(), "FFFFFFF0 - Top");
    EXPECT_EQ(Column(*m_dlg, 0), QStringList{"HIGH1"});
    EXPECT_TRUE(m_dlg->m_btnAdd->isEnabled());
    m_dlg->OnAdd();
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::vector<int32_t>>>{{33, {30, 31, 32, 33}}, {34, {34}}}));
    // The runner holds a reference to the local vector, so it is taken out before that vector
    // goes.
    SetAddSignalRunner(nullptr);
}

// Runs each data type through OnEdit with a runner in place of the editors, then uses the runner's
// answer to play OK and Cancel for the monitored-signal flag, and ends with selections that must
// not open anything.
TEST_F(EdtParamEditTest, EditOpensTheEditorOfTheTypeWithItsOpeningMembers)
{
    struct Seen {
        QString className, mode;
        int32_t paramId, byte, bit, map, dataCount;
        int embedded, slot, protocol, j1850;
    };
    std::vector<Seen> seen;
    int answer = 0;
    // Works through the base class, so one runner serves each editor type. The J1850 protocol
    // exists on CBOOLEAN alone, and -1 marks the others. The answer is captured by reference, so
    // assigning it later changes how the next editor closes.
    SetTypeEditorRunner([&](CTypeEditorBase &e) {
        const auto *b = dynamic_cast<CBOOLEAN *>(&e);
        seen.push_back({e.objectName(), g_strStateEditorMode, e.m_nParamId, e.m_nOrigStartByte, e.m_nOrigStartBit,
                        e.m_nPrmMapId, e.m_nDataCount, e.m_bEmbeddedId, e.m_nSlot, e.m_nProtocolId,
                        b ? b->m_nJ1850Protocol : -1});
        return answer;
    });
    Choose(m_dlg->m_cmbFrameName, "All");
    // The expected start byte is the signal's place in map 1: BCD1, for instance, is id 6 at byte
    // 5.
    const struct {
        const char *acronym, *className;
        int32_t paramId;
        int byte;
    } cases[] = {{"ASC1", "CASCII", 1, 0},  {"SNM1", "CScaleDlg", 2, 1}, {"SFP1", "CSinglePec", 3, 2},
                 {"BMP1", "CSEDBit", 4, 3}, {"ENM1", "CSED", 5, 4},      {"BCD1", "CBCD", 6, 5},
                 {"UNM1", "CUnmDlg", 7, 6}, {"BLN1", "CBOOLEAN", 8, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.acronym);
        // A marker that OnEdit must leave alone for six of the types. For CSED and CBOOLEAN it has
        // to be replaced by "Main"; resetting it each round keeps an earlier "Main" from passing
        // for a new one.
        g_strStateEditorMode = "x";
        Focus(c.acronym);
        m_dlg->OnEdit();
        ASSERT_FALSE(seen.empty());
        const Seen &s = seen.back();
        EXPECT_EQ(s.className, QLatin1String(c.className));
        EXPECT_EQ(s.paramId, c.paramId);
        EXPECT_EQ(s.byte, c.byte);
        EXPECT_EQ(s.bit, 0);
        EXPECT_EQ(s.map, 1);
        EXPECT_EQ(s.dataCount, 8);
        EXPECT_EQ(s.embedded, 0);
        EXPECT_EQ(s.slot, kSlot);
        EXPECT_EQ(s.protocol, 1);
        const bool main = QLatin1String(c.className) == "CSED" || QLatin1String(c.className) == "CBOOLEAN";
        EXPECT_EQ(s.mode, main ? "Main" : "x");
        if (QLatin1String(c.className) == "CBOOLEAN") {
            EXPECT_EQ(s.j1850, 0); // not a J1850 frame
        }
        EXPECT_FALSE(m_dlg->m_btnEdit->isEnabled());
        EXPECT_FALSE(m_dlg->m_btnDelete->isEnabled());
    }
    EXPECT_EQ(seen.size(), 8u);
    // A type text none of the eight opens nothing.
    Focus("ODD");
    m_dlg->OnEdit();
    EXPECT_EQ(seen.size(), 8u);
    // A BLN on "J1850 - 3H (PWM)" gets the J1850 protocol 5.
    m_dlg->m_cmbProtocol->setCurrentIndex(4);
    m_dlg->OnSelchangeProtocol();
    Focus("PWM BLN");
    m_dlg->OnEdit();
    ASSERT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.back().j1850, 5);
    // "J1850 - 1H (VPWM)" and "J1850 - 3H (VPWM)" give theirs, 3 and 4.
    m_dlg->m_cmbProtocol->setCurrentIndex(2);
    m_dlg->OnSelchangeProtocol();
    Focus("1H BLN");
    m_dlg->OnEdit();
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen.back().className, QLatin1String("CBOOLEAN"));
    EXPECT_EQ(seen.back().j1850, 3);
    m_dlg->m_cmbProtocol->setCurrentIndex(3);
    m_dlg->OnSelchangeProtocol();
    Focus("Q Bit");
    m_dlg->OnEdit();
    ASSERT_EQ(seen.size(), 11u);
    EXPECT_EQ(seen.back().j1850, 4);

    // IDOK on a signal the monitor shows on this channel sets the flag: records of channels 1 and 12, the spare
    // never compared.
    m_dlg->m_cmbProtocol->setCurrentIndex(0);
    m_dlg->OnSelchangeProtocol();
    Choose(m_dlg->m_cmbFrameName, "All");
    // Each channel's list runs from its head to a spare record that marks the end and holds no
    // signal. Channel 1 is index 0 and channel 12 is index 11. Channel 1 shows signal 2 with a 7
    // in its spare, while channel 12 really shows signal 7.
    DbSignalRecord shown{}, spare{}, last{}, lastSpare{};
    shown.nParamId = 2;
    shown.pNext = &spare;
    spare.nParamId = 7; // the spare holds UNM1's id: it must not count
    g_apDbSignalHead[0] = &shown;
    g_apDbSignalSpare[0] = &spare;
    last.nParamId = 7;
    last.pNext = &lastSpare;
    g_apDbSignalHead[11] = &last;
    g_apDbSignalSpare[11] = &lastSpare;
    answer = 0;
    Focus("SNM1");
    m_dlg->OnEdit();
    EXPECT_EQ(g_bMonitoredSignalEdited, 0); // Cancel
    answer = 1;
    // Signal 7 is in channel 1's spare and in channel 12's list. The flag must stay 0 on both
    // counts: the spare is the end mark, and the editor works on channel 1.
    Focus("UNM1");
    m_dlg->OnEdit();
    EXPECT_EQ(g_bMonitoredSignalEdited, 0); // only the spare holds it on channel 1
    Focus("SNM1");
    m_dlg->OnEdit();
    EXPECT_EQ(g_bMonitoredSignalEdited, 1);
    g_bMonitoredSignalEdited = 0;
    // Called directly with the channel counted from 1, so 12 reaches index 11, the last one. The
    // editor itself sits on slot 0 and wouldn't get there.
    m_dlg->FlagIfMonitoredSignal(7, 12);
    EXPECT_EQ(g_bMonitoredSignalEdited, 1);
    // The records are locals of this test; the global lists must not point at them once it
    // returns.
    g_apDbSignalHead[0] = g_apDbSignalSpare[0] = g_apDbSignalHead[11] = g_apDbSignalSpare[11] = nullptr;

    // Two rows selected: 63245.
    m_dlg->m_lstSignals->setSelectionMode(QAbstractItemView::MultiSelection);
    m_dlg->m_lstSignals->clearSelection();
    m_dlg->m_lstSignals->selectRow(0);
    m_dlg->m_lstSignals->selectRow(1);
    const size_t before = seen.size();
    // Both buttons are forced on so that finding them off afterwards shows that OnEdit switched
    // them off on this path too.
    m_dlg->m_btnEdit->setEnabled(true);
    m_dlg->m_btnDelete->setEnabled(true);
    m_dlg->OnEdit();
    EXPECT_EQ(Messages().LastText(), "More than one item cannot be selected for editing.");
    EXPECT_EQ(seen.size(), before);
    EXPECT_FALSE(m_dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(m_dlg->m_btnDelete->isEnabled());
    // A list row whose place holds no map row opens nothing.
    m_dlg->m_lstSignals->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 1 is the start byte. Map 1 has nothing at byte 9, so the lookup by place fails
    // although the acronym is still valid.
    m_dlg->m_lstSignals->item(0, 1)->setText("9");
    m_dlg->m_lstSignals->setCurrentCell(0, 0);
    m_dlg->OnEdit();
    EXPECT_EQ(seen.size(), before);
    SetTypeEditorRunner(nullptr);
}

// Deletes the signals one after another from the same database, so each count depends on the
// deletes before it and the order can't be changed freely. Totals beside the per-signal counts
// catch a delete that takes too much.
TEST_F(EdtParamEditTest, DeleteRemovesExactlyTheSignalsOwnRows)
{
    const auto deleteSignal = [&](const char *acronym) {
        Focus(QLatin1String(acronym));
        m_dlg->OnDelete();
    };
    // Opens a new connection for each query, so it reads what the delete has committed rather than
    // anything the editor still holds.
    const auto count = [&](const char *sql) {
        SQLite::Database db(m_path.toStdString());
        return db.execAndGet(sql).getInt();
    };
    Choose(m_dlg->m_cmbFrameName, "All");
    // SNM1: its TypeScaled row, its map row of this map (its row in map 99 stays), both virtual devices.
    deleteSignal("SNM1");
    EXPECT_FALSE(Column(*m_dlg, 0).contains("SNM1"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeScaled WHERE ParamId = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeScaled"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ParameterMapDetails WHERE ParamId = 2"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ParameterMapDetails WHERE ParamId = 2 AND PrmMapId = 99"), 1);
    // The Parameters row goes even though map 99 still names the signal, as the count of 1 above
    // shows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Parameters WHERE ParamId = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM VirtualDevSig"), 1);
    // ENM1 with its list; BMP1 with three entries, their signals, lists and interpretations.
    deleteSignal("ENM1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeStateEncoded WHERE ParamID = 5"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterpList WHERE InterpListId = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Interpretations WHERE InterpListId = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Interpretations WHERE InterpListId = 2"), 2);
    deleteSignal("BMP1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeBitMapped"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Parameters WHERE ParamId IN (4, 40, 41, 42)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterpList WHERE InterpListId >= 40"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Interpretations WHERE InterpListId >= 40"), 0);
    // The one row left is that of BLN1: ENM1's went with ENM1, and those of 40 to 42 with BMP1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeStateEncoded"), 1);
    // ASC and BCD lose their delimiter rows; a type of 10 or more loses no type row.
    deleteSignal("ASC1");
    deleteSignal("BCD1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeAsciiDelimited"), 0);
    deleteSignal("ODD");
    EXPECT_EQ(count("SELECT COUNT(*) FROM Parameters WHERE ParamId = 9"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ParameterMapDetails WHERE ParamId = 9"), 0);
    // What remains is listed by place: bytes 2, 6 and 7.
    EXPECT_EQ(Column(*m_dlg, 0), (QStringList{"SFP1", "UNM1", "BLN1"}));
    EXPECT_FALSE(m_dlg->m_btnDelete->isEnabled());
    // UNM loses its scaled row (the remote frame's signal keeps its own), BLN its state-encoded row with its list.
    deleteSignal("UNM1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeScaled WHERE ParamId = 7"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeScaled WHERE ParamId = 10"), 1);
    deleteSignal("BLN1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeStateEncoded"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM InterpList WHERE InterpListId = 2"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Interpretations"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeSFP"), 1);

    // A row whose acronym matches no signal stays, and nothing is deleted.
    const QStringList before = Dump(m_path);
    m_dlg->m_lstSignals->item(0, 0)->setText("NOPE");
    deleteSignal("NOPE");
    EXPECT_EQ(Column(*m_dlg, 0).size(), 1);
    EXPECT_EQ(Dump(m_path), before);
    // SFP loses its SFP row.
    m_dlg->m_lstSignals->item(0, 0)->setText("SFP1");
    deleteSignal("SFP1");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeSFP"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Parameters WHERE ParamId IN (3, 7, 8)"), 0);
    EXPECT_EQ(Column(*m_dlg, 0), QStringList());

    // The remote CAN - EXT frame's signal, with the Remote type chosen.
    m_dlg->m_cmbProtocol->setCurrentIndex(1);
    m_dlg->OnSelchangeProtocol();
    m_dlg->m_rdoRemote->click();
    ASSERT_TRUE(m_dlg->m_rdoRemote->isChecked());
    ASSERT_EQ(Column(*m_dlg, 0), QStringList{"REM1"});
    deleteSignal("REM1");
    EXPECT_EQ(Column(*m_dlg, 0), QStringList());
    EXPECT_EQ(count("SELECT COUNT(*) FROM TypeScaled WHERE ParamId = 10"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Parameters WHERE ParamId = 10"), 0);
}

// With the signal monitor open: deleting the signal it shows on the editor's channel makes the frame dialog's OK
// reload the monitor (which decodes its stored frames anew); deleting one it does not show leaves it alone.
TEST_F(EdtParamEditTest, DeletingAMonitoredSignalReloadsTheOpenMonitor)
{
    // Each round builds a monitor showing SNM1 with one stored frame, deletes a signal in the
    // editor, then lets the frame dialog's OK act on the flag. OK reads the flag and clears it, so
    // the delete has to come first.
    g_bOffline = 1;
    COzmGlobalsMgr::GetInstance()->m_FrameBufferSettings.nCapacity = 8;
    // Both rounds share one editor and one database, so each names a different signal. UNM1 is in
    // the same frame as SNM1 but not in the monitor.
    const struct {
        const char *deleted;
        bool reloads;
    } cases[] = {{"UNM1", false}, {"SNM1", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.deleted);
        auto view = std::make_unique<CSignalView>();
        DbSignalRecord r;
        r.nFrameId = 0x123;
        r.nProtocol = 1;
        r.nParamId = 2; // SNM1
        r.strFrameSignalAcronym = QStringLiteral("SNM1<>All");
        r.nRowNo = 0;
        AppendDbSignal(kSlot, r);
        QStringList cells(8);
        cells[CSignalView::Signal] = r.strFrameSignalAcronym;
        cells[CSignalView::Channel] = g_astrChannelNames[kSlot];
        cells[CSignalView::Protocol] = SignalProtocolName(1);
        view->InsertRow(0, cells);
        // Follows the insertion, since the tables are built from the rows the view then has.
        view->RebuildRowTables();
        auto node = std::make_unique<CFrameStoreNode>();
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node.get());
        const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        node->m_BufferA.Write(1, 0x123, data, 8, 0, 0, 1);
        // A marker no reload would leave: decoding the single stored frame anew gives 1, while an
        // untouched monitor keeps 7.
        TheApp().m_aSignalRowMatch[0].nCounter = 7;
        g_pSignalView = view.get();
        g_bSignalViewOpen = 1;
        CinsMsg frameDialog;
        g_bMonitoredSignalEdited = 0;
        Choose(m_dlg->m_cmbFrameName, "All");
        Focus(QLatin1String(c.deleted));
        m_dlg->OnDelete();
        ASSERT_FALSE(Column(*m_dlg, 0).contains(QLatin1String(c.deleted)));
        EXPECT_EQ(g_bMonitoredSignalEdited, c.reloads ? 1u : 0u);
        frameDialog.OnOk();
        EXPECT_EQ(TheApp().m_aSignalRowMatch[0].nCounter, c.reloads ? 1u : 7u);
        EXPECT_EQ(g_bMonitoredSignalEdited, 0u);
        // The global pointer and the open flag are dropped before the view is destroyed, and the
        // frame store list is emptied before the node goes out of scope, so the next round starts
        // without pointers to either.
        g_pSignalView = nullptr;
        g_bSignalViewOpen = 0;
        view.reset();
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
        FreeDbSignalLists();
    }
    g_bOffline = 0;
}

// On J1850 the "Q Bit" at 0/7 and the "c bit" at 0/6 can't be deleted, while the second "c bit" at
// 0/5 can. The acronym alone therefore doesn't protect a row; its place counts as well. Rows are
// selected by number because two of them read the same.
TEST_F(EdtParamEditTest, TheJ1850HeaderBitsStay)
{
    m_dlg->m_cmbProtocol->setCurrentIndex(3); // "J1850 - 3H (VPWM)"
    m_dlg->OnSelchangeProtocol();
    ASSERT_EQ(Column(*m_dlg, 0), (QStringList{"Q Bit", "c bit", "c bit"}));
    ASSERT_EQ(Column(*m_dlg, 2), (QStringList{"7", "6", "5"}));
    const QStringList before = Dump(m_path);
    m_dlg->m_lstSignals->setCurrentCell(1, 0); // c bit at 0/6
    m_dlg->m_lstSignals->selectRow(1);
    m_dlg->OnDelete();
    m_dlg->m_lstSignals->setCurrentCell(0, 0); // Q bit at 0/7
    m_dlg->m_lstSignals->selectRow(0);
    m_dlg->OnDelete();
    // One comparison covers both attempts: neither may have changed a row.
    EXPECT_EQ(Dump(m_path), before);
    EXPECT_EQ(Column(*m_dlg, 0).size(), 3);
    m_dlg->m_lstSignals->setCurrentCell(2, 0); // c bit at 0/5
    m_dlg->m_lstSignals->selectRow(2);
    m_dlg->OnDelete();
    EXPECT_EQ(Column(*m_dlg, 0), (QStringList{"Q Bit", "c bit"}));
    // On CAN such a row is a signal like any other.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE)
        .exec("UPDATE Parameters SET ParameterAcronym = 'C BIT' WHERE ParamId = 15");
    m_dlg->m_cmbProtocol->setCurrentIndex(0);
    m_dlg->OnSelchangeProtocol();
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 1; // the diagnostic frame 7E0, as the packet identifier page
    // With both flags set, OnNormal refills the list with the diagnostic frame, whose map 6 holds
    // signal 15 alone, renamed just above.
    m_dlg->m_bDiagFrames = 1;
    m_dlg->OnNormal();
    ASSERT_EQ(Column(*m_dlg, 0), QStringList{"C BIT"});
    Focus("C BIT");
    m_dlg->OnDelete();
    EXPECT_EQ(m_dlg->m_lstSignals->rowCount(), 0);
    COzmGlobalsMgr::GetInstance()->m_bDpidEditMode = 0;
}

// Covers the ways a delete ends without effect: a database error part-way, a frame that isn't
// stored, no selected row and no frame type. The dumps show that nothing was lost, and the row has
// to stay in the list as well.
TEST_F(EdtParamEditTest, AFailedDeleteLeavesEverythingAndTheRow)
{
    // ABORT undoes the failing statement but leaves the transaction open, so rows already deleted
    // from other tables come back only if the editor rolls back. ENM1 suits this because it has
    // type, list, interpretation and map rows too. The text 'kept' is what the user is shown.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER t BEFORE DELETE ON Parameters BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const QStringList before = Dump(m_path);
    Choose(m_dlg->m_cmbFrameName, "All");
    Focus("ENM1");
    m_dlg->m_btnEdit->setEnabled(true);
    m_dlg->m_btnDelete->setEnabled(true);
    m_dlg->OnDelete();
    EXPECT_EQ(Messages().LastText(), "kept");
    EXPECT_EQ(Dump(m_path), before);
    EXPECT_TRUE(Column(*m_dlg, 0).contains("ENM1"));
    EXPECT_FALSE(m_dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(m_dlg->m_btnDelete->isEnabled());
    // A frame identifier that no stored frame has: nothing is deleted and both buttons are off.
    m_dlg->m_cmbFrameId->addItem("7FF");
    // Set from code, so no pick is signalled and the list still shows the signals of "All"; ENM1
    // can be focused although the frame box now names 7FF.
    m_dlg->m_cmbFrameId->setCurrentIndex(m_dlg->m_cmbFrameId->count() - 1);
    // With the trigger gone a delete could succeed again, so unchanged data now comes from the
    // missing frame and not from the abort.
    SQLite::Database(m_path.toStdString(), SQLite::OPEN_READWRITE).exec("DROP TRIGGER t");
    const QStringList kept = Dump(m_path);
    Focus("ENM1");
    m_dlg->m_btnEdit->setEnabled(true);
    m_dlg->m_btnDelete->setEnabled(true);
    m_dlg->OnDelete();
    EXPECT_EQ(Dump(m_path), kept);
    EXPECT_TRUE(Column(*m_dlg, 0).contains("ENM1"));
    EXPECT_FALSE(m_dlg->m_btnEdit->isEnabled());
    EXPECT_FALSE(m_dlg->m_btnDelete->isEnabled());
    // Neither radio checked or no row selected: their messages.
    m_dlg->m_lstSignals->clearSelection();
    m_dlg->OnDelete();
    EXPECT_EQ(Messages().LastText(), "Select a Signal to delete.");
    // This dialog has no selected row either, yet the message is about the frame type, so that
    // check comes before the one for a selection.
    CEdtParam fresh; // before its set-up neither frame type is chosen
    ASSERT_FALSE(fresh.m_rdoNormal->isChecked() || fresh.m_rdoRemote->isChecked());
    fresh.OnDelete();
    EXPECT_EQ(Messages().LastText(), "Select the type of CAN Frame.");
    EXPECT_EQ(Dump(m_path), kept);
}

} // namespace
