// The signal selection dialog's choices: the frame lists by identifier or name, the signals of a frame or of one
// of its embedded ids, the moves between the two lists, the channel, protocol, frame type and source choosers,
// the virtual devices and the signal editor of a frame.
#include "signals/ui/SignalDatabase.h"
#include "database/PagePattern.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "platform/MessageService.h"
#include "signals/SignalLookUpQuery.h"
#include "signals/SignalSelection.h"
#include "signals/ui/SignalDatabaseHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace signal_select;

namespace {
// Field order must match FrameColumn below: a frame row is read by position, so f[kDiagFlag] takes
// the fifth value because DiagFlag is fifth here. Adding, dropping or moving a column means
// changing the enum in the same way, or the readers silently take another field's value.
const QStringList kFrameColumns = {QStringLiteral("MsgId"),    QStringLiteral("ProtocolId"),
                                   QStringLiteral("MsgName"),  QStringLiteral("EmbeddedIDFlag"),
                                   QStringLiteral("DiagFlag"), QStringLiteral("PrmMapID")};
enum FrameColumn { kMsgId, kProtocolId, kMsgName, kEmbeddedFlag, kDiagFlag, kPrmMapId };
} // namespace

// ---- frames and signals

void CSignalDatabase::ListFrames(bool byName)
{
    // Rebuilds everything below the protocol choice: frame list, embedded ids and, through one of
    // the two selection handlers at the end, the signal rows. Channel, protocol and frame type are
    // read from the controls, so callers set those first. The index taken before the clear lets a
    // plain relist keep its position.
    m_pFrameIdRadio->setChecked(!byName);
    m_pFrameNameRadio->setChecked(byName);
    const int before = m_pFrameCombo->currentIndex();
    m_pFrameCombo->clear();
    m_pEmbCombo->clear();
    m_pEmbCombo->setEnabled(false);
    m_pSignalList->clear();
    const uint32_t channel = CurrentChannel();
    const uint32_t protocol = CurrentProtocol();
    const bool diag = m_pDiag->isChecked();
    for (const QVariantList &f :
         Query(channel, "CommandId", kFrameColumns, "[ProtocolId] = ?", {qlonglong(protocol)})) {
        if (N(f[kProtocolId]) != qlonglong(protocol))
            continue;
        // Frame type separates frames for CAN protocols only. For other protocols the diagnostic
        // flag is ignored and a frame is listed whichever radio button is checked.
        if (IsCanProtocol(protocol) && (N(f[kDiagFlag]) != 0) != diag)
            continue;
        AddSorted(m_pFrameCombo, byName ? f[kMsgName].toString() : FrameIdText(protocol, N(f[kMsgId])));
    }
    // The old position is an index, not a frame: after a switch between identifiers and names, the
    // same row can be a different frame because the sort order differs. An index past the end
    // falls back to the first row, so 7 in a list of 5 becomes 0. A pending frame type change also
    // selects the first row, and stays pending while the list is empty.
    if (m_pFrameCombo->count() > 0) {
        if (m_bFrameTypeChanged != 0 || before < 0) {
            m_pFrameCombo->setCurrentIndex(0);
            m_bFrameTypeChanged = 0;
        } else {
            m_pFrameCombo->setCurrentIndex(before < m_pFrameCombo->count() ? before : 0);
        }
    } else {
        m_pAddEditBtn->setEnabled(false);
    }
    // Identifiers are shown in hexadecimal but FillEmbeddedIdCombo searches by decimal text, so
    // "1A" becomes "26" here. The flag tells it the conversion is done; without it "26" would be
    // read as hexadecimal again and give 38.
    QString frame = m_pFrameCombo->currentText();
    if (!byName) {
        frame = QString::number(HexValue(frame));
        g_bFrameIdIsDecimal = 1;
    }
    if (m_pFrameCombo->currentIndex() >= 0 && HasEmbeddedIds(protocol))
        FillEmbeddedIdCombo(channel, protocol, frame);
    // An enabled embedded id list means the frame has ids to choose from, so the signals follow
    // the chosen id. Otherwise OnSelchangeFrameCombo reads the frame's own parameter map. Either
    // path refills the Signal List cleared above.
    if (m_pEmbCombo->isEnabled())
        OnSelchangeEmbeddedId();
    else
        OnSelchangeFrameCombo();
    m_pFrameCombo->setEnabled(m_pFrameCombo->count() > 0);
}

void CSignalDatabase::OnFrameId()
{
    ListFrames(false);
}

void CSignalDatabase::OnFrameName()
{
    ListFrames(true);
}

// Joins map to parameters in two steps: the map's details give ParamIds, and each ParamId gives
// its acronym. The row text "acronym<>frame name" is a format LookUpSignal takes apart again, so
// the separator and the order must stay the same in both places. A ParamId without a parameter row
// adds nothing.
void CSignalDatabase::AddMapSignals(uint32_t channel, qlonglong map, const QString &frameName)
{
    for (const QVariantList &d :
         Query(channel, "ParameterMapDetails", {QStringLiteral("ParamId")}, "[PrmMapId] = ?", {map}))
        for (const QVariantList &p :
             Query(channel, "Parameters", {QStringLiteral("ParameterAcronym")}, "[ParamId] = ?", {d[0]}))
            AddSorted(m_pSignalList, p[0].toString() + QStringLiteral("<>") + frameName);
}

