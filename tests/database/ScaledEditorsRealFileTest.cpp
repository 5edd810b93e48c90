// One real edit round trip: a signed signal of a public DBC file imported as a "Motorola" database, opened in
// "Edit: SNM", changed and saved; its neighbours in the same bytes do not count as overlapped.
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SlotByteOrder.h"
#include "database/import/DbcImporter.h"
#include "database/import/ImportModel.h"
#include "database/ui/ScaledEditors.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/ValidateEdit.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;

// Imports a public DBC file into a temporary database, opens one signed 12-bit signal in the
// scaled editor, changes its name, offset, limits and default, saves, and reads the rows back with
// plain SQL. The query after the import supplies the parameter id, map id and start position,
// which the dialog must hold before OnInitDialog loads the record. The registry ties the name of
// slot 0 to the new file, so that the dialog and the SQL checks work on the same database.
TEST(ScaledEditorsRealFile, AMotorolaSignalOfARealFileIsEditedAndSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc")));
    const QString path = dir.filePath(QStringLiteral("motohawk.mdb"));
    // Both globals steer RunImport and outlive this test. They are put back before the result is
    // asserted, because a failing ASSERT_TRUE returns at once and would leave them set for later
    // tests.
    g_strDbByteOrder = QStringLiteral("Motorola");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const bool imported = parser.RunImport(path) == 1;
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    g_strDbByteOrder.clear();
    ASSERT_TRUE(imported);

    // The import names each signal after its frame and place: " SG_ Temperature : 0|12@0- (0.01,250) [229.52|270.47] "degK"" of "BO_ 496 ExampleMessage: 8 PCM1".
    int paramId = 0, map = 0, byte = -1, bit = -1;
    {
        // The inner block ends the statement and closes the connection before the dialog opens. A
        // SELECT still in progress keeps a read lock that could block the commit of the Save.
        SQLite::Database db(path.toStdString());
        SQLite::Statement q(db, "SELECT p.ParamId, m.PrmMapId, m.StartByte, m.StartBit, p.DataTypeId FROM Parameters p "
                                "JOIN ParameterMapDetails m ON m.ParamId = p.ParamId WHERE p.ParameterName = "
                                "'Temperature_1F0_01'");
        ASSERT_TRUE(q.executeStep());
        paramId = q.getColumn(0).getInt();
        map = q.getColumn(1).getInt();
        byte = q.getColumn(2).getInt();
        bit = q.getColumn(3).getInt();
        ASSERT_EQ(q.getColumn(4).getInt(), 3); // signed: SNM
    }
    CDbMgr *mgr = CDbMgr::GetInstance();
    mgr->InitSlotNames(12);
    // Registration comes after InitSlotNames, which sets up the names, and before anything asks
    // slot 0 for its file.
    CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[0], path);
    mgr->m_astrDbFileNames[0] = path;
    ReadSlotByteOrder(0);
    ASSERT_EQ(TheApp().m_anDbByteOrder[0], 3u);

    CScaleDlg dlg;
    dlg.m_nParamId = paramId;
    dlg.m_nOrigStartByte = byte;
    dlg.m_nOrigStartBit = bit;
    dlg.m_nPrmMapId = map;
    dlg.m_nDataCount = 8;
    dlg.m_nSlot = 0;
    dlg.m_nProtocolId = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.m_edtName->text(), "Temperature_1F0_01");
    EXPECT_EQ(dlg.m_edtLength->text(), "12");
    EXPECT_EQ(dlg.m_edtResolution->text(), "0.01000000");
    EXPECT_EQ(dlg.m_edtOffset->text(), "250.00000000");
    // The limits are the ends of the raw range: -2048 * 0.01 + 250 = 229.52 and 2047 * 0.01 + 250
    // = 270.47.
    EXPECT_EQ(dlg.m_edtLowerLimit->text(), "229.52000000");
    EXPECT_EQ(dlg.m_edtUpperLimit->text(), "270.47000000");
    EXPECT_EQ(dlg.m_cmbUnit->currentText(), "degK");
    EXPECT_EQ(dlg.m_edtSignedFlag->text(), "Yes");

    // Raw -2048 to 2047 at 0.01 and the new offset 260: 239.52 to 280.47.
    dlg.m_edtName->setText("Coolant");
    // The limits have to move with the offset: at 260 the old lower limit 229.52 would need raw
    // -3048, below the -2048 that 12 signed bits hold. The default 260 is raw 0.
    dlg.m_edtOffset->setText("260");
    dlg.m_edtLowerLimit->setText("239.52");
    dlg.m_edtUpperLimit->setText("280.47");
    dlg.m_edtDefaultValue->setText("260");
    dlg.OnSave();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(dlg.m_bSaved, 1);
    // A new connection sees the committed rows, not the state of the dialog.
    SQLite::Database db(path.toStdString());
    SQLite::Statement p(db, "SELECT ParameterName, LengthInBits FROM Parameters WHERE ParamId = ?");
    p.bind(1, paramId);
    ASSERT_TRUE(p.executeStep());
    EXPECT_EQ(p.getColumn(0).getString(), "Coolant");
    EXPECT_EQ(p.getColumn(1).getInt(), 12);
    SQLite::Statement t(db, "SELECT Resolution, Offset, LowerLimit, UpperLimit, DefaultValue FROM TypeScaled WHERE "
                            "ParamId = ?");
    t.bind(1, paramId);
    ASSERT_TRUE(t.executeStep());
    EXPECT_DOUBLE_EQ(t.getColumn(0).getDouble(), 0.01);
    EXPECT_DOUBLE_EQ(t.getColumn(1).getDouble(), 260);
    EXPECT_DOUBLE_EQ(t.getColumn(2).getDouble(), 239.52);
    EXPECT_DOUBLE_EQ(t.getColumn(3).getDouble(), 280.47);
    EXPECT_DOUBLE_EQ(t.getColumn(4).getDouble(), 260);
    CDataSourceRegistry::Instance().Remove(mgr->m_astrDsnNames[0]);
}

} // namespace
