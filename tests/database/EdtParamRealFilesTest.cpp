// The signal editor on databases imported from public DBC files: every frame's list is its signals in start-position
// order for the database's byte order, start byte and bit worked out here from the file's own lines.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/SignalEditorFrames.h"
#include "database/SlotByteOrder.h"
#include "database/TableQuery.h"
#include "database/import/DbcImporter.h"
#include "database/import/ImportModel.h"
#include "database/ui/EdtParam.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/SimpleLists.h"

#include "DbcReading.h"
#include "TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Placed = std::tuple<int, int, int>; // start byte, start bit, length

// The frames of a DBC file by identifier (the extended flag taken off): each signal's start bit as byte and bit,
// and its length.
std::map<uint32_t, std::vector<Placed>> FramesOfDbc(const QString &path)
{
    QFile f(path);
    std::map<uint32_t, std::vector<Placed>> frames;
    if (!f.open(QIODevice::ReadOnly))
        return frames;
    const QRegularExpression bo(QStringLiteral("^BO_ (\\d+) "));
    const QRegularExpression sg(QStringLiteral("^\\s*SG_ \\w+\\s*:\\s*(\\d+)\\|(\\d+)@"));
    uint32_t current = 0;
    bool inFrame = false;
    for (const QString &line : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'))) {
        if (const auto m = bo.match(line); m.hasMatch()) {
            current = uint32_t(m.captured(1).toULongLong() & 0x1FFFFFFF);
            frames[current];
            inFrame = true;
        } else if (const auto s = sg.match(line); inFrame && s.hasMatch()) {
            const int start = s.captured(1).toInt();
            frames[current].push_back({start / 8, start % 8, s.captured(2).toInt()});
        } else if (!line.trimmed().startsWith(QLatin1String("SG_"))) {
            inFrame = false;
        }
    }
    return frames;
}

struct RealFile {
    const char *dbc;
    size_t frames;     // frames of the file the database holds
    const char *order; // the byte order the database is made in
};

// The import as the program runs it for a file of this byte order (a Motorola file's signals need a Motorola
// database; an Intel database keeps none of them).
bool Import(CDbcImporter &parser, const QString &target, const char *order)
{
    if (QLatin1String(order) == QLatin1String("Intel"))
        return testing_support::ImportParsedDbc(parser, target);
    g_strDbByteOrder = QLatin1String(order);
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const bool ok = parser.RunImport(target) == 1;
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    g_strDbByteOrder.clear();
    return ok;
}

class EdtParamRealFiles : public ::testing::TestWithParam<RealFile> {};

TEST_P(EdtParamRealFiles, EveryFrameListsItsSignalsInStartPositionOrder)
{
    const QString dbc = QStringLiteral(TAVORLIN_TESTDATA_DIR "/") + QLatin1String(GetParam().dbc);
    const auto expected = FramesOfDbc(dbc);
    ASSERT_FALSE(expected.empty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDbcImporter parser;
    ASSERT_TRUE(testing_support::ParseDbc(parser, dbc));
    const QString target = dir.filePath(QStringLiteral("real.mdb"));
    ASSERT_TRUE(Import(parser, target, GetParam().order));

    CDbMgr *mgr = CDbMgr::GetInstance();
    mgr->InitSlotNames(12);
    CDataSourceRegistry::Instance().Register(mgr->m_astrDsnNames[0], target);
    mgr->m_astrDbFileNames[0] = target;
    ReadSlotByteOrder(0);
    const bool motorola = QLatin1String(GetParam().order) == QLatin1String("Motorola");
    ASSERT_EQ(TheApp().m_anDbByteOrder[0], motorola ? 3u : 2u);
    TheApp().m_nChannelCount = 12;

    CTableQuery rows(mgr->m_astrDsnNames[0], QStringLiteral("CommandId"),
                     {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("RTR_bit")});
    rows.ReadAll();
    CEdtParam dlg;
    dlg.OnInitDialog();
    size_t checked = 0;
    for (const QVariantList &row : rows.m_aRows) {
        const uint32_t id = uint32_t(row[0].toLongLong());
        const int code = row[1].toInt();
        const auto want = expected.find(id);
        ASSERT_NE(want, expected.end()) << id;
        SCOPED_TRACE(id);
        dlg.m_cmbProtocol->setCurrentIndex(ProtocolPositionOfCode(code));
        dlg.OnSelchangeProtocol();
        const int at = dlg.m_cmbFrameId->findText(FormatFrameIdText(id, code));
        ASSERT_GE(at, 0);
        dlg.m_cmbFrameId->setCurrentIndex(at);
        dlg.OnSelchangeFrameId();
        // A Motorola file's start bit is counted from the byte's top bit; CAN on Motorola walks from bit 7 down.
        // Intel, J1939 and LIN walk from bit 0 up and leave out bytes 8 and 9.
        std::vector<Placed> order = want->second;
        const bool descending = motorola && (code == 1 || code == 2);
        if (motorola)
            for (Placed &p : order)
                std::get<1>(p) = 7 - std::get<1>(p);
        std::sort(order.begin(), order.end(), [descending](const Placed &a, const Placed &b) {
            if (std::get<0>(a) != std::get<0>(b))
                return std::get<0>(a) < std::get<0>(b);
            return descending ? std::get<1>(a) > std::get<1>(b) : std::get<1>(a) < std::get<1>(b);
        });
        if (!descending)
            order.erase(std::remove_if(order.begin(), order.end(), [](const Placed &p) { return std::get<0>(p) > 7; }),
                        order.end());
        ASSERT_FALSE(order.empty());
        std::vector<Placed> shown;
        for (int r = 0; r < dlg.m_lstSignals->rowCount(); ++r)
            shown.push_back({dlg.m_lstSignals->item(r, 1)->text().toInt(), dlg.m_lstSignals->item(r, 2)->text().toInt(),
                             dlg.m_lstSignals->item(r, 3)->text().toInt()});
        EXPECT_EQ(shown, order);
        for (int r = 0; r < dlg.m_lstSignals->rowCount(); ++r)
            EXPECT_FALSE(dlg.m_lstSignals->item(r, 0)->text().isEmpty());
        ++checked;
    }
    EXPECT_EQ(checked, GetParam().frames);
    CDataSourceRegistry::Instance().Remove(mgr->m_astrDsnNames[0]);
}

INSTANTIATE_TEST_SUITE_P(Dbc, EdtParamRealFiles,
                         ::testing::Values(RealFile{"dbc/others/motohawk.dbc", 1, "Motorola"},
                                           RealFile{"j1939.dbc", 2, "Intel"}));

} // namespace
