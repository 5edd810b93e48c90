// The signal selection dialog: its controls, opening, the restore of the shown signals, the log file, OK, Cancel
// and the button states of its two lists.
#include "signals/ui/SignalDatabase.h"

#include "channels/ChannelConfigState.h"

#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "signals/SignalSelection.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalDatabaseHelpers.h"
#include "signals/ui/SignalView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace signal_select;

uint32_t g_bDiagFrames = 0;
uint32_t g_bFrameIdIsDecimal = 0;

namespace {
void ResetSelectionDialogGlobals()
{
    g_bDiagFrames = 0;
    g_bFrameIdIsDecimal = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetSelectionDialogGlobals);

QGroupBox *Box(const QString &title, QWidget *parent, std::initializer_list<QWidget *> children)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    for (QWidget *w : children)
        layout->addWidget(w);
    return box;
}

bool DbAssociated(int c)
{
    return COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] != 0;
}
} // namespace

CSignalDatabase::CSignalDatabase(QWidget *parent) : CEndableDialog(parent)
{
    setObjectName(QStringLiteral("CSignalDatabase"));
    setWindowTitle(tr("Signal Database"));
    NewSelWorkLists();
    ForgetReportedError();

    auto make = [this](QRadioButton *&r, const QString &text, const char *name) {
        r = new QRadioButton(text, this);
        r->setObjectName(QLatin1String(name));
        r->setAutoExclusive(false);
    };
    make(m_pSourceFrame, tr("Frame"), "sourceFrame");
    make(m_pSourceVd, tr("Virtual Device"), "sourceVirtualDevice");
    make(m_pFrameIdRadio, tr("&Frame ID"), "frameId");
    make(m_pFrameNameRadio, tr("Frame &Name"), "frameName");
    make(m_pNonDiag, tr("N&on-Diag Frame"), "nonDiagFrame");
    make(m_pDiag, tr("&Diag Frame"), "diagFrame");
    m_pSourceFrame->setChecked(true);
    m_pFrameIdRadio->setChecked(true);
    m_pNonDiag->setChecked(true);
    auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_pFrameCombo = combo("frameCombo");
    m_pChannelCombo = combo("channelCombo");
    m_pProtocolCombo = combo("protocolCombo");
    m_pVdCombo = combo("virtualDeviceCombo");
    m_pVdCombo->setEnabled(false);
    m_pEmbCombo = combo("embeddedIdCombo");
    m_pEmbCombo->setEnabled(false);
    auto list = [this](const char *name) {
        auto *l = new QListWidget(this);
        l->setObjectName(QLatin1String(name));
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        return l;
    };
    m_pSignalList = list("signalList");
    m_pDisplayed = list("displayedSignals");
    auto button = [this](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_pSelectBtn = button(tr("&>>"), "select");
    m_pDeselectBtn = button(tr("&<<"), "deselect");
    m_pLogCheck = new QCheckBox(tr("Enable Log To File"), this);
    m_pLogCheck->setObjectName(QStringLiteral("logCheck"));
    m_pLogEdit = new QLineEdit(this);
    m_pLogEdit->setObjectName(QStringLiteral("logFile"));
    m_pLogEdit->setReadOnly(true);
    m_pBrowseBtn = button(QStringLiteral("..."), "browse");
    m_pOkBtn = button(tr("OK"), "ok");
    m_pOkBtn->setDefault(true);
    m_pCancelBtn = button(tr("Cancel"), "cancel");
    m_pAddEditBtn = button(tr("&Add \\ Edit Signals"), "addEditSignals");
    m_pAddEditBtn->setVisible(false);
    m_pAddEditBtn->setEnabled(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(Box(tr("Select Signal from"), this, {m_pSourceFrame, m_pSourceVd}), 0, 0);
    grid->addWidget(Box(tr("Select"), this, {m_pFrameIdRadio, m_pFrameNameRadio}), 0, 1);
    grid->addWidget(Box(tr("Frame Type"), this, {m_pNonDiag, m_pDiag}), 0, 2);
    grid->addWidget(Box(tr("Frame ID/ Name"), this, {m_pFrameCombo}), 0, 3);
    grid->addWidget(Box(tr("Channel"), this, {m_pChannelCombo}), 1, 0);
    grid->addWidget(Box(tr("Protocol"), this, {m_pProtocolCombo}), 1, 1);
    grid->addWidget(Box(tr("Virtual Device"), this, {m_pVdCombo}), 1, 2);
    m_pEmbGroup = Box(tr("Embedded Id"), this, {m_pEmbCombo});
    grid->addWidget(m_pEmbGroup, 1, 3);
    grid->addWidget(Box(tr("Signal List"), this, {m_pSignalList}), 2, 0, 1, 2);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(m_pSelectBtn);
    moves->addWidget(m_pDeselectBtn);
    moves->addStretch();
    grid->addLayout(moves, 2, 2);
    grid->addWidget(Box(tr("Displayed Signals"), this, {m_pDisplayed}), 2, 3);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_pLogCheck);
    bottom->addWidget(m_pLogEdit, 1);
    bottom->addWidget(m_pBrowseBtn);
    bottom->addWidget(m_pOkBtn);
    bottom->addWidget(m_pCancelBtn);
    bottom->addWidget(m_pAddEditBtn);
    grid->addLayout(bottom, 3, 0, 1, 4);

    connect(m_pSourceFrame, &QRadioButton::clicked, this, [this] { OnSourceFrame(); });
    connect(m_pSourceVd, &QRadioButton::clicked, this, [this] { OnSourceVirtualDevice(); });
    connect(m_pFrameIdRadio, &QRadioButton::clicked, this, [this] { OnFrameId(); });
    connect(m_pFrameNameRadio, &QRadioButton::clicked, this, [this] { OnFrameName(); });
    connect(m_pNonDiag, &QRadioButton::clicked, this, [this] { OnNonDiagFrame(); });
    connect(m_pDiag, &QRadioButton::clicked, this, [this] { OnDiagFrame(); });
    connect(m_pFrameCombo, &QComboBox::activated, this, [this] { OnSelchangeFrameCombo(); });
    connect(m_pChannelCombo, &QComboBox::activated, this, [this] { OnSelchangeCardCombo(); });
    connect(m_pProtocolCombo, &QComboBox::activated, this, [this] { OnSelchangeProtocol(); });
    connect(m_pVdCombo, &QComboBox::activated, this, [this] { OnSelchangeVirtualDevice(); });
    connect(m_pEmbCombo, &QComboBox::activated, this, [this] { OnSelchangeEmbeddedId(); });
    connect(m_pSignalList, &QListWidget::itemSelectionChanged, this, [this] { OnSignalListSelChange(); });
    connect(m_pDisplayed, &QListWidget::itemSelectionChanged, this, [this] { OnDisplayedSelChange(); });
    connect(m_pSelectBtn, &QPushButton::clicked, this, [this] { OnSelect(); });
    connect(m_pDeselectBtn, &QPushButton::clicked, this, [this] { OnDeselect(); });
    connect(m_pBrowseBtn, &QPushButton::clicked, this, [this] { OnBrowseLogFile(); });
    connect(m_pOkBtn, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancelBtn, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_pAddEditBtn, &QPushButton::clicked, this, [this] { OnAddEditSignals(); });
}

int CSignalDatabase::Run()
{
    return RunEndable([this] { return !OnInitDialog(); });
}

void CSignalDatabase::End(int result)
{
    m_nEnd = result;
    EndDialog(result);
}

uint32_t CSignalDatabase::CurrentChannel() const
{
    // Channel names are unique (the channel configuration refuses duplicates), so any match is the match.
    const QString text = m_pChannelCombo->currentText();
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c)
        if (g_astrChannelNames[c] == text && DbAssociated(c))
            return uint32_t(c + 1);
    return 0;
}

