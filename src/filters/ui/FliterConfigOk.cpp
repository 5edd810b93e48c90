// The filter configuration's OK: the checks of the name and the identifier, the texts the receive filter table
// stores, and in the responder modes the pattern columns of the responder's line.
#include "filters/ui/FliterConfig.h"

#include "automation/FrRespEditState.h"
#include "filters/ui/ResponderLineTable.h"
#include "database/AddParamNames.h"
#include "filters/FilterConfigTexts.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace filters;

namespace {

constexpr unsigned kBlankNameId = 63249;
constexpr unsigned kInvalidNameId = 63444;
constexpr unsigned kBlankIdId = 63223;
constexpr unsigned kAllDontCareId = 64097;

bool IsDecimalNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    return i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80;
}

void SetCell(QTableWidget *list, int row, int column, const QString &text)
{
    if (QTableWidgetItem *item = list->item(row, column))
        item->setText(text);
    else
        list->setItem(row, column, new QTableWidgetItem(text));
}

} // namespace

int CFliterConfig::ValidateEntries()
{
    if (!IsResponderMode()) {
        const QString name = m_edtFilterName->text();
        if (name.trimmed().isEmpty()) {
            platform::MessageService::ShowId(kBlankNameId, platform::MsgOk);
            m_edtFilterName->setFocus();
            return 0;
        }
        if (CAddParam::IsValidName(name) == 0) {
            platform::MessageService::ShowId(kInvalidNameId, platform::MsgOk);
            m_edtFilterName->setFocus();
            return 0;
        }
    }
    const QString id = m_edtId->text().trimmed();
    if (id.isEmpty()) {
        platform::MessageService::ShowId(kBlankIdId, platform::MsgOk);
        return 0;
    }
    const unsigned range = IdRangeMessage(SelectedProtocol(), m_rdoHex->isChecked(), id);
    if (range != 0) {
        platform::MessageService::ShowId(range, platform::MsgOk);
        m_edtId->setFocus();
        m_edtId->selectAll();
        return 0;
    }
    return 1;
}

void CFliterConfig::ComposeIdTexts()
{
    const IdStates s = IdStatesNow();
    uint32_t v = 0, m = 0;
    if (m_cboProtocol->currentIndex() >= 0) {
        IdValueAndMask(s, &v, &m);
        bool switched = false;
        bool dontCare = false;
        for (int i = kIdStates - 1; i >= 0 && !dontCare; --i)
            dontCare = s[size_t(i)] == 0;
        if (dontCare) {
            m_strFrameId.clear();
            if (!m_rdoHex->isChecked()) {
                m_rdoHex->setChecked(true);
                OnHex();
                switched = true;
            }
            m_strFrameId = m_edtId->text();
        } else {
            m_strFrameId = QString::asprintf(SelectedProtocol() == QLatin1String("CAN - STD") ? "%03X" : "%08X", v);
        }
        m_strFrameData = EvenLengthHex(v);
        m_strMsgMask = EvenLengthHex(m);
        if (switched) {
            m_rdoDec->setChecked(true);
            OnDec();
        }
        return;
    }
    m_strFrameData = EvenLengthHex(0);
    m_strMsgMask = EvenLengthHex(0);
}

void CFliterConfig::ComposeDataTexts(bool bitLevel)
{
    m_strData.clear();
    m_strDataStr.clear();
    m_strDataMask.clear();
    if (bitLevel && m_cboProtocol->currentIndex() < 0)
        return;
    const int count = PatternDataBits(SelectedProtocol()) == kDataButtons ? kDataStates : 64;
    const DataTexts t = filters::ComposeDataTexts(DataStatesNow(), count);
    m_strData = t.pattern;
    m_strDataStr = t.value;
    m_strDataMask = t.mask;
}

