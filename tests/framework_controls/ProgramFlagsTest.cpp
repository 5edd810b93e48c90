#include "TestMain.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/controls/ProgramFlags.h"

#include <gtest/gtest.h>

TEST(ProgramFlags, ReadTheStoreAndTheApplication)
{
    for (uint32_t v : {0u, 1u, 2u}) {
        COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = v;
        TheApp().m_bFilterHexEntry = 2 - v;
        EXPECT_EQ(framework::HexIdEntryMode(), v != 0) << v;
        EXPECT_EQ(framework::FilterHexEntryMode(), v != 2) << v;
    }
    COzmGlobalsMgr::GetInstance()->m_bHexIdEntry = 0;
    TheApp().m_bFilterHexEntry = 0;
}
