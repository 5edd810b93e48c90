// OK of the Edit Manually dialog: the checks of the identifier and data bytes, and the write of the row into the
// view and the program-wide row list.
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/MainFrameState.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/RawEditSupport.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QRadioButton>

#include <array>

using namespace tft;
using namespace rawedit;

namespace {

const QStringList kNormalCanCards = {"VX-CAN-82527",    "VX-CAN-82527SW",   "VX-CAN-SJA1000SW",
                                     "VX-CAN-SJA1000",  "VX-CAN-SJA1000FT", "CAN-FD",
                                     "Single Wire CAN", "Dual Wire CAN",    "Fault Tolerant CAN"};
const QStringList kWakeUpCards = {"VX-CAN-82527SW", "VX-CAN-SJA1000SW", "Single Wire CAN"};

QString HeaderText(const QString &p, uint32_t id)
{
    COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    if (p == QLatin1String("CAN - EXT"))
        return COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 ? sfp->FormatGmlanIdFields(id) : QString();
    if (p == QLatin1String("J1939"))
        return sfp->FormatJ1939IdFields(id);
    if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)"))
        return sfp->FormatJ1850IdFields(id);
    return {};
}

// The channel an added row goes to: the first enabled channel whose card carries the protocol (and frame type).
int ChannelForAddedRow(const QString &p, const QString &frameType)
{
    CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr &hw = *COzmGlobalsMgr::GetInstance();
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    auto first = [&](const std::function<bool(int)> &fits) {
        for (int i = 0; i < count; ++i)
            if ((app.m_nChannelMask & (1u << i)) != 0 && fits(i))
                return i;
        return -1;
    };
    auto card = [&](int i) { return app.m_astrCardTypeName[i]; };
    if (IsCanProtocol(p)) {
        if (frameType == QLatin1String("WakeUp"))
            // The list offers wake-up frames also for a channel whose device sub type carries them.
            return first([&](int i) {
                return kWakeUpCards.contains(card(i)) ||
                       (kNormalCanCards.contains(card(i)) && IsWakeUpSubType(SubTypeOfChannel(i)));
            });
        const QStringList &cards = frameType == QLatin1String("Normal") ? kNormalCanCards : RemoteCapableCards();
        return first([&](int i) { return cards.contains(card(i)); });
    }
    if (p == QLatin1String("J1850 - 3H (PWM)"))
        return first([&](int i) { return card(i) == QLatin1String("VX-HBCC"); });
    if (p == QLatin1String("LIN_1x"))
        return first([&](int i) { return card(i) == QLatin1String("VX-LIN-08"); });
    if (p == QLatin1String("LIN_2x"))
        return first([&](int i) { return card(i) == QLatin1String("VX-LIN-02") || card(i) == QLatin1String("LIN"); });
    const uint32_t mode = p == QLatin1String("J1850 - 3H (VPWM)") ? 3 : 1;
    auto search = [&](const char *name, bool dcx) {
        return first([&](int i) {
            return card(i) == QLatin1String(name) && (dcx ? hw.m_anDcxHeaderMode[i] : hw.m_anVpwmHeaderMode[i]) == mode;
        });
    };
    // Each search that finds a channel replaces the result of the earlier ones.
    using Search = std::array<std::pair<const char *, bool>, 3>;
    const Search order = mode == 3 ? Search{{{"VX-DLC", false}, {"VX-DCX", true}, {"VN-BDLC", false}}}
                                   : Search{{{"VX-DLC", false}, {"VN-BDLC", false}, {"VX-DCX", true}}};
    int found = -1;
    for (const auto &[name, dcx] : order)
        if (const int i = search(name, dcx); i >= 0)
            found = i;
    return found;
}

} // namespace

QString CRawEdit::LookUpAcronym(int slot, const QString &idText, int protocolCode, bool remote)
{
    QString acronym;
    if (QueryFrame(slot, ReadNumber(idText, true), protocolCode, remote, nullptr, &acronym))
        return acronym;
    return idText;
}