void CFliterConfig::OnOK()
{
    m_bCancelled = 0;
    if (ValidateEntries() == 0)
        return;
    const bool bitLevel = m_bNibbleMode == 0;
    if (!IsResponderMode()) {
        if (m_cboProtocol->currentIndex() >= 0) {
            m_strProtocol = m_cboProtocol->currentText();
            m_strFilterName = m_edtFilterName->text();
        }
        const QString idText = m_edtId->text();
        // With no protocol and no number typed in decimal, the typed text is kept.
        if (m_rdoDec->isChecked() && IsDecimalNumber(idText))
            m_strFrameId = QString::asprintf("%x", uint32_t(platform::AtoI(idText)));
        else
            m_strFrameId = idText;
        g_nResponderPatternMode = bitLevel ? 1 : 0;
        m_strSelLevel = bitLevel ? QStringLiteral("0") : QStringLiteral("1");
        ComposeIdTexts();
        ComposeDataTexts(bitLevel);
        for (QString *t :
             {&m_strFrameId, &m_strData, &m_strSelLevel, &m_strFrameData, &m_strMsgMask, &m_strDataStr, &m_strDataMask})
            *t = t->toUpper();
        m_strBitNib = m_rdoNibble->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        m_strHexDec = m_rdoHex->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        m_strDataBitStates = StatesDigits(DataStatesNow());
        m_strIdBitStates = StatesDigits(IdStatesNow());
        COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive = 0;
        UpdateData(true);
        EndDialog(IDOK);
        return;
    }

    const QString shown = m_edtId->text();
    if (!shown.isEmpty() && shown.count(u'X') == shown.size())
        platform::MessageService::ShowId(kAllDontCareId, platform::MsgOk | platform::MsgIconWarning);
    m_strProtocol = m_cboProtocol->currentIndex() >= 0 ? m_cboProtocol->currentText() : QString();
    m_strFilterName = m_edtFilterName->text();
    if (m_rdoDec->isChecked()) {
        if (m_edtId->text() == QLatin1String("Z")) {
            // Don't-care bits have no decimal value: the hexadecimal text, as the filter modes take it.
            m_rdoHex->setChecked(true);
            OnHex();
            m_strFrameId = m_edtId->text();
            m_rdoDec->setChecked(true);
            OnDec();
        } else {
            m_strFrameId = ResponderHexId(uint32_t(platform::AtoI(m_edtId->text())), m_strProtocol);
        }
    } else {
        m_strFrameId = m_edtId->text();
    }
    m_strRespChannel = m_cboChannel->currentIndex() >= 0 ? m_cboChannel->currentText() : QString();
    g_nResponderPatternMode = bitLevel ? 1 : 0;
    m_strSelLevel = bitLevel ? QStringLiteral("0") : QStringLiteral("1");
    ComposeDataTexts(bitLevel);
    for (QString *t : {&m_strFrameId, &m_strData, &m_strSelLevel, &m_strFrameData, &m_strDataStr, &m_strDataMask})
        *t = t->toUpper();
    if (QTableWidget *list = ResponderLineTable()) {
        const int row = g_nFrRespEditRow;
        if (row >= 0 && row < list->rowCount()) {
            const QString data = ResponderDataDigits(DataStatesNow());
            SetCell(list, row, 9, ResponderIdDigits(IdStatesNow()));
            if (bitLevel) {
                SetCell(list, row, 10, data);
            } else {
                g_strResponderNibbleStates = data;
                SetCell(list, row, 11, data);
            }
            SetCell(list, row, 12, bitLevel ? QStringLiteral("1") : QStringLiteral("0"));
            SetCell(list, row, 13, m_rdoHex->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        }
    }
    const QString frameText = m_cboFrame->currentText();
    const qsizetype blank = frameText.indexOf(u' ');
    m_strFrameName = blank >= 0 ? frameText.mid(blank) : QString();
    if (m_strFrameName.isEmpty())
        m_strFrameName = m_strFrameId;
    COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive = 0;
    UpdateData(true);
    EndDialog(IDOK);
}