// Starts over from the frame choice: the embedded ids are refilled with the first one selected,
// then the signals are listed for it. Since this drops the user's embedded id, a change of that id
// goes to OnSelchangeEmbeddedId instead.
void CSignalDatabase::OnSelchangeFrameCombo()
{
    m_pEmbCombo->clear();
    m_pEmbCombo->setEnabled(false);
    m_pSignalList->clear();
    const uint32_t channel = CurrentChannel();
    const uint32_t protocol = CurrentProtocol();
    const bool byName = m_pFrameNameRadio->isChecked();
    QString frame = m_pFrameCombo->currentText();
    // Stays -1 when a name is not found, so that the identifier comparison in the loop below does
    // not match by accident and the name alone decides.
    qlonglong frameId = -1;
    if (!byName) {
        frameId = HexValue(frame);
        frame = QString::number(frameId);
        g_bFrameIdIsDecimal = 1;
    } else {
        const Rows named = Query(channel, "CommandId", kFrameColumns, "[MsgName] = ? AND [ProtocolId] = ?",
                                 {frame, qlonglong(protocol)});
        if (!named.empty())
            frameId = N(named[0][kMsgId]);
    }
    if (m_pFrameCombo->currentIndex() >= 0 && HasEmbeddedIds(protocol))
        FillEmbeddedIdCombo(channel, protocol, frame);
    m_pAddEditBtn->setEnabled(m_pFrameCombo->count() > 0);
    if (channel == 0 || m_pFrameCombo->currentIndex() < 0)
        return;
    const QString frameText = m_pFrameCombo->currentText();
    const bool diag = m_pDiag->isChecked();
    const uint32_t embedded = HexValue(m_pEmbCombo->currentText());
    // Read once, without a filter, before the loop: if the channel's database has no embedded ids
    // at all, a flagged frame ends the search instead of running a look-up that can't find
    // anything.
    const bool anyEmbedded = !Query(channel, "EmbeddedId", {QStringLiteral("MsgId")}).empty();
    for (const QVariantList &f :
         Query(channel, "CommandId", kFrameColumns, "[ProtocolId] = ?", {qlonglong(protocol)})) {
        if (f[kMsgName].toString() != frameText && N(f[kMsgId]) != frameId)
            continue;
        // The flag counts for CAN protocols and for codes 4 and 5, where signals come from the map
        // of the chosen embedded id. With any other protocol the frame's own PrmMapID is used even
        // if the flag is set.
        const bool flagged = N(f[kEmbeddedFlag]) == 1;
        bool useEmbedded = false;
        if (IsCanProtocol(protocol)) {
            if ((N(f[kDiagFlag]) != 0) != diag)
                continue;
            useEmbedded = flagged;
        } else if (protocol == 4 || protocol == 5) {
            useEmbedded = flagged;
        }
        const QString name = f[kMsgName].toString();
        if (!useEmbedded) {
            AddMapSignals(channel, N(f[kPrmMapId]), name);
            continue;
        }
        if (!anyEmbedded)
            break;
        // The filter's placeholders are bound in this order: the frame's MsgId, the protocol, then
        // the bound made from the chosen id. More than one row may match, and the signals of each
        // matching map are added.
        for (const QVariantList &e : Query(channel, "EmbeddedId", {QStringLiteral("PrmMapId")},
                                           kFramePageFilter,
                                           {f[kMsgId], qlonglong(protocol), PageBound(uint32_t(embedded))}))
            AddMapSignals(channel, N(e[0]), name);
    }
    if (m_pSignalList->count() > 0) {
        m_pSignalList->setCurrentRow(0);
        m_pSelectBtn->setEnabled(true);
    } else {
        m_pSelectBtn->setEnabled(false);
    }
}

// Checks the limit, then passes the selection to the mover for the current source. Frame signals
// are passed as texts, which LookUpSignal resolves; virtual device signals are passed as row
// numbers, because their names and ParamIds stand in arrays parallel to the Signal List.
void CSignalDatabase::OnSelect()
{
    // Signals entered manually share the same 50 places. With 10 of them the limit is 40: if 38
    // are displayed, selecting 2 more is accepted and selecting 3 is refused because 41 exceeds
    // 40. The selection is refused as a whole, with nothing moved. Signals already displayed count
    // too, as duplicates are dropped later, in the movers.
    const int limit = kMaxSignals - TheApp().m_nManualSignalCount;
    const int n = m_pDisplayed->count();
    QStringList texts, rows;
    for (int i = 0; i < m_pSignalList->count(); ++i)
        if (m_pSignalList->item(i)->isSelected()) {
            texts << m_pSignalList->item(i)->text();
            rows << QString::number(i);
        }
    const int s = int(texts.size());
    if (n == limit || s > limit || n + s > limit) {
        platform::MessageService::Show(tr("More than 50 signals cannot be selected for Signal Monitor."),
                                       platform::MsgOk);
        return;
    }
    m_pOkBtn->setEnabled(true);
    if (m_pSourceFrame->isChecked())
        MoveFrameSignals(texts);
    else if (m_pSourceVd->isChecked())
        MoveVirtualDeviceSignals(rows);
    if (m_pSignalList->count() > 0) {
        m_pDeselectBtn->setEnabled(false);
    } else {
        m_pSelectBtn->setEnabled(false);
        m_pDeselectBtn->setEnabled(false);
    }
    if (m_pDisplayed->currentRow() < 0)
        m_pDeselectBtn->setEnabled(false);
}

