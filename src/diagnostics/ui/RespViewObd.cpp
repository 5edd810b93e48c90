// The OBD display of the response view: the frame rows and raw lines of an OBD request over CAN, every answer
// record handed again to its mode's decoder, and the ECU and ID combos with the decoded rows of the chosen ECU.
#include "diagnostics/ui/RespView.h"

#include "diagnostics/DiagAnswerOrder.h"
#include "diagnostics/DiagAnswerSequence.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespObdIdRows.h"
#include "diagnostics/RespObdJ1850.h"
#include "diagnostics/RespObdPidValues.h"
#include "diagnostics/RespObdTestResults.h"
#include "diagnostics/RespServiceText.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/ui/JointListBox.h"
#include "framework/OzmSFPMgr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Reads the protocol code stored with the request, whereas IsJ1850Protocol reads the text of the
// protocol setting. Both can be false for the same request: it then takes the ShowJ1850ObdResponse
// path, but the steps guarded by IsJ1850Protocol are skipped.
bool IsCan(uint32_t protocolCode) { return protocolCode == 1 || protocolCode == 2; }

bool IsJ1850Protocol()
{
    const QString &p = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    return p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)");
}

// Null when there is no request list or no current request, so every caller checks the result
// before reading the mode or step.
DiagRequestNode *CurrentRequest()
{
    CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    return list != nullptr ? list->GetCurrent() : nullptr;
}

// "%08X" read back: 0 for a text that is no hexadecimal number.
uint32_t ParseHex(const QString &text)
{
    // "7E8" gives 0x7E8, while a placeholder such as "No Response" fails to parse and gives 0. The
    // view relies on that: a selected ECU id of 0 means that nothing is chosen.
    bool ok = false;
    const uint32_t v = text.trimmed().toUInt(&ok, 16);
    return ok ? v : 0;
}

// The two bits are independent, so a value of 0x03 gives both texts. Each text starts with a space
// because it is appended to the service name. Bit 0x02 also keeps a frame away from the decoders;
// a frame with bit 0x01 alone is still decoded.
QString UsdtText(const DiagFrameRecord &r)
{
    QString text;
    if (r.nUsdtErrorBits & 0x01)
        text += QStringLiteral(" With USDT Timeout Error");
    if (r.nUsdtErrorBits & 0x02)
        text += QStringLiteral(" With USDT Sequence Error");
    return text;
}

// The list is taken by value, so the caller's own list is left as it was and can still be tested
// for being empty afterwards. The sort is by text, which equals numeric order as long as the
// hexadecimal texts have the same width.
void FillSorted(QComboBox *combo, QStringList items)
{
    // The combos sort their items.
    std::sort(items.begin(), items.end());
    combo->addItems(items);
}

} // namespace

void CRespView::WithAsciiRows(const std::function<void(respobd::RowSink &)> &fill)
{
    // The filler works on a copy of the lines, which then replaces the whole list. Calls must
    // therefore not be nested: rows written by an inner call would be lost when the outer one puts
    // back its own copy.
    QStringList lines;
    for (int i = 0; i < m_pAsciiList->count(); ++i)
        lines << m_pAsciiList->item(i)->text();
    respobd::RowSink sink(&lines);
    fill(sink);
    m_pAsciiList->clear();
    m_pAsciiList->addItems(lines);
}

void CRespView::DisplayObdResponse(DiagRequestNode *node)
{
    // The reset comes first because everything below appends to the frame list and the raw lists.
    // It leaves the combos alone, so each protocol path has to set those itself.
    ResetDisplay();
    const QString name = respdispatch::ServiceName({respdispatch::Family::Obd, node->nSid});
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    RespDisplay d;
    d.strServiceName = name;
    d.strServiceNumber = QString::asprintf("%02X", node->nSid);
    d.strRequestTime = sfp->FormatElapsedTime(node->nRequestTime);
    d.strResponseTime = resplog::ResponseTimeText(*node);
    d.strChannel = resplog::ChannelName(node->nChannel);
    // A request that ended unanswered says why on its first row.
    const QString fault = answerseq::RequestFaultText(*node);
    // The service name and the fault text go on the first row that is really added. The test looks
    // at the rows collected so far, not at the frame's position, so an unfilled leading frame does
    // not swallow the text.
    for (const DiagFrameRecord *r = node->pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            d.aRows.append({QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0),
                            d.aRows.isEmpty() ? name + fault : QString()});
    Show(d);
    // Emptied together with the HEX list, which ResetDisplay has cleared. HexLinesOfRows pairs the
    // two by index, so ids left from an earlier request would be attached to the new lines.
    m_astrHexRowIds.clear();
    if (IsCan(node->nProtocolCode))
        DisplayObdCanResponse(node, name);
    else
        ShowJ1850ObdResponse(node, name);
    // Both protocol paths return to this point, also when no response was received, so the flag is
    // cleared in each case.
    node->bDone = 0;
}

