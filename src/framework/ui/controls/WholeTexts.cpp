#include "framework/ui/controls/WholeTexts.h"

#include <QAbstractButton>
#include <QFont>
#include <QVariant>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace framework {
namespace {

// A text control at a place of its own: a label without word wrap or picture, a check box or radio button.
bool PlacedText(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty();
    if (qobject_cast<const QAbstractButton *>(w) != nullptr)
        return qobject_cast<const QPushButton *>(w) == nullptr;
    return false;
}

bool Managed(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    return parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(w) >= 0;
}

// The rightmost x the control may reach: before the next control beside it on its right, inside the group box
// around it, inside its parent.
int RoomEnd(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    const QRect g = w->geometry();
    int end = parent->contentsRect().right();
    constexpr int kGap = 2;
    for (const QObject *o : parent->children()) {
        const auto *s = qobject_cast<const QWidget *>(o);
        if (s == nullptr || s == w || s->isWindow() || s->isHidden())
            continue;
        const QRect r = s->geometry();
        if (r.bottom() < g.top() || r.top() > g.bottom())
            continue; // not beside it
        if (qobject_cast<const QGroupBox *>(s) != nullptr && r.contains(g.topLeft())) {
            end = std::min(end, r.right() - 2 * kGap); // the frame of the group around it
            continue;
        }
        if (r.left() > g.left())
            end = std::min(end, r.left() - kGap);
    }
    return end;
}

} // namespace

void WidenCutTexts(QWidget *top)
{
    static const char *const kShrunk = "tavorlinWholeTextFont"; // the font the control had before it was made smaller
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!PlacedText(w) || w->isHidden() || Managed(w) || w->parentWidget() == nullptr)
            continue;
        // A control made smaller for an earlier text is measured in its own font again.
        const QVariant own = w->property(kShrunk);
        if (own.isValid()) {
            w->setFont(own.value<QFont>());
            w->setProperty(kShrunk, QVariant());
        }
        if (w->width() >= w->sizeHint().width())
            continue;
        const int room = RoomEnd(w) - w->x() + 1;
        const int width = std::min(w->sizeHint().width(), room);
        if (width > w->width())
            w->resize(width, w->height());
        if (w->width() >= w->sizeHint().width())
            continue;
        // Still too narrow: the text takes a smaller font, down to three quarters of its own, until it fits.
        const QFont font = w->font();
        const qreal size = font.pointSizeF();
        if (size <= 0)
            continue;
        w->setProperty(kShrunk, font);
        for (qreal s = size - 0.5; s >= size * 0.75; s -= 0.5) {
            QFont smaller = font;
            smaller.setPointSizeF(s);
            w->setFont(smaller);
            if (w->sizeHint().width() <= w->width())
                break;
        }
    }
}

} // namespace framework
