#include "diagnostics/RespObdIdRows.h"

#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdServices.h"

#include <algorithm>
#include <array>
#include <map>

namespace respobd {

namespace {

ModeHooks ModeOneHooks()
{
    ModeHooks h;
    h.decodeCan = [](DiagRequestNode *node, const DiagFrameRecord &record) {
        if (CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1)
            sid1->DecodeCanResponse(node, record.abData, record.nIdentifier, FrameKind(record));
    };
    h.idName = [](unsigned position, unsigned base, uint8_t o2Variant) {
        char text[CISODiagSID1::kDescriptionSize] = {};
        CISODiagSID1::GetPidDescription(text, uint16_t(position), uint16_t(base), o2Variant);
        return QString::fromUtf8(text);
    };
    h.decodeJ1850 = [](DiagRequestNode *, const DiagFrameRecord &record, bool, int) {
        if (CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1)
            sid1->DecodeJ1850Response(record.abData, record.nIdentifier);
    };
    return h;
}

std::map<uint8_t, ModeHooks> &Table()
{
    static std::map<uint8_t, ModeHooks> table = {{0x01, ModeOneHooks()}};
    return table;
}

} // namespace

uint32_t FrameKind(const DiagFrameRecord &record)
{
    if (record.bSingleFrame)
        return 0;
    return record.bMessageStart ? 16 : 32;
}

void SetModeHooks(uint8_t mode, ModeHooks hooks) { Table()[mode] = std::move(hooks); }

const ModeHooks &Hooks(uint8_t mode)
{
    static const ModeHooks none;
    const auto it = Table().find(mode);
    return it != Table().end() ? it->second : none;
}

void DecodeObdCanFrame(DiagRequestNode *node, const DiagFrameRecord &record)
{
    const uint8_t mode = node->nSid;
    if (mode == 0x04 || mode == 0x05 || (mode == 0x08 && node->nObdStep != 0))
        return;
    if (const ModeHooks &h = Hooks(mode); h.decodeCan)
        h.decodeCan(node, record);
}

void DecodeJ1850ObdAnswer(DiagRequestNode *node, const DiagFrameRecord &record, bool notFirst, int index,
                          RowSink &sink)
{
    if (!record.bSingleFrame || record.nLength == 0)
        return;
    const uint8_t mode = node->nSid;
    if (mode == 0x08 && node->nObdStep != 0) {
        QString line;
        const unsigned length = std::min<unsigned>(record.nLength, DiagFrameRecord::kDataSize);
        for (unsigned i = 2; i < length; ++i)
            line += QChar(QLatin1Char(char(record.abData[i]))) + QLatin1Char(' ');
        sink.ListRow(line);
        return;
    }
    if (mode == 0x04)
        return;
    if (const ModeHooks &h = Hooks(mode); h.decodeJ1850)
        h.decodeJ1850(node, record, notFirst, index);
}

void ShowSupportedIds(uint8_t mode, const ObdEcuEntry &entry, uint8_t o2Variant, RowSink &sink)
{
    const ModeHooks &h = Hooks(mode);
    uint8_t positions[32] = {};
    CCanDiagServs::DecodeSupportedIdsFromRecord(positions, &entry);
    for (uint8_t p : positions) {
        if (p == 0)
            break;
        const QString name = h.idName ? h.idName(p, entry.nId, o2Variant) : QString();
        if (!name.isEmpty())
            sink.Row(name);
    }
}

void ShowObdDtcRows(const ObdDtcRecord *record, RowSink &sink)
{
    sink.ClearOutsideLog();
    if (record == nullptr)
        return;
    QString &log = CDiagGlobalsMgr::GetInstance()->m_strRespViewText;
    log.clear();
    // Two bytes per code, inside the record's data.
    const uint32_t count = std::min<uint32_t>(record->m_nItemCount, ObdDtcRecord::kDataSize / 2);
    for (uint32_t i = 0; i < count; ++i) {
        const QString code = DtcText(record->m_abData[2 * i], record->m_abData[2 * i + 1]);
        if (!sink.LogMode())
            sink.ListRow(code);
        log += code + QStringLiteral("\r\n");
    }
    if (count > 0)
        log += QStringLiteral("\r\n");
}

void FreezeFrameHead(uint8_t frameIndex, RowSink &sink)
{
    sink.ListRow(QString::asprintf("Loading Data For Frame ID %02X  ..........", frameIndex));
    sink.ListRow(QString(68, QLatin1Char('-')));
}

} // namespace respobd
