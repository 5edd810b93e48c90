#include "diagnostics/DiagGlobalsMgr.h"

#include "app/AppSettings.h"
#include "platform/ProgramGlobals.h"

#include <QDir>
#include <QFileInfo>

namespace {
void ResetDiagGlobals()
{
    CDiagGlobalsMgr::GetInstance()->ResetState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDiagGlobals);

QStringList DefaultPhysicalReqIds()
{
    return {QStringLiteral("7E0"), QStringLiteral("7E1"), QStringLiteral("7E2"), QStringLiteral("7E3"),
            QStringLiteral("7E4"), QStringLiteral("7E5"), QStringLiteral("7E6"), QStringLiteral("7E7")};
}
} // namespace

QString DiagIniPath(const QString &fileName)
{
    return QFileInfo(AppIniFilePath()).dir().filePath(fileName);
}

CDiagGlobalsMgr::CDiagGlobalsMgr()
{
    m_astrPhysicalReqIds = DefaultPhysicalReqIds();
}

CDiagGlobalsMgr::~CDiagGlobalsMgr()
{
    FreeAddrIdLists();
    FreeChannelIdNodes();
    FreeAllTesterPresentEntries();
    FreeSetupWorkList();
}

CDiagGlobalsMgr *CDiagGlobalsMgr::GetInstance()
{
    static CDiagGlobalsMgr instance;
    return &instance;
}

void CDiagGlobalsMgr::ResetState()
{
    FreeAddrIdLists();
    FreeChannelIdNodes();
    FreeAllTesterPresentEntries();
    FreeSetupWorkList();
    static_cast<CDiagGlobalsData &>(*this) = CDiagGlobalsData();
    m_astrPhysicalReqIds = DefaultPhysicalReqIds();
}

void CDiagGlobalsMgr::FreeAllTesterPresentEntries()
{
    TesterPresentEntry *e = m_pTesterPresentList;
    while (e != nullptr) {
        TesterPresentEntry *next = e->pNext;
        delete e;
        e = next;
    }
    m_pTesterPresentList = nullptr;
    m_pTesterPresentCursor = nullptr;
}

void CDiagGlobalsMgr::FreeSetupWorkList()
{
    DiagAddrEntry *e = m_pSetupWorkHead;
    while (e != nullptr) {
        DiagAddrEntry *next = e->next;
        delete e;
        e = next;
    }
    m_pSetupWorkHead = m_pSetupWorkTail = nullptr;
}

void CDiagGlobalsMgr::FreeChannelIdNodes()
{
    for (DiagChannelIdNode *&node : m_apChannelIdNodes) {
        if (node == nullptr)
            continue;
        DiagProtocolIdSet *set = node->head;
        while (set != nullptr) {
            DiagProtocolIdSet *next = set->next;
            delete set;
            set = next;
        }
        delete node;
        node = nullptr;
    }
}

DiagProtocolIdSet *CDiagGlobalsMgr::FindProtocolIdSet(DiagChannelIdNode *node, const QString &protocol) const
{
    if (node == nullptr)
        return nullptr;
    for (DiagProtocolIdSet *set = node->head; set != nullptr; set = set->next) {
        if (set->protocol == protocol)
            return set;
    }
    return nullptr;
}

DiagProtocolIdSet *CDiagGlobalsMgr::AppendProtocolIdSet(DiagChannelIdNode *node, const QString &protocol)
{
    if (node == nullptr)
        return nullptr;
    auto *set = new DiagProtocolIdSet;
    set->protocol = protocol;
    if (protocol == QLatin1String("CAN - STD")) {
        set->physicalId = m_nCurPhysId;
        set->functionalId = m_nCurFuncId;
        set->usdtRespId = m_nCurUsdtRespId;
        set->uudtRespId = m_nCurUudtRespId;
    } else if (protocol == QLatin1String("CAN - EXT")) {
        set->physicalId = m_nCurPhysId;
        set->functionalId = m_nCurFuncId;
    } else if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)")) {
        set->functionalId = m_nCurFuncId;
    }
    DiagProtocolIdSet **tail = &node->head;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    *tail = set;
    return set;
}
