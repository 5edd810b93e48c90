/*
 * Checks the fixed lookups that choose how a service is drawn and logged, then the lookup of GM
 * trouble code names. The dispatch tests are tables of cases that need no request list or ECU:
 * protocol mode, service id and, for drawing, step go in, and a family with its service id comes
 * out. The name test reads its texts from the map in the global manager, so it fills that shared
 * map itself and leaves it empty.
 */
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/GmDtcNames.h"
#include "diagnostics/RespDispatch.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

using respdispatch::Family;
using respdispatch::Target;

// An empty target means that nothing is drawn. The step decides only in some services: OBD 0x06
// still draws at step 1 but not at step 2, while 0x08 draws at step 2.
TEST(RespDispatch, DisplayTablesByModeServiceIdAndStep)
{
    struct Case {
        uint8_t mode, sid, step;
        Target expected;
    };
    const Case cases[] = {
        {0, 0x04, 0, {Family::Gm, 0x04}},   // GMLAN ClearDiagnosticInformation
        {1, 0x04, 0, {Family::Obd, 0x04}},  // OBD mode $04
        {0, 0x01, 0, {Family::Obd, 0x01}},  // OBD modes pass to the ISO/OBD dispatch in GMLAN mode
        {0, 0x0A, 0, {Family::Obd, 0x0A}},
        {0, 0xAA, 0, {Family::Gm, 0xAA}},
        {0, 0xAE, 0, {Family::Gm, 0xAE}},
        {0, 0x11, 0, {}},                   // ISO only
        {1, 0x11, 0, {Family::Iso, 0x11}},
        {1, 0x87, 0, {Family::Iso, 0x87}},
        {1, 0xAA, 0, {}},                   // GMLAN only
        {1, 0x06, 1, {Family::Obd, 0x06}},
        {1, 0x06, 2, {}},
        {1, 0x09, 2, {}},
        {1, 0x08, 2, {Family::Obd, 0x08}},
        {0, 0x55, 0, {}},
        {2, 0x10, 0, {}},                   // no other mode draws anything
    };
    for (const Case &c : cases)
        EXPECT_EQ(respdispatch::Display(c.mode, c.sid, c.step), c.expected)
            << int(c.mode) << " " << int(c.sid) << " " << int(c.step);
}

TEST(RespDispatch, CombosComeFirstForTheModesThatDecodePerEcu)
{
    struct Case {
        uint8_t sid, step;
        bool combos;
    };
    // 0x01 shows its combos even at step 3, 0x06 at steps 0 and 1, and 0x08 and 0x09 at step 0 but
    // no longer at step 1.
    const Case cases[] = {{0x01, 3, true},  {0x02, 0, true},  {0x03, 0, false}, {0x04, 0, false}, {0x05, 0, false},
                          {0x06, 0, true},  {0x06, 1, true},  {0x06, 2, false}, {0x07, 0, false}, {0x08, 0, true},
                          {0x08, 1, false}, {0x09, 0, true},  {0x09, 1, false}, {0x0A, 0, false}};
    for (const Case &c : cases)
        EXPECT_EQ(respdispatch::ShowsCombosFirst(c.sid, c.step), c.combos) << int(c.sid) << " " << int(c.step);
}

