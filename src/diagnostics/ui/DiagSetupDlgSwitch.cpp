// The setup dialog's channel and protocol switches: the pages of the list shown are stored before the new
// channel's list is built, the protocols of its card are offered, the identifier controls, the extended-address
// list and the caption follow the channel and protocol; and the copy of the physical request identifier into the
// OBD services when the physical list loses the focus.
#include "app/DeviceAndChannelState.h"
#include "framework/ui/controls/NamedItems.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdLists.h"
#include "diagnostics/DiagSetupApply.h"
#include "diagnostics/ui/DiagSetupCombos.h"
#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ResString.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

bool IsCanStd(const QString &protocol)
{
    return protocol == QLatin1String("CAN - STD");
}

bool IsCanExt(const QString &protocol)
{
    return protocol == QLatin1String("CAN - EXT");
}

// The rows of the OBD modes 01, 02, 06, 08 and 09 in the GMLAN and ISO 14229 lists.
bool IsObdRequestRow(int row)
{
    return row == 0 || row == 1 || row == 4 || row == 6 || row == 7;
}

constexpr int kPacketIdRow = 25;
constexpr int kTitlePathLimit = 70;

// The position of a channel name in the channel name table; -1 for a name not there.
int ChannelIndexOf(const QString &name)
{
    for (int i = 0; i < 12; ++i) {
        if (g_astrChannelNames[i] == name)
            return i;
    }
    return -1;
}

} // namespace

void CDiagSetupComboBox::SetTextLimit(int characters)
{
    m_nTextLimit = characters;
    if (QLineEdit *edit = lineEdit())
        edit->setMaxLength(characters);
}

void CDiagSetupDlg::SetIdTextLimits(int characters, bool withPhysical, bool withUudt)
{
    if (withPhysical)
        m_cbPhysicalId->SetTextLimit(characters);
    m_cbFunctionalId->SetTextLimit(characters);
    m_cbUsdtRespId->SetTextLimit(characters);
    if (withUudt)
        m_cbUudtRespId->SetTextLimit(characters);
}

void CDiagSetupDlg::SetFunctionalTo7DF()
{
    m_cbFunctionalId->clear();
    DiagComboAddItem(m_cbFunctionalId, QStringLiteral("7DF"));
    m_cbFunctionalId->setCurrentIndex(0);
    m_cbFunctionalId->setEnabled(false);
}