uint32_t CSignalDatabase::CurrentProtocol() const
{
    return signal_select::ProtocolCode(m_pProtocolCombo->currentText());
}

void CSignalDatabase::FillProtocols(uint32_t channel)
{
    m_pProtocolCombo->clear();
    m_pProtocolCombo->addItems(ProtocolsOfChannel(channel));
    if (m_pProtocolCombo->count() > 0)
        m_pProtocolCombo->setCurrentIndex(0);
}

bool CSignalDatabase::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    if ((app.m_nChannelMask & 0xFFFu) == 0) {
        platform::MessageService::Show(tr("No channels are configured."), platform::MsgOk);
        End(IDCANCEL);
        return false;
    }
    bool anyDb = false;
    for (int c = 0; c < 12; ++c)
        anyDb = anyDb || DbAssociated(c);
    if (!anyDb) {
        platform::MessageService::Show(tr("No database is associated"), platform::MsgOk);
        End(IDCANCEL);
        return false;
    }
    m_pNonDiag->setChecked(true);
    m_pSelectBtn->setEnabled(false);
    m_pDeselectBtn->setEnabled(false);
    m_pAddEditBtn->setEnabled(false);
    const int count = std::clamp<int>(app.m_nChannelCount, 0, 12);
    for (int c = 0; c < count; ++c)
        if (app.m_astrCardTypeName[c] != QLatin1String("VX_IO_DIG-PIC") && (app.m_nChannelMask & (1u << c)) != 0 &&
            DbAssociated(c))
            m_pChannelCombo->addItem(g_astrChannelNames[c]);
    // No channel to offer: the dialog ends as cancelled, the selection stays as it is.
    if (m_pChannelCombo->count() == 0) {
        End(IDCANCEL);
        return false;
    }
    m_pChannelCombo->setCurrentIndex(0);
    // The last confirmed channel and protocol; Hardware Configuration OK empties them, the names may be new.
    const bool found = SelectString(m_pChannelCombo, g_astrSignalDlgSelection[0]);
    const uint32_t channel = CurrentChannel();
    FillProtocols(channel);
    if (found && !g_astrSignalDlgSelection[1].isEmpty())
        SelectString(m_pProtocolCombo, g_astrSignalDlgSelection[1]);
    const QStringList &files = CDbMgr::GetInstance()->m_astrDbFileNames;
    setWindowTitle(tr("Signal Database -") + (channel >= 1 ? files.value(int(channel) - 1) : QString()));
    m_pFrameIdRadio->setChecked(true);
    OnFrameId();
    const uint32_t protocol = CurrentProtocol();
    const bool noFrameType = protocol >= 3 && protocol != 6;
    m_pNonDiag->setEnabled(!noFrameType);
    m_pDiag->setEnabled(!noFrameType);
    if (m_pFrameCombo->count() > 0) {
        m_pFrameCombo->setCurrentIndex(0);
        m_pFrameCombo->setEnabled(true);
    } else {
        m_pFrameCombo->setEnabled(false);
        m_pAddEditBtn->setEnabled(false);
    }
    // The shown signals come back in the view's row order, whichever channel they belong to.
    for (int row = 0; row < kMaxSignals; ++row) {
        bool restored = false;
        for (int c = 0; c < 12 && !restored; ++c)
            for (const DbSignalRecord *r = g_apDbSignalHead[c]; r != nullptr && r->pNext != nullptr; r = r->pNext)
                if (r->nRowNo == row) {
                    RestoreDisplayedSignal(*r, uint32_t(c + 1));
                    restored = true;
                    break;
                }
    }
    if (m_pSignalList->count() > 0) {
        m_pSignalList->setCurrentRow(0);
        m_pSelectBtn->setEnabled(true);
    } else {
        m_pSelectBtn->setEnabled(false);
    }
    if (m_pDisplayed->count() == 0) {
        m_pDeselectBtn->setEnabled(false);
        m_pOkBtn->setEnabled(true);
    }
    m_pSourceFrame->setChecked(true);
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    m_pLogCheck->setChecked(log.bEnable != 0);
    log.strFileName = log.strFileName.trimmed();
    m_pLogEdit->setText(log.strFileName);
    int manual = 0;
    for (int c = 0; c < 12; ++c)
        for (const ManualSignalRecord *r = app.m_apManualSignalHead[c]; r != nullptr; r = r->pNext)
            ++manual;
    app.m_nManualSignalCount = manual;
    return true;
}

