#include "diagnostics/ui/DiagSetupDlg.h"
#include "framework/ui/controls/NamedItems.h"
#include "diagnostics/ui/DiagSetupCombos.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/MainWindowCommands.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <vector>

void CDiagSetupComboBox::contextMenuEvent(QContextMenuEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (m_nComboKind >= 1 && m_nComboKind <= 4)
        CDiagGlobalsMgr::GetInstance()->m_nContextIdCombo = m_nComboKind;
    IMainWindowCommands *frame = GetMainWindowCommands();
    if (frame == nullptr)
        return;
    frame->UpdateCommandStates();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu465"));
    for (uint32_t id : {33151u, 33150u}) {
        if (QAction *a = frame->Action(id))
            menu.addAction(a);
    }
    menu.exec(event->globalPos());
}

namespace {

void SelectByPrefix(QComboBox *combo, const QString &text)
{
    DiagComboSelectByPrefix(combo, text);
}

void AddSorted(QComboBox *combo, const QString &text)
{
    DiagComboAddSorted(combo, text);
}

QString KindIdText(const DiagAddrEntry &e)
{
    switch (e.kind) {
    case 1: return e.functionalIdText;
    case 2: return e.usdtIdText;
    default: return e.uudtOrPhysicalIdText;
    }
}

const char *const kPhysicalTemplateItems[] = {"7E0", "7E1", "7E2", "7E3", "7E4", "7E5", "7E6", "7E7"};

} // namespace

