// The data length of a PID for the decoders of modes 01 and 02: the plain section, an oxygen-sensor PID's section
// by the record's layout, and 0 for what cannot be read.
#include "DiagTestSupport.h"

#include "diagnostics/obd/ObdEcuRecord.h"
#include "diagnostics/obd/ObdServices.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

namespace {

class ObdPidLengthTest : public diag_test::DiagTest {};

} // namespace

TEST_F(ObdPidLengthTest, ThePlainSectionOrTheLayoutsSection)
{
    // Each PID's plain section says 1, its "-PID13" section 2, its "-PID1D" section 3.
    const struct {
        uint8_t pid;
        bool o2;
    } pids[] = {{0x13, false}, {0x14, true},  {0x1B, true},  {0x1C, false}, {0x23, false}, {0x24, true},
                {0x2B, true},  {0x2C, false}, {0x33, false}, {0x34, true},  {0x3B, true},  {0x3C, false}};
    QByteArray ini;
    for (const auto &p : pids)
        ini += QString::asprintf("[PID%02X]\nNumOfDataBytes=1\n[PID%02X-PID13]\nNumOfDataBytes=2\n"
                                 "[PID%02X-PID1D]\nNumOfDataBytes=3\n",
                                 p.pid, p.pid, p.pid)
                   .toLatin1();
    WriteFile(QStringLiteral("VXISODiagInput.ini"), ini);
    platform::PrivateProfile::ClearCache();
    for (const auto &p : pids) {
        for (int layout : {0x13, 0x1D, 0x00, -1}) {
            SCOPED_TRACE(QString::asprintf("PID %02X layout %d", p.pid, layout).toStdString());
            ObdEcuRecord record;
            record.m_nO2SensorPid = uint8_t(layout < 0 ? 0 : layout);
            const ObdEcuRecord *r = layout < 0 ? nullptr : &record;
            const int expected = !p.o2 ? 1 : layout == 0x13 ? 2 : layout == 0x1D ? 3 : 0;
            EXPECT_EQ(CISODiagSID1::GetPidDataLength(r, p.pid), expected);
            EXPECT_EQ(CISODiagSID2::GetPidDataLength(r, p.pid), expected);
        }
    }
}

TEST_F(ObdPidLengthTest, WhatCannotBeReadIsNoLength)
{
    WriteFile(QStringLiteral("VXISODiagInput.ini"),
              "[PID05]\nNumOfDataBytes=x\n[PID06]\nNumOfDataBytes=-4\n[PID07]\nNumOfDataBytes=2\n");
    platform::PrivateProfile::ClearCache();
    const struct {
        uint8_t pid;
        int length;
    } cases[] = {{0x05, 0}, {0x06, 0}, {0x07, 2}, {0x08, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.pid));
        EXPECT_EQ(CISODiagSID1::GetPidDataLength(nullptr, c.pid), c.length);
    }
}
