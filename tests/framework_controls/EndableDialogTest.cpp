/*
 * Ends a dialog in two ways, inside the initialisation that RunEndable calls and from the event
 * loop once it is visible. Run returns the end code itself, while QDialog's result() holds only
 * accepted or rejected. What happened on screen is noted in flags, because Run comes back only
 * when the dialog is over.
 */
#include "TestMain.h"

#include "framework/ui/controls/EndableDialog.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A dialog that ends itself from its initialisation or, once shown, from the event loop.
class EndsItself : public CEndableDialog {
public:
    int Run(int endInInit, int endWhenShown)
    {
        return RunEndable([&] {
            // A zero here selects the second way, so zero cannot itself be tested as an end code.
            if (endInInit) {
                // Should the dialog run after all, this ends it, so that the test fails rather than hangs.
                QTimer::singleShot(0, this, [this] {
                    appeared = isVisible();
                    if (appeared)
                        done(0);
                });
                EndDialog(endInInit);
            } else {
                QTimer::singleShot(0, this, [this, endWhenShown] {
                    shownWhenEnded = isVisible();
                    EndDialog(endWhenShown);
                });
            }
            return false;
        });
    }
    bool shownWhenEnded = false;
    bool appeared = false;
};
} // namespace

TEST(EndableDialog, EndedInItsInitialisationItNeverAppears)
{
    for (int result : {CEndableDialog::IDOK, CEndableDialog::IDCANCEL}) {
        EndsItself dlg;
        EXPECT_EQ(dlg.Run(result, 0), result);
        // Lets the pending timer fire while the dialog still exists, so that the flag is settled.
        QCoreApplication::processEvents();
        EXPECT_FALSE(dlg.appeared) << result;
    }
}

TEST(EndableDialog, EndedWhileShownClosesWithTheMatchingVerdict)
{
    // Any code other than IDOK here counts as rejected, yet Run still returns it unchanged, as the
    // 7 shows.
    struct Case {
        int end;
        int want;
        int verdict;
    } cases[] = {
        {CEndableDialog::IDOK, CEndableDialog::IDOK, QDialog::Accepted},
        {CEndableDialog::IDCANCEL, CEndableDialog::IDCANCEL, QDialog::Rejected},
        {7, 7, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        EndsItself dlg;
        EXPECT_EQ(dlg.Run(0, c.end), c.want) << c.end;
        EXPECT_TRUE(dlg.shownWhenEnded) << c.end;
        EXPECT_FALSE(dlg.isVisible()) << c.end;
        EXPECT_EQ(dlg.result(), c.verdict) << c.end;
    }
}
