// The signal side of the engineering value dialog: the database chain frame -> embedded identifiers -> signals ->
// description or interpretations -> proposed value, and the rules the data type and the length put on the
// description and value controls.
#include "filters/ui/TrigEnggVal.h"

#include "app/TavorlinApp.h"
#include "automation/EngValTexts.h"
#include "database/AddParamNames.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using engval::FloatText;

namespace {

constexpr int kNoLimit = 32767;

bool HasLetter(const QString &text)
{
    for (const QChar c : text)
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return true;
    return false;
}

void Enable(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets)
        w->setEnabled(on);
}

// The list's search from the second item on, then the first: the first item that matches.
template <class Match>
int FindFromSecond(const QComboBox *box, Match match)
{
    const int n = box->count();
    for (int k = 0; k < n; ++k) {
        const int i = (k + 1) % n;
        if (match(box->itemText(i)))
            return i;
    }
    return -1;
}

} // namespace

void CTrigEnggVal::FreeSignalList()
{
    m_aSignals.clear();
}

void CTrigEnggVal::AddSignal(const EngValSignalInfo &info)
{
    m_aSignals.push_back({info, {}});
}

void CTrigEnggVal::AddInterpretation(uint32_t value, const QString &text)
{
    if (!m_aSignals.empty())
        m_aSignals.back().interpretations.push_back({value, text});
}

void CTrigEnggVal::ClearDescription()
{
    for (QString *t : {&m_strSigHigh, &m_strStartByte, &m_strStartBit, &m_strResolution, &m_strOffset, &m_strSigLow,
                       &m_strLength, &m_strSigName, &m_strUnit})
        t->clear();
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{m_pSigHigh, m_pStartByte, m_pStartBit, m_pResolution,
                                                           m_pOffset, m_pSigLow, m_pLength, m_pSigName, m_pUnit})
        e->clear();
}

void CTrigEnggVal::OnSelchangeFrame()
{
    uint32_t id = 0;
    engval::ReadHex(engval::IdPartOf(m_pFrameList->currentText()), &id);
    const int slot = SelectedSlot();
    const int code = SelectedProtocolCode();
    if (slot < 0 || slot >= 12)
        return;
    FillEmbeddedIdList(id, slot, code);
    // A frame that places no signal leaves nothing to compare: for every channel with a database.
    if (m_bUseDatabase == 0 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[slot] == 0)
        return;
    EngValSignalLookup lookup(slot);
    bool hasSignals = false;
    if (!lookup.FrameHasSignals(id, code, &hasSignals))
        ReportDatabaseError(slot, lookup);
    if (hasSignals)
        return;
    m_strSingleValue.clear();
    m_pSingleValue->clear();
    m_pSingleValue->setEnabled(false);
    ClearDescription();
}

void CTrigEnggVal::FillEmbeddedIdList(uint32_t frameId, int slot, int protocolCode)
{
    EngValSignalLookup lookup(slot);
    std::vector<uint32_t> ids;
    if (!lookup.EmbeddedIds(frameId, protocolCode, &ids)) {
        ReportDatabaseError(slot, lookup);
        m_pEmbIdList->setEnabled(false);
        FreeSignalList();
        m_pSignalList->clear();
        m_pSignalList->setEnabled(false);
        return;
    }
    if (ids.empty()) {
        m_pEmbIdList->setEnabled(false);
        LoadFrameSignals(frameId, slot, protocolCode, false, 0);
        return;
    }
    m_pEmbIdList->setEnabled(true);
    m_pEmbIdList->clear();
    for (uint32_t e : ids)
        m_pEmbIdList->addItem(QString::asprintf("%X", e));
    int chosen = 0;
    if (!m_bFilterMode) {
        const QString stored = QString::asprintf("%X", StoredCondition().embeddedId);
        for (int i = 0; i < m_pEmbIdList->count(); ++i) {
            if (m_pEmbIdList->itemText(i).startsWith(stored, Qt::CaseInsensitive)) {
                chosen = i;
                break;
            }
        }
    }
    m_pEmbIdList->setCurrentIndex(chosen);
    uint32_t embedded = 0;
    engval::ReadHex(m_pEmbIdList->currentText(), &embedded);
    LoadFrameSignals(frameId, slot, protocolCode, true, embedded);
}

void CTrigEnggVal::OnSelchangeEmbeddedId()
{
    uint32_t id = 0;
    engval::ReadHex(engval::IdPartOf(m_pFrameList->currentText()), &id);
    uint32_t embedded = 0;
    engval::ReadHex(m_pEmbIdList->currentText(), &embedded);
    const int slot = SelectedSlot();
    if (slot < 0 || slot >= 12)
        return;
    LoadFrameSignals(id, slot, SelectedProtocolCode(), true, embedded);
}

