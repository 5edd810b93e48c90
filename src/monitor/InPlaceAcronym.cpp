/*
 * Names in-place monitor rows by querying the signal database of their channel. AcronymOf serves a
 * single row and RefreshRowsFromDatabases the whole list; both ask FrameTableHas for an exact
 * record first and turn to the J1939 group search only when that fails. All queries on a channel
 * share one record set, whose filter is rewritten and which is reopened each time, so no caller
 * may rely on its position or filter after another look-up. Database exceptions raised by the
 * queries are caught here and count as "no name".
 */
#include "monitor/InPlaceAcronym.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitor/InPlaceRows.h"
#include "transmit/FrameAcronymLookup.h"

#include <algorithm>

namespace inplace {

namespace {
CCmdIdGen *FrameTableOf(uint32_t channel)
{
    if (channel < 1 || channel > 12 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channel - 1] == 0)
        return nullptr;
    return CDbMgr::GetInstance()->m_apCmdIdGen[channel - 1];
}

} // namespace

QString FindJ1939NameInDatabase(CCmdIdGen *set, uint32_t id, uint32_t protocol, uint32_t remote)
{
    try {
        // The monitor's group pass takes a record of the group whatever its remote bit.
        return tft::LookupJ1939FrameAcronym(set, id, protocol, remote != 0, false);
    } catch (const CDBException &) {
        return QString(); // a database that cannot be read names nothing; the row shows its identifier
    }
}

bool OpenFrameTable(CCmdIdGen *set)
{
    if (set == nullptr)
        return false;
    try {
        // FrameTableHas leaves its filter in the shared set. Unless it is cleared, the set would
        // open with just the frame looked up last.
        set->m_strFilter.clear();
        set->m_filterParams.clear();
        if (set->IsOpen())
            set->Close();
        set->Open();
        return true;
    } catch (const CDBException &) {
        return false;
    }
}

bool FrameTableHas(CCmdIdGen *set, uint32_t id, int protocol, QString *acronym)
{
    if (set == nullptr)
        return false;
    try {
        if (set->IsOpen())
            set->Close();
        // The values fill the placeholders in order, identifier first. The qint64 keeps large
        // identifiers positive: 0x80000000 is bound as 2147483648. The remote bit takes no part in
        // the match.
        set->m_strFilter = QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?");
        set->m_filterParams = {QVariant(qint64(id)), QVariant(protocol)};
        set->Open();
        if (set->IsEOF() || set->GetRecordCount() == 0)
            return false;
        // Written on success only; on a false result the caller's text is unchanged.
        if (acronym != nullptr)
            *acronym = set->m_Acronym;
        return true;
    } catch (const CDBException &) {
        return false; // a database that cannot be read names and backs nothing
    }
}

// An exact record's acronym is returned even when it is empty, whereas an empty J1939 group name
// is replaced by the identifier text.
QString AcronymOf(uint32_t id, const QString &idText, uint32_t channel, int protocol)
{
    CCmdIdGen *set = FrameTableOf(channel);
    if (set == nullptr)
        return idText;
    QString acronym;
    if (FrameTableHas(set, id, protocol, &acronym))
        return acronym;
    if (protocol == 6) {
        const QString name = FindJ1939NameInDatabase(set, id, 6, 1);
        return name.isEmpty() ? idText : name;
    }
    return idText;
}

bool RefreshRowsFromDatabases(CInPlaceRowList &rows)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    // The clamp keeps the channel loops within the 12 slots of the global arrays. searchable is
    // indexed by channel number, so its entry 0 stays unused.
    const int channels = std::clamp<int>(app.m_nChannelCount, 0, 12);
    bool searchable[13] = {};
    for (int c = 1; c <= channels; ++c) {
        if (g->m_abChannelDbAssociated[c - 1] == 0 || (app.m_nChannelMask & (1u << (c - 1))) == 0)
            continue;
        // A database that cannot be read is not searched; its rows show their identifiers.
        searchable[c] = OpenFrameTable(CDbMgr::GetInstance()->m_apCmdIdGen[c - 1]);
    }
    bool notFound = false;
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    for (int r = rows.Count() - 1; r >= 0; --r) {
        const QString idText = rows.Cell(r, kColFrameId);
        // Text that is not hexadecimal gives identifier 0.
        const uint32_t id = idText.toUInt(nullptr, 16);
        const QString protocolName = rows.Cell(r, kColProtocol);
        const int protocol = ProtocolIdOf(protocolName);
        if (protocol == 2 && g->m_bGmMode != 0)
            rows.SetCell(r, kColHeader, sfp->FormatGmlanIdFields(id));
        else if (protocol == 6)
            rows.SetCell(r, kColHeader, sfp->FormatJ1939IdFields(id));
        else if (protocol == 4 || protocol == 5)
            rows.SetCell(r, kColHeader, sfp->FormatJ1850IdFields(id));

        // A channel name that matches none leaves the row on channel 1.
        uint32_t channel = 1;
        for (int c = 1; c <= channels; ++c)
            if (g_astrChannelNames[c - 1] == rows.Cell(r, kColChannel)) {
                channel = uint32_t(c);
                break;
            }
        // The row's earlier acronym is overwritten here, unlike that of a row whose usable
        // database merely lacks the frame.
        if (!searchable[channel]) {
            rows.SetCell(r, kColAcronym, idText);
            notFound = true;
            continue;
        }
        CCmdIdGen *set = CDbMgr::GetInstance()->m_apCmdIdGen[channel - 1];
        QString acronym;
        if (FrameTableHas(set, id, protocol, &acronym)) {
            rows.SetCell(r, kColAcronym, acronym);
            continue;
        }
        // Without a record of its own the row is not found, whatever name it ends up showing: its texts may have
        // changed, so the rows are keyed and saved again.
        notFound = true;
        if (protocol == 6) {
            const QString name = FindJ1939NameInDatabase(set, id, 6, 1);
            rows.SetCell(r, kColAcronym, name.isEmpty() ? idText : name);
        }
    }
    return notFound;
}

void RenewChannelRecordsets()
{
    CDbMgr *db = CDbMgr::GetInstance();
    for (int slot = 0; slot < 12; ++slot)
        if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] != 0) {
            // The old sets of a slot go before new ones are made. The functions above fetch the
            // set from the manager at each use, so none of them holds a pointer across this call.
            db->DeleteRecordsets(slot);
            db->CreateRecordsets(slot);
        }
}

} // namespace inplace
