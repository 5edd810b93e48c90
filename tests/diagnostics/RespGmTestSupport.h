/*
 * Puts the diagnostic singletons, text files and request list into a known GMLAN state, so that a
 * test can store a request and check how it is drawn and logged. SetUp writes the texts first,
 * then clears the profile cache and loads the trouble-code names. A test stores a request with
 * Store, hands the node to Draw or Log, and checks the result by its rows or against a golden
 * file. The singletons outlive each test, so TearDown stops the multi-response timer and resets
 * the setup flag and the names.
 */
#pragma once
// The settings the GMLAN members of the response view read (negative texts, symptoms, trouble-code names), a
// request list in GMLAN mode, and the golden files of their log records.
#include "DiagTestSupport.h"
#include "GmStoredRequests.h"

#include "app/DeviceAndChannelState.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagStartup.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespLogRecord.h"
#include "diagnostics/RespLogSave.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QFile>

namespace gm_test {

class RespGmTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
        CDiagGlobalsMgr::GetInstance()->m_nProtocolMode = 0;
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 1;
        g_dwTimeReference = 0;
        g_astrChannelNames[0] = QStringLiteral("HS-CAN");
        // Codes 12, 22 and 31 each have a different text in every section that lists them, so a
        // lookup in the wrong section shows up as a wrong text. The key A stands for the code
        // 0x0A.
        WriteFile(QStringLiteral("VXDiagErrors.ini"),
                  "[ClearDiagnosticInformationGM]\r\n12=Clear Sub Function Not Supported\r\n"
                  "A=Clear Code Ten\r\n22=Clear Conditions Not Correct\r\n"
                  "[InitiateDiagnosticOperationGM]\r\n12=Init Sub Function Not Supported\r\n"
                  "[ReturnToNormalModeGM]\r\n22=Return Conditions Not Correct\r\n"
                  "[DisableNormalCommunicationGM]\r\n22=Disable Conditions Not Correct\r\n"
                  "[ReadFailureRecordDataGM]\r\n31=Failure Record Out Of Range\r\n"
                  "[ReadDiagInfoGM]\r\n12=Diag Info Sub Function Not Supported\r\n"
                  "[ReadDataByIdentifierGM]\r\n31=Identifier Out Of Range\r\n");
        WriteFile(QStringLiteral("VXISODiagErrors.ini"),
                  "[Response code parameter defination]\r\n22=Obd Conditions Not Correct\r\n");
        WriteFile(QStringLiteral("VXDiagInput.ini"), "[DTC_NAMES]\r\n0123=Throttle Sensor Circuit\r\n"
                                                     "0456=Knock Sensor Circuit\r\n"
                                                     "2004=Oxygen Sensor Heater\r\n"
                                                     "[Symptoms]\r\n00=No Symptom\r\n05=Circuit Open\r\n"
                                                     "1A=Signal Low\r\n");
        // The cache has to go after the files are written and before LoadDtcNames reads them, or
        // texts cached for an earlier test could be used.
        platform::PrivateProfile::ClearCache();
        LoadDtcNames();
    }
    void TearDown() override
    {
        // The timer host is shared by the whole test program, so a timer left running could fire
        // during a later test.
        platform::TimerHost::Main().KillTimer(CDiagRequestList::kTimerMultiResponse);
        COzmGlobalsMgr::GetInstance()->m_bDiagSetupFlag = 0;
        COzmGlobalsMgr::GetInstance()->m_DtcNames.clear();
        DiagTest::TearDown();
    }
    DiagRequestNode *Store(const Stored &s) { return gm_test::Store(*list, s); }
    static RespDisplay Draw(const DiagRequestNode *node)
    {
        // The form comes from the node's own service id and OBD step.
        return respdisplay::Build(*node, respdispatch::Display(0, node->nSid, node->nObdStep));
    }
    static QString Log(const DiagRequestNode *node) { return resplog::Record(*node, 0); }
    static QStringList Descriptions(const RespDisplay &d)
    {
        QStringList out;
        for (const RespRow &r : d.aRows)
            out << r.strDescription;
        return out;
    }
    static QStringList Ids(const RespDisplay &d)
    {
        QStringList out;
        for (const RespRow &r : d.aRows)
            out << r.strId;
        return out;
    }
    // The text against its golden file; a differing text is written beside it as "<name>.actual".
    static void ExpectGolden(const QString &text, const char *name)
    {
        const QString path = QStringLiteral(TAVORLIN_FIXTURE_DIR "/") + QLatin1String(name);
        QFile golden(path);
        // A golden file that cannot be opened counts as empty, so a new name fails and leaves its
        // text to be looked at, unless that text is empty too.
        const QByteArray expected = golden.open(QIODevice::ReadOnly) ? golden.readAll() : QByteArray();
        const QByteArray actual = text.toLatin1();
        if (actual != expected) {
            QFile out(path + QStringLiteral(".actual"));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual);
        }
        EXPECT_TRUE(actual == expected) << name << " differs from its golden file: see " << name << ".actual";
    }

    CDiagRequestList *list = nullptr;
};

} // namespace gm_test
