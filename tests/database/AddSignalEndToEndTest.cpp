// End to end: signals of each scaled and state-encoded type added through Add Signal (and the interpretations
// dialog) to a frame of a database imported from a real DBC file are decoded by the frame details decoder from a
// frame built here: raw times resolution plus offset, or the raw value's interpretation.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/import/DbcImporter.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/AddParamDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/ValidateEdit.h"
#include "signals/FrameDetailsDecoder.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testing_support::Messages;

// Imports a DBC file into a temporary database, binds that database to slot 0 by setting the
// shared singletons and globals directly, and then drives the dialogs' handlers as a user would.
// Each added signal is written through a dialog to the frame row found by SQL, and the decoder
// later reads the same slot by channel name. The order matters: import, slot binding, adding
// signals, decoding. Two frames are decoded, one with chosen raw values and one of zeros.
TEST(AddSignalEndToEnd, SignalsAddedToAnImportedFrameAreDecodedFromAFrame)
{
    // motohawk.dbc: "BO_ 496 ExampleMessage: 8 PCM1", whose own signals are Motorola ones that an Intel import
    // leaves out: bytes 0 to 7 are free for the new signals.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, QStringLiteral(TAVORLIN_TESTDATA_DIR "/dbc/others/motohawk.dbc")));
    const QString path = dir.filePath(QStringLiteral("motohawk.mdb"));
    ASSERT_TRUE(testing_support::ImportParsedDbc(parser, path));
    // The block closes this SQLite connection before the dialogs and the decoder work on the same
    // file.
    int map = 0, dataCount = 0;
    {
        SQLite::Database db(path.toStdString());
        SQLite::Statement q(db, "SELECT PrmMapID, DataCount FROM CommandId WHERE MsgId = 496 AND ProtocolId = 1");
        ASSERT_TRUE(q.executeStep());
        map = q.getColumn(0).getInt();
        dataCount = q.getColumn(1).getInt();
        SQLite::Statement signalsOfFrame(db, "SELECT COUNT(*) FROM ParameterMapDetails WHERE PrmMapId = ?");
        signalsOfFrame.bind(1, map);
        ASSERT_TRUE(signalsOfFrame.executeStep());
        // The frame must start without signals, because the decoded rows are later compared as a
        // whole list with just the four added here.
        ASSERT_EQ(signalsOfFrame.getColumn(0).getInt(), 0);
    }
    ASSERT_EQ(dataCount, 8);
    CDbMgr *mgr = CDbMgr::GetInstance();
    // The slot names are set up first, since the registration below uses slot 0's name as its key.
    mgr->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[0], path);
    mgr->m_astrDbFileNames[0] = path;
    // Code 2 is Intel byte order, so the bytes 90 01 of Speed are read as 0x0190.
    TheApp().m_anDbByteOrder[0] = 2;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    // The decode requests below name this same channel, which leads them to slot 0.
    g_astrChannelNames[0] = QStringLiteral("CH#A");

    // Returns the dialog so that a caller can go on using it after the save; where the result is
    // ignored, the dialog is destroyed at once.
    const auto add = [&](const char *type, const char *name, const char *acronym, int byte, int length,
                         std::initializer_list<const char *> scaled) {
        auto dlg = std::make_unique<CAddParamDlg>();
        dlg->m_add.m_nDbSlot = 0;
        dlg->m_add.m_nProtocolId = 1;
        dlg->m_add.m_nPrmMapId = map;
        dlg->m_add.m_nDataCount = dataCount;
        dlg->OnInitDialog();
        dlg->m_cmbDataType->setCurrentIndex(dlg->m_cmbDataType->findText(QLatin1String(type)));
        // The handler is called directly after the type is selected, and before the length edit's
        // enabled state is looked at.
        dlg->OnSelchangeDataType();
        dlg->m_edtName->setText(QLatin1String(name));
        dlg->m_edtAcronym->setText(QLatin1String(acronym));
        dlg->m_edtStartByte->setText(QString::number(byte));
        dlg->m_edtStartBit->setText(QStringLiteral("0"));
        if (dlg->m_edtLength->isEnabled())
            dlg->m_edtLength->setText(QString::number(length));
        // A scaled type passes six texts: resolution, offset, lower limit, upper limit, default
        // and unit. An empty list leaves these fields as the dialog set them.
        if (scaled.size() == 6) {
            const auto *v = scaled.begin();
            dlg->m_edtResolution->setText(QLatin1String(v[0]));
            dlg->m_edtOffset->setText(QLatin1String(v[1]));
            dlg->m_edtLowerLimit->setText(QLatin1String(v[2]));
            dlg->m_edtUpperLimit->setText(QLatin1String(v[3]));
            dlg->m_edtDefaultValue->setText(QLatin1String(v[4]));
            dlg->m_cmbUnit->setEditText(QLatin1String(v[5]));
        }
        dlg->OnSave();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a lambda that
        // returns a value.
        EXPECT_EQ(Messages().Count(), 0) << name << ": " << Messages().LastText().toStdString();
        return dlg;
    };
    // The limits are the full signed 8-bit range after scaling: -128 x 0.5 - 10 = -74 and 127 x
    // 0.5 - 10 = 53.5.
    add("SNM", "Temp", "TMP", 0, 8, {"0.5", "-10", "-74", "53.5", "0", "degC"});
    // Unsigned 16 bits reach 65535 x 0.1 + 5 = 6558.5, and raw 0 gives the lower limit 5.
    add("UNM", "Speed", "SPD", 1, 16, {"0.1", "5", "5", "6558.5", "5", "km/h"});
    // The state-encoded signal gets its values through the interpretations dialog.
    auto gear = add("ENM", "Gear", "GR", 3, 4, {});
    // The runner stands in for showing the dialog, so it must be set before
    // OnAddEditInterpretations is called.
    SetAddEditIntRunner([](CAddEditInt &d) {
        d.OnInitDialog();
        // The insertion order decides the raw values: Park is 0, Reverse 1 and Drive 2.
        for (const char *text : {"Park", "Reverse", "Drive"}) {
            d.OnInsert();
            d.m_edtInterpretation->setText(QLatin1String(text));
            d.OnSave();
        }
        return 2;
    });
    gear->OnAddEditInterpretations();
    SetAddEditIntRunner(nullptr);
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    add("BLN", "Brake", "BRK", 4, 1, {});

    // Temp 0xFE = -2: -2 x 0.5 - 10; Speed 0x0190 = 400: 400 x 0.1 + 5; Gear 2; Brake 1.
    const FrameDetailsResult r = DecodeFrameDetails(
        {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QStringLiteral("1F0"), QStringLiteral("FE 90 01 02 01 00 00 00")});
    ASSERT_TRUE(r.strMessage.isEmpty()) << r.strMessage.toStdString();
    // The import names the frame after the file's name and its identifier.
    EXPECT_EQ(r.strFrameName, "ExampleMessage_1F0");
    const std::vector<std::pair<QString, QString>> want = {
        {QStringLiteral("Temp"), QStringLiteral("-11.00000000 degC")},
        {QStringLiteral("Speed"), QStringLiteral("45.00000000 km/h")},
        {QStringLiteral("Gear"), QStringLiteral("Drive")},
        {QStringLiteral("Brake"), QStringLiteral("True")},
    };
    // Compares names, formatted values and row order together.
    EXPECT_EQ(r.aRows, want);
    // With every raw value 0 only the offsets remain, -10 and 5, and the state signals show their
    // first state.
    const FrameDetailsResult other = DecodeFrameDetails(
        {QStringLiteral("CAN - STD"), QStringLiteral("CH#A"), QStringLiteral("1F0"), QStringLiteral("00 00 00 00 00 00 00 00")});
    // Stops the test here if a row is missing, before the rows are indexed.
    ASSERT_EQ(other.aRows.size(), 4u);
    EXPECT_EQ(other.aRows[0].second, "-10.00000000 degC");
    EXPECT_EQ(other.aRows[1].second, "5.00000000 km/h");
    EXPECT_EQ(other.aRows[2].second, "Park");
    EXPECT_EQ(other.aRows[3].second, "False");
    // The registry outlives this test, while the file goes with the temporary directory.
    CDataSourceRegistry::Instance().Remove(mgr->m_astrDsnNames[0]);
}

} // namespace
