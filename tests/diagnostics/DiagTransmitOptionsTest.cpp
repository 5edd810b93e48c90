// The main frame state reads the diagnostic transmit options where Global Options keeps them.
#include "TestMain.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "mainframe/MainFrameState.h"

#include <gtest/gtest.h>

namespace {

TEST(DiagTransmitOptions, TheMainFrameStateReadsTheDiagnosticGlobalsWord)
{
    for (uint8_t options : {uint8_t(0), uint8_t(0x02), uint8_t(0x05), uint8_t(0xFF)}) {
        CDiagGlobalsMgr::GetInstance()->m_nTransmitOptions = options;
        EXPECT_EQ(uint8_t(TheAppFrame().m_nTransmitOptions), options);
    }
}

} // namespace
