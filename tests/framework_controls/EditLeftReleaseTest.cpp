// The filtered edits keep only the middle button's release from the standard handling (its selection paste would
// pass by their filters); every other release still reaches it. Offscreen there is no selection clipboard, so the
// standard release is seen through text dragging: a click inside the selection that does not move leaves the
// selection alone on the press and lets it go on the release.
#include "TestMain.h"

#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Sent straight to the edit: no event loop runs between press and release, so the drag timer cannot fire.
void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

std::unique_ptr<QLineEdit> FloatEdit(bool integerOnly, bool allowNegative, bool unfiltered)
{
    auto edit = std::make_unique<CFloatEdit>();
    edit->SetInputOptions(integerOnly, allowNegative, unfiltered);
    return edit;
}
} // namespace

TEST(EditLeftRelease, ReachesTheStandardHandlingOfEveryFilteredEdit)
{
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QLineEdit>()> make;
    };
    const Case cases[] = {
        {"number, default: one point, no sign", [] { return FloatEdit(false, false, false); }},
        {"number, integers only", [] { return FloatEdit(true, false, false); }},
        {"number, signed decimal", [] { return FloatEdit(false, true, false); }},
        {"number, signed integer", [] { return FloatEdit(true, true, false); }},
        {"number, unfiltered", [] { return FloatEdit(false, false, true); }},
        {"notify edit", [] { return std::make_unique<CNotifyEdit>(); }},
        {"filter edit", [] { return std::make_unique<CFilterEdit>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QLineEdit> edit = c.make();
        edit->setDragEnabled(true);
        edit->setText(QStringLiteral("12345678"));
        edit->resize(200, 30);
        edit->show();
        edit->selectAll();
        const QPoint inside(edit->fontMetrics().horizontalAdvance(QStringLiteral("1234")), edit->height() / 2);
        SendMouse(edit.get(), QEvent::MouseButtonPress, Qt::LeftButton, inside);
        ASSERT_EQ(edit->selectedText(), QStringLiteral("12345678")); // the press may start a drag
        SendMouse(edit.get(), QEvent::MouseButtonRelease, Qt::LeftButton, inside);
        EXPECT_FALSE(edit->hasSelectedText());
        EXPECT_EQ(edit->text(), QStringLiteral("12345678"));
    }
}

TEST(EditLeftRelease, TheNumberEditTakesNoDroppedText)
{
    // Dropped text would pass by the key filter; the window system offers drops only to a widget that takes them.
    CFloatEdit edit;
    EXPECT_FALSE(edit.acceptDrops());
}