void CRespView::DisplayObdCanResponse(DiagRequestNode *node, const QString &name)
{
    // Without any response frame the combos have nothing to offer, so the pane goes back to its
    // raw state and no decoder runs.
    if (node->pResponseFrames == nullptr) {
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(),
                                                                     QStringLiteral("No response received")}));
        HideResponseCombos();
        return;
    }
    // One negative answer from any ECU is enough to set this. It matters for the trouble-code
    // modes 03, 07 and 0A below, which then leave the combos untouched.
    bool negative = false;
    answerseq::DataGate gate(*node);
    for (const DiagFrameRecord *r : answerorder::ByEcu(node->pResponseFrames)) {
        if (r->bUnfilled)
            continue;
        // Asked for every filled frame, before the negative and positive cases part. The result
        // governs the raw lists and the decoding; the frame row at the end of the loop is added
        // either way.
        const bool shown = gate.Shows(*r);
        QString description;
        if (r->bNegative) {
            // Zeroed first, so that the description is simply empty when there is no service
            // object to supply the text. Byte 3 is the response code of a single CAN frame: in 03
            // 7F 01 12 it is 12, after the length, 7F and the refused service.
            char text[CCanDiagServs::kNrcTextSize] = {};
            if (CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1)
                sid1->GetNrcText(text, r->abData[3]);
            description = QString::fromUtf8(text);
            negative = true;
        } else {
            // Only the frame that starts a message carries the service name and result; the frames
            // that continue it get an empty description.
            if (r->bMessageStart)
                description = name + answerseq::ResultText(*node, *r, UsdtText(*r));
            // A cut answer's bytes are listed in the frames only, never read as its data.
            if (shown && !r->bFlowControl) {
                const unsigned start = respdisplay::PayloadStart(*r);
                // The HEX line, its row id and the DEC line are added together, without skipping
                // an empty line. This keeps the same index valid in all three, which
                // HexLinesOfRows needs to tell which answer a line came from.
                m_pHexList->addItem(respdisplay::HexLine(*r, start));
                m_astrHexRowIds << QString::asprintf("%03X", r->nIdentifier);
                m_pDecList->addItem(respdisplay::DecLine(*r, start));
                // A frame with a sequence error is listed, not decoded.
                if (!(r->nUsdtErrorBits & 0x02))
                    respobd::DecodeObdCanFrame(node, *r);
            }
        }
        // Reached for negative, flow-control and withheld frames too. This list shows the whole
        // frame from byte 0, while the raw lists start at the payload.
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), description}));
    }
    const uint8_t mode = node->nSid;
    // Step 0 asks which ids are supported; a later step asks for the values. The mode and this
    // flag together decide which store fills the combos.
    const bool step1 = node->nObdStep == 0;
    // The order matters: the ECU combo is filled, its first entry selected, and the handler called
    // to write the decoded rows and, where the mode has ids, the ID combo. The pane state is set
    // last, because the handler may itself show both combos and ShowEcuComboOnly has to undo that.
    auto fill = [this](bool fromPids, bool ecuOnly) {
        if (fromPids)
            FillEcuComboFromPids();
        else
            FillEcuComboFromDtcs();
        m_cbEcu->setCurrentIndex(0);
        OnSelChangeEcuCombo();
        if (ecuOnly)
            ShowEcuComboOnly();
        else
            ShowResponseCombos();
    };
    // Modes 04 and 05 and the second step of mode 08 match none of these branches, so for them the
    // combos stay as they are.
    if (mode == 0x01 && step1) {
        // Done ahead of the fill, which already writes the rows of the first ECU and id.
        if (CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1)
            sid1->ResolveO2SensorPid();
        fill(true, false);
    } else if ((mode == 0x01 || mode == 0x02) && !step1) {
        fill(true, false);
    } else if ((mode == 0x02 || mode == 0x06 || mode == 0x08 || mode == 0x09) && step1) {
        fill(true, false);
    } else if ((mode == 0x06 || mode == 0x09) && !step1) {
        // The second step of modes 06 and 09 reads its results from the trouble-code store. All
        // results of an ECU are listed at once, so there is no id to choose.
        fill(false, true);
    } else if ((mode == 0x03 || mode == 0x07 || mode == 0x0A) && !negative) {
        // A negative answer stops here. Without one, the combo is filled even if no ECU reported a
        // code, and then shows "No Response".
        fill(false, true);
    }
}