// Rows are compared through the hand-over arrays at the same index, so these must be in step with
// the displayed list. The channel is part of the test because the same ParamId on two channels
// means two different signals. An index past an array's end yields an empty string, which equals
// no channel number.
bool CSignalDatabase::IsDisplayed(uint32_t channel, uint32_t paramId, const QString &text) const
{
    const QString ch = QString::number(channel);
    const QString id = QString::number(paramId);
    for (int i = 0; i < m_pDisplayed->count(); ++i) {
        if (g_astrSelChannelsCopy.value(i) != ch)
            continue;
        if (paramId != 0 ? g_astrSelParamIds.value(i) == id : m_pDisplayed->item(i)->text() == text)
            return true;
    }
    return false;
}

// Adds each selected signal as one displayed row, one entry in the names and in each of the four
// hand-over arrays, and one work record for the channel. These additions belong together: skipping
// one shifts later indexes, and OnDeselect would then remove the wrong signal. Duplicates are
// rejected before the first of them, so a skipped signal leaves no trace.
void CSignalDatabase::MoveFrameSignals(const QStringList &texts)
{
    const uint32_t channel = CurrentChannel();
    const uint32_t protocol = CurrentProtocol();
    const bool byName = m_pFrameNameRadio->isChecked();
    for (QString t : texts) {
        if (channel == 0)
            return;
        // LookUpSignal overwrites its text argument with the ParameterName, so the row text is
        // kept for display and for the duplicate check. If the look-up fails, the text is
        // unchanged and the signal is still added, with ParamId 0.
        const QString shown = t;
        QString acronym;
        uint32_t dataType = 0;
        const uint32_t paramId = LookUpSignal(t, acronym, dataType);
        // A signal already shown is not added again: a second row would show the same values twice.
        if (IsDisplayed(channel, paramId, shown))
            continue;
        m_pDisplayed->addItem(shown);
        SelWorkRecord r;
        if (byName)
            r.strFrameName = m_pFrameCombo->currentText();
        else
            r.nFrameId = HexValue(m_pFrameCombo->currentText());
        r.nProtocol = protocol;
        r.nEmbeddedId = HexValue(m_pEmbCombo->currentText());
        r.nParamId = paramId;
        r.strSignalName = t;
        r.nDataTypeId = dataType;
        r.strAcronym = acronym;
        r.nChannel = channel;
        m_astrDisplayedNames << t;
        g_astrSelParamIds << QString::number(paramId);
        g_astrSelChannels << QString::number(channel);
        g_astrSelChannelsCopy << QString::number(channel);
        g_astrSelProtocols << QString::number(protocol);
        // The record so far holds the half of the frame's identity that the list showed, name or
        // identifier; this look-up fills in the other half. If the frame is not found, the known
        // half is kept and the record is still appended.
        const Rows frame = byName ? Query(channel, "CommandId", kFrameColumns, "[MsgName] = ? AND [ProtocolId] = ?",
                                          {r.strFrameName, qlonglong(protocol)})
                                  : Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                          {qlonglong(r.nFrameId), qlonglong(protocol)});
        if (!frame.empty()) {
            if (byName)
                r.nFrameId = uint32_t(N(frame[0][kMsgId]));
            else
                r.strFrameName = frame[0][kMsgName].toString();
        }
        AppendSelWork(int(channel) - 1, r);
    }
}

