// Any bytes as the answers of ECUs to one diagnostic request: OBD modes, ISO 14229 and GMLAN services. Each answer
// frame is handed to the request list exactly as long as the input says (a heap buffer of that size, so that a
// handler reading past an answer's end faults), then the stored request is drawn and recorded as the response view
// does. The handlers and the view must never fault, whatever the answers hold.
//
// First byte: bit 0 the protocol mode (0 GMLAN, 1 ISO 14229 / OBD); bits 1-2 the protocol ("CAN - STD",
// "CAN - EXT", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"); bit 3 a physical request; bit 4 an OBD step-2 request.
// Second byte: the service id (the OBD mode). Then frames: a length byte (1 to 12 bytes, taken modulo 12 plus one),
// a byte whose bit 0 marks the device's echo of a request and whose higher bits pick the identifier from the table
// below, and the frame's bytes.
#include "FuzzSupport.h"

#include "app/AppSettings.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagServiceTable.h"
#include "diagnostics/RespDispatch.h"
#include "diagnostics/RespDisplayModel.h"
#include "diagnostics/RespGmSkeleton.h"
#include "diagnostics/RespIsoDisplay.h"
#include "diagnostics/RespLogSave.h"
#include "diagnostics/RespObdModeHooks.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "framework/ViewMgr.h"
#include "platform/PrivateProfile.h"
#include "platform/TimerHost.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdint>
#include <vector>

namespace {

const char *const kProtocols[] = {"CAN - STD", "CAN - EXT", "J1850 - 3H (VPWM)", "J1850 - 3H (PWM)"};

// Answer and request identifiers of every protocol, and some of none.
const uint32_t kIds[] = {0x7E8,      0x7E9,    0x7EF,    0x7DF,    0x7E0,    0x18DAF110, 0x18DAF1FF, 0x18DB33F1,
                         0x18DA10F1, 0x486B10, 0x486B18, 0x686AF1, 0x5E8,    0x641,      0x241,      0x000,
                         0x7FF,      0x6F0,    0x18DAF100, 0x1FFFFFFF, 0x486BFF, 0x7E8 | 0x100, 0x5EF, 0x7E7};

CObdEcuRespList g_ecus;
CObdDtcRespList g_dtcs;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz_support::Start(argc, argv);
    fuzz_support::InstallInstantClock();
    // The diagnostic INI files are looked up beside the settings file: none there, every text its fallback.
    SetAppIniFilePath(
        QDir(fuzz_support::ScratchFolder(QStringLiteral("diag-answers"))).filePath(QStringLiteral("VXTavorlin.ini")));
    platform::PrivateProfile::ClearCache();
    CreateDiagServiceObjects();
    respobd::InstallObdModeHooks();
    CViewMgr::GetInstance()->m_pObdEcuList = &g_ecus;
    CViewMgr::GetInstance()->m_pObdDtcList = &g_dtcs;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList *list = d->m_pRequestList;
    if (list == nullptr)
        return 0;
    const uint8_t flags = data[0];
    const uint8_t sid = data[1];
    const bool j1850 = ((flags >> 1) & 3) >= 2;
    d->m_nProtocolMode = flags & 1;
    d->m_strDiagProtocol = QString::fromLatin1(kProtocols[(flags >> 1) & 3]);
    d->m_nDiagChannel = d->m_nActiveDiagChannel = 1;
    d->m_nUsdtRespId = 0x7E8;
    list->RemoveAll();
    g_ecus.RemoveAll();
    g_dtcs.RemoveAll();
    DiagRequestNode *node = list->AddRequest(sid, j1850 ? 4 : 1);
    if (node == nullptr)
        return 0;
    const bool physical = (flags & 8) != 0;
    node->nChannel = 1;
    node->bPhysical = physical ? 1 : 0;
    node->nRequestId = j1850 ? 0x686AF1 : physical ? 0x7E0 : 0x7DF;
    node->nObdStep = (flags & 16) != 0 ? 1 : 0;
    uint32_t timeStamp = 100;
    for (size_t at = 2; at + 2 <= size;) {
        const size_t length = size_t(data[at] % 12) + 1;
        const uint8_t how = data[at + 1];
        at += 2;
        if (at + length > size)
            break;
        // Exactly the frame's bytes: a read past them is a read past the buffer.
        std::vector<uint8_t> frame(data + at, data + at + length);
        at += length;
        const uint32_t id = kIds[(how >> 1) % (sizeof kIds / sizeof kIds[0])];
        list->OnDiagFrame(1, timeStamp += 10, id, uint8_t(length), frame.data(), (how & 1) != 0 ? 0x02u : 0u);
    }
    // What the response view draws and records of the request.
    const uint8_t mode = uint8_t(d->m_nProtocolMode);
    for (DiagRequestNode *n = list->m_pHead; n != nullptr; n = n->pNext) {
        (void)respdisplay::Build(*n, respdispatch::Display(mode, n->nSid, uint8_t(n->nObdStep)));
        if (mode == 0)
            (void)respgm::Display(*n);
        else
            (void)respiso::Display(*n);
        (void)resplog::Record(*n, mode);
    }
    list->RemoveAll();
    platform::TimerHost::Main().KillAllTimers();
    QCoreApplication::sendPostedEvents();
    return 0;
}
