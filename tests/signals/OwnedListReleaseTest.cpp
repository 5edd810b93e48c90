// The signal definitions belong to the application object's lists: freeing those (at its end and at each reset)
// frees the definitions of every channel through the release the signals register below it.
#include "TestMain.h"
#include "app/OwnedLists.h"
#include "app/TavorlinApp.h"
#include "signals/SignalDefinitions.h"

#include <gtest/gtest.h>

namespace {

TEST(OwnedListRelease, TheApplicationFreesTheSignalDefinitionsOfEveryChannel)
{
    for (int c : {0, 5, 11}) {
        g_apSignalDefHead[c] = new SignalDefNode;
        g_apSignalDefHead[c]->pNext = new SignalDefNode;
        g_apSignalDefCursor[c] = g_apSignalDefHead[c]->pNext;
    }
    TheApp().FreeOwnedLists();
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(g_apSignalDefHead[c], nullptr) << c;
        EXPECT_EQ(g_apSignalDefCursor[c], nullptr) << c;
    }
}

void CountingRelease();
int s_released = 0;
void CountingRelease()
{
    ++s_released;
}

TEST(OwnedListRelease, ARegistrationRunsOnceHoweverOftenItIsMade)
{
    EXPECT_FALSE(IsOwnedListReleaseRegistered(&CountingRelease));
    EXPECT_TRUE(RegisterOwnedListRelease(&CountingRelease));
    EXPECT_TRUE(RegisterOwnedListRelease(&CountingRelease));
    EXPECT_TRUE(IsOwnedListReleaseRegistered(&CountingRelease));
    s_released = 0;
    ReleaseOwnedLists();
    EXPECT_EQ(s_released, 1);
}

} // namespace
