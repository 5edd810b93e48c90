/*
 * Lets the user pick a colour from a grid, take the automatic one or go on to a full colour
 * dialog, and reports the outcome to the owning button. Every way out runs through Choose or
 * Cancel, and m_bFinished lets only the first of them report. Hiding counts as cancelling unless
 * the popup is already finished or has hidden itself for the dialog. After the report, Finish
 * closes the popup, which then deletes itself.
 */
#include "framework/ui/controls/ColourPopup.h"

#include "framework/ui/controls/ColorButton.h"

#include <QColorDialog>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The palette: eight columns of common colours.
const platform::ColorRef kPalette[] = {
    platform::Rgb(0, 0, 0),       platform::Rgb(153, 51, 0),    platform::Rgb(51, 51, 0),
    platform::Rgb(0, 51, 0),      platform::Rgb(0, 51, 102),    platform::Rgb(0, 0, 128),
    platform::Rgb(51, 51, 153),   platform::Rgb(51, 51, 51),    platform::Rgb(128, 0, 0),
    platform::Rgb(255, 102, 0),   platform::Rgb(128, 128, 0),   platform::Rgb(0, 128, 0),
    platform::Rgb(0, 128, 128),   platform::Rgb(0, 0, 255),     platform::Rgb(102, 102, 153),
    platform::Rgb(128, 128, 128), platform::Rgb(255, 0, 0),     platform::Rgb(255, 153, 0),
    platform::Rgb(153, 204, 0),   platform::Rgb(51, 153, 102),  platform::Rgb(51, 204, 204),
    platform::Rgb(51, 102, 255),  platform::Rgb(128, 0, 128),   platform::Rgb(153, 153, 153),
    platform::Rgb(255, 0, 255),   platform::Rgb(255, 204, 0),   platform::Rgb(255, 255, 0),
    platform::Rgb(0, 255, 0),     platform::Rgb(0, 255, 255),   platform::Rgb(0, 204, 255),
    platform::Rgb(153, 51, 102),  platform::Rgb(192, 192, 192), platform::Rgb(255, 153, 204),
    platform::Rgb(255, 204, 153), platform::Rgb(255, 255, 153), platform::Rgb(204, 255, 204),
    platform::Rgb(204, 255, 255), platform::Rgb(153, 204, 255), platform::Rgb(204, 153, 255),
    platform::Rgb(255, 255, 255),
};

// One swatch of the grid. It holds no selection of its own: entering it sends a Track to the popup
// and releasing the mouse button sends a Choose.
class ColourCell : public QWidget {
public:
    ColourCell(platform::ColorRef colour, CColourPopup *popup) : QWidget(popup), m_colour(colour), m_popup(popup)
    {
        setFixedSize(18, 18);
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Of the 18 by 18 cell the inner 14 by 14 pixels carry the colour; the gap keeps the
        // frame, blue under the pointer and gray otherwise, apart from it.
        p.fillRect(rect().adjusted(2, 2, -2, -2), platform::ToQColor(m_colour));
        p.setPen(underMouse() ? Qt::blue : Qt::gray);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void enterEvent(QEnterEvent *) override
    {
        update();
        m_popup->Track(m_colour);
    }
    void leaveEvent(QEvent *) override { update(); }
    void mouseReleaseEvent(QMouseEvent *) override { m_popup->Choose(m_colour); }

private:
    platform::ColorRef m_colour;
    CColourPopup *m_popup;
};

} // namespace