// The placeholder guarantees at least one item, so callers can select index 0 without a check. Its
// text parses to ECU id 0, which the later handlers treat as no ECU.
void CRespView::FillEcuComboFromPids()
{
    m_cbEcu->clear();
    QStringList items;
    for (const ObdEcuRecord *r = m_pObdEcuList->GetHead(); r != nullptr; r = r->m_pNext)
        items << QString::asprintf("%03X", r->m_nEcuId);
    FillSorted(m_cbEcu, items);
    m_cbEcu->setEnabled(!items.isEmpty());
    if (items.isEmpty())
        m_cbEcu->addItem(tr("No Response"));
}

// Works like FillEcuComboFromPids, but on the trouble-code store, which also holds the CAN results
// of modes 06 and 09 in their second step.
void CRespView::FillEcuComboFromDtcs()
{
    m_cbEcu->clear();
    QStringList items;
    for (const ObdDtcRecord *r = m_pObdDtcList->GetHead(); r != nullptr; r = r->m_pNext)
        items << QString::asprintf("%03X", r->m_nEcuId);
    FillSorted(m_cbEcu, items);
    m_cbEcu->setEnabled(!items.isEmpty());
    if (items.isEmpty())
        m_cbEcu->addItem(tr("No Response"));
}

void CRespView::FillIdCombo(uint8_t sid)
{
    // The ECU is looked up from the combo's text, so the ECU combo must be filled and selected
    // before this call. The placeholder text leads to id 0.
    ObdEcuRecord *record = m_pObdEcuList->FindEcu(ParseHex(m_cbEcu->currentText()));
    m_cbId->clear();
    if (record == nullptr) {
        m_cbId->addItem(tr("No Response"));
        m_cbId->setEnabled(false);
        return;
    }
    m_cbId->setEnabled(true);
    QStringList items;
    // Bounded by the array size as well as the stored count, so a larger count cannot read past
    // the entries. With a count of 0 the combo is enabled but empty, its index stays -1, and
    // OnSelChangeIdCombo then just clears the ASCII list.
    for (uint32_t i = 0; i < record->m_nEntryCount && i < ObdEcuRecord::kMaxEntries; ++i)
        items << (sid == 0x22 ? QString::asprintf("%04X", record->m_aEntries[i].nKey)
                              : QString::asprintf("%02X", record->m_aEntries[i].nId));
    FillSorted(m_cbId, items);
}