void CTrigEnggVal::LoadFrameSignals(uint32_t frameId, int slot, int protocolCode, bool embeddedUsed,
                                    uint32_t embeddedId)
{
    FreeSignalList();
    m_pInterpList->hide();
    EngValSignalLookup lookup(slot);
    bool found = false;
    std::vector<EngValSignalEntry> entries;
    if (!lookup.FrameSignals(frameId, protocolCode, embeddedUsed, embeddedId, &found, &entries)) {
        ReportDatabaseError(slot, lookup);
        found = false;
    }
    if (!found) {
        m_pSignalList->clear();
        m_pSignalList->setEnabled(false);
        return;
    }
    for (const EngValSignalEntry &e : entries) {
        AddSignal(e.info);
        for (const EngValInterpretation &i : e.interpretations)
            AddInterpretation(i.nValue, i.strText);
        const int t = e.info.DataType;
        if (t == 2 || t == 7 || t == 3 || t == 8 || t == 4) {
            m_pInterpList->hide();
            m_pUnit->show();
            m_pUnitLabel->setText(platform::ResString(63017));
        }
    }
    FillSignalList();
    m_pSignalList->setEnabled(m_pSignalList->count() > 0);
}

void CTrigEnggVal::FillSignalList()
{
    m_pSignalList->clear();
    for (const EngValSignalEntry &e : m_aSignals)
        m_pSignalList->addItem(e.info.Acronym);
    const QString stored = StoredCondition().acronym;
    const int i = FindFromSecond(m_pSignalList,
                                 [&](const QString &item) { return item.compare(stored, Qt::CaseInsensitive) == 0; });
    if (m_pSignalList->count() > 0)
        m_pSignalList->setCurrentIndex(i >= 0 ? i : 0);
    OnSelchangeSignal();
}

void CTrigEnggVal::OnSelchangeSignal()
{
    const int pos = std::max(0, m_pSignalList->currentIndex());
    if (pos >= int(m_aSignals.size()))
        return;
    PullTexts();
    const EngValSignalEntry &entry = m_aSignals[size_t(pos)];
    const EngValSignalInfo &s = entry.info;
    m_strSigName = s.Name;
    m_strResolution = FloatText(s.Resolution);
    m_strOffset = FloatText(s.Offset);
    m_strSigLow = FloatText(s.LowerLimit);
    m_strSigHigh = FloatText(s.UpperLimit);
    m_strStartByte = QString::number(s.StartByte);
    m_strStartBit = QString::number(s.StartBit);
    m_strLength = QString::number(s.Length);
    m_strUnit = s.Unit;
    m_pDataType->setCurrentIndex(s.DataType >= 2 && s.DataType <= 9 ? s.DataType - 2 : -1);

    const Stored stored = StoredCondition();
    if (s.StartByte == stored.startByte && s.StartBit == stored.startBit) {
        const QString frameText = m_pFrameList->currentText();
        if (!frameText.contains(QLatin1Char('X')) && !frameText.contains(QLatin1Char('Z'))) {
            uint32_t id = 0;
            const bool read = engval::ReadHex(engval::IdPartOf(frameText), &id);
            if (read && id == stored.frameId)
                m_strSingleValue = stored.dataType == 2 ? stored.asciiData : FloatText(stored.singleValue);
            else
                m_strSingleValue = FloatText(s.ProposedValue);
        }
    } else {
        m_strSingleValue = FloatText(s.ProposedValue);
    }

    m_pInterpList->clear();
    for (const EngValInterpretation &i : entry.interpretations)
        m_pInterpList->addItem(QString::asprintf("%d", int32_t(i.nValue)) + QStringLiteral(" - ") + i.strText);
    if (entry.interpretations.empty()) {
        m_pInterpList->hide();
        m_pUnit->show();
        m_pUnitLabel->setText(platform::ResString(63017));
    } else {
        m_pInterpList->show();
        m_pUnit->hide();
        m_pUnitLabel->setText(tr("Interpretations"));
        const QString wanted = QString::asprintf("%d", int32_t(stored.singleValue));
        const int i = FindFromSecond(m_pInterpList,
                                     [&](const QString &item) { return item.startsWith(wanted, Qt::CaseInsensitive); });
        m_pInterpList->setCurrentIndex(i >= 0 ? i : 0);
        PushTexts();
        OnSelchangeInterpretation();
    }
    PushTexts();
    OnSelchangeDataType();
}

