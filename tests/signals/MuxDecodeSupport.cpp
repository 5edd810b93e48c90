/*
 * Imports a DBC file into a temporary signal database, binds that database to the first channel,
 * and decodes raw frames through the application's own monitor path, so that tests can compare the
 * values by signal name. Import has to succeed before the queries and Decode have a database to
 * work on; ParamsOf then supplies the parameter list that Decode takes. The application state used
 * here is process-wide, and the destructor releases it for the next test. The field reader and
 * writer stand apart from the database and give tests expected values computed from the DBC bit
 * layout alone.
 */
#include "MuxDecodeSupport.h"

#include "KeptHook.h"
#include "SignalDatabaseBuilder.h"
#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MultiplexorPlace.h"
#include "app/TavorlinApp.h"
#include "database/DataSourceRegistry.h"
#include "database/import/VectorHeadlessImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "signals/SignalDecoder.h"
#include "signals/SignalDefinitions.h"
#include "signals/SignalStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace mux_test {

namespace {
const QString kSource = QStringLiteral("DatabaseOnChanOne");

// The bit positions of a DBC field, least significant first, as bit indexes of the data (bit 0: bit 0 of byte 0).
std::vector<uint32_t> FieldBits(uint32_t start, uint32_t length, bool motorola)
{
    std::vector<uint32_t> bits;
    if (!motorola) {
        for (uint32_t i = 0; i < length; ++i)
            bits.push_back(start + i);
        return bits;
    }
    // From the most significant bit down: within a byte from bit 7 to bit 0, then bit 7 of the next byte.
    std::vector<uint32_t> msbFirst;
    // For start 15 and length 12 the walk gives bits 15 down to 8, then 23 down to 20: after bit 0
    // of byte 1 it goes on at bit 7 of byte 2.
    uint32_t byte = start / 8, bit = start % 8;
    for (uint32_t i = 0; i < length; ++i) {
        msbFirst.push_back(byte * 8 + bit);
        if (bit == 0) {
            ++byte;
            bit = 7;
        } else {
            --bit;
        }
    }
    // Reversed, so that index i has weight 2^i in both byte orders and callers need no Motorola
    // case. In the 12-bit example the value 0x123 puts 0x12 in byte 1 and 3 in the high half of
    // byte 2.
    bits.assign(msbFirst.rbegin(), msbFirst.rend());
    return bits;
}
} // namespace

// Clears bits as well as setting them, so the field holds exactly the value whatever filler the
// bytes had, and neighbouring bits stay as they were. The data must already cover the field, since
// the vector is not grown, and the length may not exceed 64.
void WriteDbcField(std::vector<uint8_t> &data, uint32_t start, uint32_t length, bool motorola, uint64_t value)
{
    const std::vector<uint32_t> bits = FieldBits(start, length, motorola);
    for (size_t i = 0; i < bits.size(); ++i) {
        const uint8_t mask = uint8_t(1u << (bits[i] % 8));
        if ((value >> i) & 1u)
            data[bits[i] / 8] |= mask;
        else
            data[bits[i] / 8] &= uint8_t(~mask);
    }
}

uint64_t ReadDbcField(const std::vector<uint8_t> &data, uint32_t start, uint32_t length, bool motorola)
{
    const std::vector<uint32_t> bits = FieldBits(start, length, motorola);
    uint64_t value = 0;
    for (size_t i = 0; i < bits.size(); ++i)
        value |= uint64_t((data[bits[i] / 8] >> (bits[i] % 8)) & 1u) << i;
    return value;
}

ChannelOneDatabase::ChannelOneDatabase()
{
    m_path = m_dir.filePath(QStringLiteral("mux.mdb"));
}

ChannelOneDatabase::~ChannelOneDatabase()
{
    SetSignalMonitorRows(nullptr);
    g_bSignalViewOpen = 0;
    FreeDbSignalLists();
    FreeSignalDefinitions(0);
    TheApp().FreeDatabaseCaches();
    ClearChannelMuxPlaces(0);
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
    CDataSourceRegistry::Instance().Remove(kSource);
}

// Any result other than 1 is returned before the source is registered or the channel is marked as
// having a database.
int ChannelOneDatabase::Import(const QString &dbcPath, QString *error, ImportLeftOutSignals *leftOut)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    int result = 0;
    {
        testing_support::KeptHook<void (*)()> cacheHook(CTavorlinAppDatabase::s_pfnCacheFrameIds);
        result = RunHeadlessImport(dbcPath, m_path, error, leftOut);
    }
    if (result != 1)
        return result;
    CDataSourceRegistry::Instance().Register(kSource, m_path);
    SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement order(db, "SELECT Description FROM DataTypes WHERE DataTypeId = 10");
    const QString tag = order.executeStep() ? QString::fromStdString(order.getColumn(0).getString()) : QString();
    // A missing row leaves the tag empty and so selects 3, like any tag other than the two named.
    TheApp().m_anDbByteOrder[0] = tag == QLatin1String("Intel") ? 2 : tag == QLatin1String("DU-Vavezar") ? 1 : 3;
    COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
    g_astrChannelNames[0] = QStringLiteral("CH#A");
    return 1;
}