void CRespView::OnSelChangeEcuCombo()
{
    if (m_cbEcu->currentIndex() < 0)
        return;
    // Stored before the request is looked up, because the row functions called from here find the
    // ECU through this member and not through the combo.
    m_nSelectedEcuId = ParseHex(m_cbEcu->currentText());
    const DiagRequestNode *node = CurrentRequest();
    if (node == nullptr)
        return;
    const uint8_t mode = node->nSid;
    const bool step1 = node->nObdStep == 0;
    // Mode 22 rebuilds the HEX and DEC lists here, so they follow the chosen ECU. In the OBD modes
    // these lists keep the lines of all ECUs.
    if (mode == 0x22) {
        // Only the chosen ECU's payload lines stay.
        m_pHexList->clear();
        m_pDecList->clear();
        for (const DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
            // The ids are compared as text, so the format must be the one that filled the combo:
            // 0x7E8 becomes "7E8" on both sides. With the placeholder selected no frame matches
            // and both lists stay empty.
            if (r->bUnfilled || r->bNegative || (r->bFlowControl && !r->bSingleFrame) ||
                QString::asprintf("%03X", r->nIdentifier) != m_cbEcu->currentText())
                continue;
            const unsigned start = respdisplay::PayloadStart(*r);
            if (const QString hex = respdisplay::HexLine(*r, start); !hex.isEmpty()) {
                m_pHexList->addItem(hex);
                m_pDecList->addItem(respdisplay::DecLine(*r, start));
            }
        }
        FillIdCombo(0x22);
        m_cbId->setCurrentIndex(0);
        OnSelChangeIdCombo();
        ShowResponseCombos();
        return;
    }
    // Returns before the note about decoding data, since an ECU with no trouble codes has given a
    // full answer.
    if (mode == 0x03 || mode == 0x07 || mode == 0x0A) {
        const QString ecu = m_cbEcu->currentText();
        WithAsciiRows([&](respobd::RowSink &sink) {
            if (IsJ1850Protocol())
                respobd::ShowJ1850TroubleCodes(HexLinesOfRows(), ecu, sink);
            else
                respobd::ShowObdDtcRows(m_pObdDtcList->FindEcu(m_nSelectedEcuId), sink);
        });
        return;
    }
    // The ID combo depends on the ECU, so it is refilled for each ECU choice. Its first id is then
    // selected and that id's rows are written by an explicit call to the handler.
    auto idSequence = [this, mode]() {
        FillIdCombo(mode);
        m_cbId->setCurrentIndex(0);
        OnSelChangeIdCombo();
        ShowResponseCombos();
    };
    // Modes with an id to choose go through the ID combo. The second step of mode 06 does so only
    // off CAN; over CAN all test results of the ECU are written directly. The second step of mode
    // 09 never uses the ID combo and differs by protocol setting.
    if (step1 && (mode == 0x01 || mode == 0x02 || mode == 0x05 || mode == 0x06 || mode == 0x08 || mode == 0x09))
        idSequence();
    else if (!step1 && (mode == 0x01 || mode == 0x02 || mode == 0x05 || mode == 0x08))
        idSequence();
    else if (!step1 && mode == 0x06 && IsCan(node->nProtocolCode))
        WithAsciiRows([this](respobd::RowSink &sink) {
            respobd::ShowObdmidTestResults(m_pObdDtcList->FindEcu(m_nSelectedEcuId), sink);
        });
    else if (!step1 && mode == 0x06)
        idSequence();
    else if (!step1 && mode == 0x09 && !IsJ1850Protocol())
        WithAsciiRows([this](respobd::RowSink &sink) {
            respobd::ShowObdInfoTypeValues(m_pObdDtcList->FindEcu(m_nSelectedEcuId), sink);
        });
    else if (!step1 && mode == 0x09) {
        // Cleared so that the values of the previously chosen ECU do not stay above the new ones.
        m_pAsciiList->clear();
        const QString ecu = m_cbEcu->currentText();
        WithAsciiRows([&](respobd::RowSink &sink) { respobd::ShowJ1850VehicleInfo(HexLinesOfRows(), ecu, sink); });
    }
    // The ID sequence may already have added a note through OnSelChangeIdCombo. This second call
    // then finds a line in the ASCII list and does nothing, so the note appears once.
    NoteMissingDecodingData();
}

