#pragma once
// One bit of an identifier or data pattern in the bit-pattern editors: a coloured square that cycles
// yellow (don't care) -> red (0) -> green (1) when clicked and then tells its dialog to recompute the identifier
// or data text from its bit buttons. COzmFindLedBtn serves Find Frame and the receive filter configuration,
// COzmLedBtn the frame and time-out trigger dialog.
#include "platform/Colour.h"

#include <QAbstractButton>

#include <cstdint>

// Draw-item actions of an owner-drawn control.
enum DrawItemAction : unsigned { kDrawEntire = 0x1, kDrawSelect = 0x2, kDrawFocus = 0x4 };

// The recompute operations of the dialogs that hold the bit buttons. A button finds the dialog among its
// ancestors.
class IFindFrameBits {
public:
    virtual ~IFindFrameBits() = default;
    virtual void ShowIdFromBitsHex() = 0;
    virtual void ShowDataNibbleFromBitsHex(int bitIndex) = 0;
};

class IFilterConfigBits {
public:
    virtual ~IFilterConfigBits() = default;
    virtual bool IsHexMode() const = 0;
    virtual void ShowIdFromBitsHex() = 0;
    virtual void ShowIdFromBitsDec() = 0;
    virtual void ShowDataNibbleFromBitsHex(int bitIndex) = 0;
    virtual QString ShowDataByteFromBitsDec(int bitIndex) = 0;
    // Sets the text of the dialog's control with that id (the data byte fields are 2347 upwards, byte 0 first).
    virtual void SetDlgItemText(int controlId, const QString &text) = 0;
};

class ITrigOnFrmBits {
public:
    virtual ~ITrigOnFrmBits() = default;
    virtual bool IsDecimalMode() const = 0;
    virtual void ShowIdFromBits(bool decimal) = 0;
    virtual QString DataByteTextFromBits(int bitIndex) = 0;
    virtual void SetDataByteField(int field, const QString &text) = 0; // fields counted from 0
    virtual void ShowDataNibbleFromBitsHex(int bitIndex) = 0;
};

namespace framework {
platform::ColorRef LedStateColour(int state);
constexpr int kFilterDataByteFirstId = 2347;
// The filter dialog's data byte field of a data bit (bits numbered from 1).
constexpr int FilterDataByteControlId(int bitIndex)
{
    return kFilterDataByteFirstId + (bitIndex - 1) / 8;
}
} // namespace framework

class COzmLedBtnBase : public QAbstractButton {
    Q_OBJECT
public:
    explicit COzmLedBtnBase(QWidget *parent = nullptr);

    // Fills the rectangle with the state's colour, only for the draw-entire action.
    void DrawItem(QPainter &painter, const QRect &rect, unsigned action) const;

    // The click: cycles the state and tells the dialog (nothing when the button is not enabled).
    void OnClicked();

    int32_t m_nState = 0;    // 0 yellow, 1 red, 2 green
    uint32_t m_bIdBit = 0;   // 1: a bit of the identifier pattern
    uint32_t m_bEnabled = 1; // 0: clicks are ignored
    int32_t m_nBitIndex = 0; // the bit's number within the data pattern

protected:
    void paintEvent(QPaintEvent *e) override;
    virtual void NotifyParent() = 0;

    template <typename T>
    T *FindAncestor() const
    {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *t = dynamic_cast<T *>(w))
                return t;
        }
        return nullptr;
    }
};

class COzmFindLedBtn : public COzmLedBtnBase {
    Q_OBJECT
public:
    using COzmLedBtnBase::COzmLedBtnBase;

protected:
    void NotifyParent() override;
};

class COzmLedBtn : public COzmLedBtnBase {
    Q_OBJECT
public:
    using COzmLedBtnBase::COzmLedBtnBase;

protected:
    void NotifyParent() override;
};