// The prefix must include the underscore before the identifier: "F_" accepts "F_100" but not
// "F_A_100", while "F" accepts neither.
std::pair<uint32_t, uint32_t> ChannelOneDatabase::FrameByName(const QString &prefix) const
{
    SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT MsgId, ProtocolId, MsgName FROM CommandId");
    std::pair<uint32_t, uint32_t> found{0, 0};
    int count = 0;
    while (q.executeStep()) {
        const QString name = QString::fromStdString(q.getColumn(2).getString());
        // The name is the frame's, then "_" and its identifier in hexadecimal.
        if (!name.startsWith(prefix) || name.mid(prefix.size()).contains(QLatin1Char('_')))
            continue;
        found = {uint32_t(q.getColumn(0).getInt64()), uint32_t(q.getColumn(1).getInt64())};
        ++count;
    }
    // No match and several matches both give {0, 0}, so an ambiguous prefix never picks a frame by
    // row order.
    return count == 1 ? found : std::pair<uint32_t, uint32_t>{0, 0};
}

std::vector<Param> ChannelOneDatabase::ParamsOf(uint32_t msgId) const
{
    SQLite::Database db(m_path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement acronym(db, "SELECT Acronym FROM CommandId WHERE MsgId = ?");
    // Identifiers are matched as signed 32-bit numbers: 0x80000000 is bound as -2147483648.
    acronym.bind(1, int64_t(int32_t(msgId)));
    const QString frame = acronym.executeStep() ? QString::fromStdString(acronym.getColumn(0).getString()) : QString();
    // Joins the maps of the frame's pages with its own map when it has no embedded identifier. The
    // inner select yields null for that own map unless a page uses it too.
    SQLite::Statement q(db, "SELECT p.ParamId, p.ParameterName, p.ParameterAcronym, p.LengthInBits, "
                            "(SELECT e.EmbeddedId FROM EmbeddedId e WHERE e.PrmMapId = d.PrmMapId AND e.MsgId = ?1) "
                            "FROM Parameters p "
                            "JOIN ParameterMapDetails d ON d.ParamId = p.ParamId WHERE d.PrmMapId IN "
                            "(SELECT PrmMapId FROM EmbeddedId WHERE MsgId = ?1 UNION "
                            "SELECT PrmMapID FROM CommandId WHERE MsgId = ?1 AND EmbeddedIDFlag = 0) ORDER BY p.ParamId");
    q.bind(1, int64_t(int32_t(msgId)));
    std::vector<Param> out;
    while (q.executeStep()) {
        Param p;
        p.nParamId = uint32_t(q.getColumn(0).getInt64());
        p.strName = QString::fromStdString(q.getColumn(1).getString());
        p.strKey = QString::fromStdString(q.getColumn(2).getString()) + QStringLiteral("<>") + frame;
        p.nLength = uint32_t(q.getColumn(3).getInt64());
        p.strAcronym = QString::fromStdString(q.getColumn(2).getString());
        p.nPage = q.getColumn(4).isNull() ? -1 : q.getColumn(4).getInt64();
        out.push_back(p);
    }
    return out;
}

// Works in batches of at most 50 parameters and merges them by frame: 120 parameters run as 50, 50
// and 20. Without parameters, each frame still gets an empty map.
std::vector<std::map<QString, uint64_t>> ChannelOneDatabase::Decode(const std::vector<Param> &params, uint32_t frameId,
                                                                    uint32_t protocol,
                                                                    const std::vector<std::vector<uint8_t>> &frames)
{
    std::vector<std::map<QString, uint64_t>> out(frames.size());
    for (size_t first = 0; first < params.size(); first += 50) {
        const size_t end = std::min(params.size(), first + 50);
        Rows rows;
        SetSignalMonitorRows(&rows);
        g_bSignalViewOpen = 1;
        // Drops the previous batch's signals, so the list matches the new rows.
        FreeDbSignalLists();
        for (size_t i = first; i < end; ++i) {
            DbSignalRecord record;
            record.nParamId = params[i].nParamId;
            AppendDbSignal(0, record);
            rows.AddRow(params[i].strKey, protocol == 1   ? QStringLiteral("CAN - STD")
                                          : protocol == 2 ? QStringLiteral("CAN - EXT")
                                                          : QStringLiteral("J1939"));
        }
        // Must follow the appends and precede decoding, and is repeated because each batch changes
        // the signal list.
        TheApp().LoadDatabaseCaches();
        for (size_t f = 0; f < frames.size(); ++f) {
            const auto &decoded = DecodeFrameValues(rows, frames[f].data(), uint32_t(frames[f].size()), frameId,
                                                    protocol, 1);
            for (const signal_decode::DecodedSignal &v : decoded) {
                const QString name = v.pSignal->pDef->strName;
                // A repeat within a batch or across batches fails the test but does not stop it;
                // the later value replaces the earlier one.
                EXPECT_FALSE(out[f].count(name)) << qPrintable(name) << " decoded twice";
                out[f][name] = v.nRaw;
            }
        }
        // The rows object ends with this iteration, so the global pointer to it has to go first.
        SetSignalMonitorRows(nullptr);
    }
    return out;
}

} // namespace mux_test