void CRawEdit::OnOK()
{
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 0;
    g_bTftChanged = 1;
    const int n = std::clamp(DataCountText(), 0, 70);
    const bool hex = m_rbHex->isChecked();
    QString idText = m_editFrameId->text().trimmed();
    const uint32_t v = ReadNumber(idText, hex);
    const QString p = m_cbProtocol->currentText();
    const auto refuse = [this](unsigned id) {
        platform::MessageService::ShowId(id);
        m_editFrameId->setFocus();
    };
    if (p == QLatin1String("CAN - STD") && v > 0x7FF)
        return refuse(64950);
    if ((p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939")) && v > 0x1FFFFFFF)
        return refuse(64951);
    if (IsLinProtocol(p) && v > 0x3F)
        return refuse(64952);
    if (idText.isEmpty())
        return refuse(64953);
    if (p == QLatin1String("J1850 - 3H (PWM)") && v == 0) {
        refuse(64954);
        m_editFrameId->selectAll();
        return;
    }
    const IdForm *form = FormOf(p);
    if (form == nullptr)
        return refuse(64953); // no protocol chosen: nothing can be written
    idText = QString::asprintf("%0*X", form->hexDigits, v);
    if (p == QLatin1String("J1850 - 3H (PWM)") && (v & (1u << 19)) != 0) {
        platform::MessageService::ShowId(64955);
        return;
    }
    const QString frameType = FrameType();
    QString data = QStringLiteral(" ");
    if (IsLinProtocol(p) ? m_nLinNodeRole != 0 : frameType != QLatin1String("Remote Request")) {
        for (int i = 0; i < n; ++i) {
            QString t = m_editData[size_t(i)]->text();
            if (!hex) {
                const uint32_t b = ReadNumber(t, false);
                if (b >= 256) {
                    platform::MessageService::ShowId(63360);
                    m_editData[size_t(i)]->setText(QStringLiteral(" "));
                    return;
                }
                t = t.trimmed().isEmpty() ? QString() : QString::number(b, 16);
            }
            if (t.size() == 0)
                data += QStringLiteral("00 ");
            else if (t.size() == 1)
                data += QLatin1Char('0') + t + QLatin1Char(' ');
            else if (t.size() == 2)
                data += t + QLatin1Char(' ');
        }
    }
    data = data.toUpper().trimmed();

    const uint32_t flagBase = IsLinProtocol(p) ? (m_nLinNodeRole == 1   ? 0x100u
                                                  : m_nLinNodeRole == 2 ? 0x200u
                                                                        : 0u)
                              : (p == QLatin1String("CAN - STD") || p == QLatin1String("J1850 - 1H (VPWM)")) ? 0u
                                                                                                             : 1u;
    m_bWakeUp = frameType == QLatin1String("WakeUp") ? 1 : 0;
    uint32_t flag = flagBase & 1u;
    if (IsCanProtocol(p) || !m_bAdding) {
        if (m_bWakeUp)
            flag |= 0x4;
        if (frameType == QLatin1String("Remote Response"))
            flag |= 0x40;
        if (frameType == QLatin1String("Remote Request"))
            flag |= 0x8040;
    }
    if (IsLinProtocol(p))
        flag |= flagBase & 0x300u;

    std::vector<RowTexts> rows = m_pView != nullptr ? m_pView->ViewRows() : std::vector<RowTexts>{};
    int r = -1;
    int k = 0; // the database slot of the row's channel
    RowTexts row;
    if (!m_bAdding) {
        r = m_pView != nullptr ? m_pView->FirstSelectedRowIndex() : -1;
        if (r >= 0) {
            row = rows[size_t(r)];
            if (IsLinProtocol(p))
                row[kColDataCount] = m_nLinNodeRole == 0 ? QStringLiteral("0") : QString::number(m_nDataCount);
            else if (g_bRawEditCountKept == 0)
                row[kColDataCount] = QString::number(m_nDataCount);
            row[kColEditedManually] = QStringLiteral("1");
            COzmGlobalsMgr::GetInstance()->m_bRowEditedManually = 1;
            k = std::max(ChannelIndexOfName(row[kColChannel]), 0);
        }
    } else {
        r = int(rows.size());
        row[kColLineNo] = QString::number(r + 1);
        row[kColHotKey] = QStringLiteral("Ctrl F2");
        row[kColType] = QStringLiteral("One Shot");
        row[kColEditedManually] = QStringLiteral("1");
        row[kColAssociate] = QStringLiteral("0");
        if (g_bRawEditCountKept == 0)
            row[kColDataCount] = QString::number(m_nDataCount);
        const int ch = ChannelForAddedRow(p, frameType);
        if (ch >= 0)
            row[kColChannel] = g_astrChannelNames[ch];
        k = std::max(ch, 0);
    }
    // The acronym from the channel's database, written whole however long it is.
    m_strAcronym = LookUpAcronym(k, idText, COzmSFPMgr::GetInstance()->GetProtocolCode(p), (flag & 0x40) != 0);
    if (r >= 0 && m_pView != nullptr) {
        row[kColFrameId] = idText;
        row[kColProtocol] = p;
        row[kColData] = data;
        row[kColHeaderDetails] = HeaderText(p, v);
        row[kColFlag] = QString::number(flag);
        row[kColAcronym] = m_strAcronym;
        m_pView->WriteRow(r, row);
        if (g_bOffline != 0) {
            m_pView->RebuildRowList();
        } else if (!m_bAdding) {
            // While monitoring runs only the edited row's node changes; its scheduler stays as it is.
            for (TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
                 node != nullptr && node->pNext != nullptr; node = node->pNext)
                if (node->nLineNo - 1 == r) {
                    FillNodeFromViewRow(node, row);
                    break;
                }
        }
    }
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_wChangeMask |= kTftChangeBit;
    TheApp().m_bConfigSaved = 0;
    if (g_bRawEditForUpdate != 0)
        g_bTftUpdatePending = 1;
    accept();
}
