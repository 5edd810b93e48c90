/*
 * Builds the LIN information view: a tree on the left, one of four panels on the right, and the
 * number-form radios and send buttons below. Selecting a tree item writes its channel, kind, text
 * and root text into shared globals, and the panels read those globals when they are filled. The
 * globals must therefore be set before ShowInfoPanel runs. The constructor only makes the widgets;
 * OnInitialUpdate then fills the tree and registers the view, so it has to follow construction, as
 * the factory at the end does.
 */
#include "lin/ui/LinFrmInfoFormView.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "channels/ChannelConfigState.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/ViewRegistry.h"
#include "lin/LdfParser.h"
#include "lin/LinViewState.h"
#include "lin/LinViewTree.h"
#include "lin/ui/LinFrameInfo.h"
#include "lin/ui/LinInfoPanels.h"
#include "mainframe/MainFrameState.h"
#include "mainframe/TavorlinDoc.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kLinKeptPlacement = 8; // the LIN information frame's kept placement

// Copies one tree node and, by recursion, everything below it. The kind and channel go into item
// data because OnSelChangedTree reads them back from there. The returned item has no owner until
// the caller adds it to a parent item or to the tree.
QTreeWidgetItem *MakeItem(const lin_view::TreeItem &t)
{
    auto *item = new QTreeWidgetItem(QStringList{t.text});
    item->setData(0, CLinFrmInfoFormView::kKindRole, int(t.kind));
    item->setData(0, CLinFrmInfoFormView::kChannelRole, t.channel);
    for (const lin_view::TreeItem &c : t.children)
        item->addChild(MakeItem(c));
    return item;
}

} // namespace

CLinFrmInfoFormView::CLinFrmInfoFormView(CTavorlinDoc *doc, QWidget *parent) : QWidget(parent), m_pDoc(doc)
{
    g_nLinChannel = -1;
    // Despite its name, this flag holds the number form: OnSelChangedTree takes 1 as decimal, and
    // the slave panel sets it to 0 for hexadecimal.
    g_bLinViewReload = 1;
    g_bLinPanelsCreated = 0;

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("LIN Emulation Node Information"), this));
    m_pTree = new QTreeWidget(this);
    m_pTree->setObjectName(QStringLiteral("linTree"));
    m_pTree->setHeaderHidden(true);
    m_pTree->setRootIsDecorated(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTree->installEventFilter(this);
    left->addWidget(m_pTree, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("LIN Emulation Frame Information"), this));
    m_pPanelArea = new QGroupBox(this);
    // Given the group box as parent, the layout installs itself there. CreateInfoPanels fetches it
    // through layout(), so it must exist before that call.
    new QVBoxLayout(m_pPanelArea);
    right->addWidget(m_pPanelArea, 1);
    top->addLayout(left, 1);
    top->addLayout(right, 2);
    layout->addLayout(top, 1);
    auto *bottom = new QHBoxLayout;
    m_pHex = new QRadioButton(tr("Hex"), this);
    m_pDecimal = new QRadioButton(tr("Decimal"), this);
    m_pUpdate = new QPushButton(tr("&Update"), this);
    m_pSendId = new QPushButton(tr("&Send ID"), this);
    bottom->addWidget(m_pHex);
    bottom->addWidget(m_pDecimal);
    bottom->addStretch(1);
    bottom->addWidget(m_pUpdate);
    bottom->addWidget(m_pSendId);
    layout->addLayout(bottom);

    connect(m_pTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { OnSelChangedTree(current); });
    // clicked is emitted for the user's action but not for setChecked, so ResetTree can set the
    // radios without starting a conversion.
    connect(m_pHex, &QRadioButton::clicked, this, &CLinFrmInfoFormView::OnHex);
    connect(m_pDecimal, &QRadioButton::clicked, this, &CLinFrmInfoFormView::OnDecimal);
    connect(m_pUpdate, &QPushButton::clicked, this, &CLinFrmInfoFormView::OnUpdateData);
    connect(m_pSendId, &QPushButton::clicked, this, &CLinFrmInfoFormView::OnSendId);
    CreateInfoPanels();
}

CLinFrmInfoFormView::~CLinFrmInfoFormView()
{
    OnDestroy();
}

// Makes the four panels as hidden children of the panel area, which owns them. The constructor
// already calls this and the flag set here keeps OnInitialUpdate from adding a second set.
void CLinFrmInfoFormView::CreateInfoPanels()
{
    g_bLinPanelsCreated = 1;
    m_pChannelInfo = new CChannelInfo(m_pPanelArea);
    m_pMasterInfo = new CMasterInfo(m_pPanelArea);
    m_pSlaveInfo = new CSlaveInfo(m_pPanelArea);
    m_pFrameInfo = new CFrameInfo(m_pPanelArea);
    QWidget *panels[] = {m_pChannelInfo, m_pMasterInfo, m_pSlaveInfo, m_pFrameInfo};
    for (QWidget *p : panels) {
        m_pPanelArea->layout()->addWidget(p);
        p->hide();
    }
}