void CDiagSetupDlg::OnSelChangeChannel()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // What the user changed on the old channel goes into the old channel's set; the refreshes while the lists
    // are rebuilt are no changes of the user's, so they never write the old channel's identifiers into the new
    // channel's sets.
    SaveCurrentIdSet(DiagCurrentChannelNode());
    struct Guard {
        bool &flag;
        ~Guard() { flag = false; }
    } guard{m_bSwitchingChannel};
    m_bSwitchingChannel = true;
    // 1. The channel number is taken only where it names one of the twelve channels.
    const QString channel = m_cbChannel->currentText();
    const int number = sfp->GetChannelNumber(channel);
    if (number >= 1 && number <= 12)
        diag->m_nDiagChannel = static_cast<uint8_t>(number);
    const int rowBefore = m_lbServices->currentRow();
    const QString protocolBefore = m_cbProtocol->currentText();
    const QString oldProtocol = diag->m_strDiagProtocol;
    QStringList offered;
    if (mode == 0) {
        // 2.1 The card's first protocol only.
        sfp->FillProtocolComboStdOnly(channel, &offered);
        {
            const QSignalBlocker quiet(m_cbProtocol);
            m_cbProtocol->clear();
            if (!offered.isEmpty()) {
                m_cbProtocol->addItem(offered.first());
                m_cbProtocol->setCurrentIndex(0);
            }
        }
        if (offered.isEmpty())
            m_cbProtocol->setEnabled(false);
        diag->m_strDiagProtocol = m_cbProtocol->currentText();
        const QString protocol = diag->m_strDiagProtocol;
        // 2.2-2.3
        if (IsCanStd(protocol)) {
            m_strTesterPresentId = QString::asprintf("%X", diag->m_nTstrPrstAddr);
            m_strTesterPresentInterval = QString::asprintf("%d", static_cast<int>(diag->m_nTstrPrstTime));
            m_edTesterPresentId->setText(m_strTesterPresentId);
            m_edTesterPresentInterval->setText(m_strTesterPresentInterval);
            m_edTesterPresentId->setEnabled(true);
            m_edTesterPresentInterval->setEnabled(true);
        } else if (IsJ1850DiagProtocol(protocol)) {
            m_strTesterPresentId = QStringLiteral(" ");
            m_strTesterPresentInterval = QStringLiteral(" ");
            m_edTesterPresentId->setText(m_strTesterPresentId);
            m_edTesterPresentInterval->setText(m_strTesterPresentInterval);
            m_edTesterPresentId->setEnabled(false);
            m_edTesterPresentInterval->setEnabled(false);
        }
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
        // 2.4 The pages of the list shown are stored before the new list exists.
        if (IsJ1850DiagProtocol(oldProtocol)) {
            StoreJ1850Pages();
            m_bJ1850ListBuilt = 0;
        } else {
            if (IsCanStd(protocol) && rowBefore == kPacketIdRow && m_apGmlanPages[kPacketIdRow] != nullptr)
                m_apGmlanPages[kPacketIdRow]->FillPacketIdList();
            StoreGmlanPages();
            m_bGmlanListBuilt = 0;
        }
        // 2.5-2.6 The new list.
        if (IsCanStd(protocol)) {
            for (const QString &id : diag->m_astrPhysicalReqIds)
                DiagComboAddUnlessListed(m_cbPhysicalId, id);
            DiagComboSelectByPrefix(m_cbPhysicalId, QString::asprintf("%X", diag->m_nPhysicalReqId));
            m_cbPhysicalId->setEnabled(true);
            BuildGmlanServiceList();
            OnSelChangeServiceList();
            SetFunctionalTo7DF();
        } else if (IsJ1850DiagProtocol(protocol)) {
            m_cbPhysicalId->clear();
            m_cbPhysicalId->setEnabled(false);
            m_cbFunctionalId->clear();
            m_cbFunctionalId->setEnabled(true);
            BuildJ1850ServiceList();
            OnSelChangeServiceList();
        }
        // 2.7 The channel's physical address for the protocol.
        if (DiagProtocolIdSet *set = diag->FindProtocolIdSet(DiagCurrentChannelNode(), protocol))
            diag->m_nPhyslAddr = set->physicalId;
    } else {
        // 3.1 Every protocol of the card; the current one kept when the card offers it.
        sfp->FillProtocolComboNoJ1939(channel, &offered);
        {
            const QSignalBlocker quiet(m_cbProtocol);
            m_cbProtocol->clear();
            m_cbProtocol->addItems(offered);
            const int at = m_cbProtocol->findText(diag->m_strDiagProtocol);
            m_cbProtocol->setCurrentIndex(at >= 0 ? at : (offered.isEmpty() ? -1 : 0));
        }
        // 3.2
        if (IsJ1850DiagProtocol(oldProtocol))
            StoreJ1850Pages();
        else
            StoreIsoPages();
        // 3.3
        m_cbPhysicalId->show();
        diag->m_strDiagProtocol = m_cbProtocol->currentText();
        const QString protocol = diag->m_strDiagProtocol;
        if (IsCanExt(protocol)) {
            // 3.4
            for (QComboBox *c : {static_cast<QComboBox *>(m_cbPhysicalId), static_cast<QComboBox *>(m_cbFunctionalId),
                                 static_cast<QComboBox *>(m_cbUsdtRespId), static_cast<QComboBox *>(m_cbUudtRespId)})
                c->clear();
            m_cbPhysicalId->setEnabled(true);
            m_cbFunctionalId->setEnabled(true);
            m_btnAdvancedPhysical->setEnabled(true);
            m_btnAdvancedFunctional->setEnabled(true);
            m_cbUsdtRespId->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
            m_chkUseExtAddr->setEnabled(false);
        } else if (IsCanStd(protocol)) {
            // 3.5
            for (QComboBox *c : {static_cast<QComboBox *>(m_cbPhysicalId), static_cast<QComboBox *>(m_cbFunctionalId),
                                 static_cast<QComboBox *>(m_cbUsdtRespId)}) {
                c->clear();
                c->setEnabled(true);
            }
            m_btnAdvancedPhysical->setEnabled(false);
            m_btnAdvancedFunctional->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
            m_chkUseExtAddr->setEnabled(false);
            for (const QString &id : diag->m_astrPhysicalReqIds)
                DiagComboAddUnlessListed(m_cbPhysicalId, id);
            for (uint32_t id = 0x7E0; id <= 0x7E7; ++id)
                DiagComboAddUnlessListed(m_cbUsdtRespId, QString::asprintf("%X", id + 8));
            DiagComboAddUnlessListed(m_cbFunctionalId, QStringLiteral("7DF"));
        }
        if (IsCanDiagProtocol(protocol)) {
            // 3.6
            BuildIsoServiceList();
            OnSelChangeServiceList();
            DiagComboSelectByPrefix(m_cbPhysicalId, QString::asprintf("%X", diag->m_nPhysicalReqId));
            {
                const QSignalBlocker quiet(m_lbServices);
                if (m_lbServices->count() > 0)
                    m_lbServices->setCurrentRow(0);
            }
            EnableTesterPresentGroup();
        } else if (IsJ1850DiagProtocol(protocol)) {
            // 3.7
            DisableTesterPresentGroup();
            m_cbPhysicalId->clear();
            m_cbPhysicalId->setEnabled(false);
            BuildJ1850ServiceList();
            OnSelChangeServiceList();
        } else {
            // 3.8 A protocol that carries no diagnostics ("J1850 - 1H (VPWM)", or none): the lists stay.
            return;
        }
    }
    const QString protocol = m_cbProtocol->currentText();
    // 4.
    if (IsObdRequestRow(m_lbServices->currentRow()))
        OnKillFocusId();
    // 5. The addressing controls.
    if (mode == 1 && IsCanDiagProtocol(protocol)) {
        if (IsCanStd(protocol)) {
            m_chkUseExtAddr->setEnabled(true);
            m_cbExtAddr->setEnabled(true);
        } else {
            m_cbFunctionalId->setEnabled(true);
            if (m_cbExtAddr->count() > 0) {
                m_chkUseExtAddr->setEnabled(true);
                m_cbExtAddr->setEnabled(true);
            }
        }
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
        diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        diag->m_strUsdtIdText = framework::CurrentName(m_cbUsdtRespId);
        diag->m_strUudtIdText = framework::CurrentName(m_cbUudtRespId);
    } else if (IsJ1850DiagProtocol(protocol)) {
        m_cbFunctionalId->setEnabled(true);
        m_btnAdvancedFunctional->setEnabled(true);
        m_btnAdvancedPhysical->setEnabled(false);
        diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        diag->m_strUsdtIdText = framework::CurrentName(m_cbUsdtRespId);
        diag->m_strUudtIdText = framework::CurrentName(m_cbUudtRespId);
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
        m_cbExtAddr->setEnabled(false);
    }
    // 6.
    if (IsCanStd(protocol))
        DiagSetObdRequestIds(false, diag->m_nFunctionalReqId);
    // 7.
    if (const int index = ChannelIndexOf(channel); index >= 0)
        m_nChannelIndex = index;
    // 8. The extended addresses of a channel with a database, any of the twelve.
    const bool associated =
        number >= 1 && number <= 12 && COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[number - 1] != 0;
    m_cbExtAddr->setEnabled(associated);
    m_chkUseExtAddr->setEnabled(associated);
    if (m_abDbRecordsetsOpen[m_nChannelIndex] != 0)
        FillExtAddrFromDatabase();
    if (m_cbExtAddr->count() == 0) {
        m_cbExtAddr->setEnabled(false);
        m_chkUseExtAddr->setEnabled(false);
    }
    // 9.
    for (int list : {0, 1, 2, 5})
        diag->m_aIdTextLists[list].clear();
    // 10.
    if (IsCanStd(protocol)) {
        m_btnAdvancedPhysical->setEnabled(false);
        m_btnAdvancedFunctional->setEnabled(false);
        SetIdTextLimits(3, true, true);
        m_cbUudtRespId->clear();
        if (mode == 0)
            m_cbFunctionalId->clear();
        for (QComboBox *c : {static_cast<QComboBox *>(m_cbUsdtRespId), static_cast<QComboBox *>(m_cbUudtRespId)}) {
            if (c->count() > 0)
                c->setCurrentIndex(0);
        }
        for (const QString &t : diag->m_aIdTextLists[5])
            DiagComboAddUnlessListed(m_cbFunctionalId, t);
        if (m_cbFunctionalId->count() > 0)
            m_cbFunctionalId->setCurrentIndex(0);
    } else if (IsCanExt(protocol) || IsJ1850DiagProtocol(protocol)) {
        SetIdTextLimits(IsCanExt(protocol) ? 8 : 6, true, true);
        m_cbUsdtRespId->clear();
        m_cbUudtRespId->clear();
        m_cbFunctionalId->clear();
        for (const QString &t : diag->m_aIdTextLists[IsCanExt(protocol) ? 6 : 7])
            DiagComboAddUnlessListed(m_cbFunctionalId, t);
        if (m_cbFunctionalId->count() > 0)
            m_cbFunctionalId->setCurrentIndex(0);
    }
    // 11.
    if (mode == 0 && IsCanStd(protocol))
        FillFunctionalIdList();
    // 12. The identifiers of the channel's database, else of its enabled address entries.
    if (m_abDbRecordsetsOpen[m_nChannelIndex] != 0) {
        UpdateTitle(m_nChannelIndex);
        FillResponseIdLists();
        if (!IsCanStd(protocol))
            FillFunctionalIdList();
        if (m_cbUsdtRespId->count() > 0)
            m_cbUsdtRespId->setCurrentIndex(0);
    } else {
        // With "CAN - STD" in ISO 14229 / OBD mode the channel's first four entries (its GMLAN defaults) are
        // never listed.
        int skip = mode == 1 && IsCanStd(protocol) ? 4 : 0;
        diag->m_pCurAddrEntry = diag->m_apAddrEntries[m_nChannelIndex];
        for (; diag->m_pCurAddrEntry != nullptr && skip > 0; --skip)
            diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next;
        for (; diag->m_pCurAddrEntry != nullptr; diag->m_pCurAddrEntry = diag->m_pCurAddrEntry->next) {
            const DiagAddrEntry e = *diag->m_pCurAddrEntry;
            if (e.protocol != protocol || e.enabled != 1)
                continue;
            if (e.kind == 1)
                AddFunctionalIdText(protocol, e.idText, e.displayName);
            else if (e.kind >= 2 && e.kind <= 4)
                StoreIdText(protocol, e.idText, e.displayName, static_cast<int>(e.kind));
        }
    }
    // 13.
    if (IsCanStd(protocol)) {
        m_btnAdvancedFunctional->setEnabled(false);
        if (mode == 0) {
            m_cbUsdtRespId->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
            SetFunctionalTo7DF();
        }
        DiagComboSelectByPrefix(m_cbPhysicalId, QString::asprintf("%X", diag->m_nPhysicalReqId));
        const QSignalBlocker quiet(m_lbServices);
        if (m_lbServices->count() > 0)
            m_lbServices->setCurrentRow(0);
    } else {
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
    }
    // 14. The row selected before comes back while its protocol is still offered; the page shown stays.
    {
        const QSignalBlocker quiet(m_lbServices);
        if (m_cbProtocol->findText(protocolBefore) >= 0)
            m_lbServices->setCurrentRow(rowBefore);
        else if (m_lbServices->count() > 0)
            m_lbServices->setCurrentRow(0);
    }
    // 15.
    RefreshIdLists(DiagCurrentChannelNode());
}