CDiagSetupDlg::CDiagSetupDlg(QWidget *parent) : COzmDialog(132, parent)
{
    setObjectName(QStringLiteral("CDiagSetupDlg"));
    setWindowTitle(tr("Setup Diagnostic Configuration"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    // The controls in the order of the dialog's tab stops.
    auto *addressing = new QGroupBox(tr("Address Type / Addressing"), this);
    addressing->setObjectName(QStringLiteral("groupAddressing"));
    auto *channelLabel = new QLabel(tr("Channel"), this);
    m_cbChannel = new QComboBox(this);
    m_cbChannel->setObjectName(QStringLiteral("cbChannel"));
    channelLabel->setBuddy(m_cbChannel);
    auto *protocolLabel = new QLabel(tr("Protocol"), this);
    m_cbProtocol = new QComboBox(this);
    m_cbProtocol->setObjectName(QStringLiteral("cbProtocol"));
    protocolLabel->setBuddy(m_cbProtocol);
    auto *tester = new QGroupBox(tr("Tester Present"), this);
    tester->setObjectName(QStringLiteral("groupTesterPresent"));
    m_stTesterPresentId = new QLabel(tr("ID"), this);
    m_edTesterPresentId = new CNotifyEdit(this);
    m_edTesterPresentId->setObjectName(QStringLiteral("edTesterPresentId"));
    m_stInterval = new QLabel(tr("Interval (ms)"), this);
    m_edTesterPresentInterval = new CFloatEdit(this);
    m_edTesterPresentInterval->setObjectName(QStringLiteral("edTesterPresentInterval"));
    auto *ext = new QGroupBox(tr("Extended Address"), this);
    ext->setObjectName(QStringLiteral("groupExtendedAddress"));
    m_chkUseExtAddr = new QCheckBox(tr("Use &Ext. Add."), this);
    m_chkUseExtAddr->setObjectName(QStringLiteral("chkUseExtAddr"));
    m_cbExtAddr = new QComboBox(this);
    m_cbExtAddr->setObjectName(QStringLiteral("cbExtAddr"));
    m_stPhysical = new QLabel(tr("Physical"), this);
    const struct {
        uint32_t kind;
        int control;
        CDiagSetupComboBox **member;
    } combos[4] = {{4, 2832, &m_cbPhysicalId},
                   {1, 2831, &m_cbFunctionalId},
                   {3, 1008, &m_cbUudtRespId},
                   {2, 2843, &m_cbUsdtRespId}};
    QLabel *comboLabels[4] = {m_stPhysical, new QLabel(tr("Functional"), this), new QLabel(tr("UUDT Resp ID"), this),
                              new QLabel(tr("USDT Resp ID"), this)};
    for (int i = 0; i < 4; ++i) {
        auto *box = new CDiagSetupComboBox(this);
        box->setObjectName(QStringLiteral("combo%1").arg(combos[i].control));
        *combos[i].member = box;
        box->m_nComboKind = combos[i].kind;
        m_apCombos[combos[i].kind - 1] = box;
        comboLabels[i]->setBuddy(box);
        if (i == 0) {
            m_btnAdvancedPhysical = new QPushButton(tr("&Advanced"), this);
            m_btnAdvancedPhysical->setObjectName(QStringLiteral("btnAdvancedPhysical"));
        } else if (i == 1) {
            m_btnAdvancedFunctional = new QPushButton(tr("A&dvanced"), this);
            m_btnAdvancedFunctional->setObjectName(QStringLiteral("btnAdvancedFunctional"));
        }
    }
    m_cbPhysicalId->setObjectName(QStringLiteral("combo2832"));
    auto *listLabel = new QLabel(tr("List of Services"), this);
    m_lbServices = new QListWidget(this);
    m_lbServices->setObjectName(QStringLiteral("lbServices"));
    m_lbServices->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listLabel->setBuddy(m_lbServices);
    m_pPageStack = new QStackedWidget(this);
    m_pPageStack->setObjectName(QStringLiteral("pageStack"));
    m_pPageStack->addWidget(new QWidget(m_pPageStack)); // shown while no page is
    m_btnOk = new QPushButton(tr("OK"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(m_btnOk, &QPushButton::clicked, this, &CDiagSetupDlg::OnOkButton);
    connect(m_btnCancel, &QPushButton::clicked, this, &CDiagSetupDlg::reject);
    connect(m_lbServices, &QListWidget::currentRowChanged, this, [this] { OnSelChangeServiceList(); });
    connect(m_cbChannel, &QComboBox::activated, this, [this] { OnSelChangeChannel(); });
    connect(m_cbProtocol, &QComboBox::activated, this, [this] { OnSelChangeProtocol(); });
    m_cbPhysicalId->installEventFilter(this);
    connect(m_cbPhysicalId, &QComboBox::activated, this, [this] { OnSelChangePhysicalId(); });
    connect(m_cbFunctionalId, &QComboBox::activated, this, [this] { OnSelChangeFunctionalId(); });
    connect(m_cbUsdtRespId, &QComboBox::activated, this, [this] { OnSelChangeResponseId(); });
    connect(m_cbUudtRespId, &QComboBox::activated, this, [this] { OnSelChangeResponseId(); });
    connect(m_chkUseExtAddr, &QCheckBox::clicked, this, [this] { OnUseExtAddr(); });
    connect(m_btnAdvancedPhysical, &QPushButton::clicked, this, [this] { OnAdvancedPhysical(); });
    connect(m_btnAdvancedFunctional, &QPushButton::clicked, this, [this] { OnAdvancedFunctional(); });
    m_lbServices->installEventFilter(this);
    m_btnOk->installEventFilter(this);
    // The hot keys keep off from the moment the dialog exists (the initialisation sets it again).
    g_bDiagSetupOpen = 1;
}

CDiagSetupDlg::~CDiagSetupDlg()
{
    // The pages are children of the page stack and go with it; the open flag is the ending's.
    g_bDiagSetupOpen = 0;
}

void CDiagSetupDlg::PlaceControls()
{
    // Dialog units of the window's layout: left, top, width, height.
    auto place = [this](QWidget *w, int x, int y, int cx, int cy) {
        w->setGeometry(DluToPixelX(x), DluToPixelY(y), DluToPixelX(cx), DluToPixelY(cy));
    };
    resize(DluToPixelX(456), DluToPixelY(286));
    const auto groups = findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly);
    for (QGroupBox *g : groups) {
        if (g->objectName() == QLatin1String("groupAddressing"))
            place(g, 5, 1, 449, 86);
        else if (g->objectName() == QLatin1String("groupTesterPresent"))
            place(g, 101, 9, 99, 47);
        else
            place(g, 13, 57, 188, 24);
        g->lower();
    }
    place(m_cbChannel, 13, 19, 84, 12);
    place(m_cbProtocol, 13, 43, 84, 12);
    place(m_stTesterPresentId, 106, 23, 40, 8);
    place(m_edTesterPresentId, 151, 22, 43, 12);
    place(m_stInterval, 105, 42, 44, 8);
    place(m_edTesterPresentInterval, 151, 38, 43, 12);
    place(m_chkUseExtAddr, 19, 68, 56, 10);
    place(m_cbExtAddr, 78, 65, 118, 12);
    place(m_stPhysical, 214, 19, 50, 8);
    place(m_cbPhysicalId, 271, 12, 128, 12);
    place(m_btnAdvancedPhysical, 406, 14, 44, 14);
    place(m_cbFunctionalId, 271, 30, 128, 12);
    place(m_btnAdvancedFunctional, 406, 30, 44, 14);
    place(m_cbUudtRespId, 271, 46, 128, 12);
    place(m_cbUsdtRespId, 271, 66, 128, 12);
    place(m_lbServices, 2, 100, 217, 184);
    place(m_pPageStack, 225, 113, 230, 165);
    place(m_btnOk, 403, 269, 50, 14);
    place(m_btnCancel, 301, 263, 50, 14);
    for (QLabel *l : findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (l == m_stTesterPresentId || l == m_stInterval || l == m_stPhysical)
            continue;
        const QWidget *b = l->buddy();
        if (b == m_cbChannel)
            place(l, 13, 9, 80, 8);
        else if (b == m_cbProtocol)
            place(l, 13, 34, 80, 8);
        else if (b == m_cbFunctionalId)
            place(l, 214, 37, 50, 8);
        else if (b == m_cbUudtRespId)
            place(l, 214, 51, 50, 8);
        else if (b == m_cbUsdtRespId)
            place(l, 214, 69, 50, 8);
        else if (b == m_lbServices)
            place(l, 6, 89, 80, 8);
    }
}

void CDiagSetupDlg::AddTemplateItems()
{
    for (const char *id : kPhysicalTemplateItems)
        AddSorted(m_cbPhysicalId, QString::fromLatin1(id));
}

void CDiagSetupDlg::ExchangeToControls()
{
    m_edTesterPresentId->setText(m_strTesterPresentId);
    m_edTesterPresentInterval->setText(m_strTesterPresentInterval);
    SelectByPrefix(m_cbFunctionalId, m_strFunctionalId);
    SelectByPrefix(m_cbUudtRespId, m_strUudtRespId);
    SelectByPrefix(m_cbUsdtRespId, m_strUsdtRespId);
}

int CDiagSetupDlg::exec()
{
    m_bEnded = false;
    OnInitDialog();
    if (m_bEnded)
        return result();
    return COzmDialog::exec();
}

bool CDiagSetupDlg::OnInitDialog()
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    COzmGlobalsMgr *ozm = COzmGlobalsMgr::GetInstance();
    COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    // 1. Base units and the window's layout; the template's physical identifiers.
    COzmDialog::OnInitDialog();
    PlaceControls();
    AddTemplateItems();
    // 2-3.
    g_bDiagSetupOpen = 1;
    diag->FreeSetupWorkList();
    g_bHexEntryMode = 1;
    ozm->m_bHexIdEntry = 1;
    diag->m_nSelectedServiceIndex = 0;
    m_bGmlanListBuilt = 0;
    m_bJ1850ListBuilt = 0;
    m_bIdSelectionChanged = 0;
    m_cbFunctionalId->m_nComboKind = 1;
    m_cbUsdtRespId->m_nComboKind = 2;
    m_cbUudtRespId->m_nComboKind = 3;
    m_cbPhysicalId->m_nComboKind = 4;
    // 4. The record sets of every channel with a database, made anew.
    for (int i = 0; i < 12; ++i) {
        m_abDbRecordsetsOpen[i] = 0;
        if (ozm->m_abChannelDbAssociated[i] == 1) {
            CDbMgr::GetInstance()->DeleteRecordsets(i);
            CDbMgr::GetInstance()->CreateRecordsets(i);
            m_abDbRecordsetsOpen[i] = 1;
        }
    }
    // 5. The mode's controls and the channels able to carry diagnostics.
    const uint32_t mode = diag->m_nProtocolMode;
    QStringList channels;
    if (mode == 0 || mode == 1) {
        if (mode == 0) {
            m_cbFunctionalId->show();
            m_edTesterPresentId->setMaxLength(3);
            m_btnAdvancedPhysical->setEnabled(false);
            m_btnAdvancedFunctional->setEnabled(false);
        }
        m_chkUseExtAddr->setEnabled(true);
        m_chkUseExtAddr->setChecked(ozm->m_bDiagSetupFlag != 0);
        sfp->FillChannelComboByProtocols(0x19, &channels);
    }
    // 6. Nothing can carry diagnostics: the dialog ends before it shows, nothing applied.
    if (channels.isEmpty()) {
        platform::MessageService::Show(
            tr("Protocol mismatch. Select appropriate protocol in Hardware Configuration Dialog."), platform::MsgOk);
        m_bEnded = true;
        QDialog::done(QDialog::Accepted);
        g_bDiagSetupOpen = 0;
        return true;
    }
    // 7-9.
    m_cbChannel->addItems(channels);
    diag->m_strExtTargetAddr = QString::asprintf("%X", diag->m_nPhyslAddr);
    m_strFunctionalId = QString::asprintf("%X", diag->m_nFunctAddr);
    if (mode == 1) {
        m_strUudtRespId = QString::asprintf("%X", diag->m_nUudtRespId);
        m_strUsdtRespId = QString::asprintf("%X", diag->m_nUsdtRespId);
    }
    m_nInitialChannel = diag->m_nDiagChannel;
    m_strInitialProtocol = diag->m_strDiagProtocol;
    m_bOpened = true;
    m_strTesterPresentId = QString::asprintf("%X", diag->m_nTstrPrstAddr);
    m_strTesterPresentInterval = QString::asprintf("%d", static_cast<int>(diag->m_nTstrPrstTime));
    ExchangeToControls();
    // 10-11. The diagnostic channel, or the first listed one.
    const int diagIndex = diag->m_nDiagChannel >= 1 && diag->m_nDiagChannel <= 12 ? diag->m_nDiagChannel - 1 : -1;
    const int listed = diagIndex >= 0 ? m_cbChannel->findText(g_astrChannelNames[diagIndex]) : -1;
    if (listed >= 0) {
        m_cbChannel->setCurrentIndex(listed);
    } else {
        m_cbChannel->setCurrentIndex(0);
        diag->m_nDiagChannel = static_cast<uint8_t>(sfp->GetChannelNumber(m_cbChannel->currentText()));
    }
    for (int i = 0; i < 12; ++i) {
        if (g_astrChannelNames[i] == m_cbChannel->currentText()) {
            m_nChannelIndex = i;
            break;
        }
    }
    // 12. The channel's address entries whose enabled flag is clear are dropped.
    if (diag->m_apAddrEntries[m_nChannelIndex] != nullptr) {
        std::vector<DiagAddrEntry> work;
        for (DiagAddrEntry *e = diag->m_apAddrEntries[m_nChannelIndex]; e != nullptr; e = e->next) {
            if (e->enabled != 0) {
                work.push_back(*e);
                work.back().next = nullptr;
            }
        }
        DiagAddrEntry *&head = diag->m_apAddrEntries[m_nChannelIndex];
        while (head != nullptr) {
            DiagAddrEntry *next = head->next;
            if (diag->m_pCurAddrEntry == head)
                diag->m_pCurAddrEntry = nullptr;
            delete head;
            head = next;
        }
        for (const DiagAddrEntry &e : work) {
            m_bAddrEntryFound = 0;
            diag->m_nIdComboKind = e.kind;
            AddAddrEntry(e);
        }
    }
    // 13-16. A protocol not chosen yet is the channel's first, and in ISO 14229 / OBD mode it is locked.
    const bool noProtocolYet = diag->m_strDiagProtocol.isEmpty();
    OnSelChangeChannel();
    m_edTesterPresentInterval->SetInputOptions(true, false, false);
    m_edTesterPresentId->SetShowErrors(false);
    m_edTesterPresentId->m_bUpperCase = true;
    m_btnCancel->hide();
    FillExtAddrCombo();
    ExchangeToControls();
    // 17. The protocol and, in GMLAN mode, the tester-present fields.
    const int firstProtocol = m_cbProtocol->count() > 0 ? 0 : -1;
    if (noProtocolYet || diag->m_strDiagProtocol.isEmpty()) {
        m_cbProtocol->setCurrentIndex(firstProtocol);
        if (mode == 1)
            m_cbProtocol->setEnabled(false);
        diag->m_strDiagProtocol = m_cbProtocol->currentText();
    } else if (const int at = m_cbProtocol->findText(diag->m_strDiagProtocol); at >= 0) {
        m_cbProtocol->setCurrentIndex(at);
    }
    if (mode == 0) {
        if (diag->m_strDiagProtocol == QLatin1String("CAN - STD")) {
            m_edTesterPresentId->setText(QString::asprintf("%X", diag->m_nTstrPrstAddr));
            m_edTesterPresentInterval->setText(QString::asprintf("%d", static_cast<int>(diag->m_nTstrPrstTime)));
            m_edTesterPresentId->setEnabled(true);
            m_edTesterPresentInterval->setEnabled(true);
        } else if (IsJ1850DiagProtocol(diag->m_strDiagProtocol)) {
            m_edTesterPresentId->setText(QStringLiteral(" "));
            m_edTesterPresentInterval->setText(QStringLiteral(" "));
            m_edTesterPresentId->setEnabled(false);
            m_edTesterPresentInterval->setEnabled(false);
        }
    }
    // 18-20.
    OnSelChangeServiceList();
    if (m_lbServices->count() > 0) {
        const QSignalBlocker quiet(m_lbServices);
        m_lbServices->setCurrentRow(0);
    }
    if (g_bOffline == 0) {
        m_stTesterPresentId->setEnabled(false);
        m_edTesterPresentId->setEnabled(false);
    }
    UpdateServiceListExtent();
    // 21. The identifier combos by the protocol.
    const QString protocol = m_cbProtocol->currentText();
    if (protocol == QLatin1String("CAN - STD")) {
        m_cbUudtRespId->clear();
        if (mode == 0)
            m_cbFunctionalId->clear();
        for (const QString &t : diag->m_aIdTextLists[5]) {
            const uint32_t v = DiagLeadingHex(t);
            if (v <= 0x7FF) {
                if (framework::FindName(m_cbFunctionalId, t) < 0)
                    AddSorted(m_cbFunctionalId, t);
            } else {
                AddSorted(m_cbFunctionalId, QString::asprintf("%X", v & 0x7FF));
            }
        }
    } else if (protocol == QLatin1String("CAN - EXT") || IsJ1850DiagProtocol(protocol)) {
        m_cbUsdtRespId->clear();
        m_cbUudtRespId->clear();
        m_cbFunctionalId->clear();
        for (const QString &t : diag->m_aIdTextLists[protocol == QLatin1String("CAN - EXT") ? 6 : 7])
            AddSorted(m_cbFunctionalId, t);
    }
    // 22. Identifier texts, second pass.
    diag->m_strExtTargetAddr = QString::asprintf("%X", diag->m_nPhyslAddr);
    m_strFunctionalId = QString::asprintf("%X", diag->m_nFunctAddr);
    if (mode == 0 && diag->m_nPhyslAddr > 0x7FF) {
        diag->m_nPhyslAddr = 0x243;
        diag->m_strExtTargetAddr = QStringLiteral("243");
    }
    if (mode == 1) {
        m_strUudtRespId = QString::asprintf("%X", diag->m_nUudtRespId);
        m_strUsdtRespId = QString::asprintf("%X", diag->m_nUsdtRespId);
    }
    ExchangeToControls();
    // 23.
    for (QComboBox *c : {static_cast<QComboBox *>(m_cbFunctionalId), static_cast<QComboBox *>(m_cbUudtRespId),
                         static_cast<QComboBox *>(m_cbUsdtRespId)}) {
        if (c->currentText().trimmed().isEmpty() && c->count() > 0)
            c->setCurrentIndex(0);
    }
    // 24. Tool tips.
    const QString tipStyle =
        QStringLiteral("QToolTip { background-color: %1; color: black; }").arg(ToolTipColour().name());
    const struct {
        QComboBox *combo;
        const char *tip;
    } tips[4] = {{m_cbPhysicalId, QT_TR_NOOP("Right click to Add/Edit Physical Id")},
                 {m_cbFunctionalId, QT_TR_NOOP("Right click to Add/Edit Functional Id")},
                 {m_cbUsdtRespId, QT_TR_NOOP("Right click to Add/Edit USDT Id")},
                 {m_cbUudtRespId, QT_TR_NOOP("Right click to Add/Edit UUDT Id")}};
    for (const auto &t : tips) {
        t.combo->setToolTip(tr(t.tip));
        t.combo->setStyleSheet(tipStyle);
    }
    // 25. Enabling by the protocol.
    if (diag->m_strDiagProtocol == QLatin1String("CAN - EXT")) {
        m_btnAdvancedPhysical->setEnabled(true);
        m_btnAdvancedFunctional->setEnabled(true);
        m_cbUsdtRespId->setEnabled(false);
        m_cbUudtRespId->setEnabled(false);
        m_chkUseExtAddr->setEnabled(false);
        m_cbExtAddr->setEnabled(false);
    } else if (diag->m_strDiagProtocol == QLatin1String("CAN - STD")) {
        m_btnAdvancedFunctional->setEnabled(false);
        if (mode == 0) {
            m_cbUsdtRespId->setEnabled(false);
            m_cbUudtRespId->setEnabled(false);
            const int row = m_lbServices->currentRow();
            if (row >= 0 && row < 9) {
                m_cbFunctionalId->clear();
                DiagComboAddItem(m_cbFunctionalId, QStringLiteral("7DF"));
                m_cbFunctionalId->setCurrentIndex(0);
                m_cbFunctionalId->setEnabled(false);
            }
        } else if (m_cbFunctionalId->count() == 0) {
            DiagComboAddItem(m_cbFunctionalId, QStringLiteral("7DF"));
            m_cbFunctionalId->setCurrentIndex(0);
        }
    }
    // 26.
    m_strProtocolAtInit = m_cbProtocol->currentText();
    if (m_strProtocolAtInit == QLatin1String("CAN - EXT")) {
        if (m_cbFunctionalId->currentIndex() >= 0)
            diag->m_nCurFuncId = DiagLeadingHex(framework::CurrentName(m_cbFunctionalId));
        if (m_cbPhysicalId->currentIndex() >= 0)
            diag->m_nCurPhysId = DiagLeadingHex(framework::CurrentName(m_cbPhysicalId));
    } else if (IsJ1850DiagProtocol(m_strProtocolAtInit) && m_cbFunctionalId->currentIndex() >= 0) {
        diag->m_nCurFuncId = DiagLeadingHex(framework::CurrentName(m_cbFunctionalId));
    }
    // 27-30.
    if (diag->m_nDiagChannel <= 12)
        RefreshIdLists(diag->m_apChannelIdNodes[diag->m_nDiagChannel]);
    diag->m_strLaunchText = m_cbProtocol->currentText();
    m_strInitialProtocol = m_cbProtocol->currentText();
    diag->m_strDiagProtocol = m_cbProtocol->currentText();
    m_chkUseExtAddr->setChecked(ozm->m_bDiagSetupFlag == 1);
    if (m_cbPhysicalId->currentIndex() >= 0)
        diag->m_nPhyslAddr = DiagLeadingHex(framework::CurrentName(m_cbPhysicalId));
    return true;
}

void CDiagSetupDlg::AddAddrEntry(const DiagAddrEntry &entry)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    const uint32_t kind = diag->m_nIdComboKind;
    m_bAddrEntryFound = 0;
    if (m_nChannelIndex < 0 || m_nChannelIndex >= 12)
        return;
    for (DiagAddrEntry *e = diag->m_apAddrEntries[m_nChannelIndex]; e != nullptr; e = e->next) {
        if (e->kind == kind && e->protocol == entry.protocol && e->idText == entry.idText) {
            m_bAddrEntryFound = 1;
            e->name = entry.name;
            e->displayName = entry.displayName;
            return;
        }
    }
    diag->AddAddrListEntry(m_nChannelIndex, QString::number(kind), entry.protocol, KindIdText(entry), entry.name,
                           entry.idText, entry.displayName, entry.enabled);
}

CDiagSetupComboBox *CDiagSetupDlg::ComboOfKind(uint32_t kind) const
{
    return kind >= 1 && kind <= 4 ? m_apCombos[kind - 1] : nullptr;
}

QColor CDiagSetupDlg::ToolTipColour()
{
    return QColor(255, 255, 231);
}

void RegisterDiagSetupDialog()
{
    SetDialogRunner(AppDialog::DiagSetup, [] {
        CDiagSetupDlg dlg;
        return dlg.exec();
    });
}