void CRespView::NoteMissingDecodingData()
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const DiagRequestNode *node = CurrentRequest();
    // Nothing is added if rows exist, if no ECU is chosen (id 0), or if the display of a selected
    // record is on. The function therefore has to run after the row fillers, never before them.
    if (node == nullptr || m_pAsciiList->count() > 0 || m_nSelectedEcuId == 0 || diag->m_bShowSelectedRecord != 0)
        return;
    const uint8_t mode = node->nSid;
    const bool step1 = node->nObdStep == 0;
    // The modes whose rows come from the decoding data files (an empty list of trouble codes is an answer).
    const bool decoded = mode == 0x01 || mode == 0x02 || mode == 0x05 || mode == 0x06 || mode == 0x09 ||
                         (mode == 0x08 && step1);
    if (!decoded)
        return;
    // One filled, positive frame from any ECU is enough. If every answer was negative there was
    // nothing to decode, and the frame list already gives the reason.
    bool answered = false;
    for (const DiagFrameRecord *r = node->pResponseFrames; r != nullptr && !answered; r = r->pNext)
        answered = !r->bUnfilled && !r->bNegative;
    if (!answered)
        return;
    const QString names[] = {diag->m_strIsoDiagInputIni, diag->m_strIsoDiagConfigIni};
    // The first file that does not exist is named and ends the search, so at most one line is
    // added even when both are absent.
    for (const QString &name : names) {
        const QString path = DiagIniPath(name);
        if (!QFileInfo::exists(path)) {
            // Both texts are passed in a single arg call, so a percent sign with a digit in the
            // file name or folder is not taken for a place marker.
            m_pAsciiList->addItem(
                QCoreApplication::translate("CRespView", "Not decoded: the data file %1 was not found in %2.")
                    .arg(name, QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
            return;
        }
    }
    // Mode 01 and 02 values: the file is there but names no data bytes for the PID chosen.
    if (!step1 && (mode == 0x01 || mode == 0x02) && m_cbId->currentIndex() >= 0)
        m_pAsciiList->addItem(QCoreApplication::translate("CRespView", "Not decoded: %1 has no decoding data for PID %2.")
                                  .arg(diag->m_strIsoDiagInputIni, m_cbId->currentText().trimmed()));
}

// Gives the combo's text as shown, so with no answering ECU this is the "No Response" placeholder.
// An empty string means that the combo has no selection at all.
QString CRespView::ChosenEcuText() const { return m_cbEcu->currentIndex() >= 0 ? m_cbEcu->currentText() : QString(); }

QList<respobd::HexLineOfRow> CRespView::HexLinesOfRows() const
{
    QList<respobd::HexLineOfRow> lines;
    // Stops at the shorter of the two lists, so a HEX line without a recorded id is left out
    // instead of reading past the end of the ids.
    for (int i = 0; i < m_pHexList->count() && i < m_astrHexRowIds.size(); ++i)
        lines.append({m_pHexList->item(i)->text(), m_astrHexRowIds[i]});
    return lines;
}

void CRespView::ShowJ1850MonitorResult()
{
    // The HEX line of the chosen ECU's answer.
    const QString ecu = m_cbEcu->currentText();
    // Uses the first line whose row id equals the combo text and ignores later ones. Both must be
    // in the same format: a six-digit row id "0007E8" would not match a combo entry "7E8".
    for (const respobd::HexLineOfRow &line : HexLinesOfRows())
        if (line.strRowId == ecu) {
            WithAsciiRows([&](respobd::RowSink &sink) { respobd::ShowJ1850TestResult(line.strHex, sink); });
            return;
        }
}

// Unlike the CAN path, this one walks the frames in stored order and lets the decoder write ASCII
// rows frame by frame. The combo handlers called afterwards may replace those rows with the ones
// for the chosen ECU.
void CRespView::ShowJ1850ObdResponse(DiagRequestNode *node, const QString &name)
{
    if (node->pResponseFrames == nullptr) {
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(),
                                                                     QStringLiteral("No response received")}));
        HideResponseCombos();
        return;
    }
    // Both count decoded answers, not frames. They advance after a frame has gone to the decoder,
    // so negative, withheld or out-of-sequence frames use up no number: if the first and third
    // answers are decoded, they get index 0 and 1.
    bool notFirst = false;
    int index = 0;
    answerseq::DataGate gate(*node);
    for (const DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        const QString id = QString::asprintf("%06X", r->nIdentifier);
        const bool shown = gate.Shows(*r);
        QString description;
        if (r->bNegative) {
            char text[CCanDiagServs::kNrcTextSize] = {};
            if (CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1)
                sid1->GetNrcText(text, r->abData[3]);
            description = QString::fromUtf8(text);
        } else {
            if (r->bMessageStart)
                description = name + answerseq::ResultText(*node, *r);
            // The service byte is not shown.
            const unsigned start = !r->bSingleFrame && r->bMessageStart ? 3 : 1;
            // The start is 3 for the first frame of an answer in several frames and 1 for any
            // other. A single frame 41 0C 1A F8 is therefore listed from 0C on.
            if (shown && !r->bFlowControl) {
                // As in the CAN path, the lines and the id are added in step, so that their
                // indexes agree. The id has six digits here, the form the ECU combo entries are
                // compared with.
                m_pHexList->addItem(respdisplay::HexLine(*r, start));
                m_pDecList->addItem(respdisplay::DecLine(*r, start));
                m_astrHexRowIds << id;
                if (!(r->nUsdtErrorBits & 0x02)) {
                    WithAsciiRows([&](respobd::RowSink &sink) {
                        respobd::DecodeJ1850ObdAnswer(node, *r, notFirst, index, sink);
                    });
                    notFirst = true;
                    ++index;
                }
            }
        }
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(QStringList{id, respdisplay::HexLine(*r, 0), description}));
    }
    const uint8_t mode = node->nSid;
    const bool step1 = node->nObdStep == 0;
    if (mode == 0x03 || mode == 0x07) {
        // The trouble codes are taken from the HEX lines by row id, so the combo is filled from
        // the frame rows and its entries match those ids.
        FillEcuComboFromRows();
        m_cbEcu->setCurrentIndex(0);
        OnSelChangeEcuCombo();
        ShowEcuComboOnly();
        // FillEcuComboFromRows does not touch the enabled state, unlike the fillers that read a
        // store, so a combo disabled earlier would stay locked.
        m_cbEcu->setEnabled(true);
    }
    auto change = [this]() {
        m_cbEcu->setCurrentIndex(0);
        OnSelChangeEcuCombo();
    };
    CISODiagSID1 *sid1 = CDiagGlobalsMgr::GetInstance()->m_pISODiagSID1;
    // Modes 03 and 07 were handled above. Modes 04 and 0A and the second step of mode 08 match no
    // branch here and leave the combos unchanged.
    if (step1 && (mode == 0x01 || mode == 0x02 || mode == 0x05 || mode == 0x06 || mode == 0x08 || mode == 0x09)) {
        if (mode == 0x01 && sid1 != nullptr)
            sid1->ResolveO2SensorPid();
        FillEcuComboFromAnswers();
        change();
        ShowResponseCombos();
    } else if (!step1 && (mode == 0x01 || mode == 0x02)) {
        if (sid1 != nullptr)
            sid1->ResolveO2SensorPid();
        // Asks for three digits, which is a minimum width: 0x10 becomes "010", while a longer id
        // such as 0x486B10 is still written in full.
        FillEcuComboFromAnswers(true);
        change();
        ShowResponseCombos();
    } else if (!step1 && (mode == 0x05 || mode == 0x06)) {
        FillEcuComboFromAnswers();
        change();
        ShowResponseCombos();
        if (mode == 0x06 && IsJ1850Protocol())
            ShowJ1850MonitorResult();
    } else if (!step1 && mode == 0x09) {
        // For a protocol setting other than the two J1850 ones the handler is not called, so the
        // ASCII list keeps the rows the decoder wrote during the loop.
        FillEcuComboFromAnswers();
        m_cbEcu->setCurrentIndex(0);
        ShowEcuComboOnly();
        if (IsJ1850Protocol()) {
            // Must be emptied first, because FillEcuComboFromRows keeps the entries it finds. The
            // ids from the store, or the "No Response" placeholder, would otherwise remain among
            // the row ids.
            m_cbEcu->clear();
            m_cbEcu->setEnabled(true);
            FillEcuComboFromRows();
            change();
        }
    }
}