void CDiagSetupDlg::FillExtAddrFromDatabase()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    m_cbExtAddr->clear();
    QStringList items;
    for (const DiagFunExtRow &row : DiagFunExtRows(m_nChannelIndex))
        items << row.extendedId + QStringLiteral(" : ") + row.description;
    if (items.isEmpty()) {
        m_cbExtAddr->setEnabled(false);
        return;
    }
    m_cbExtAddr->setEnabled(true);
    m_cbExtAddr->addItems(items);
    DiagComboSelectPrefixOrFirst(m_cbExtAddr, QString::asprintf("%02X", diag->m_nExtAddr));
}

void CDiagSetupDlg::OnSelChangeProtocol()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t mode = diag->m_nProtocolMode;
    // 1.
    diag->m_strDiagProtocol = m_cbProtocol->currentText();
    const QString protocol = diag->m_strDiagProtocol;
    auto clearCombos = [](std::initializer_list<QComboBox *> combos) {
        for (QComboBox *c : combos)
            c->clear();
    };
    // 2-3.
    if (mode == 0 && IsCanStd(protocol)) {
        m_cbPhysicalId->clear();
        m_btnAdvancedPhysical->setEnabled(false);
        m_btnAdvancedFunctional->setEnabled(false);
        for (QWidget *w : {static_cast<QWidget *>(m_cbUsdtRespId), static_cast<QWidget *>(m_cbUudtRespId),
                           static_cast<QWidget *>(m_chkUseExtAddr), static_cast<QWidget *>(m_cbExtAddr)})
            w->setEnabled(true);
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        diag->m_strUsdtIdText = framework::CurrentName(m_cbUsdtRespId);
        diag->m_strUudtIdText = framework::CurrentName(m_cbUudtRespId);
    } else if (mode == 0 && IsCanExt(protocol)) {
        m_cbPhysicalId->clear();
        m_btnAdvancedPhysical->setEnabled(true);
        m_btnAdvancedFunctional->setEnabled(true);
        for (QWidget *w : {static_cast<QWidget *>(m_cbUsdtRespId), static_cast<QWidget *>(m_cbUudtRespId),
                           static_cast<QWidget *>(m_chkUseExtAddr), static_cast<QWidget *>(m_cbExtAddr)})
            w->setEnabled(false);
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
    } else if (IsCanStd(protocol)) {
        // The texts are taken from the selections before the lists are rebuilt.
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        if (m_cbUsdtRespId->currentIndex() >= 0)
            diag->m_strUsdtIdText = framework::CurrentName(m_cbUsdtRespId);
        if (m_cbUudtRespId->currentIndex() >= 0)
            diag->m_strUudtIdText = framework::CurrentName(m_cbUudtRespId);
        clearCombos({m_cbPhysicalId, m_cbFunctionalId, m_cbUsdtRespId});
        m_cbPhysicalId->setEnabled(true);
        m_cbFunctionalId->setEnabled(true);
        m_cbUsdtRespId->setEnabled(true);
        m_btnAdvancedPhysical->setEnabled(false);
        m_btnAdvancedFunctional->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
        if (m_cbExtAddr->count() > 0) {
            m_cbExtAddr->setEnabled(true);
            m_chkUseExtAddr->setEnabled(false);
        }
        for (const QString &id : diag->m_astrPhysicalReqIds)
            DiagComboAddUnlessListed(m_cbPhysicalId, id);
        for (uint32_t id = 0x7E8; id <= 0x7EF; ++id)
            DiagComboAddUnlessListed(m_cbUsdtRespId, QString::asprintf("%X", id));
        DiagComboAddUnlessListed(m_cbFunctionalId, QStringLiteral("7DF"));
    } else if (IsCanExt(protocol)) {
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_strExtTargetAddr = framework::CurrentName(m_cbPhysicalId);
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        clearCombos({m_cbPhysicalId, m_cbFunctionalId, m_cbUsdtRespId, m_cbUudtRespId});
        m_cbPhysicalId->setEnabled(true);
        m_cbFunctionalId->setEnabled(true);
        m_btnAdvancedPhysical->setEnabled(true);
        m_btnAdvancedFunctional->setEnabled(true);
        for (QWidget *w : {static_cast<QWidget *>(m_cbUsdtRespId), static_cast<QWidget *>(m_cbUudtRespId),
                           static_cast<QWidget *>(m_chkUseExtAddr), static_cast<QWidget *>(m_cbExtAddr)})
            w->setEnabled(false);
    } else {
        m_btnAdvancedFunctional->setEnabled(true);
        m_btnAdvancedPhysical->setEnabled(false);
        diag->m_strExtSourceAddr = framework::CurrentName(m_cbFunctionalId);
        diag->m_strUsdtIdText = framework::CurrentName(m_cbUsdtRespId);
        diag->m_strUudtIdText = framework::CurrentName(m_cbUudtRespId);
        for (QWidget *w : {static_cast<QWidget *>(m_cbUsdtRespId), static_cast<QWidget *>(m_cbUudtRespId),
                           static_cast<QWidget *>(m_cbExtAddr)})
            w->setEnabled(false);
    }
    // 4.
    if (const int index = ChannelIndexOf(m_cbChannel->currentText()); index >= 0)
        m_nChannelIndex = index;
    UpdateTitle(m_nChannelIndex);
    // 5.
    if (IsCanExt(protocol)) {
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
    }
    // 6. The identifier lists by the protocol.
    if (IsCanStd(protocol)) {
        m_cbUsdtRespId->setEnabled(true);
        if (mode == 0)
            m_cbUudtRespId->setEnabled(true);
        SetIdTextLimits(3, false, true);
        m_cbUudtRespId->clear();
        m_cbFunctionalId->clear();
        if (m_cbUsdtRespId->count() > 0)
            m_cbUsdtRespId->setCurrentIndex(0);
        for (const QString &t : diag->m_aIdTextLists[5])
            DiagComboAddUnlessListed(m_cbFunctionalId, t);
        if (m_cbFunctionalId->count() > 0)
            m_cbFunctionalId->setCurrentIndex(0);
    } else if (IsCanExt(protocol) || IsJ1850DiagProtocol(protocol)) {
        SetIdTextLimits(IsCanExt(protocol) ? 8 : 6, false, true);
        clearCombos({m_cbUsdtRespId, m_cbUudtRespId, m_cbFunctionalId});
        for (const QString &t : diag->m_aIdTextLists[IsCanExt(protocol) ? 6 : 7])
            DiagComboAddUnlessListed(m_cbFunctionalId, t);
        if (m_cbFunctionalId->count() > 0)
            m_cbFunctionalId->setCurrentIndex(0);
        if (IsCanExt(protocol)) {
            m_cbUsdtRespId->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
        }
    }
    // 7.
    if (IsCanStd(protocol)) {
        const int row = m_lbServices->currentRow();
        if (mode == 0 && row >= 9) {
            m_cbFunctionalId->setEnabled(true);
            clearCombos({m_cbPhysicalId, m_cbFunctionalId, m_cbUudtRespId, m_cbUsdtRespId});
            FillResponseIdLists();
            FillFunctionalIdList();
            m_cbUsdtRespId->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
        } else if (mode == 0) {
            DiagComboSelectByPrefix(m_cbPhysicalId, QString::asprintf("%X", diag->m_nPhysicalReqId));
            SetFunctionalTo7DF();
            for (QWidget *w : {static_cast<QWidget *>(m_chkUseExtAddr), static_cast<QWidget *>(m_cbExtAddr),
                               static_cast<QWidget *>(m_cbUsdtRespId), static_cast<QWidget *>(m_cbUudtRespId)})
                w->setEnabled(false);
            FillResponseIdLists();
        } else {
            m_cbFunctionalId->setEnabled(true);
            clearCombos({m_cbPhysicalId, m_cbFunctionalId, m_cbUudtRespId, m_cbUsdtRespId});
            FillResponseIdLists();
            FillFunctionalIdList();
            m_cbUsdtRespId->setEnabled(true);
            m_cbUudtRespId->setEnabled(false);
        }
        m_btnAdvancedFunctional->setEnabled(false);
    } else {
        m_cbFunctionalId->setEnabled(true);
        FillResponseIdLists();
        FillFunctionalIdList();
        m_btnAdvancedFunctional->setEnabled(true);
    }
    // 8.
    RefreshIdLists(DiagCurrentChannelNode());
}