TEST(RespDispatch, LogWritersAndTheirRules)
{
    struct Case {
        uint8_t mode, sid;
        Target writer;
        int request, response, closing;
    };
    // The same service can close differently by mode: 0x10 ends with 111 equals signs in mode 0
    // and 114 in mode 1. An empty writer still has rules, 89, 89 and 114. Request and response
    // dashes are separate values because 0x87 uses 54 and 89.
    const Case cases[] = {
        {0, 0x04, {Family::Gm, 0x04}, 86, 86, 111},  {1, 0x04, {Family::Obd, 0x04}, 89, 89, 114},
        {0, 0x05, {Family::Obd, 0x05}, 89, 89, 114}, {1, 0x05, {Family::Obd, 0x05}, 89, 89, 114},
        {0, 0x0A, {Family::Obd, 0x0A}, 89, 89, 114}, {1, 0x0A, {Family::Obd, 0x0A}, 89, 89, 114},
        {0, 0x10, {Family::Gm, 0x10}, 86, 86, 111},  {1, 0x10, {Family::Iso, 0x10}, 86, 86, 114},
        {0, 0x11, {}, 89, 89, 114},                  {1, 0x12, {}, 89, 89, 114},
        {0, 0x12, {Family::Gm, 0x12}, 89, 89, 114},  {0, 0xA9, {Family::Gm, 0xA9}, 89, 89, 79},
        {1, 0x09, {Family::Obd, 0x09}, 89, 89, 79},  {1, 0x87, {Family::Iso, 0x87}, 54, 89, 114},
        {0, 0x2C, {Family::Gm, 0x2C}, 86, 86, 111},  {1, 0x2C, {Family::Iso, 0x2C}, 89, 89, 114},
        {0, 0x2D, {Family::Gm, 0x2D}, 86, 86, 111},  {0, 0x28, {Family::Gm, 0x28}, 86, 86, 111},
        {0, 0xAE, {Family::Gm, 0xAE}, 86, 86, 111},  {0, 0x22, {Family::Gm, 0x22}, 89, 89, 114},
        {2, 0x01, {}, 89, 89, 114},                  {1, 0x99, {}, 89, 89, 114},
    };
    // The rules are asked for the writer just returned, not the expected one, so both lookups are
    // tested as a chain.
    for (const Case &c : cases) {
        const Target w = respdispatch::LogWriter(c.mode, c.sid);
        EXPECT_EQ(w, c.writer) << int(c.mode) << " " << int(c.sid);
        const respdispatch::Rules r = respdispatch::LogRules(w);
        EXPECT_EQ(r.nRequestDashes, c.request) << int(c.sid);
        EXPECT_EQ(r.nResponseDashes, c.response) << int(c.sid);
        EXPECT_EQ(r.nClosingEquals, c.closing) << int(c.sid);
    }
}

TEST(GmDtcNames, CodesAndRecords)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DtcNames.clear();
    // The text is read as hex and the name comes back without its trailing blanks and line break.
    // The entry for code 0 matters: "XYZ" misread as 0, or "10000" cut to 16 bits, would give "No
    // Fault" instead of "Unknown".
    g->m_DtcNames.insert(0x0123, QStringLiteral("Throttle Position Sensor  \r\n"));
    g->m_DtcNames.insert(0x0000, QStringLiteral("No Fault"));
    g->m_DtcNames.insert(0xFFFF, QStringLiteral("Last Code"));
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("0123")), QStringLiteral("Throttle Position Sensor"));
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("XYZ")), QStringLiteral("Unknown"));
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("0124")), QStringLiteral("Unknown"));
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("FFFF")), QStringLiteral("Last Code"));
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("10000")), QStringLiteral("Unknown"));
    g->m_DtcNames.remove(0xFFFF);
    EXPECT_EQ(gmdtc::GetGmDtcName(QStringLiteral("FFFF")), QStringLiteral("Unknown"));

    // Bytes 1 and 2 form the code, high byte first: 01 23 gives 0x0123. Byte 3 only matters when
    // the code is 0: three zero bytes give an empty text, as a null record does, whereas a code
    // without a name gives "Unknown".
    DiagFrameRecord r;
    const uint8_t zero[4] = {0x04, 0x00, 0x00, 0x00};
    r.Fill(0x641, 4, zero);
    EXPECT_EQ(gmdtc::GetGmDtcNameFromRecord(&r), QString());
    r.abData[3] = 0x01; // 00 00 01: code 0x0000
    EXPECT_EQ(gmdtc::GetGmDtcNameFromRecord(&r), QStringLiteral("No Fault"));
    r.abData[1] = 0x01;
    r.abData[2] = 0x23;
    EXPECT_EQ(gmdtc::GetGmDtcNameFromRecord(&r), QStringLiteral("Throttle Position Sensor"));
    r.abData[2] = 0x24;
    EXPECT_EQ(gmdtc::GetGmDtcNameFromRecord(&r), QStringLiteral("Unknown"));
    EXPECT_EQ(gmdtc::GetGmDtcNameFromRecord(nullptr), QString());
    g->m_DtcNames.clear();
}
