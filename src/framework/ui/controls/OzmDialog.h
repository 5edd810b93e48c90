#pragma once
// Base of the program's larger dialogs: it measures the dialog's base units once when the dialog is initialised
// and converts between dialog units and pixels, for the controls that the dialogs place at run time.
#include <QDialog>
#include <QRect>

#include <cstdint>

namespace framework {

// Base units of a dialog font: x = the average width of the 52 letters (rounded), y = the font's height.
QSize DialogBaseUnitsOfFont(const QFont &font);
// The average character width of the 52 letters A-Z a-z that are widthOf52Letters pixels wide together: half the
// width per letter pair, rounded half up, as the system's dialog units take it.
constexpr int32_t AverageLetterWidth(int32_t widthOf52Letters)
{
    return (widthOf52Letters / 26 + 1) / 2;
}

// The conversions, signed 32-bit, the product first and the quotient truncated toward zero.
constexpr int32_t DluToPixel(int32_t v, int32_t baseUnit, int32_t dlusPerBase)
{
    return v * baseUnit / dlusPerBase;
}
constexpr int32_t PixelToDlu(int32_t v, int32_t baseUnit, int32_t dlusPerBase)
{
    return v * dlusPerBase / baseUnit;
}

} // namespace framework

class COzmDialog : public QDialog {
    Q_OBJECT
public:
    COzmDialog(uint32_t templateId, QWidget *parent = nullptr);
    ~COzmDialog() override;

    // Measures the base units (the rectangle 0,0,4,8 in dialog units mapped to pixels). Runs once per showing of
    // the dialog's window, before it appears; derived dialogs call it first from their own initialisation.
    virtual bool OnInitDialog();

    int32_t DluToPixelX(int32_t x) const { return framework::DluToPixel(x, m_nBaseUnitX, 4); }
    int32_t DluToPixelY(int32_t y) const { return framework::DluToPixel(y, m_nBaseUnitY, 8); }
    QRect *DluRectToPixels(QRect *out, int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    // Valid only after OnInitDialog (base units 0 before it).
    void PixelRectToDlusInPlace(QRect *r) const;

    // Tests and special fonts: base units to use in place of the font's (0, 0 = measure the font).
    static void OverrideBaseUnits(int32_t x, int32_t y);
    // The override in force (0, 0 = none).
    static QSize OverriddenBaseUnits();

    uint32_t m_nTemplateId = 0;
    int32_t m_nBaseUnitX = 0;
    int32_t m_nBaseUnitY = 0;

protected:
    void showEvent(QShowEvent *e) override;

private:
    bool m_bInitialised = false;
};
