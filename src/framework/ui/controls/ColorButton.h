#pragma once
// Colour swatch button with a drop-down arrow (the frame colour dialog): a click opens the colour picker popup;
// the button passes the popup's reports on to its dialog as numbered colour notifications.
#include "framework/ui/controls/ColourPopup.h"
#include "platform/Colour.h"

#include <QAbstractButton>
#include <QPointer>

constexpr unsigned kWmUser = 0x0400;
constexpr unsigned WM_COLOUR_TRACK = kWmUser + 1001;     // 2025
constexpr unsigned WM_COLOUR_OPENED = kWmUser + 1002;    // 2026
constexpr unsigned WM_COLOUR_CLOSED = kWmUser + 1003;    // 2027
constexpr unsigned WM_COLOUR_CHOSEN = kWmUser + 1004;    // 2028
constexpr unsigned WM_COLOUR_CANCELLED = kWmUser + 1005; // 2029

class CColorButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget *parent = nullptr);

    platform::ColorRef GetColor() const { return m_crColour; }
    // Stores the colour and redraws at once.
    void SetColor(platform::ColorRef colour);

    // The popup's reports.
    void OnColourTrack(platform::ColorRef colour);
    void OnColourChosen(platform::ColorRef colour);
    void OnColourCancelled(platform::ColorRef colour);

    CColourPopup *Popup() const { return m_pPopup; }
    // The colour the swatch shows (the default colour while automatic).
    platform::ColorRef ShownColour() const;

    platform::ColorRef m_crColour = framework::kColourAutomatic;
    platform::ColorRef m_crDefault;
    QString m_strDefaultText;
    QString m_strCustomText;
    bool m_bPopupActive = false;

signals:
    // To the dialog: message (WM_COLOUR_...), the colour, the button's control identifier.
    void colourNotify(unsigned message, platform::ColorRef colour, int controlId);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void OnClicked();
    void NotifyParent(unsigned message, platform::ColorRef colour);

    QPointer<CColourPopup> m_pPopup;
};
