// A box or a dialog takes Return, Enter or Escape only from a key pressed while it is open: the auto-repeat of a
// key held down since before it opened does nothing to it, the next press answers it. Keys go through the window
// system's queue, as a user's do; the windows are the program's boxes and a dialog.
#include "platform/ui/DialogKeyGate.h"

#include "QueuedKeyPress.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Lets every queued event through; a bounded number of passes (each pass delivers what is queued).
void Deliver()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

struct GateCase {
    const char *name;
    int key;
    const char *text;
    bool box;        // a message box (else a dialog with a line edit, as a file dialog has)
    int answer;      // what the press answers
};

const GateCase kGateCases[] = {
    {"BoxReturn", Qt::Key_Return, "\r", true, QMessageBox::Yes},
    {"BoxEnter", Qt::Key_Enter, "\r", true, QMessageBox::Yes},
    {"BoxEscape", Qt::Key_Escape, "\x1b", true, QMessageBox::No},
    {"DialogReturn", Qt::Key_Return, "\r", false, QDialog::Accepted},
    {"DialogEscape", Qt::Key_Escape, "\x1b", false, QDialog::Rejected},
};

class DialogKeyGateTable : public testing::TestWithParam<int> {};

TEST_P(DialogKeyGateTable, AHeldKeyDoesNothingAndTheNextPressAnswers)
{
    const GateCase &c = kGateCases[GetParam()];
    platform::InstallDialogKeyGate();
    std::unique_ptr<QDialog> window;
    if (c.box) {
        auto *box = new QMessageBox(QMessageBox::Question, QStringLiteral("Tavorlin"), QStringLiteral("Go on?"),
                                    QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(QMessageBox::Yes);
        box->setEscapeButton(QMessageBox::No);
        window.reset(box);
    } else {
        window = std::make_unique<QDialog>();
        auto *edit = new QLineEdit(window.get());
        auto *ok = new QPushButton(QStringLiteral("OK"), window.get());
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, window.get(), &QDialog::accept);
        edit->setFocus();
    }
    int finished = -1;
    QObject::connect(window.get(), &QDialog::finished, [&finished](int r) { finished = r; });
    window->open();
    Deliver();
    ASSERT_TRUE(window->isVisible());
    for (int repeat = 0; repeat < 3; ++repeat) {
        ASSERT_TRUE(testing_support::QueueKeyPress(window->windowHandle(), c.key, QString::fromLatin1(c.text),
                                                   Qt::NoModifier, true));
        Deliver();
    }
    EXPECT_TRUE(window->isVisible()) << "a held key answered the window";
    EXPECT_EQ(finished, -1);
    ASSERT_TRUE(testing_support::QueueKeyPress(window->windowHandle(), c.key, QString::fromLatin1(c.text)));
    Deliver();
    EXPECT_FALSE(window->isVisible()) << "the press made while the window was open did not answer it";
    EXPECT_EQ(finished, c.answer);
}

INSTANTIATE_TEST_SUITE_P(Windows, DialogKeyGateTable, testing::Range(0, int(std::size(kGateCases))),
                         [](const testing::TestParamInfo<int> &info) { return std::string(kGateCases[info.param].name); });

// Outside boxes and dialogs a held key goes on as it did: a line edit of a main window gets every repeat.
TEST(DialogKeyGate, AHeldKeyStillReachesOtherWindows)
{
    platform::InstallDialogKeyGate();
    QWidget top;
    auto *edit = new QLineEdit(&top);
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&returns] { ++returns; });
    top.show();
    edit->setFocus();
    Deliver();
    for (int repeat = 0; repeat < 3; ++repeat) {
        ASSERT_TRUE(testing_support::QueueKeyPress(top.windowHandle(), Qt::Key_Return, QStringLiteral("\r"),
                                                   Qt::NoModifier, true));
        Deliver();
    }
    EXPECT_EQ(returns, 3);
}

} // namespace