// Resolves the frame to both name and identifier, cuts the frame name off the row text, then
// searches the frame's parameters, or those of the chosen embedded id when that list is enabled.
// On success text, acronym and dataType are all overwritten; on a return of 0 they are left as the
// caller passed them.
uint32_t CSignalDatabase::LookUpSignal(QString &text, QString &acronym, uint32_t &dataType)
{
    const uint32_t channel = CurrentChannel();
    const uint32_t protocol = CurrentProtocol();
    QString frameName;
    qlonglong frameId = -1;
    if (m_pFrameNameRadio->isChecked()) {
        frameName = m_pFrameCombo->currentText();
        const Rows f = Query(channel, "CommandId", kFrameColumns, "[MsgName] = ? AND [ProtocolId] = ?",
                             {frameName, qlonglong(protocol)});
        if (!f.empty())
            frameId = N(f[0][kMsgId]);
    } else if (m_pFrameCombo->currentIndex() >= 0) {
        frameId = HexValue(m_pFrameCombo->currentText());
        const Rows f = Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                             {frameId, qlonglong(protocol)});
        if (!f.empty())
            frameName = f[0][kMsgName].toString();
    }
    // With frame "EngData" the tail "<>EngData" has 9 characters, so "RPM<>EngData" (12) leaves
    // "RPM", which is matched as an acronym. If the acronym is empty, the tail stands at position
    // 0 and the part remains empty; the whole text is then compared as a parameter name.
    QString part;
    const QString tail = QStringLiteral("<>") + frameName;
    if (!frameName.isEmpty() && text.indexOf(tail) > 0)
        part = text.left(text.size() - tail.size());
    // Channel numbers start at 1 and the slot tables at 0, so channel 0 must be turned away before
    // kSlotDsnNames[channel - 1] is read.
    if (frameId < 0 || channel == 0)
        return 0;
    if (!m_pEmbCombo->isEnabled()) {
        Rows found;
        try {
            CSignalLookUpQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[channel - 1]), uint32_t(frameId), protocol,
                                 !part.isEmpty(), part.isEmpty() ? text : part);
            q.ReadAll();
            found = q.m_aRows;
        } catch (const CDBException &) {
            return 0; // the query could not be run: nothing found
        }
        if (found.empty())
            return 0;
        // Result columns in order: ParamId, ParameterName, acronym and data type. Only the first
        // row is used, even when several match.
        text = found[0][1].toString();
        acronym = found[0][2].toString();
        dataType = uint32_t(N(found[0][3]));
        return uint32_t(N(found[0][0]));
    }
    if (!HasEmbeddedIds(protocol))
        return 0;
    // The signals of a frame with embedded ids hang on the id's map, not on the frame's, so the
    // search goes through the selected id. Only the first matching map is searched.
    const Rows emb = Query(channel, "EmbeddedId", {QStringLiteral("PrmMapId")},
                           kFramePageFilter,
                           {frameId, qlonglong(protocol), PageBound(HexValue(m_pEmbCombo->currentText()))});
    if (emb.empty())
        return 0;
    // Every ParamId of the map is examined.
    for (const QVariantList &d :
         Query(channel, "ParameterMapDetails", {QStringLiteral("ParamId")}, "[PrmMapId] = ?", {emb[0][0]})) {
        const Rows p = Query(channel, "Parameters",
                             {QStringLiteral("ParamId"), QStringLiteral("ParameterName"),
                              QStringLiteral("ParameterAcronym"), QStringLiteral("DataTypeId")},
                             "[ParamId] = ?", {d[0]});
        for (const QVariantList &row : p) {
            const bool match = !part.isEmpty() ? row[2].toString() == part : row[1].toString() == text;
            if (!match)
                continue;
            text = row[1].toString();
            acronym = row[2].toString();
            dataType = uint32_t(N(row[3]));
            return uint32_t(N(row[0]));
        }
    }
    return 0;
}

// Removes the selected rows from the displayed list, the names, the four hand-over arrays and the
// channel's work list, in step with one another.
void CSignalDatabase::OnDeselect()
{
    m_pSelectBtn->setEnabled(m_pSignalList->count() > 0);
    // Runs from the last row to the first because each removal moves the later rows up. With rows
    // 1 and 2 selected, removing 1 first would turn row 2 into row 1 and the loop would skip it.
    for (int i = m_pDisplayed->count() - 1; i >= 0; --i) {
        if (!m_pDisplayed->item(i)->isSelected())
            continue;
        delete m_pDisplayed->takeItem(i);
        // ParamId and channel have to be read before the arrays shrink below; afterwards index i
        // belongs to the next signal. The work list is addressed by channel slot and ParamId
        // rather than by row, since it holds one channel's signals while the display mixes
        // channels.
        const uint32_t paramId = g_astrSelParamIds.value(i).toUInt();
        const int channel = g_astrSelChannelsCopy.value(i).toInt();
        RemoveSelWork(channel - 1, paramId);
        if (i < m_astrDisplayedNames.size())
            m_astrDisplayedNames.removeAt(i);
        for (QStringList *a : {&g_astrSelParamIds, &g_astrSelChannels, &g_astrSelChannelsCopy, &g_astrSelProtocols})
            if (i < a->size())
                a->removeAt(i);
    }
    m_pOkBtn->setEnabled(true);
    if (m_pDisplayed->count() == 0)
        m_pDisplayed->setFocus();
    if (m_pSignalList->currentRow() < 0)
        m_pSelectBtn->setEnabled(false);
    m_pDeselectBtn->setEnabled(false);
}

// ---- channel, protocol, frame type and source

