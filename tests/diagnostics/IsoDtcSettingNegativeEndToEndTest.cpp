// Control DTC Setting answered negatively by the simulator's engine ECU with each code of the shipped errors file:
// the response view shows each answer with the text the file gives that code.
#include "IsoEcuFixture.h"

#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/RespIsoDisplay.h"
#include "platform/PrivateProfile.h"

#include <gtest/gtest.h>

namespace {

class DtcSettingNegative : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        IsoEcuTest::SetUp();
        ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
        platform::PrivateProfile::ClearCache();
        d->m_bPhysicalRequest = 1;
    }
};

} // namespace

// The request carries the code the ECU is to answer with in its option record (85 02 <code>).
TEST_F(DtcSettingNegative, EachCodeIsShownWithTheFilesText)
{
    ASSERT_TRUE(sim->runScript("on ECM 85 02 XX -> 7F 85 $2\n").empty());
    const platform::PrivateProfile errors(FilePath(d->m_strIsoDiagErrorsIni));
    const QStringList codes = errors.GetSectionKeys(QStringLiteral("ISOControlDTCSetting"));
    ASSERT_EQ(codes.size(), 40);
    CISODiagSID85 *s = d->m_pISODiagSID85;
    s->m_bResponseRequired = 1;
    s->m_bySubFunction = 0x02;
    s->m_bRecordInRequest = true;
    for (const QString &key : codes) {
        SCOPED_TRACE(key.toStdString());
        bool ok = false;
        const uint8_t code = uint8_t(key.toUInt(&ok, 16));
        ASSERT_TRUE(ok);
        s->Settings().Find("DTCSettingCtlOptRec")->text = QString::asprintf("%02X", code);
        DiagRequestNode *n = Send(s, true, 0x7E0);
        ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
        EXPECT_EQ(n->pResponseFrames->abData[3], code);
        const RespDisplay view = respiso::Display(*n);
        ASSERT_EQ(view.aRows.size(), 2);
        const QString text = errors.GetString(QStringLiteral("ISOControlDTCSetting"), key, QString(), 260);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_EQ(view.aRows[1].strDescription, text);
    }
}
