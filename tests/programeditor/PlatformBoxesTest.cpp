// The editor's own message box as the user sees it: its text, title, icon and buttons, and the answer given.
#include "ui/StvDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using B = StvMessageBoxes::Buttons;
using I = StvMessageBoxes::Icon;
using A = StvMessageBoxes::Answer;

// Each row pairs the icon and button set passed to Show with what Qt's own box must then hold and
// the button to press. Show returns only once the box is answered, so a timer armed beforehand
// reads the box and clicks while Show still waits.
TEST(PlatformBoxes, EachKindShowsItsIconAndButtonsAndGivesTheAnswerClicked)
{
    const struct {
        I icon;
        QMessageBox::Icon shown;
        B buttons;
        QMessageBox::StandardButtons offered;
        QMessageBox::StandardButton clicked;
        A answer;
    } rows[] = {
        {I::Critical, QMessageBox::Critical, B::Ok, QMessageBox::Ok, QMessageBox::Ok, A::Ok},
        {I::Warning, QMessageBox::Warning, B::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, A::No},
        {I::Question, QMessageBox::Question, B::YesNoCancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel, A::Cancel},
        {I::Information, QMessageBox::Information, B::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
         A::Yes},
        {I::None, QMessageBox::NoIcon, B::Ok, QMessageBox::Ok, QMessageBox::Ok, A::Ok},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(int(r.icon));
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons offered;
        // Has to be armed before Show: it fires in the event loop the modal box runs. The box is
        // read only while open, so its values go into the outer locals, which outlive the
        // callback.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            offered = box->standardButtons();
            box->button(r.clicked)->click();
        });
        EXPECT_EQ(PlatformMessageBoxes().Show(nullptr, QStringLiteral("Saved."), QStringLiteral("Editor"), r.buttons,
                                              r.icon),
                  r.answer);
        EXPECT_EQ(text, QStringLiteral("Saved."));
        EXPECT_EQ(title, QStringLiteral("Editor"));
        EXPECT_EQ(icon, r.shown);
        // The whole flag set is compared, so an extra button fails like a missing one: the
        // YesNoCancel row needs exactly Yes, No and Cancel.
        EXPECT_EQ(offered, r.offered);
    }
}

} // namespace
