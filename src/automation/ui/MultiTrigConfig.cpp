#include "automation/ui/MultiTrigConfig.h"

#include "automation/ui/TrigListBox.h"
#include "automation/ui/TrigOnEvent.h"
#include "automation/ui/TrigOnFrm.h"
#include "filters/ui/TrigEnggVal.h"
#include "framework/ui/controls/FloatEdit.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "platform/MessageService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <utility>

namespace {
// The command numbers of the fixed command entries; the last entry ("OTHER") takes the typed number.
constexpr uint32_t kCommandNumbers[3] = {0x01, 0x47, 0x40};
constexpr int kOtherCommand = 3;

// A decimal text as a number; 0 when the text holds none.
uint32_t DecimalOf(const QString &text)
{
    bool ok = false;
    const uint32_t v = text.trimmed().toUInt(&ok, 10);
    return ok ? v : 0;
}

QGroupBox *RadioGroup(QWidget *parent, const QString &title, const QStringList &labels, QButtonGroup *group)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(box);
    for (int i = 0; i < labels.size(); ++i) {
        auto *r = new QRadioButton(labels[i], box);
        group->addButton(r, i);
        layout->addWidget(r);
    }
    return box;
}
} // namespace

CMultiTrigConfig::CMultiTrigConfig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CMultiTrigConfig"));
    setWindowTitle(tr("Trigger Configuration"));
    auto *top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize); // the window follows the command area
    auto *listBox = new QGroupBox(tr("Trigger List"), this);
    auto *listLayout = new QHBoxLayout(listBox);
    m_pTriggers = new CTrigListBox(this, listBox);
    m_pTriggers->setObjectName(QStringLiteral("list1680"));
    listLayout->addWidget(m_pTriggers);
    auto *listButtons = new QVBoxLayout;
    m_pAdd = new QPushButton(tr("&Add"), listBox);
    m_pEdit = new QPushButton(tr("&Edit"), listBox);
    m_pDelete = new QPushButton(tr("&Delete"), listBox);
    for (QPushButton *b : {m_pAdd, m_pEdit, m_pDelete}) {
        b->setAutoDefault(false);
        listButtons->addWidget(b);
    }
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
    listLayout->addLayout(listButtons);
    top->addWidget(listBox);
    auto *row = new QHBoxLayout;
    m_pKinds = new QButtonGroup(this);
    row->addWidget(RadioGroup(this, tr("Trigger Type"),
                              {tr("&Frame Trigger"), tr("T&rigger On Engineering Value"),
                               tr("Frame Trigger On &TimeOut"), tr("E&vent Trigger")},
                              m_pKinds));
    m_pSequences = new QButtonGroup(this);
    row->addWidget(RadioGroup(this, tr("Trigger Sequence"), {tr("&Strict Order"), tr("Any &Order"), tr("A&ny Trigger")},
                              m_pSequences));
    top->addLayout(row);

    auto *storage = new QGroupBox(tr("Buffer Storage"), this);
    auto *storageForm = new QFormLayout(storage);
    auto *pre = new CFloatEdit(storage);
    auto *post = new CFloatEdit(storage);
    m_pPre = pre;
    m_pPre->setObjectName(QStringLiteral("edit1681"));
    m_pPost = post;
    m_pPost->setObjectName(QStringLiteral("edit1682"));
    for (CFloatEdit *e : {pre, post}) {
        e->setMaxLength(3);
        e->SetInputOptions(true, false, false); // whole numbers without a sign
    }
    storageForm->addRow(tr("Pre Trigger %"), m_pPre);
    storageForm->addRow(tr("Post Trigger %"), m_pPost);
    top->addWidget(storage);

    auto *action = new QGroupBox(tr("Trigger Action"), this);
    auto *actionForm = new QFormLayout(action);
    m_pSendCommand = new QCheckBox(tr("Send &Command"), action);
    actionForm->addRow(m_pSendCommand);
    // The command area: shown only while the trigger action sends a command.
    m_pCommandArea = new QWidget(action);
    m_pCommandArea->setObjectName(QStringLiteral("commandArea"));
    auto *commandForm = new QFormLayout(m_pCommandArea);
    commandForm->setContentsMargins(0, 0, 0, 0);
    actionForm->addRow(m_pCommandArea);
    m_pCommand = new QComboBox(m_pCommandArea);
    m_pCommand->setObjectName(QStringLiteral("combo1683"));
    m_pCommand->addItems({QStringLiteral("CMD_INIT"), QStringLiteral("CMD_CARD_IOCTL"),
                          QStringLiteral("CMD_CARD_SET_SPEED"), QStringLiteral("OTHER")});
    commandForm->addRow(tr("Command"), m_pCommand);
    m_pCommandNo = new CNotifyEdit(m_pCommandArea);
    m_pCommandNo->setObjectName(QStringLiteral("edit1684"));
    m_pCommandNo->setMaxLength(2);
    commandForm->addRow(tr("Command No"), m_pCommandNo);
    m_pInitialize = new QCheckBox(tr("&Initialize"), m_pCommandArea);
    commandForm->addRow(m_pInitialize);
    m_pChannel = new QComboBox(m_pCommandArea);
    m_pChannel->setObjectName(QStringLiteral("combo1026"));
    const CTavorlinApp &app = TheApp();
    for (int c = 0; c < std::clamp<int>(app.m_nChannelCount, 0, 12); ++c)
        if ((app.m_nChannelMask & (1u << c)) != 0)
            m_pChannel->addItem(g_astrChannelNames[c]);
    commandForm->addRow(tr("Channel"), m_pChannel);
    m_pDataCount = new QComboBox(m_pCommandArea);
    m_pDataCount->setObjectName(QStringLiteral("combo1060"));
    for (int n = 0; n <= 32; ++n)
        m_pDataCount->addItem(QString::number(n));
    commandForm->addRow(tr("Data Count"), m_pDataCount);
    auto *data = new QGroupBox(tr("Data"), m_pCommandArea);
    auto *dataGrid = new QGridLayout(data);
    for (int i = 0; i < 32; ++i) {
        m_apData[i] = new CNotifyEdit(data);
        m_apData[i]->setObjectName(QStringLiteral("edit%1").arg(2259 + i));
        m_apData[i]->setMaxLength(2);
        dataGrid->addWidget(m_apData[i], i / 16, i % 16);
    }
    commandForm->addRow(data);
    top->addWidget(action);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    connect(m_pPre, &QLineEdit::textEdited, this, [this] { OnChangePreTrigger(); });
    connect(m_pPost, &QLineEdit::textEdited, this, [this] { OnChangePostTrigger(); });
    connect(m_pSendCommand, &QCheckBox::toggled, this, [this] { OnSendCommand(); });
    connect(m_pCommand, &QComboBox::currentIndexChanged, this, [this] { OnSendCommand(); });
    connect(m_pDataCount, &QComboBox::currentIndexChanged, this, [this](int n) { EnableDataEdits(n); });
    connect(m_pTriggers, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeTriggerList(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { EditSelectedTrigger(); });
    connect(m_pTriggers, &QListWidget::itemDoubleClicked, this, [this] { EditSelectedTrigger(); });
    connect(m_pKinds, &QButtonGroup::idClicked, this, [this] {
        // Choosing a type starts a new trigger: no list entry stays selected.
        m_pTriggers->clearSelection();
        m_pTriggers->setCurrentRow(-1);
        m_pEdit->setEnabled(false);
        m_pDelete->setEnabled(false);
    });

    // The command number and data bytes are typed in hexadecimal.
    g_bHexEntryMode = 1;
    LoadFromSettings();
}

