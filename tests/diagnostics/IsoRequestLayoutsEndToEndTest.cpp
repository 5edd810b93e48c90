// Every sub-function the CommunicationControl and ReadDTCInformation lists offer is formed with the parameters the
// standard's request layout gives it, sent to the simulator's engine ECU, which checks each request's length (a
// request it cannot read is answered 7F xx 13): control types 04 and 05 carry the two-byte node identification
// number, report types 0x11 to 0x13 the DTC status mask. The CommunicationControl page asks for the number while a
// control type that carries it is chosen.
#include "IsoEcuFixture.h"

#include "IsoPageSupport.h"

#include "diagnostics/DiagDataFiles.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/iso/ui/IsoControlPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

class IsoRequestLayouts : public diag_test::IsoEcuTest {
protected:
    void SetUp() override
    {
        IsoEcuTest::SetUp();
        ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
        platform::PrivateProfile::ClearCache();
        // The service objects made from the shipped INI files, as at start-up.
        DeleteDiagServiceObjects();
        CreateDiagServiceObjects();
    }
    // The request the device was handed last and the record of the ECU's answer.
    Bytes LastSent()
    {
        const auto sent = UsdtData();
        return sent.empty() ? Bytes{} : sent.back().data;
    }
    Bytes Answer(const DiagRequestNode *n)
    {
        const DiagFrameRecord *r = n->pResponseFrames;
        if (r == nullptr)
            return {};
        // The bytes after the control byte of a single frame, after the length of a first frame.
        if ((r->abData[0] & 0xF0) == 0x10)
            return Bytes(r->abData + 2, r->abData + r->nLength);
        return Bytes(r->abData + 1, r->abData + 1 + std::min<uint32_t>(r->abData[0], r->nLength - 1));
    }
};

struct ControlCase {
    uint8_t type;
    Bytes sent;
};

// Communication type 0x03 and node identification number 0x1234 configured: only types 04 and 05 send the number.
TEST_F(IsoRequestLayouts, EachControlTypeIsFormedAndTheEcuTakesIt)
{
    CISODiagSID28 *s = d->m_pISODiagSID28;
    s->Settings().SetValue("CommunicationType", 0x03);
    s->Settings().SetValue("NodeIdHighByte", 0x12);
    s->Settings().SetValue("NodeIdLowByte", 0x34);
    const ControlCase cases[] = {
        {0x00, {0x28, 0x00, 0x03}},
        {0x01, {0x28, 0x01, 0x03}},
        {0x02, {0x28, 0x02, 0x03}},
        {0x03, {0x28, 0x03, 0x03}},
        {0x04, {0x28, 0x04, 0x03, 0x12, 0x34}},
        {0x05, {0x28, 0x05, 0x03, 0x12, 0x34}},
    };
    const QString names[] = {QStringLiteral("Enable Rx And Tx"),
                             QStringLiteral("Enable Rx And Disable Tx"),
                             QStringLiteral("Disable Rx And Enable Tx"),
                             QStringLiteral("Disable Rx And Tx"),
                             QStringLiteral("Enable Rx And Disable Tx With Enhanced Address Information"),
                             QStringLiteral("Enable Rx And Tx With Enhanced Address Information")};
    for (const ControlCase &c : cases) {
        SCOPED_TRACE(int(c.type));
        s->m_bySubFunction = c.type;
        DiagRequestNode *n = Send(s, true, 0x7E0);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
        EXPECT_EQ(LastSent(), c.sent);
        EXPECT_EQ(Answer(n), (Bytes{0x68, c.type}));
        // Both rows name the service and the control type.
        const RespDisplay view = respiso::Display(*n);
        ASSERT_EQ(view.aRows.size(), 2);
        EXPECT_EQ(view.aRows[0].strDescription, QStringLiteral("Communication Control ") + names[c.type]);
        EXPECT_EQ(view.aRows[1].strDescription,
                  QStringLiteral("Communication Control ") + names[c.type] + QStringLiteral(" Successful"));
    }
    // The suppress bit is no part of the type: 0x84 carries the number as 0x04 does.
    s->m_bySubFunction = 0x84;
    s->RebuildRequest();
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x84, 0x03, 0x12, 0x34}));
    EXPECT_EQ(s->m_abFuncReqBytes, (Bytes{d->m_nExtAddr, 0x28, 0x84, 0x03, 0x12, 0x34}));
}

// A control type the configuration names no text for still names the service on both rows.
TEST_F(IsoRequestLayouts, AControlTypeWithoutATextShowsTheServiceName)
{
    ASSERT_TRUE(sim->runScript("on ECM 28 40 01 -> 68 40\n").empty());
    CISODiagSID28 *s = d->m_pISODiagSID28;
    s->Settings().SetValue("CommunicationType", 0x01);
    s->m_bySubFunction = 0x40;
    DiagRequestNode *n = Send(s, true, 0x7E0);
    ASSERT_TRUE(RunUntil([&] { return n->bAwaitResponse == 0; }));
    const RespDisplay view = respiso::Display(*n);
    ASSERT_EQ(view.aRows.size(), 2);
    EXPECT_EQ(view.strServiceName, QStringLiteral("Communication Control"));
    EXPECT_EQ(view.aRows[0].strDescription, QStringLiteral("Communication Control"));
    EXPECT_EQ(view.aRows[1].strDescription, QStringLiteral("Communication Control Successful"));
}