void CRespView::FillEcuComboFromAnswers(bool threeDigits)
{
    // Same pattern as FillEcuComboFromPids, with the width of the ids chosen by the caller. The
    // six-digit default matches the ids in the J1850 frame rows.
    m_cbEcu->clear();
    QStringList items;
    for (const ObdEcuRecord *r = m_pObdEcuList->GetHead(); r != nullptr; r = r->m_pNext)
        items << QString::asprintf(threeDigits ? "%03X" : "%06X", r->m_nEcuId);
    FillSorted(m_cbEcu, items);
    m_cbEcu->setEnabled(!items.isEmpty());
    if (items.isEmpty())
        m_cbEcu->addItem(tr("No Response"));
}

void CRespView::FillEcuComboFromRows()
{
    // The present entries are copied before the combo is cleared and are then merged with the row
    // ids. No placeholder is added, so the combo can end up empty.
    QStringList items;
    for (int i = 0; i < m_cbEcu->count(); ++i)
        items << m_cbEcu->itemText(i);
    // Row 0 is passed over because the request's frames are listed before any answer. An id counts
    // as held when an entry begins with it, ignoring case, so an ECU that answered with several
    // frames appears once.
    for (int row = 1; row < m_lstFrames->topLevelItemCount(); ++row) {
        const QString id = m_lstFrames->topLevelItem(row)->text(0);
        const bool held = std::any_of(items.begin(), items.end(),
                                      [&](const QString &e) { return e.startsWith(id, Qt::CaseInsensitive); });
        if (!held)
            items << id;
    }
    m_cbEcu->clear();
    FillSorted(m_cbEcu, items);
}