void CMultiTrigConfig::LoadFromSettings()
{
    const TriggerSettings &t = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    m_strPost = QString::number(t.nPostTriggerVal);
    m_strPre = QString::number(t.nPreTriggerVal);
    m_strCommandNo = QStringLiteral("%1").arg(t.nCommandNo & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    m_nTriggerKind = int(t.nTriggerType);
    m_nSequence = int(t.nTriggerSequence);
    m_bSendCommand = t.bSendCommand != 0;
    m_bInitialize = t.bCommandInitialize != 0;
    m_pCommand->setCurrentIndex(t.nCommandIndex <= uint32_t(kOtherCommand) ? int(t.nCommandIndex) : 0);
    // The command's channel: the entry that begins with that channel's name (channel 1 when none is stored).
    const int channel = std::clamp<int>(t.nSendCmdChnlNo == 0 ? 1 : int(t.nSendCmdChnlNo), 1, 12);
    int entry = 0;
    for (int i = 0; i < m_pChannel->count(); ++i) {
        if (m_pChannel->itemText(i).startsWith(g_astrChannelNames[channel - 1], Qt::CaseInsensitive)) {
            entry = i;
            break;
        }
    }
    m_pChannel->setCurrentIndex(m_pChannel->count() > 0 ? entry : -1);
    const int count = int(std::min<uint32_t>(t.nSendCmdDataLength, 32));
    m_pDataCount->setCurrentIndex(count);
    for (int i = 0; i < 32; ++i)
        m_apData[i]->setText(QStringLiteral("%1").arg(t.abSendCmdData[i] & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    PushControls();
    EnableDataEdits(count);
    OnSendCommand();
    const TriggerRecord *records = COzmGlobalsMgr::GetInstance()->m_aTriggers;
    m_aOpenedRecords.assign(records, records + 10);
    for (uint32_t i = 0; i < std::min<uint32_t>(t.nConfiguredTriggerCount, 10); ++i)
        if (records[i].TriggerName[0] != 0)
            m_pTriggers->addItem(QString::fromUtf8(records[i].TriggerName));
    m_pAdd->setEnabled(m_pTriggers->count() < 10);
}

void CMultiTrigConfig::EnableDataEdits(int n)
{
    for (int i = 0; i < 32; ++i)
        m_apData[i]->setEnabled(i < n);
}

void CMultiTrigConfig::OnSelchangeTriggerList()
{
    const int i = m_pTriggers->currentRow();
    if (i < 0 || m_pTriggers->selectedItems().isEmpty())
        return;
    m_nTriggerKind = COzmGlobalsMgr::GetInstance()->m_aTriggers[i].TriggerType;
    if (QAbstractButton *b = m_pKinds->button(m_nTriggerKind))
        b->setChecked(true);
    m_pEdit->setEnabled(true);
    m_pDelete->setEnabled(true);
}

void CMultiTrigConfig::DeleteTrigger(int index)
{
    TriggerRecord *records = COzmGlobalsMgr::GetInstance()->m_aTriggers;
    if (index < 0 || index >= 10)
        return;
    for (int i = index; i < 9; ++i)
        records[i] = records[i + 1];
    records[9] = TriggerRecord();
    delete m_pTriggers->takeItem(index);
}

void CMultiTrigConfig::OnDelete()
{
    const int i = m_pTriggers->currentRow();
    if (i < 0 || m_pTriggers->selectedItems().isEmpty())
        return;
    DeleteTrigger(i);
    UpdateListButtons();
    if (m_pTriggers->count() == 0)
        return;
    m_pTriggers->setCurrentRow(std::min(i, m_pTriggers->count() - 1));
}

void CMultiTrigConfig::ReadControls()
{
    m_nTriggerKind = std::max(0, m_pKinds->checkedId());
    m_nSequence = std::max(0, m_pSequences->checkedId());
    m_strPre = m_pPre->text();
    m_strPost = m_pPost->text();
    m_bSendCommand = m_pSendCommand->isChecked();
    m_strCommandNo = m_pCommandNo->text();
    m_bInitialize = m_pInitialize->isChecked();
}

void CMultiTrigConfig::PushControls()
{
    m_bPushing = true;
    if (QAbstractButton *b = m_pKinds->button(m_nTriggerKind))
        b->setChecked(true);
    if (QAbstractButton *b = m_pSequences->button(m_nSequence))
        b->setChecked(true);
    m_pPre->setText(m_strPre);
    m_pPost->setText(m_strPost);
    m_pSendCommand->setChecked(m_bSendCommand != 0);
    m_pCommandNo->setText(m_strCommandNo);
    m_pInitialize->setChecked(m_bInitialize != 0);
    m_bPushing = false;
}

void CMultiTrigConfig::OnChangePostTrigger()
{
    if (m_bPushing)
        return;
    ReadControls();
    uint32_t v = DecimalOf(m_strPost);
    if (v > 100) {
        m_strPost = QStringLiteral("100");
        v = 100;
    }
    m_strPre = QString::number(100 - v);
    PushControls();
}

void CMultiTrigConfig::OnChangePreTrigger()
{
    if (m_bPushing)
        return;
    ReadControls();
    uint32_t v = DecimalOf(m_strPre);
    if (v > 100) {
        m_strPre = QStringLiteral("100");
        v = 100;
    }
    m_strPost = QString::number(100 - v);
    PushControls();
}

void CMultiTrigConfig::OnSendCommand()
{
    if (m_bPushing)
        return;
    const bool send = m_pSendCommand->isChecked();
    const int entry = m_pCommand->currentIndex();
    m_pCommandArea->setVisible(send);
    m_pCommand->setEnabled(send);
    m_pInitialize->setEnabled(send);
    m_pChannel->setEnabled(send);
    m_pDataCount->setEnabled(send);
    if (entry >= 0 && entry < kOtherCommand) {
        m_pCommandNo->setText(QStringLiteral("%1").arg(kCommandNumbers[entry], 2, 16, QLatin1Char('0')).toUpper());
    } else {
        const uint32_t stored = COzmGlobalsMgr::GetInstance()->m_TriggerSettings.nCommandNo;
        m_pCommandNo->setText(QStringLiteral("%1").arg(stored & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    }
    m_pCommandNo->setEnabled(send && entry == kOtherCommand);
}

int CMultiTrigConfig::RunModal()
{
    const CTavorlinApp &app = TheApp();
    if (app.m_nChannelMask == 0 || app.m_bIoCombination != 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return QDialog::Accepted;
    }
    if (m_pChannel->count() == 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return QDialog::Rejected;
    }
    return exec();
}

void CMultiTrigConfig::accept()
{
    ReadControls();
    TriggerSettings &t = COzmGlobalsMgr::GetInstance()->m_TriggerSettings;
    t.nPostTriggerVal = DecimalOf(m_strPost);
    t.nPreTriggerVal = DecimalOf(m_strPre);
    t.nTriggerType = uint32_t(m_nTriggerKind);
    t.nTriggerSequence = uint32_t(m_nSequence);
    t.bSendCommand = uint32_t(m_bSendCommand);
    const int entry = std::max(0, m_pCommand->currentIndex());
    t.nCommandIndex = uint32_t(entry);
    t.bCommandInitialize = uint32_t(m_bInitialize);
    if (entry < kOtherCommand) {
        t.nCommandNo = kCommandNumbers[entry];
    } else {
        bool ok = false;
        const uint32_t typed = m_strCommandNo.trimmed().toUInt(&ok, 16);
        if (ok)
            t.nCommandNo = typed;
    }
    t.nSendCmdChnlNo = uint32_t(COzmSFPMgr::GetInstance()->GetChannelNumber(m_pChannel->currentText()));
    const int count = std::max(0, m_pDataCount->currentIndex());
    t.nSendCmdDataLength = uint32_t(count);
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const uint32_t v = m_apData[i]->text().trimmed().toUInt(&ok, 16);
        if (ok)
            t.abSendCmdData[i] = v;
    }
    t.nConfiguredTriggerCount = uint32_t(m_pTriggers->count());
    QDialog::accept();
}

void CMultiTrigConfig::UpdateListButtons()
{
    m_pAdd->setEnabled(m_pTriggers->count() < 10);
    if (m_pTriggers->count() == 0) {
        m_pEdit->setEnabled(false);
        m_pDelete->setEnabled(false);
    }
}

void CMultiTrigConfig::OnAdd()
{
    ReadControls();
    const CTavorlinApp &app = TheApp();
    if (app.m_nChannelMask == 0 || app.m_bIoCombination != 0) {
        platform::MessageService::ShowId(63159, platform::MsgOk);
        return;
    }
    const int n = m_pTriggers->count();
    if (n < 10 && OpenTriggerEditor(m_nTriggerKind, n, this) == QDialog::Accepted)
        m_pTriggers->addItem(QString::fromUtf8(COzmGlobalsMgr::GetInstance()->m_aTriggers[n].TriggerName));
    m_pAdd->setEnabled(m_pTriggers->count() < 10);
}

void CMultiTrigConfig::EditSelectedTrigger()
{
    const int i = m_pTriggers->currentRow();
    if (i < 0 || i >= 10 || m_pTriggers->selectedItems().isEmpty())
        return;
    const TriggerRecord &r = COzmGlobalsMgr::GetInstance()->m_aTriggers[i];
    if (OpenTriggerEditor(r.TriggerType, i, this) != QDialog::Accepted)
        return;
    m_pTriggers->item(i)->setText(QString::fromUtf8(r.TriggerName));
    m_pTriggers->clearSelection();
    m_pTriggers->setCurrentRow(-1);
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
}

bool CMultiTrigConfig::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("29"));
    return false;
}

void CMultiTrigConfig::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMultiTrigConfig::reject()
{
    TriggerRecord *records = COzmGlobalsMgr::GetInstance()->m_aTriggers;
    for (size_t i = 0; i < m_aOpenedRecords.size() && i < 10; ++i)
        records[i] = m_aOpenedRecords[i];
    QDialog::reject();
}

namespace {
TriggerEditor &EditorOfKind(int kind)
{
    static TriggerEditor editors[4];
    static TriggerEditor none;
    return kind >= 0 && kind < 4 ? editors[kind] : none;
}
} // namespace

void SetTriggerEditor(int kind, TriggerEditor editor)
{
    if (kind >= 0 && kind < 4)
        EditorOfKind(kind) = std::move(editor);
}

int OpenTriggerEditor(int kind, int index, QWidget *parent)
{
    const TriggerEditor &editor = EditorOfKind(kind);
    if (!editor)
        return QDialog::Rejected;
    const int result = editor(index, parent);
    // A trigger editor may have switched the entry mode for its own edits; the command bytes here stay
    // hexadecimal.
    g_bHexEntryMode = 1;
    return result;
}

void RegisterMultiTrigConfigDialog()
{
    RegisterTrigOnFrmEditors();
    SetTriggerEditor(3, [](int index, QWidget *parent) {
        CTrigOnEvent dlg(parent);
        dlg.m_nTrigIndex = index;
        return dlg.exec();
    });
    SetDialogRunner(AppDialog::MultiTrigConfig, [] {
        CMultiTrigConfig dlg;
        return dlg.RunModal();
    });
    TheMonitoringFrameHooks().runTriggerConfiguration = [] { RunAppDialog(AppDialog::MultiTrigConfig); };
}

void RegisterTrigEnggValDialog()
{
    SetTriggerEditor(1, [](int index, QWidget *parent) {
        CTrigEnggVal dlg(parent);
        dlg.m_nTrigIndex = index;
        return dlg.exec();
    });
}