void CSignalDatabase::OnSelchangeCardCombo()
{
    // Remembered as text, because the new channel may offer other protocols or the same ones at
    // other positions. It is selected again after the refill and before CurrentProtocol is read,
    // so everything that follows works with the new channel's choice.
    const QString kept = m_pProtocolCombo->currentText();
    m_pFrameCombo->clear();
    m_pEmbCombo->clear();
    m_pEmbCombo->setEnabled(false);
    m_pSignalList->clear();
    m_pProtocolCombo->clear();
    uint32_t channel = CurrentChannel();
    const QStringList &files = CDbMgr::GetInstance()->m_astrDbFileNames;
    setWindowTitle(tr("Signal Database -") + (channel >= 1 ? files.value(int(channel) - 1) : QString()));
    FillProtocols(channel);
    SelectString(m_pProtocolCombo, kept);
    const uint32_t protocol = CurrentProtocol();
    OnSelchangeProtocol();
    m_pFrameCombo->clear();
    m_pEmbCombo->clear();
    const bool byName = m_pFrameNameRadio->isChecked();
    for (const QVariantList &f :
         Query(channel, "CommandId", kFrameColumns, "[ProtocolId] = ?", {qlonglong(protocol)})) {
        // A frame is dropped when its diagnostic state equals the Non-Diag button. With that
        // button checked, DiagFlag 1 gives true == true and is skipped, while DiagFlag 0 gives
        // false == true and stays; with it unchecked the result is reversed.
        if (IsCanProtocol(protocol) &&
            (N(f[kProtocolId]) != qlonglong(protocol) || (N(f[kDiagFlag]) != 0) == m_pNonDiag->isChecked()))
            continue;
        AddSorted(m_pFrameCombo, byName ? f[kMsgName].toString() : FrameIdText(protocol, N(f[kMsgId])));
    }
    if (m_pFrameCombo->count() > 0)
        m_pFrameCombo->setCurrentIndex(0);
    // In virtual device mode the frame data just built is discarded and the device list takes its
    // place. The first device is selected before its handler runs, because the handler reads the
    // current text. The frame controls are disabled last, since OnSelchangeProtocol above may have
    // enabled the frame type buttons, and the return keeps the frame steps below from refilling
    // the Signal List.
    if (m_pSourceVd->isChecked()) {
        m_pEmbCombo->clear();
        m_pEmbCombo->setEnabled(false);
        m_pFrameCombo->clear();
        m_pSignalList->clear();
        m_pVdCombo->clear();
        for (const QVariantList &v : Query(channel, "VirtualDevMap", {QStringLiteral("VirtualDevName")}))
            m_pVdCombo->addItem(v[0].toString());
        if (m_pVdCombo->count() > 0) {
            m_pVdCombo->setCurrentIndex(0);
            OnSelchangeVirtualDevice();
        }
        m_pAddEditBtn->setEnabled(m_pVdCombo->count() > 0);
        m_pVdCombo->setEnabled(m_pVdCombo->count() > 0);
        m_pSourceFrame->setChecked(false);
        for (QWidget *w : std::initializer_list<QWidget *>{m_pProtocolCombo, m_pFrameNameRadio, m_pFrameCombo,
                                                           m_pFrameIdRadio, m_pEmbCombo, m_pDiag, m_pNonDiag})
            w->setEnabled(false);
        return;
    }
    if (!m_pFrameCombo->currentText().isEmpty()) {
        // The list text is passed as shown, still hexadecimal in identifier mode, so the flag must
        // be 0 for FillEmbeddedIdCombo to convert it. In name mode the flag has no effect on the
        // search.
        g_bFrameIdIsDecimal = 0;
        FillEmbeddedIdCombo(channel, protocol, m_pFrameCombo->currentText());
    }
    if (m_pEmbCombo->isEnabled())
        OnSelchangeEmbeddedId();
    else
        OnSelchangeFrameCombo();
    m_pAddEditBtn->setEnabled(m_pFrameCombo->count() > 0);
}

// Adapts the dialog to the protocol and then relists the frames. For codes 3, 4, 5, 7 and 8 the
// frame type is fixed to non-diagnostic. This must happen before the relist, as ListFrames reads
// the diagnostic button.
void CSignalDatabase::OnSelchangeProtocol()
{
    const uint32_t protocol = CurrentProtocol();
    m_pEmbGroup->setTitle(protocol == 4 || protocol == 5 ? tr("Secondary Id") : tr("Embedded Id"));
    if (protocol == 3 || protocol == 4 || protocol == 5 || protocol == 7 || protocol == 8) {
        m_pNonDiag->setEnabled(false);
        m_pNonDiag->setChecked(true);
        m_pDiag->setEnabled(false);
        m_pDiag->setChecked(false);
    } else {
        m_pNonDiag->setEnabled(true);
        m_pDiag->setEnabled(true);
    }
    if (m_pFrameIdRadio->isChecked())
        OnFrameId();
    else
        OnFrameName();
}

// Buttons and the change flag are set before the relist, which reads both: the button to filter
// frames, the flag to start at the first frame, since a position in the other type's list means
// nothing here.
void CSignalDatabase::OnDiagFrame()
{
    m_pDiag->setChecked(true);
    m_pNonDiag->setChecked(false);
    g_bDiagFrames = 1;
    m_bFrameTypeChanged = 1;
    m_pFrameIdRadio->isChecked() ? OnFrameId() : OnFrameName();
}

