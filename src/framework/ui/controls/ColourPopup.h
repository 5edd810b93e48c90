#pragma once
// The colour picker popup of the colour button: an "Automatic" choice, a palette of colours and "More Colors...",
// which opens the standard colour dialog. It reports to its button while the user moves over the palette
// (track), when a colour is chosen and when it is cancelled (with the colour it started with), and closes itself.
#include "platform/Colour.h"

#include <QFrame>
#include <QPointer>

class QColorDialog;
class QPushButton;
class CColorButton;

namespace framework {
constexpr platform::ColorRef kColourAutomatic = 0xFF000000; // "automatic": the default colour is shown
}

class CColourPopup : public QFrame {
    Q_OBJECT
public:
    CColourPopup(const QPoint &screenPos, platform::ColorRef colour, CColorButton *button, const QString &defaultText,
                 const QString &customText);
    ~CColourPopup() override;

    int PaletteCount() const;
    platform::ColorRef PaletteColour(int index) const;
    QPushButton *AutomaticButton() const { return m_pAutomatic; }
    QPushButton *CustomButton() const { return m_pCustom; }
    QWidget *PaletteCell(int index) const;

    // The user's actions (also reached by clicks on the popup's own controls).
    void Track(platform::ColorRef colour);
    void Choose(platform::ColorRef colour);
    void Cancel();
    // Opens the standard colour dialog (shown, not run); the popup hides until it closes.
    QColorDialog *OpenMoreColors();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void Finish();

    QPointer<CColorButton> m_pButton;
    platform::ColorRef m_crInitial;
    QPushButton *m_pAutomatic = nullptr;
    QPushButton *m_pCustom = nullptr;
    QList<QWidget *> m_cells;
    QPointer<QColorDialog> m_pColorDialog;
    bool m_bFinished = false;
    bool m_bAwaitingDialog = false;
};
