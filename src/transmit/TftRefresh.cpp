#include "transmit/TftRefresh.h"

#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "transmit/FrameAcronymLookup.h"
#include "transmit/FrameDataFromDatabase.h"
#include "transmit/SlotSignalTables.h"
#include "transmit/TransmitTableState.h"

#include <memory>

namespace tft {

RefreshInput CurrentRefreshInput(std::vector<RowTexts> rows, const std::array<bool, 12> &dbReady)
{
    RefreshInput in;
    in.rows = std::move(rows);
    in.channels = CurrentChannelTable();
    const CDbMgr *db = CDbMgr::GetInstance();
    for (int s = 0; s < 12; ++s) {
        in.dsn[size_t(s)] =
            db->m_apCmdIdGen[s] != nullptr ? db->m_apCmdIdGen[s]->m_strDSN : db->m_astrDsnNames.value(s);
        in.channelByteOrder[size_t(s)] = int(TheApp().m_anDbByteOrder[s]);
    }
    in.dbReady = dbReady;
    in.bRateEdited = TheAppTransmit().m_bDbRateEdited != 0;
    return in;
}

RefreshResult RefreshRows(const RefreshInput &in, const std::function<void(int)> &progress)
{
    RefreshResult out;
    out.rows = in.rows;
    std::array<std::unique_ptr<SlotSignalTables>, 12> tables;
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    for (int r = int(out.rows.size()) - 1; r >= 0; --r) {
        RowTexts &row = out.rows[size_t(r)];
        const QString protocol = row[kColProtocol];
        const std::optional<QString> channel = ResolveRowChannel(row[kColChannel], protocol, in.channels);
        if (!channel) {
            out.rows.erase(out.rows.begin() + r);
            ++out.nRemoved;
            if (progress)
                progress(r);
            continue;
        }
        row[kColChannel] = *channel;
        const QString idText = row[kColFrameId];
        const uint32_t id = idText.trimmed().toUInt(nullptr, 16);
        const int flags = DecimalPrefix(row[kColFlag]);
        const bool remote = (flags & 0x40) != 0;
        const int slot = int(in.channels.names.indexOf(*channel));
        if (slot < 0 || slot >= 12 || !in.dbReady[size_t(slot)]) {
            row[kColAcronym] = idText;
        } else {
            try {
                if (!tables[size_t(slot)]) {
                    auto t = std::make_unique<SlotSignalTables>();
                    t->Load(in.dsn[size_t(slot)]);
                    tables[size_t(slot)] = std::move(t);
                }
                const SlotSignalTables &t = *tables[size_t(slot)];
                const int code = sfp->GetProtocolCode(protocol);
                if (const SlotSignalTables::Frame *f = t.FindFrame(id, code, remote)) {
                    row[kColAcronym] = f->strAcronym;
                    if (DecimalPrefix(row[kColEditedManually]) == 0 && !row[kColData].trimmed().isEmpty()) {
                        int count = 0;
                        const int order = ByteOrderOfProtocol(protocol, in.channelByteOrder[size_t(slot)]);
                        row[kColData] = ComputeDataFromDatabase(t, id, row[kColData], protocol, flags, order, &count);
                        // The senders take the data count as the frame's length: it follows the rebuilt data.
                        row[kColDataCount] = QString::number(count);
                        if (row[kColType] == QLatin1String("Periodic") && in.bRateEdited)
                            row[kColInterval] = QString::number(uint32_t(f->nRepetitionRate));
                    }
                } else {
                    QString name;
                    if (protocol == QLatin1String("J1939")) {
                        std::vector<FrameNameRecord> records;
                        records.reserve(t.frames.size());
                        for (const SlotSignalTables::Frame &fr : t.frames)
                            records.push_back({fr.nMsgId, uint32_t(fr.nProtocolId), fr.bRemote, fr.strAcronym});
                        name = J1939NameOf(records, id, 6, remote, true);
                    }
                    row[kColAcronym] = name.isEmpty() ? idText : name;
                }
            } catch (const CDBException &e) {
                // The rows not visited yet keep their texts.
                out.strError = e.m_strError;
                break;
            }
        }
        if (progress)
            progress(r);
    }
    return out;
}

void LookUpRowAcronyms(std::vector<RowTexts> &rows, const std::array<bool, 12> &dbReady, bool j1939Fallback)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    for (RowTexts &row : rows) {
        const QString idText = row[kColFrameId];
        const int slot = ChannelNumberOfName(row[kColChannel]) - 1;
        if (slot < 0 || slot >= 12 || !dbReady[size_t(slot)])
            continue; // a channel without a database keeps the stored acronym
        QString acronym;
        {
            CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[slot];
            const uint32_t id = idText.trimmed().toUInt(nullptr, 16);
            const bool remote = (DecimalPrefix(row[kColFlag]) & 0x40) != 0;
            try {
                if (!LookupFrameInSet(set, id, sfp->GetProtocolCode(row[kColProtocol]), remote, &acronym) &&
                    j1939Fallback && row[kColProtocol] == QLatin1String("J1939"))
                    acronym = LookupJ1939FrameAcronym(set, id, 6, remote);
            } catch (const CDBException &) {
                acronym.clear(); // a database that cannot be read names nothing
            }
        }
        row[kColAcronym] = acronym.isEmpty() ? idText : acronym;
    }
}

void FinishRefreshedRows(std::vector<RowTexts> &rows)
{
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const bool gm = COzmGlobalsMgr::GetInstance()->m_bGmMode != 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        RowTexts &row = rows[i];
        row[kColLineNo] = QString::number(i + 1);
        const uint32_t id = row[kColFrameId].trimmed().toUInt(nullptr, 16);
        const QString &p = row[kColProtocol];
        if (gm && p == QLatin1String("CAN - EXT"))
            row[kColHeaderDetails] = sfp->FormatGmlanIdFields(id);
        else if (p == QLatin1String("J1939"))
            row[kColHeaderDetails] = sfp->FormatJ1939IdFields(id);
        else if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)"))
            row[kColHeaderDetails] = sfp->FormatJ1850IdFields(id);
        else
            row[kColHeaderDetails].clear();
    }
}

} // namespace tft