void CSignalDatabase::OnNonDiagFrame()
{
    m_pNonDiag->setChecked(true);
    m_pDiag->setChecked(false);
    g_bDiagFrames = 0;
    m_bFrameTypeChanged = 1;
    m_pFrameIdRadio->isChecked() ? OnFrameId() : OnFrameName();
}

void CSignalDatabase::OnSourceFrame()
{
    m_pSourceFrame->setChecked(true);
    m_pSourceVd->setChecked(false);
    m_pVdCombo->setEnabled(false);
    // The element type is spelled out because combo boxes and radio buttons are different pointer
    // types; a bare braced list would have no common type to deduce and would not compile.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_pProtocolCombo, m_pFrameNameRadio, m_pFrameCombo, m_pFrameIdRadio})
        w->setEnabled(true);
    const QString protocol = m_pProtocolCombo->currentText();
    const bool lin = protocol == QLatin1String("LIN_1x") || protocol == QLatin1String("LIN_2x");
    m_pDiag->setEnabled(!lin);
    m_pNonDiag->setEnabled(!lin);
    if (m_pFrameIdRadio->isChecked()) {
        OnFrameId();
    } else {
        // Emptying the list first leaves no current index, so ListFrames takes the first frame
        // instead of restoring an old position.
        m_pFrameCombo->clear();
        OnFrameName();
    }
}

// The source button must be checked before OnSelchangeCardCombo runs, because that method branches
// on it to fill the device list. The frame type buttons are disabled after the call, as the
// protocol handler inside it can enable them.
void CSignalDatabase::OnSourceVirtualDevice()
{
    m_pSourceVd->setChecked(true);
    m_pSourceFrame->setChecked(false);
    m_pVdCombo->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_pProtocolCombo, m_pFrameNameRadio, m_pFrameCombo,
                                                       m_pFrameIdRadio, m_pEmbCombo})
        w->setEnabled(false);
    OnSelchangeCardCombo();
    m_pDiag->setEnabled(false);
    m_pNonDiag->setEnabled(false);
}

// ---- embedded ids

void CSignalDatabase::FillEmbeddedIdCombo(uint32_t channel, uint32_t protocol, QString frame)
{
    // Appends to the list without clearing it, so the caller empties it first or old ids would
    // remain. Its enabled state is the result callers go by: enabled means at least one id was
    // found and the first is selected. An empty frame text returns early and leaves the state as
    // the caller set it.
    const bool byName = m_pFrameNameRadio->isChecked();
    if (!byName && g_bFrameIdIsDecimal == 0)
        frame = QString::number(HexValue(frame));
    // The flag holds for one call. Resetting it here, before the first return, keeps a later
    // caller's hexadecimal text from being taken for decimal.
    g_bFrameIdIsDecimal = 0;
    if (frame.isEmpty())
        return;
    const Rows frames = byName ? Query(channel, "CommandId", kFrameColumns, "[MsgName] = ? AND [ProtocolId] = ?",
                                       {frame, qlonglong(protocol)})
                               : Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                       {frame.toLongLong(), qlonglong(protocol)});
    if (frames.empty() || N(frames[0][kEmbeddedFlag]) == 0) {
        m_pEmbCombo->setEnabled(false);
        return;
    }
    const QStringList columns = {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("EmbeddedId")};
    const Rows emb = Query(channel, "EmbeddedId", columns);
    if (emb.empty()) {
        m_pEmbCombo->setEnabled(false);
        return;
    }
    // Ids are shown as at least two upper-case hexadecimal digits: 10 becomes "0A", and HexValue
    // turns the text back into the number when signals are looked up. Both MsgId and protocol must
    // match, as two protocols can use the same MsgId.
    auto add = [this, protocol, &emb](qlonglong msgId) {
        for (const QVariantList &e : emb)
            if (N(e[0]) == msgId && N(e[1]) == qlonglong(protocol))
                AddSorted(m_pEmbCombo, QStringLiteral("%1").arg(N(e[2]), 2, 16, QLatin1Char('0')).toUpper());
    };
    if (byName) {
        m_pEmbCombo->setEnabled(true);
        for (const QVariantList &f : frames)
            if (f[kMsgName].toString() == frame)
                add(N(f[kMsgId]));
    } else {
        add(frame.toLongLong());
    }
    if (m_pEmbCombo->count() > 0) {
        m_pEmbCombo->setEnabled(true);
        m_pEmbCombo->setCurrentIndex(0);
    } else {
        m_pEmbCombo->setEnabled(false);
    }
}