void CRespView::OnSelChangeIdCombo()
{
    // Cleared before the checks, so that no values of the former id remain when there is nothing
    // to show.
    m_pAsciiList->clear();
    if (m_nSelectedEcuId == 0 || m_cbId->currentIndex() < 0)
        return;
    // ParseHex would not do here: it returns 0 for a failure, but 00 is a valid id. The flag keeps
    // "00" apart from the "No Response" text.
    bool ok = false;
    const unsigned id = m_cbId->currentText().trimmed().toUInt(&ok, 16);
    const DiagRequestNode *node = CurrentRequest();
    // Mode 22 ids have up to four digits. For the other modes the limit of FF protects the cast to
    // one byte, which would otherwise turn an id such as 0x10C into 0C and show the wrong rows.
    if (ok && node != nullptr && node->nSid == 0x22)
        ShowGmDidRows(id & 0xFFFF);
    else if (ok && id <= 0xFF)
        ShowObdIdRows(uint8_t(id));
    // Limited to the OBD modes up to 0A, so the $22 display never gets a note about the OBD data
    // files.
    if (node != nullptr && node->nSid <= 0x0A)
        NoteMissingDecodingData();
}

void CRespView::ShowGmDidRows(uint32_t id)
{
    ObdEcuRecord *record = m_pObdEcuList->FindEcu(m_nSelectedEcuId);
    const ObdEcuEntry *entry = CObdEcuRespList::FindEntryByValue(record, id);
    // An identifier without an entry leaves the ASCII list as OnSelChangeIdCombo left it, empty.
    // The check also comes before the record is read for its sensor PID.
    if (entry == nullptr)
        return;
    WithAsciiRows([&](respobd::RowSink &sink) { respobd::ShowDidValues(*entry, record->m_nO2SensorPid, sink); });
}