void CSignalDatabase::RestoreDisplayedSignal(const DbSignalRecord &r, uint32_t channel)
{
    m_pDisplayed->addItem(r.strSignalAcronym + QStringLiteral("<>") + r.strFrameName);
    const int last = m_pDisplayed->count() - 1;
    if (last < kMaxSelSignals)
        g_astrSelSignalNames[last] = r.strSignalName;
    m_astrDisplayedNames << r.strSignalName;
    SelWorkRecord w;
    w.nFrameId = r.nFrameId;
    w.strFrameName = r.strFrameName;
    w.nChannel = channel;
    w.nEmbeddedId = r.nEmbeddedId;
    w.strSignalName = r.strSignalName;
    w.nParamId = r.nParamId;
    w.strAcronym = r.strSignalAcronym;
    w.strDispFormat = r.strDispFormat;
    w.strFractDisplay = r.strFractDisplay;
    w.nDataTypeId = r.nDataTypeId;
    w.nProtocol = r.nProtocol;
    AppendSelWork(int(channel) - 1, w);
    g_astrSelParamIds << QString::number(r.nParamId);
    g_astrSelChannels << QString::number(channel);
    g_astrSelChannelsCopy << QString::number(channel);
    g_astrSelProtocols << QString::number(r.nProtocol);
}