// Relists the signals for the chosen embedded id and leaves the id list alone, which is what lets
// the user's choice stand. In name mode the frame's MsgId is taken from the first match.
void CSignalDatabase::OnSelchangeEmbeddedId()
{
    const uint32_t channel = CurrentChannel();
    const uint32_t protocol = CurrentProtocol();
    m_pAddEditBtn->setEnabled(m_pFrameCombo->count() > 0);
    m_pSignalList->clear();
    const bool byName = m_pFrameNameRadio->isChecked();
    const QString text = m_pFrameCombo->currentText();
    qlonglong frameId = byName ? -1 : qlonglong(HexValue(text));
    const Rows frames = byName ? Query(channel, "CommandId", kFrameColumns, "[MsgName] = ? AND [ProtocolId] = ?",
                                       {text, qlonglong(protocol)})
                               : Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                       {frameId, qlonglong(protocol)});
    if (byName && !frames.empty())
        frameId = N(frames[0][kMsgId]);
    const qlonglong embedded = m_pEmbCombo->currentIndex() >= 0 ? qlonglong(HexValue(m_pEmbCombo->currentText())) : 0;
    for (const QVariantList &f : frames) {
        if (f[kMsgName].toString() != text && N(f[kMsgId]) != frameId)
            continue;
        for (const QVariantList &e :
             Query(channel, "EmbeddedId", {QStringLiteral("PrmMapId")},
                   kFramePageFilter, {f[kMsgId], qlonglong(protocol), PageBound(uint32_t(embedded))}))
            AddMapSignals(channel, N(e[0]), f[kMsgName].toString());
    }
    if (m_pSignalList->count() > 0) {
        m_pSignalList->setCurrentRow(0);
        m_pSelectBtn->setEnabled(true);
    }
}

// Resolves the chosen frame to its name and MsgId, leaves these where the signal editor picks them
// up, runs it, and then relists so that edited signals show. The relist goes through
// OnSelchangeFrameCombo, so a frame with embedded ids returns to its first id.
void CSignalDatabase::OnAddEditSignals()
{
    const uint32_t channel = CurrentChannel();
    const QString text = m_pFrameCombo->currentText();
    const uint32_t protocol = CurrentProtocol();
    QString frameName;
    if (m_pFrameNameRadio->isChecked()) {
        frameName = text;
    } else {
        const Rows f = Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                             {qlonglong(HexValue(text)), qlonglong(protocol)});
        if (!f.empty())
            frameName = f[0][kMsgName].toString();
    }
    const Rows named = Query(channel, "CommandId", kFrameColumns, "[MsgName] = ?", {frameName});
    if (!named.empty())
        g_nEditFrameMsgId = uint32_t(N(named[0][kMsgId]));
    // The editor opens on the frame set of the slot as this look-up leaves it: filtered on the frame's name.
    if (channel >= 1 && channel <= 12) {
        if (CCmdIdGen *frames = CDbMgr::GetInstance()->m_apCmdIdGen[channel - 1]) {
            frames->m_strFilter = QStringLiteral("[MsgName] = ?");
            frames->m_filterParams = {frameName};
        }
    }
    TheApp().m_strEditChannelName = m_pChannelCombo->currentText();
    // Set around the editor call alone, so that an editor opened elsewhere later does not take
    // this frame as its preset.
    g_bEditFramePreset = 1;
    RunAppDialog(AppDialog::EdtParam);
    g_bEditFramePreset = 0;
    // The frame's filter was for the editor alone: the slot's sets go back to all their rows for whoever reads next.
    if (channel >= 1 && channel <= 12) {
        CDbMgr *db = CDbMgr::GetInstance();
        for (CRecordset *set : std::initializer_list<CRecordset *>{
                 db->m_apCmdIdGen[channel - 1], db->m_apEmbIdGen[channel - 1], db->m_apParamMapDetGen[channel - 1],
                 db->m_apParametersGen[channel - 1]})
            if (set != nullptr) {
                // Text and parameters are cleared together, because a filter's placeholders and
                // its bound values have to agree in number. A slot without an open set is null and
                // is skipped.
                set->m_strFilter.clear();
                set->m_filterParams.clear();
            }
    }
    OnSelchangeFrameCombo();
}

// ---- virtual devices