void CTrigEnggVal::OnSelchangeInterpretation()
{
    const QString text = m_pInterpList->currentText();
    const int dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return;
    m_strSingleValue = text.left(dash).trimmed();
    m_pSingleValue->setText(m_strSingleValue);
}

void CTrigEnggVal::ApplyProtocolDataFormat()
{
    PullTexts();
    const QString p = SelectedProtocolText();
    const bool j1939OrLin = p == QLatin1String("J1939") || p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x");
    const bool j1850 = p.startsWith(QLatin1String("J1850"));
    if (m_bUseDatabase != 0) {
        if (m_pChannel->currentIndex() >= 0) {
            const int slot = SelectedSlot();
            const uint32_t order = slot >= 0 && slot < 12 ? TheApp().m_anDbByteOrder[slot] : 0;
            m_pDataFormat->setCurrentIndex(order >= 1 && order <= 3 ? int(order) - 1 : 0);
            m_pDataFormat->setEnabled(false);
            if (j1939OrLin)
                m_pDataFormat->setCurrentIndex(1);
            else if (j1850)
                m_pDataFormat->setCurrentIndex(0);
        } else {
            m_pDataFormat->setCurrentIndex(0);
        }
    } else if (p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT")) {
        m_pDataFormat->setEnabled(true);
    } else if (j1939OrLin) {
        m_pDataFormat->setCurrentIndex(1);
        m_pDataFormat->setEnabled(false);
    } else if (j1850) {
        m_pDataFormat->setCurrentIndex(0);
        m_pDataFormat->setEnabled(false);
    }
    ApplyEditingLock();
}

void CTrigEnggVal::OnSelchangeDataType()
{
    PullTexts();
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    QString type = m_pDataType->currentIndex() >= 0 ? m_pDataType->currentText() : m_pDataType->itemText(0);
    const QString value = m_strSingleValue;
    const int length = engval::DecimalOrZero(m_strLength);
    if (store->m_bEngValFilterEditing != 0 && store->m_EngValSignal.bUseDatabase == 0) {
        m_pDataType->setEnabled(false);
        if (m_pUseDatabase->isChecked()) {
            const QString stored = QString::fromUtf8(store->m_EngValSignal.uchDataTypeString);
            for (int i = 0; i < m_pDataType->count(); ++i) {
                if (m_pDataType->itemText(i).startsWith(stored, Qt::CaseInsensitive)) {
                    m_pDataType->setCurrentIndex(i);
                    type = m_pDataType->itemText(i);
                    break;
                }
            }
        }
    }
    const bool single = m_nValueType == 0;
    Enable({m_pStartByte, m_pStartBit}, true);
    if (type == QLatin1String("ASC")) {
        Enable({m_pSigHigh, m_pResolution, m_pOffset, m_pSigLow, m_pOperator, m_pUnit, m_pRangeLow, m_pRangeHigh},
               false);
        m_pLength->setEnabled(true);
        m_pSingleValue->setEnabled(single && length >= 8 && length <= 64);
        if (single)
            m_pRangeRadio->setEnabled(false);
        m_pSingleValue->SetInputOptions(false, false, true);
    } else if (type == QLatin1String("ENM") || type == QLatin1String("BMP") || type == QLatin1String("BCD") ||
               type == QLatin1String("BLN")) {
        Enable({m_pSigHigh, m_pResolution, m_pOffset, m_pSigLow, m_pOperator, m_pUnit, m_pRangeLow, m_pRangeHigh},
               false);
        if (type == QLatin1String("BLN")) {
            m_pLength->setEnabled(false);
            m_strLength = QStringLiteral("1");
            m_pLength->setText(m_strLength);
        } else {
            m_pLength->setEnabled(true);
        }
        m_pSingleValue->setEnabled(single);
        if (single)
            m_pRangeRadio->setEnabled(false);
        for (CFloatEdit *e : {m_pSingleValue, m_pRangeLow, m_pRangeHigh})
            e->SetInputOptions(true, false, false);
    } else if (type == QLatin1String("SNM") || type == QLatin1String("UNM") || type == QLatin1String("SFP")) {
        const bool scaled = type != QLatin1String("SFP");
        Enable({m_pSigHigh, m_pResolution, m_pOffset, m_pSigLow}, scaled);
        if (scaled) {
            m_pLength->setEnabled(true);
        } else {
            m_pLength->setEnabled(false);
            m_strLength = QStringLiteral("32");
            m_pLength->setText(m_strLength);
        }
        m_pOperator->setEnabled(single);
        m_pUnit->setEnabled(true);
        m_pSingleValue->setEnabled(single);
        if (single)
            m_pRangeRadio->setEnabled(true);
        Enable({m_pRangeLow, m_pRangeHigh}, !single);
        for (CFloatEdit *e : {m_pSingleValue, m_pRangeLow, m_pRangeHigh})
            e->SetInputOptions(false, true, false);
        if (scaled)
            for (CFloatEdit *e : {m_pResolution, m_pOffset, m_pSigHigh, m_pSigLow})
                e->SetInputOptions(false, true, false);
    }
    // The acronym and name come from the database there; typed by hand they stay open.
    Enable({m_pAcronymEdit, m_pSigName}, m_bUseDatabase == 0);

    QString v = value;
    if (type == QLatin1String("ASC")) {
        const int n = length / 8;
        if (n >= 1)
            m_pSingleValue->setMaxLength(n);
        const QString bare = v.trimmed();
        if (n >= 1 && !bare.isEmpty() && bare.size() > n) {
            if (n > 1) {
                const int point = bare.indexOf(QLatin1Char('.'));
                v = point >= 0 ? bare.left(point) : QString();
            } else {
                v = bare.left(n);
            }
        }
    } else {
        m_pSingleValue->setMaxLength(length == 0 ? kNoLimit : 16);
        if (HasLetter(v))
            v = QStringLiteral("0");
    }
    if (v != value || m_pSingleValue->text() != v) {
        m_strSingleValue = v;
        m_pSingleValue->setText(v);
    }
    if (m_bUseDatabase != 0)
        ShowDatabaseControls();
    if (!m_bFilterMode) {
        const bool noRange = type == QLatin1String("ASC") || type == QLatin1String("ENM") ||
                             type == QLatin1String("BMP") || type == QLatin1String("BCD") ||
                             type == QLatin1String("BLN");
        if (noRange) {
            Enable({m_pRangeRadio, m_pRangeLow, m_pRangeHigh}, false);
        } else {
            m_pRangeRadio->setEnabled(true);
            Enable({m_pRangeLow, m_pRangeHigh}, m_pRangeRadio->isChecked());
        }
    }
    ApplyEditingLock();
}