void CLinFrmInfoFormView::ResetTree()
{
    // Clearing the tree can report a null current item; OnSelChangedTree ignores it, so the
    // selection globals keep their last values until a new item is selected.
    m_pTree->clear();
    m_pDecimal->setChecked(true);
    m_pHex->setChecked(false);
}

void CLinFrmInfoFormView::OnInitialUpdate()
{
    if (g_bLinPanelsCreated == 0)
        CreateInfoPanels();
    ResetTree();
    for (uint32_t c = 0; c < 12; ++c)
        LdfParserOfChannel(c).ResetFrameData();
    QWidget *panels[] = {m_pChannelInfo, m_pMasterInfo, m_pSlaveInfo, m_pFrameInfo};
    // With an empty tree no selection follows to hide the old panel, so all of them are hidden
    // here.
    for (QWidget *p : panels)
        p->hide();
    // The roots carry the channels' own names: "&Update" and "&Send ID" find their channel number by them,
    // also after a configuration was loaded without the channel configuration's OK.
    for (const lin_view::TreeItem &root : lin_view::BuildTree(g_astrChannelNames)) {
        QTreeWidgetItem *item = MakeItem(root);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        m_pTree->addTopLevelItem(item);
    }
    m_pTree->expandAll();
    if (m_pTree->topLevelItemCount() > 0) {
        // This runs OnSelChangedTree through the signal, which sets the globals and shows the
        // first channel's panel.
        m_pTree->setCurrentItem(m_pTree->topLevelItem(0));
    } else {
        // Nothing to act on: no panel, no number form, no send.
        SetRadiosEnabled(false);
        SetSendButtonsEnabled(false);
    }
    // Registered last, so callers that reach the view through the global pointer find the panels
    // and the tree already built.
    SetLinFrmInfoFormView(this);
}

void CLinFrmInfoFormView::Reload()
{
    OnInitialUpdate();
}