void CSignalDatabase::OnSelchangeVirtualDevice()
{
    // The list and its two parallel arrays are emptied before the first return, so an unknown or
    // absent device leaves no names or ParamIds from the previous one behind.
    m_pSignalList->clear();
    m_astrVdSignalNames.clear();
    m_astrVdParamIds.clear();
    const uint32_t channel = CurrentChannel();
    if (m_pVdCombo->count() == 0)
        return;
    const Rows device = Query(channel, "VirtualDevMap", {QStringLiteral("VirtualDevId")}, "[VirtualDevName] = ?",
                              {m_pVdCombo->currentText()});
    if (device.empty())
        return;
    for (const QVariantList &s :
         Query(channel, "VirtualDevSig", {QStringLiteral("ParamId")}, "[VirtualDevId] = ?", {device[0][0]})) {
        const Rows p =
            Query(channel, "Parameters", {QStringLiteral("ParameterName"), QStringLiteral("ParameterAcronym")},
                  "[ParamId] = ?", {s[0]});
        // The frame name is found backwards from the parameter: its first map either belongs to a
        // frame directly or to an embedded id, whose MsgId and protocol then lead to the owning
        // frame. If neither exists the name stays empty and the signal is listed all the same.
        const Rows map = Query(channel, "ParameterMapDetails", {QStringLiteral("PrmMapId")}, "[ParamId] = ?", {s[0]});
        QString frameName;
        if (!map.empty()) {
            const Rows f = Query(channel, "CommandId", kFrameColumns, "[PrmMapID] = ?", {map[0][0]});
            if (!f.empty()) {
                frameName = f[0][kMsgName].toString();
            } else {
                const Rows e = Query(channel, "EmbeddedId", {QStringLiteral("MsgId"), QStringLiteral("ProtocolId")},
                                     "[PrmMapId] = ?", {map[0][0]});
                if (!e.empty()) {
                    const Rows owner = Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                             {e[0][0], e[0][1]});
                    if (!owner.empty())
                        frameName = owner[0][kMsgName].toString();
                }
            }
        }
        const QString name = p.empty() ? QString() : p[0][0].toString();
        const QString acronym = p.empty() ? QString() : p[0][1].toString();
        // AddSorted returns the row it used, and the arrays insert at that same index rather than
        // append. If a third signal lands at row 1, its name and ParamId go to index 1 and the
        // former entry 1 moves to 2, as in the list. MoveVirtualDeviceSignals relies on this when
        // it turns a row number into a ParamId.
        const int at = AddSorted(m_pSignalList, acronym + QStringLiteral("<>") + frameName);
        m_astrVdSignalNames.insert(at, name);
        m_astrVdParamIds.insert(at, QString::number(N(s[0])));
    }
}

// Builds the same record as MoveFrameSignals, but derives frame, protocol and embedded id from the
// database, because the frame controls are disabled in this mode and say nothing about the signal.
// The selected row supplies just the ParamId and the signal name.
void CSignalDatabase::MoveVirtualDeviceSignals(const QStringList &rows)
{
    const uint32_t channel = CurrentChannel();
    if (channel == 0)
        return;
    for (const QString &row : rows) {
        const int idx = row.toInt();
        if (idx < 0 || idx >= m_astrVdParamIds.size())
            continue;
        SelWorkRecord r;
        r.strSignalName = m_astrVdSignalNames[idx];
        const qlonglong paramId = m_astrVdParamIds[idx].toLongLong();
        const Rows map =
            Query(channel, "ParameterMapDetails", {QStringLiteral("PrmMapId")}, "[ParamId] = ?", {paramId});
        if (!map.empty()) {
            const Rows f = Query(channel, "CommandId", kFrameColumns, "[PrmMapID] = ?", {map[0][0]});
            if (!f.empty()) {
                r.nProtocol = uint32_t(N(f[0][kProtocolId]));
                r.strFrameName = f[0][kMsgName].toString();
                r.nFrameId = uint32_t(N(f[0][kMsgId]));
            } else {
                // No frame owns the map directly, so it is sought among the embedded ids.
                // Identifier, protocol and embedded id come from that row; the owning frame is
                // read for its name alone, and the three values stay valid if it is missing.
                const Rows e =
                    Query(channel, "EmbeddedId",
                          {QStringLiteral("MsgId"), QStringLiteral("ProtocolId"), QStringLiteral("EmbeddedId")},
                          "[PrmMapId] = ?", {map[0][0]});
                if (!e.empty()) {
                    r.nFrameId = uint32_t(N(e[0][0]));
                    r.nProtocol = uint32_t(N(e[0][1]));
                    r.nEmbeddedId = uint32_t(N(e[0][2]));
                    const Rows owner = Query(channel, "CommandId", kFrameColumns, "[MsgId] = ? AND [ProtocolId] = ?",
                                             {e[0][0], e[0][1]});
                    if (!owner.empty())
                        r.strFrameName = owner[0][kMsgName].toString();
                }
            }
        }
        const Rows p =
            Query(channel, "Parameters",
                  {QStringLiteral("ParamId"), QStringLiteral("DataTypeId"), QStringLiteral("ParameterAcronym")},
                  "[ParamId] = ?", {paramId});
        if (!p.empty()) {
            r.nParamId = uint32_t(N(p[0][0]));
            r.nDataTypeId = uint32_t(N(p[0][1]));
            r.strAcronym = p[0][2].toString();
        }
        r.nChannel = channel;
        const QString shown = r.strAcronym + QStringLiteral("<>") + r.strFrameName;
        // Tested for each row after the previous one has been stored, so a signal that appears
        // twice in one selection is caught as well as one displayed earlier. The appends below
        // must stay together for the index rule to hold.
        if (IsDisplayed(channel, r.nParamId, shown))
            continue;
        g_astrSelParamIds << QString::number(r.nParamId);
        g_astrSelChannels << QString::number(channel);
        g_astrSelChannelsCopy << QString::number(channel);
        g_astrSelProtocols << QString::number(r.nProtocol);
        m_pDisplayed->addItem(shown);
        m_astrDisplayedNames << r.strSignalName;
        AppendSelWork(int(channel) - 1, r);
    }
}
