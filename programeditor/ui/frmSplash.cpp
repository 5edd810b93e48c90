/*
 * Builds a fixed-size About box in code and closes it on a typed character or a click on its
 * frame. The constructor lays out one frame holding the drawn logo and the labels, with sizes
 * given in twips and turned into pixels. Clicks reach the dialog through an event filter on that
 * frame, while the logo and the labels keep their own clicks to themselves. Both ways of closing
 * end with the Accepted result.
 */
#include "ui/frmSplash.h"

#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QSysInfo>

#include <cmath>

#ifndef TAVOCOMP_VERSION
#define TAVOCOMP_VERSION "0.0.0.0"
#endif

namespace {

// Takes 15 twips to a pixel and rounds to the nearest: 7380 gives 492, and 1223 (81.53) gives 82.
int Px(double twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

// The logo: a program block on a circuit board, drawn rather than stored.
QPixmap Logo()
{
    // A pixmap needs the GUI application object, so this can run only after that object is made.
    QPixmap pixmap(231, 229);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient board(0, 0, 231, 229);
    board.setColorAt(0, QColor(0, 90, 60));
    board.setColorAt(1, QColor(0, 40, 30));
    painter.setBrush(board);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(8, 8, 215, 213), 18, 18);
    painter.setPen(QPen(QColor(220, 180, 60), 4));
    // Six pins a side, at y 50, 76 and so on to 180, stay within the block's height of 40 to 189;
    // their inner ends at x 60 and 171 meet its edges.
    for (int i = 0; i < 6; ++i) {
        const int y = 50 + i * 26;
        painter.drawLine(20, y, 60, y);
        painter.drawLine(171, y, 211, y);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(30, 30, 30));
    painter.drawRect(QRectF(60, 40, 111, 149));
    painter.setPen(QColor(240, 240, 240));
    QFont font(QStringLiteral("Arial"), 26, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRectF(60, 40, 111, 149), Qt::AlignCenter, QStringLiteral("{ }"));
    return pixmap;
}

// Position and size are in twips relative to the frame, the font size in points. The frame, as
// parent, deletes the label.
QLabel *Label(QWidget *frame, const char *name, double left, double top, double width, double height,
              double points, bool bold, bool italic)
{
    auto *label = new QLabel(frame);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(Px(left), Px(top), Px(width), Px(height));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    label->setFont(font);
    // A click on a label does nothing: it does not reach the frame.
    label->setAttribute(Qt::WA_NoMousePropagation);
    return label;
}

} // namespace

QString AboutVersionText(const QString &fileVersion)
{
    const QStringList parts = fileVersion.split(QLatin1Char('.'));
    const auto number = [&](int i) { return QString::number(parts.value(i).toUInt()); };
    return QStringLiteral("Version ") + number(0) + QLatin1Char('.') + number(1) + QLatin1Char('.') + number(3);
}

QString TavoCompFileVersion()
{
    return QStringLiteral(TAVOCOMP_VERSION);
}

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(Px(7380), Px(4245));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(Px(120), Px(120), Px(7080), Px(4050));
    Frame1->installEventFilter(this);
    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(Px(720), Px(1560), Px(1935), Px(1665));
    imgLogo->setPixmap(Logo());
    // The 231 by 229 picture is squeezed into the label's 129 by 111 pixels without keeping its
    // proportions.
    imgLogo->setScaledContents(true);
    imgLogo->setAttribute(Qt::WA_NoMousePropagation);
    lblCompanyProduct = Label(Frame1, "lblCompanyProduct", 1223, 240, 4935, 435, 18, true, false);
    lblCompanyProduct->setText(QStringLiteral("Tavorlin Tools"));
    lblProductName = Label(Frame1, "lblProductName", 2108, 720, 3165, 225, 9, false, true);
    lblProductName->setText(QStringLiteral("Program Block Editor and Compiler"));
    lblPlatform = Label(Frame1, "lblPlatform", 3720, 1800, 2130, 285, 12, true, false);
    // On a Linux kernel the plain word stands in for the distribution name that prettyProductName
    // would give.
    lblPlatform->setText(QSysInfo::kernelType() == QLatin1String("linux") ? QStringLiteral("Linux")
                                                                          : QSysInfo::prettyProductName());
    lblVersion = Label(Frame1, "lblVersion", 3720, 2130, 885 * 2, 285, 12, true, false);
    lblVersion->setText(AboutVersionText(TavoCompFileVersion()));
    lblCopyright = Label(Frame1, "lblCopyright", 3720, 2460, 2415, 255, 8.25, false, false);
    lblCopyright->setText(QStringLiteral("Copyright \u00a9 2026 Tavorlin Tools"));
    lblCompany = Label(Frame1, "lblCompany", 3720, 2760, 2415, 255, 8.25, false, false);
    lblCompany->setText(QStringLiteral("Tavorlin Tools"));
}

void frmSplash::keyPressEvent(QKeyEvent *event)
{
    // Letters, digits, Enter, Escape, Backspace and the like close the box; arrows and function keys do not.
    if (!event->text().isEmpty())
        done(QDialog::Accepted);
    // QDialog's own handler is not called, so Escape ends with Accepted here, not with Rejected.
    event->accept();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse button counts. A press on the narrow margin around the frame goes to the dialog,
    // not to Frame1, and closes nothing.
    if (watched == Frame1 && event->type() == QEvent::MouseButtonPress) {
        done(QDialog::Accepted);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