void CTrigEnggVal::ApplySingleValueLength(LengthRule rule)
{
    if (m_bAdjusting)
        return;
    m_bAdjusting = true;
    const QString type = m_pDataType->currentText();
    const int length = engval::DecimalOrZero(m_pLength->text());
    if (type == QLatin1String("ASC")) {
        const bool fits = length >= 8 && length <= 64;
        if (!fits)
            m_pSingleValue->setEnabled(false);
        else if (!m_pRangeRadio->isChecked())
            m_pSingleValue->setEnabled(true);
        const int n = length / 8;
        if (length == 0) {
            m_pSingleValue->setMaxLength(kNoLimit);
        } else if (n >= 1) {
            const QString bare = m_pSingleValue->text().trimmed();
            if (bare.size() > n)
                m_pSingleValue->setText(bare.left(n));
            m_pSingleValue->setMaxLength(n);
        }
    } else if (rule == kOpening) {
        m_pSingleValue->setMaxLength(kNoLimit);
    } else if (rule == kLengthTyped || type == QLatin1String("BCD")) {
        m_pSingleValue->setMaxLength(length == 0 ? kNoLimit : 16);
    } else if (type == QLatin1String("SNM") || type == QLatin1String("UNM")) {
        m_pSingleValue->setMaxLength(19);
        if (CAddParam::IsValidName(m_pSingleValue->text()) == 0)
            platform::MessageService::ShowId(63247, platform::MsgOk);
    } else {
        m_pSingleValue->setMaxLength(20);
    }
    m_bAdjusting = false;
}

void CTrigEnggVal::OnChangeSingleValue()
{
    ApplySingleValueLength(kValueTyped);
}

void CTrigEnggVal::OnChangeLength()
{
    ApplySingleValueLength(kLengthTyped);
}

void CTrigEnggVal::CheckFrameListEmpty()
{
    if (m_bUseDatabase == 0)
        return;
    if (m_pFrameList->count() > 0) {
        m_pFrameList->setEnabled(true);
        return;
    }
    m_pFrameList->setEnabled(false);
    m_pSignalList->clear();
    m_pSignalList->setEnabled(false);
    m_strSingleValue.clear();
    m_pSingleValue->clear();
    m_pSingleValue->setEnabled(false);
    ClearDescription();
}