void CDiagSetupDlg::OnKillFocusId()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    ExchangeFromControls();
    DiagSetObdRequestIds(true, diag->m_nPhysicalReqId);
    if (diag->m_nProtocolMode == 0 && m_lbServices->currentRow() == kPacketIdRow) {
        if (CDiagSetupPage *page = m_apGmlanPages[kPacketIdRow]) {
            page->FillPacketIdList();
            page->FillFromService();
        }
    }
}

void CDiagSetupDlg::UpdateTitle(int channelIndex)
{
    const QStringList &paths = CDbMgr::GetInstance()->m_astrDbFileNames;
    QString path = channelIndex >= 0 && channelIndex < paths.size() ? paths[channelIndex] : QString();
    if (path.size() > kTitlePathLimit) {
        const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        path = path.left(3) + QStringLiteral("..\\") + (cut >= 0 ? path.mid(cut + 1) : QString());
    }
    path = path.trimmed();
    QListWidgetItem *row = m_lbServices->currentItem();
    if (row == nullptr || m_lbServices->currentRow() < 0)
        return;
    const QString head = path.isEmpty() ? platform::ResString(64052) : platform::ResString(64053) + path + platform::ResString(63904);
    setWindowTitle(head + QStringLiteral(" : ") + row->text());
}

void CDiagSetupDlg::DisableTesterPresentGroup()
{
    m_chkUseExtAddr->setEnabled(false);
    m_cbFunctionalId->setEnabled(true);
    m_cbFunctionalId->SetTextLimit(6);
    m_cbExtAddr->clear();
    m_cbExtAddr->setEnabled(false);
    m_stTesterPresentId->setEnabled(false);
    m_edTesterPresentId->setEnabled(false);
    m_edTesterPresentId->setMaxLength(6);
    m_stInterval->setEnabled(false);
    m_edTesterPresentInterval->setEnabled(false);
}

void CDiagSetupDlg::EnableTesterPresentGroup()
{
    m_stTesterPresentId->setEnabled(true);
    m_edTesterPresentId->setEnabled(true);
    m_stInterval->setEnabled(true);
    m_edTesterPresentInterval->setEnabled(true);
}
