/*
 * Keeps the state of one bit button, paints it as a colour and reports each change to the dialog
 * around it. A click steps m_nState, repaints and then calls the derived class's NotifyParent,
 * which searches the parent chain for the dialog's interface and picks the recompute operation for
 * identifier or data, hexadecimal or decimal. The state has to change before that call, because
 * the dialog derives its text from the buttons.
 */
#include "framework/ui/controls/OzmLedBtn.h"

#include "framework/OzmGlobalsMgr.h"

#include <QPainter>

namespace framework {
platform::ColorRef LedStateColour(int state)
{
    // Red is the low byte and green the next, so 0x00FFFF is red plus green, which is yellow.
    switch (state) {
    case 0: return 0x00FFFF;  // yellow
    case 2: return 0x00FF00;  // green
    default: return 0x0000FF; // red, also for any value out of range
    }
}
} // namespace framework

COzmLedBtnBase::COzmLedBtnBase(QWidget *parent) : QAbstractButton(parent)
{
    // clicked also comes from the keyboard and from click(), so those cycle the state too.
    connect(this, &QAbstractButton::clicked, this, &COzmLedBtnBase::OnClicked);
}

void COzmLedBtnBase::DrawItem(QPainter &painter, const QRect &rect, unsigned action) const
{
    if (!(action & kDrawEntire))
        return;
    painter.fillRect(rect, platform::ToQColor(framework::LedStateColour(m_nState)));
}

void COzmLedBtnBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    DrawItem(painter, rect(), kDrawEntire);
}

void COzmLedBtnBase::OnClicked()
{
    // A flag apart from QWidget's own enabled state: clearing it does not grey the button.
    if (m_bEnabled == 0)
        return;
    ++m_nState;
    if (m_nState > 2)
        m_nState = 0;
    // repaint() draws at once, where update() would wait until after the dialog's recomputation.
    repaint();
    NotifyParent();
}

void COzmFindLedBtn::NotifyParent()
{
    const COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // The two flags are tested independently, and a missing ancestor interface just skips its
    // part.
    if (store->m_bFindFrameActive) {
        if (IFindFrameBits *find = FindAncestor<IFindFrameBits>()) {
            if (m_bIdBit)
                find->ShowIdFromBitsHex();
            else
                find->ShowDataNibbleFromBitsHex(m_nBitIndex);
        }
    }
    if (store->m_bFilterConfigActive) {
        if (IFilterConfigBits *filter = FindAncestor<IFilterConfigBits>()) {
            const bool hex = filter->IsHexMode();
            if (m_bIdBit) {
                if (hex)
                    filter->ShowIdFromBitsHex();
                else
                    filter->ShowIdFromBitsDec();
            } else if (hex) {
                filter->ShowDataNibbleFromBitsHex(m_nBitIndex);
            } else {
                // In decimal the whole byte is rewritten, and the text is set here: bit 8 gives
                // control 2347 + 7 / 8 = 2347, bit 9 gives 2347 + 8 / 8 = 2348.
                const QString byteText = filter->ShowDataByteFromBitsDec(m_nBitIndex);
                filter->SetDlgItemText(framework::FilterDataByteControlId(m_nBitIndex), byteText);
            }
        }
    }
}

void COzmLedBtn::NotifyParent()
{
    ITrigOnFrmBits *trig = FindAncestor<ITrigOnFrmBits>();
    if (!trig)
        return;
    const bool decimal = trig->IsDecimalMode();
    if (m_bIdBit) {
        trig->ShowIdFromBits(decimal);
    } else if (decimal) {
        const QString byteText = trig->DataByteTextFromBits(m_nBitIndex);
        trig->SetDataByteField(m_nBitIndex / 8, byteText);
    } else {
        trig->ShowDataNibbleFromBitsHex(m_nBitIndex);
    }
}