// The popup belongs to the button as its child but is its own window, so screenPos is in screen
// coordinates. The starting colour is kept for Cancel to hand back.
CColourPopup::CColourPopup(const QPoint &screenPos, platform::ColorRef colour, CColorButton *button,
                           const QString &defaultText, const QString &customText)
    : QFrame(button, Qt::Popup), m_pButton(button), m_crInitial(colour)
{
    // Closing deletes the object, so holders of a pointer to it need a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_pAutomatic = new QPushButton(defaultText, this);
    m_pAutomatic->setObjectName(QStringLiteral("automatic"));
    connect(m_pAutomatic, &QPushButton::clicked, this, [this] { Choose(framework::kColourAutomatic); });
    layout->addWidget(m_pAutomatic);
    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    int i = 0;
    for (platform::ColorRef c : kPalette) {
        auto *cell = new ColourCell(c, this);
        m_cells.append(cell);
        // Eight cells to a row: entry 9 lands in row 1, column 1, both counted from 0.
        grid->addWidget(cell, i / 8, i % 8);
        ++i;
    }
    layout->addLayout(grid);
    m_pCustom = new QPushButton(customText, this);
    m_pCustom->setObjectName(QStringLiteral("moreColors"));
    connect(m_pCustom, &QPushButton::clicked, this, [this] { OpenMoreColors(); });
    layout->addWidget(m_pCustom);
    move(screenPos);
}

// The colour dialog is a child of the button's window, not of the popup, so it must be deleted
// here or it would outlive the popup it answers to. The guarded pointer is null once the dialog
// has deleted itself.
CColourPopup::~CColourPopup()
{
    if (m_pColorDialog)
        delete m_pColorDialog.data();
}

int CColourPopup::PaletteCount() const
{
    return int(std::size(kPalette));
}

platform::ColorRef CColourPopup::PaletteColour(int index) const
{
    return index >= 0 && index < PaletteCount() ? kPalette[index] : 0;
}

QWidget *CColourPopup::PaletteCell(int index) const
{
    return index >= 0 && index < m_cells.size() ? m_cells[index] : nullptr;
}

// A preview only: it can come many times and leaves the popup open. After a choice or a cancel it
// is silent, so no late preview can follow the final report.
void CColourPopup::Track(platform::ColorRef colour)
{
    if (m_pButton && !m_bFinished)
        m_pButton->OnColourTrack(colour);
}

void CColourPopup::Choose(platform::ColorRef colour)
{
    if (m_bFinished)
        return;
    // Set before the report and before Finish, because hiding runs hideEvent, which would
    // otherwise send a cancel after the choice.
    m_bFinished = true;
    if (m_pButton)
        m_pButton->OnColourChosen(colour);
    Finish();
}

void CColourPopup::Cancel()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    if (m_pButton)
        m_pButton->OnColourCancelled(m_crInitial);
    Finish();
}

// close() is needed besides hide(), since it is what triggers the deletion, also when the popup is
// already hidden behind the colour dialog.
void CColourPopup::Finish()
{
    hide();
    close();
}

QColorDialog *CColourPopup::OpenMoreColors()
{
    // A second call while the dialog exists returns the same one, so two dialogs never compete for
    // the answer.
    if (m_pColorDialog)
        return m_pColorDialog;
    // The automatic marker is not a real colour, so the dialog starts at 0 in its place.
    const platform::ColorRef start = m_crInitial == framework::kColourAutomatic ? 0 : m_crInitial;
    auto *dialog = new QColorDialog(platform::ToQColor(start), m_pButton ? m_pButton->window() : nullptr);
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    m_pColorDialog = dialog;
    // Both answers end the popup through the same two methods as its own controls. With the popup
    // as context object, the connections vanish when it is destroyed.
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor &c) { Choose(platform::FromQColor(c)); });
    connect(dialog, &QDialog::rejected, this, [this] { Cancel(); });
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // The popup steps aside while the colour dialog is open; it is finished by the dialog's answer.
    m_bAwaitingDialog = true;
    // hide() runs hideEvent at once, so the waiting flag must already be set; otherwise opening
    // the dialog would cancel the popup.
    hide();
    dialog->open();
    return dialog;
}

void CColourPopup::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Cancel();
        return;
    }
    QFrame::keyPressEvent(e);
}

void CColourPopup::hideEvent(QHideEvent *e)
{
    QFrame::hideEvent(e);
    // Closed by a click outside: the popup cancels (unless it waits for the colour dialog).
    if (!m_bFinished && !m_bAwaitingDialog)
        Cancel();
}
