#include "diagnostics/ui/RespView.h"

#include "app/ui/DocTemplate.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/ui/JointListBox.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ViewMgr.h"
#include "platform/MessageService.h"
#include "signals/ui/SignalDisplayDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CRespView::CRespView(QWidget *parent)
    : QWidget(parent), m_pObdEcuList(new CObdEcuRespList), m_pObdDtcList(new CObdDtcRespList)
{
    setObjectName(QStringLiteral("CRespView"));
    auto *grid = new QGridLayout(this);
    m_pRequestCombo = new QComboBox(this);
    m_pRequestCombo->setObjectName(QStringLiteral("combo2710"));
    m_pEcuCombo = new QComboBox(this);
    m_pEcuCombo->setObjectName(QStringLiteral("combo1970"));
    m_pCounter = new QLabel(this);
    m_pCounter->setObjectName(QStringLiteral("label1185"));
    m_pDisplay = new QPushButton(tr("&Display"), this);
    m_pDisplay->setObjectName(QStringLiteral("button1332"));
    grid->addWidget(m_pRequestCombo, 0, 0);
    grid->addWidget(m_pEcuCombo, 0, 1);
    grid->addWidget(m_pCounter, 0, 2);
    grid->addWidget(m_pDisplay, 0, 3);
    connect(m_pDisplay, &QPushButton::clicked, this, &CRespView::OnDisplay);

    m_pHexList = new CJointListBox(CJointListBox::Hex, this);
    m_pDecList = new CJointListBox(CJointListBox::Dec, this);
    m_pAsciiList = new CJointListBox(CJointListBox::Ascii, this);
    m_pHexList->SetPartners(m_pDecList, m_pAsciiList);
    m_pDecList->SetPartners(m_pHexList, m_pAsciiList);
    m_pAsciiList->SetPartners(m_pHexList, m_pDecList);
    const char *titles[3] = {"HEX", "DEC", "ASCII"};
    CJointListBox *lists[3] = {m_pHexList, m_pDecList, m_pAsciiList};
    auto *raw = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(tr(titles[i]), this));
        column->addWidget(lists[i]);
        raw->addLayout(column);
    }
    grid->addLayout(raw, 1, 0, 1, 4);
    SetResponseCounter(0, 0);

    CViewMgr *views = CViewMgr::GetInstance();
    views->m_pRespView = this;
    views->m_bRespViewOpen = 1;
    views->m_pObdEcuList = m_pObdEcuList;
    views->m_pObdDtcList = m_pObdDtcList;
}

CRespView::~CRespView()
{
    CViewMgr *views = CViewMgr::GetInstance();
    if (views->m_pRespView == this) {
        views->m_pRespView = nullptr;
        views->m_bRespViewOpen = 0;
    }
    if (views->m_pObdEcuList == m_pObdEcuList)
        views->m_pObdEcuList = nullptr;
    if (views->m_pObdDtcList == m_pObdDtcList)
        views->m_pObdDtcList = nullptr;
    delete m_pObdEcuList;
    delete m_pObdDtcList;
}

void CRespView::SetResponseCounter(unsigned shown, unsigned total)
{
    m_pCounter->setText(QStringLiteral("Response : %1 / %2").arg(shown).arg(total));
}

void CRespView::OnDisplay()
{
    const CDiagRequestList *list = CDiagGlobalsMgr::GetInstance()->m_pRequestList;
    const DiagRequestNode *request = list != nullptr ? list->GetCurrent() : nullptr;
    if (request == nullptr)
        return;
    // Every channel with an associated database is served, 7 to 12 as 1 to 6.
    const int channel = request->nChannel;
    if (channel < 1 || channel > 12 || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[channel - 1] == 0) {
        platform::MessageService::Show(tr("No database associated"), platform::MsgOk);
        return;
    }
    if (CSignalDisplayDlg::IsOpen())
        return;
    if (CDocTemplate *t = FindDocTemplate(QStringLiteral("SignalDisplay")))
        t->OpenDocumentFile();
}

void CRespView::ResetDisplay()
{
    m_pHexList->clear();
    m_pDecList->clear();
    m_pAsciiList->clear();
    SetResponseCounter(0, 0);
}

void CRespView::PrepareForMonitoringStart()
{
    for (QComboBox *c : {m_pRequestCombo, m_pEcuCombo}) {
        c->setEnabled(false);
        c->clear();
    }
    ResetDisplay();
    SetResponseCounter(0, 0);
}

void RegisterRespView()
{
    RegisterViewFactory(QStringLiteral("DiagnosticView"), [](CTavorlinDoc *) -> QWidget * { return new CRespView; });
}
