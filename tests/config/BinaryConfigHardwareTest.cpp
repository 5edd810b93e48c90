// The channel hardware of a binary configuration applied to the program's tables: with every value of the file
// distinct, each channel's rates, LIN timing and controller settings arrive in their own table and entry, also
// those the XML form does not carry (the LIN bit rate) or carries only for a channel of that card.
#include "BinaryConfigFields.h"
#include "BinaryConfigTestSupport.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <cstring>

namespace {

using namespace binary_config_test;

using BinaryHardware = BinaryConfigTest;

TEST_F(BinaryHardware, EachChannelsTimingAndControllerSettingsStandInTheirOwnTables)
{
    // The image is both what is loaded and what is expected: after the load each table entry is
    // compared with the image's own field.
    Image im = LoadableDistinctImage("ver3.6.9");
    ASSERT_EQ(LoadImage(im), BinaryLoadResult::Loaded);

    const COzmGlobalsMgr &store = *COzmGlobalsMgr::GetInstance();
    const ChannelHwConfig &hw = store.m_ChannelHwConfig;
    for (int c = 0; c < 12; ++c) {
        SCOPED_TRACE(c);
        const ChannelTiming &t = im.hardware.aTiming[c];
        // The order of these pointers must match that of anBtr, since entry k is compared with
        // anBtr[k]. For example btr[8] is abBtr0_SjaSw; it stands against anBtr[8] and a failure
        // names it BTR field 9.
        const uint32_t *btr[16] = {hw.abBtr0_82527, hw.abBtr1_82527, hw.abBtr0_82527Sw, hw.abBtr1_82527Sw,
                                   hw.abBtr0_Sja,   hw.abBtr1_Sja,   hw.abBtr0_NewDw,   hw.abBtr1_NewDw,
                                   hw.abBtr0_SjaSw, hw.abBtr1_SjaSw, hw.abBtr0_NewSw,   hw.abBtr1_NewSw,
                                   hw.abBtr0_SjaFt, hw.abBtr1_SjaFt, hw.abBtr0_NewFt,   hw.abBtr1_NewFt};
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(btr[k][c], uint32_t(t.anBtr[k])) << "BTR field " << k + 1;
        EXPECT_EQ(hw.abHbccBusRateIndex[c], uint32_t(t.nHbccRateIndex));
        EXPECT_EQ(hw.abDlcBusRateIndex[c], uint32_t(t.nDlcRate));
        EXPECT_EQ(hw.abDcxBusRateIndex[c], uint32_t(t.nDcxRate));
        EXPECT_EQ(hw.anLinBaud[c], uint32_t(t.nLinBaud));
        EXPECT_EQ(hw.abBtr0_Lin[c], uint32_t(t.nLinBtr0));
        EXPECT_EQ(hw.abBtr1_Lin[c], uint32_t(t.nLinBtr1));
        // Compared without a tolerance: the rate must come through the file unrounded.
        EXPECT_EQ(hw.adBitRate[c], t.dBitRate);
        EXPECT_EQ(TheApp().m_astrCardTypeName[c], t.strModuleName);

        const ChannelController &k = im.hardware.aController[c];
        // ASSERT rather than EXPECT, as these are conditions on the image and not results of the
        // load; without them the register checks below would mean nothing.
        ASSERT_NE(k.nCanTransceiver, 0); // the registers stand as stored only beside a transceiver selection
        ASSERT_NE(k.nSjaTransceiver, 0);
        // A register stored as 0 is expected to arrive as 0x4A; another value, say 0x20, arrives
        // as 0x20. The expected side applies this rule itself, so the check holds whichever number
        // the image has here.
        EXPECT_EQ(hw.abCanOpCtrlReg[c], k.nCanOutputControl != 0 ? k.nCanOutputControl : 0x4A);
        EXPECT_EQ(hw.abCanIntTrsci[c], uint32_t(k.nCanTransceiver));
        EXPECT_EQ(store.m_abJ1939Channel[c], uint32_t(k.bJ1939));
        EXPECT_EQ(hw.abCanErrRepLev[c], k.nCanErrorLevel);
        EXPECT_EQ(hw.abLoadResistance[c], uint32_t(k.bLoadResistance));
        // The same rule as for abCanOpCtrlReg, with 0xDA in place of a stored 0.
        EXPECT_EQ(hw.abSjaOpCtrlReg[c], k.nSjaOutputControl != 0 ? k.nSjaOutputControl : 0xDA);
        EXPECT_EQ(hw.abSjaIntTrsci[c], uint32_t(k.nSjaTransceiver));
        EXPECT_EQ(hw.abSjaErrRepLev[c], k.nSjaErrorLevel);
        EXPECT_EQ(hw.abSjaTrm[c], uint32_t(k.nTermination));
        EXPECT_EQ(hw.abSjaMode[c], k.nSjaMode);
        EXPECT_EQ(hw.abHbccNodeId[c], uint32_t(k.nHbccNodeId));
        EXPECT_EQ(hw.abHbccMode[c], uint32_t(k.nHbccNodeMode));
        EXPECT_EQ(hw.abHbccFuncIdCnt[c], uint32_t(k.nHbccFuncIdCount));
        EXPECT_EQ(hw.abHbccFuncReadIdCnt[c], uint32_t(k.nHbccFuncReadCount));
        // Three tables of 16 entries per channel, indexed by channel first; swapped indexes or
        // tables would bring up another field's value.
        for (int j = 0; j < 16; ++j) {
            EXPECT_EQ(hw.aanHbccFunctionalId[c][j], uint32_t(k.anHbccFuncIds[j])) << j;
            EXPECT_EQ(hw.aanHbccFunctionalReadId[c][j], uint32_t(k.anHbccFuncReadIds[j])) << j;
            EXPECT_EQ(hw.aanHbccFunctionalReadData[c][j], uint32_t(k.anHbccFuncReadData[j])) << j;
        }
        EXPECT_EQ(store.m_anVpwmHeaderMode[c], uint32_t(k.nDlcHeader));
        EXPECT_EQ(store.m_anDcxHeaderMode[c], uint32_t(k.nDcxHeader));
        EXPECT_EQ(hw.abLinMode[c], k.nLinNodeMode);
        EXPECT_EQ(hw.awIfrFilterDataLength[c], k.nIfrFilterDataLen);
        EXPECT_EQ(hw.awIfrFilterMaskLength[c], k.nIfrFilterMaskLen);
        EXPECT_EQ(hw.awIfrDataLength[c], k.nIfrDataLen);
        EXPECT_EQ(hw.awNormalisationBit[c], k.nNormalisationBit);
        EXPECT_EQ(hw.awMessageLength[c], k.nMessageLen);
        // All ten bytes are compared whatever the length fields say, so bytes past a stored length
        // must arrive too.
        EXPECT_EQ(std::memcmp(hw.aabIfrFilterData[c], k.anIfrFilterData, 10), 0);
        EXPECT_EQ(std::memcmp(hw.aabIfrFilterMask[c], k.anIfrFilterMask, 10), 0);
        EXPECT_EQ(std::memcmp(hw.aabIfrData[c], k.anIfrData, 10), 0);
        // These three are arrays of the hardware block itself, beside the controller records, and
        // are indexed by channel directly.
        EXPECT_EQ(hw.abCardType[c], im.hardware.anCardType[c]);
        EXPECT_EQ(hw.abChannelMap[c], im.hardware.anChannelMap[c]);
        EXPECT_EQ(hw.abIfrConfigured[c], uint32_t(im.hardware.abIfrConfigured[c]));
    }
    // Each mask is one value for all channels, so it is checked once, outside the loop.
    EXPECT_EQ(hw.nChannelPresentMask, uint32_t(im.hardware.nPresentMask));
    EXPECT_EQ(store.m_nJ1939ChannelMask, uint32_t(im.hardware.nJ1939Mask));
    // This table is 16 bytes long and not 12, so the channel loop would not cover it.
    EXPECT_EQ(std::memcmp(hw.abDeviceToLogical, im.hardware.anDeviceToLogical, 16), 0);
}

} // namespace