void CLinFrmInfoFormView::OnClose()
{
    g_bConfigModified = 1;
    // The view goes with its frame: no caller may reach it from here on.
    if (GetLinFrmInfoFormView() == this)
        SetLinFrmInfoFormView(nullptr);
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void CLinFrmInfoFormView::OnDestroy()
{
    // OnClose may have cleared the registration already, and another view may have taken it since;
    // only this view's own entry is removed.
    if (GetLinFrmInfoFormView() == this)
        SetLinFrmInfoFormView(nullptr);
    COzmGlobalsMgr::GetInstance()->m_SavedFramePlacements.bLinInfoViewOpened = 0;
    TheAppFrame().m_KeptPlacements[kLinKeptPlacement].bKept = 1;
}

int CLinFrmInfoFormView::GetItemChannel(const QTreeWidgetItem *item)
{
    if (item == nullptr)
        return -1;
    bool ok = false;
    const int channel = item->data(0, kChannelRole).toInt(&ok);
    // Missing or non-numeric data leaves ok false and gives -1, as does an index outside the
    // twelve channels: 11 is returned as 11, 12 becomes -1.
    return ok && channel >= 0 && channel < 12 ? channel : -1;
}

void CLinFrmInfoFormView::SetRadiosEnabled(bool enabled)
{
    m_pHex->setEnabled(enabled);
    m_pDecimal->setEnabled(enabled);
}

void CLinFrmInfoFormView::SetSendButtonsEnabled(bool enabled)
{
    m_pUpdate->setEnabled(enabled);
    m_pSendId->setEnabled(enabled);
}

void CLinFrmInfoFormView::OnSelChangedTree(QTreeWidgetItem *item)
{
    if (item == nullptr)
        return;
    // The item's place in the tree gives its channel and kind.
    g_nLinChannel = GetItemChannel(item);
    g_strLinSelText = item->text(0);
    g_nLinSelKind = LinTreeItemKind(item->data(0, kKindRole).toInt());
    const QTreeWidgetItem *root = item;
    // Climbs to the channel item at the top. From a frame below a master this takes two steps,
    // frame to master to channel; a channel item is its own root.
    while (root->parent() != nullptr)
        root = root->parent();
    g_strLinRootText = root->text(0);
    const bool decimal = g_bLinViewReload == 1;
    switch (g_nLinSelKind) {
    case kLinItemChannel:
    case kLinItemMaster:
        SetRadiosEnabled(false);
        SetSendButtonsEnabled(false);
        break;
    case kLinItemSlave: {
        SetSendButtonsEnabled(false);
        bool valid = false;
        // The NAD text is made in the current number form and kept for ShowSlaveInfo. Without a
        // valid NAD there is nothing to convert, so the radios go off.
        g_strLinNad = lin_view::SlaveNadText(g_nLinChannel, g_strLinSelText, decimal, &valid);
        SetRadiosEnabled(valid);
        break;
    }
    case kLinItemFrame:
        SetRadiosEnabled(true);
        SetSendButtonsEnabled(g_bOffline == 0);
        // Emptied first so that no text of the previously selected frame can remain after the
        // lookup.
        g_strLinFrameId.clear();
        g_strLinProtectedId.clear();
        g_strLinFrameLength.clear();
        lin_view::FrameTexts(g_nLinChannel, g_strLinSelText, decimal, &g_strLinFrameId, &g_strLinProtectedId,
                             &g_strLinFrameLength);
        break;
    }
    // Comes last because the panels read the globals set above. For a frame it also replaces the
    // provisional send button state through UpdateSendButtons.
    ShowInfoPanel(g_nLinSelKind);
}

void CLinFrmInfoFormView::ShowInfoPanel(int kind)
{
    QWidget *panels[] = {m_pChannelInfo, m_pMasterInfo, m_pSlaveInfo, m_pFrameInfo};
    for (QWidget *p : panels)
        p->hide();
    if (kind < 0 || kind > 3)
        return;
    // The kind is the array index, so the order of the panels above must match the values of the
    // item kinds.
    panels[kind]->show();
    switch (kind) {
    case kLinItemChannel: m_pChannelInfo->FillChannelFields(); break;
    case kLinItemMaster: m_pMasterInfo->ShowMasterInfo(); break;
    case kLinItemSlave: m_pSlaveInfo->ShowSlaveInfo(); break;
    default: {
        const QTreeWidgetItem *item = m_pTree->currentItem();
        const QString parent = item != nullptr && item->parent() != nullptr ? item->parent()->text(0) : QString();
        // The parent item's text names the node the frame hangs under. Both flags must be set
        // before UpdateSendButtons, which enables "&Update" by the first and "&Send ID" by the
        // second.
        lin_view::EmulationFlags(g_nLinChannel, parent, &g_bPublisherEmulated, &g_bMasterEmulated);
        m_pFrameInfo->ShowFrameInfo();
        // Runs after ShowFrameInfo because it asks the frame panel whether its first byte field is
        // enabled.
        UpdateSendButtons();
        break;
    }
    }
}

void CLinFrmInfoFormView::UpdateSendButtons()
{
    // Starts from both buttons off, so being offline or having no frame selected needs no branch
    // of its own.
    SetSendButtonsEnabled(false);
    const bool frameSelected = m_pTree->currentItem() != nullptr && g_nLinSelKind == kLinItemFrame;
    if (g_bOffline == 0 && frameSelected) {
        m_pUpdate->setEnabled(g_bPublisherEmulated != 0);
        m_pSendId->setEnabled(g_bMasterEmulated != 0);
        // For a diagnostic frame a disabled first byte field, the NAD, blocks both buttons,
        // whatever the emulation flags allow.
        if (IsLinDiagnosticFrame(g_strLinSelText) && !m_pFrameInfo->DataByteEnabled(0))
            SetSendButtonsEnabled(false);
    }
    m_pMasterInfo->UpdateScheduleCombo();
}

void CLinFrmInfoFormView::OnHex()
{
    if (g_nLinSelKind == kLinItemFrame)
        m_pFrameInfo->ShowHex();
    else
        m_pSlaveInfo->ShowNadHex();
}

void CLinFrmInfoFormView::OnDecimal()
{
    if (g_nLinSelKind == kLinItemFrame)
        m_pFrameInfo->ShowDecimal();
    else
        m_pSlaveInfo->ShowNadDecimal();
}

void CLinFrmInfoFormView::OnUpdateData()
{
    // The channel number comes from the root's name, not from g_nLinChannel, which is an index
    // from 0; SendFrameData expects 1 to 12.
    m_pFrameInfo->SendFrameData(lin_view::ChannelNumberOfName(g_strLinRootText));
}

void CLinFrmInfoFormView::OnSendId()
{
    m_pFrameInfo->SendFrameHeader(lin_view::ChannelNumberOfName(g_strLinRootText));
}

void CLinFrmInfoFormView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    g_nActiveViewKind = kViewKind;
    if (m_pDoc != nullptr)
        m_pDoc->SetTitle(QString());
    // The tree takes the keyboard from here on, which is why eventFilter repeats the F1 and active
    // view handling for it.
    m_pTree->setFocus();
}

void CLinFrmInfoFormView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(kHelpTopic));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CLinFrmInfoFormView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTree) {
        if (event->type() == QEvent::FocusIn)
            g_nActiveViewKind = kViewKind;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
            COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(kHelpTopic));
            // Returning true ends the key press here, so the tree does not handle it as well; the
            // focus event above is only observed and still reaches the tree.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterLinFrmInfoView()
{
    // The view is created without a parent and handed to the caller already initialised.
    RegisterViewFactory(QStringLiteral("LinFrmInfoView"), [](CTavorlinDoc *doc) {
        auto *view = new CLinFrmInfoFormView(doc);
        view->OnInitialUpdate();
        return view;
    });
}