void CSignalDatabase::OnBrowseLogFile()
{
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("txt");
    request.strFileName = QStringLiteral("*.txt");
    request.nFlags = OFN_HIDEREADONLY;
    request.strFilter = QStringLiteral("Text or ASCII Files (*.TXT)|*.TXT|Data Files (*.CSV)|*.CSV||");
    request.strTitle = tr("Log File");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    TheApp().m_strLastFolder = CTavorlinApp::GetFolderOfPath(answer.strPathName);
    m_pLogEdit->setText(answer.strPathName);
}

void CSignalDatabase::OnOK()
{
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    log.bEnable = m_pLogCheck->isChecked() ? 1 : 0;
    log.strFileName = m_pLogEdit->text().trimmed();
    if (log.strFileName.isEmpty() && log.bEnable != 0) {
        platform::MessageService::Show(tr("Select Log File."), platform::MsgOk);
        return;
    }
    g_nSelSignalCount = int(m_pDisplayed->count());
    for (int i = 0; i < m_astrDisplayedNames.size() && i < kMaxSelSignals; ++i) {
        g_astrSelSignalNames[i] = m_astrDisplayedNames[i];
        g_bConfigModified = 1;
    }
    if (g_pSignalView != nullptr)
        while (g_pSignalView->RowCount() > 0)
            g_pSignalView->DeleteRow(g_pSignalView->RowCount() - 1);
    FreeDbSignalLists();
    g_astrSignalDlgSelection[0] = m_pChannelCombo->currentText();
    g_astrSignalDlgSelection[1] = m_pProtocolCombo->currentText();
    End(IDOK);
}

void CSignalDatabase::OnCancel()
{
    for (QString &name : g_astrSelSignalNames)
        name.clear();
    FreeSelWorkLists();
    SignalLogSettings &log = COzmGlobalsMgr::GetInstance()->m_SignalLog;
    if (log.strFileName.isEmpty() && log.bEnable != 0 && m_pLogCheck->isChecked())
        log.bEnable = 0;
    End(IDCANCEL);
}

// ---- button states of the two lists

void CSignalDatabase::OnSignalListFocus(bool gained)
{
    m_pSelectBtn->setEnabled(m_pSignalList->count() > 0);
    if (m_pDisplayed->count() == 0) {
        m_pDeselectBtn->setEnabled(false);
        m_pOkBtn->setEnabled(true);
    }
    if (!gained && !m_pDisplayed->selectedItems().isEmpty()) {
        m_pDeselectBtn->setEnabled(true);
        m_pOkBtn->setEnabled(true);
    }
}

void CSignalDatabase::OnSignalListSelChange()
{
    m_pSelectBtn->setEnabled(!m_pSignalList->selectedItems().isEmpty());
    if (m_pDisplayed->count() == 0) {
        m_pDeselectBtn->setEnabled(false);
        m_pOkBtn->setEnabled(true);
    }
}

void CSignalDatabase::OnDisplayedFocus(bool gained)
{
    m_pSelectBtn->setEnabled(!m_pSignalList->selectedItems().isEmpty());
    if (gained) {
        QListWidgetItem *current = m_pDisplayed->currentItem();
        if (current != nullptr && !current->isSelected())
            m_pDeselectBtn->setEnabled(true);
        return;
    }
    if (m_pDisplayed->count() == 0) {
        m_pDeselectBtn->setEnabled(false);
        m_pOkBtn->setEnabled(true);
    }
    if (!m_pDisplayed->selectedItems().isEmpty()) {
        m_pDeselectBtn->setEnabled(true);
        m_pOkBtn->setEnabled(true);
    }
}

void CSignalDatabase::OnDisplayedSelChange()
{
    m_pDeselectBtn->setEnabled(m_pDisplayed->currentRow() >= 0);
    m_pAddEditBtn->setEnabled(m_pFrameCombo->count() > 0);
}

bool CSignalDatabase::eventFilter(QObject *watched, QEvent *event)
{
    const bool signalList = watched == m_pSignalList || watched == m_pSignalList->viewport();
    const bool displayed = watched == m_pDisplayed || watched == m_pDisplayed->viewport();
    if ((watched == m_pSignalList || watched == m_pDisplayed) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        if (signalList)
            OnSignalListFocus(event->type() == QEvent::FocusIn);
        else
            OnDisplayedFocus(event->type() == QEvent::FocusIn);
    }
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == m_pSignalList->viewport() || watched == m_pDisplayed->viewport())) {
        if (signalList)
            OnSelect();
        else if (displayed)
            OnDeselect();
        return true;
    }
    return CEndableDialog::eventFilter(watched, event);
}

void CSignalDatabase::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("7"));
        return;
    }
    CEndableDialog::keyPressEvent(event);
}