// Every report type of the shipped list, with the shipped parameter values: what the standard's request layout
// gives each, and the ECU answers each positively.
TEST_F(IsoRequestLayouts, EachReportTypeIsFormedAndTheEcuTakesIt)
{
    CISODiagSID19 *s = d->m_pISODiagSID19;
    s->m_bWithParameters = true;
    const Bytes mask{0xFF};
    const Bytes dtcAndRecord{0x00, 0x00, 0x00, 0xFF};
    const std::vector<Bytes> parameters = {
        {}, mask, mask, {}, dtcAndRecord, {0xFF}, dtcAndRecord, {0xFF, 0xFF}, {0xFF, 0xFF}, {0x00, 0x00, 0x00},
        {}, {},   {},   {}, {},           mask,   dtcAndRecord, mask,         mask,         mask,
        {}, {},
    };
    ASSERT_EQ(s->m_astrSubFunctions.size(), 0x15);
    for (uint8_t type = 0x01; type <= 0x15; ++type) {
        SCOPED_TRACE(int(type));
        s->m_bySubFunction = type;
        DiagRequestNode *n = Send(s, true, 0x7E0);
        ASSERT_NE(n, nullptr);
        ASSERT_TRUE(RunUntil([&] { return n->pResponseFrames != nullptr; }));
        Bytes expected{0x19, type};
        expected.insert(expected.end(), parameters[type].begin(), parameters[type].end());
        EXPECT_EQ(LastSent(), expected);
        // Answered positively, or (a snapshot or extended record of trouble code 000000, which the ECU does not
        // hold) out of range: never as a request of the wrong length.
        const Bytes answer = Answer(n);
        ASSERT_GE(answer.size(), 2u);
        const bool outOfRange = type == 0x04 || type == 0x06 || type == 0x10;
        if (outOfRange) {
            EXPECT_EQ(answer, (Bytes{0x7F, 0x19, 0x31}));
        } else {
            EXPECT_EQ(answer[0], 0x59) << "answered " << Hex(answer);
            EXPECT_EQ(answer[1], type);
        }
    }
    EXPECT_EQ(s->m_aParamSets[0x11].astrName[0], QStringLiteral("DTCStatusMask"));
    EXPECT_EQ(s->m_aParamSets[0x13].nCount, 1u);
    EXPECT_EQ(s->m_aParamSets[0x14].nCount, 0u);
}

class IsoCommunicationPage : public diag_test::IsoPageTest {};

// The page enables the two boxes of the number only while a type that carries it is chosen; what is typed in them
// goes into the request on OK and is shown again when the page is filled anew.
TEST_F(IsoCommunicationPage, AsksForTheNodeIdentificationNumberOfTypesFourAndFive)
{
    ASSERT_TRUE(InstallDiagnosticDataFiles().isEmpty());
    Remake({}, {});
    auto *page = PageOf<CISODiagSID28DLG>("28 - ");
    ASSERT_NE(page, nullptr);
    auto choose = [&](const char *prefix) {
        for (int i = 0; i < page->m_cbControlType->count(); ++i)
            if (page->m_cbControlType->itemText(i).startsWith(QLatin1String(prefix))) {
                page->m_cbControlType->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << prefix;
    };
    choose("00");
    EXPECT_FALSE(page->m_edNodeIdHigh->isEnabled());
    EXPECT_FALSE(page->m_edNodeIdLow->isEnabled());
    choose("04");
    EXPECT_TRUE(page->m_edNodeIdHigh->isEnabled());
    EXPECT_TRUE(page->m_edNodeIdLow->isEnabled());
    page->m_edNodeIdHigh->setText(QStringLiteral("AB"));
    page->m_edNodeIdLow->setText(QStringLiteral("0C"));
    choose("05");
    EXPECT_TRUE(page->m_edNodeIdLow->isEnabled());
    ASSERT_TRUE(page->StoreToService());
    CISODiagSID28 *s = d->m_pISODiagSID28;
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x05, 0x01, 0xAB, 0x0C}));
    choose("03");
    EXPECT_FALSE(page->m_edNodeIdHigh->isEnabled());
    ASSERT_TRUE(page->StoreToService());
    EXPECT_EQ(s->m_abPhysReqBytes, (Bytes{0x28, 0x03, 0x01}));
    // The number is kept for the next type that carries it, in the configuration file too.
    s->SaveConfig(FilePath(QStringLiteral("t.cfg")));
    platform::PrivateProfile::ClearCache();
    const platform::PrivateProfile cfg(FilePath(QStringLiteral("t.cfg")));
    EXPECT_EQ(cfg.GetString(QStringLiteral("ISOCommunicationControl"), QStringLiteral("NodeIdHighByte"), QString()),
              QStringLiteral("AB"));
    EXPECT_EQ(cfg.GetString(QStringLiteral("ISOCommunicationControl"), QStringLiteral("NodeIdLowByte"), QString()),
              QStringLiteral("0C"));
    page->FillFromService();
    EXPECT_EQ(page->m_edNodeIdHigh->text(), QStringLiteral("AB"));
    EXPECT_EQ(page->m_edNodeIdLow->text(), QStringLiteral("0C"));
    EXPECT_FALSE(page->m_edNodeIdHigh->isEnabled());
}

} // namespace
