// OK of the Configure Associate Frame dialog: the checks in their order, each stopping with its message and
// focus, then the store of the one slot of the selected channel and protocol.
#include "app/DeviceAndChannelState.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"
#include "transmit/AssocFrameList.h"
#include "transmit/AssocFrameRules.h"
#include "transmit/ui/ConfigAssociateFrame.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr unsigned kMsgDelayBlank = 63219;
constexpr unsigned kMsgDelayRange = 63220;
constexpr unsigned kMsgIdBlank = 63223;
constexpr unsigned kMsgNotHex = 63222;
constexpr unsigned kMsgNameBlank = 63710;
constexpr unsigned kMsgNameInvalid = 63849;
constexpr int kMaxDelayMs = 30000;

// The leading decimal digits of a text; 0 when it starts with none.
long long DecimalPrefixOf(const QString &text)
{
    long long v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        v = v * 10 + (c.unicode() - u'0');
        if (v > 1000000000LL)
            break; // far beyond every limit
    }
    return v;
}

void Refuse(unsigned message, QLineEdit *focus = nullptr, bool selectAll = false)
{
    platform::MessageService::ShowId(message);
    if (focus != nullptr) {
        focus->setFocus();
        if (selectAll)
            focus->selectAll();
    }
}

} // namespace

void CConfigAssociateFrame::OnOK()
{
    int dataCount = m_cbDataCount->currentIndex();
    BuildDataText();
    if (dataCount < 0) {
        // A recalled count the protocol's list does not offer: the boxes show the count, so it is what they hold.
        dataCount = 0;
        for (const CNotifyEdit *box : m_aedDataByte)
            if (!box->isHidden())
                ++dataCount;
    }
    const QString protocol = m_cbProtocol->currentIndex() >= 0 ? m_cbProtocol->currentText() : QString();
    m_strFrameName = m_edFrameName->text();
    const QString frameId = m_cbFrameId->currentText();
    AssocFrameList::Relabel();

    const QString delayText = m_edTimeDelay->text();
    if (delayText.isEmpty())
        return Refuse(kMsgDelayBlank, m_edTimeDelay);
    const long long delay = DecimalPrefixOf(delayText);
    if (delay > kMaxDelayMs || delay < 0)
        return Refuse(kMsgDelayRange, m_edTimeDelay, true);
    if (frameId.isEmpty())
        return Refuse(kMsgIdBlank, m_cbFrameId->lineEdit());
    if (!assoc::IsHexText(frameId))
        return Refuse(kMsgNotHex, m_cbFrameId->lineEdit());
    if (const unsigned message = assoc::FrameIdRangeMessage(frameId, protocol); message != 0) {
        // The blank identifier keeps its focus rule; the range messages leave the focus where it is.
        return Refuse(message, message == kMsgIdBlank ? m_cbFrameId->lineEdit() : nullptr);
    }
    if (m_strFrameName.isEmpty())
        return Refuse(kMsgNameBlank, m_edFrameName);
    if (!assoc::IsValidFrameName(m_strFrameName))
        return Refuse(kMsgNameInvalid, m_edFrameName, true);

    const int index = [this] {
        for (int i = 0; i < 12; ++i)
            if (g_astrChannelNames[i] == m_cbChannel->currentText())
                return i;
        return -1;
    }();
    if (index >= 0)
        AssocFrameList::Store(index + 1, protocol, m_strData.trimmed(), dataCount, frameId, m_strFrameName, int(delay));
    accept();
}