void CRespView::DisplayGmReadDataByParameterIdentifier(DiagRequestNode *node)
{
    ResetDisplay();
    const QString name = respdispatch::ServiceName({respdispatch::Family::Gm, 0x22});
    const COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    RespDisplay d;
    d.strServiceName = name;
    d.strServiceNumber = QString::asprintf("%02X", node->nSid);
    d.strRequestTime = sfp->FormatElapsedTime(node->nRequestTime);
    d.strResponseTime = resplog::ResponseTimeText(*node);
    d.strChannel = resplog::ChannelName(node->nChannel);
    const QString fault = answerseq::RequestFaultText(*node);
    for (const DiagFrameRecord *r = node->pRequestFrames; r != nullptr; r = r->pNext)
        if (!r->bUnfilled)
            d.aRows.append({QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0),
                            d.aRows.isEmpty() ? answerseq::WithRequestFault(name + UsdtText(*r), fault)
                                              : QString()});
    Show(d);
    ShowResponseCombos();
    // Cleared before the test for an unanswered request, because that branch returns early and
    // would otherwise leave the flag set.
    node->bDone = 0;
    if (node->pResponseFrames == nullptr) {
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(QStringList{QString(), QString(),
                                                                     QStringLiteral("No response received")}));
        HideResponseCombos();
        return;
    }
    const respobd::ModeHooks &h = respobd::Hooks(0x22);
    answerseq::DataGate gate(*node);
    for (const DiagFrameRecord *r = node->pResponseFrames; r != nullptr; r = r->pNext) {
        if (r->bUnfilled)
            continue;
        const bool shown = gate.Shows(*r);
        QString description;
        if (r->bNegative) {
            description = respdispatch::NegativeText({respdispatch::Family::Gm, 0x22}, r->abData[3]);
        } else {
            if (r->bMessageStart)
                description = name + answerseq::ResultText(*node, *r, UsdtText(*r));
            // A flow-control frame is left out unless it is also marked as a single frame.
            // OnSelChangeEcuCombo uses the same condition, so both select the same kinds of
            // frames.
            if (shown && !(r->bFlowControl && !r->bSingleFrame)) {
                const unsigned start = respdisplay::PayloadStart(*r);
                if (const QString hex = respdisplay::HexLine(*r, start); !hex.isEmpty()) {
                    m_pHexList->addItem(hex);
                    m_pDecList->addItem(respdisplay::DecLine(*r, start));
                }
                // The decoder hook is optional and may be empty, so it is tested before the call.
                // Requests that did not run over CAN get their rows and raw lines but are not
                // decoded here.
                if (!(r->nUsdtErrorBits & 0x02) && h.decodeCan && IsCan(node->nProtocolCode))
                    h.decodeCan(node, *r);
            }
        }
        m_lstFrames->addTopLevelItem(new QTreeWidgetItem(
            QStringList{QString::asprintf("%03X", r->nIdentifier), respdisplay::HexLine(*r, 0), description}));
    }
    FillEcuComboFromPids();
    m_cbEcu->setCurrentIndex(0);
    // This call clears the HEX and DEC lists filled in the loop and lists them again for the first
    // ECU alone. It also fills the ID combo from the entries the decoder has just stored.
    OnSelChangeEcuCombo();
    ShowResponseCombos();
}

void CRespView::ShowObdIdRows(uint8_t id)
{
    ObdEcuRecord *record = m_pObdEcuList->FindEcu(m_nSelectedEcuId);
    const ObdEcuEntry *entry = CObdEcuRespList::FindIdEntry(record, id);
    const DiagRequestNode *node = CurrentRequest();
    if (entry == nullptr || node == nullptr)
        return;
    const uint8_t mode = node->nSid;
    const bool step1 = node->nObdStep == 0;
    // Read after the check above, because the record may be used only once an entry has been found
    // in it.
    const uint8_t o2 = record->m_nO2SensorPid;
    WithAsciiRows([&](respobd::RowSink &sink) {
        // Written first, so the freeze-frame line stands above the PID rows in both steps of mode
        // 02.
        if (mode == 0x02)
            respobd::FreezeFrameHead(entry->nIndex, sink);
        // Mode 02 passes 0x01 because its PIDs have the same numbering as those of mode 01, so the
        // same list of names serves both.
        if ((mode == 0x01 || mode == 0x02) && step1)
            respobd::ShowSupportedIds(0x01, *entry, o2, sink);
        else if (mode == 0x01 || mode == 0x02)
            respobd::ShowObdPidValues(*entry, o2, sink);
        else if ((mode == 0x06 || mode == 0x08 || mode == 0x09) && step1)
            respobd::ShowSupportedIds(mode, *entry, o2, sink);
        else if (mode == 0x05) {
            const respobd::ModeHooks &h = respobd::Hooks(0x05);
            // Without a hook the flag is taken as true. The name lookup is treated alike: with no
            // hook it gives an empty name, and the row is still written.
            const bool pid13 = h.pid13Supported ? h.pid13Supported() : true;
            if (step1)
                respobd::ShowO2SupportedTestIds(*entry, pid13,
                                                [&h](unsigned p, unsigned base) {
                                                    return h.idName ? h.idName(p, base, 0) : QString();
                                                },
                                                sink);
            else
                respobd::AppendO2TestResult(*entry, pid13, sink);
        }
    });
    // Kept outside the filler above because ShowJ1850MonitorResult calls WithAsciiRows itself, and
    // the outer call would overwrite its rows. For this mode and step the filler has no branch, so
    // the rows come from here.
    if (mode == 0x06 && !step1 && !IsCan(node->nProtocolCode))
        ShowJ1850MonitorResult();
}
