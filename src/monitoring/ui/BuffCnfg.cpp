/*
 * Shows one long-lived dialog that edits the capture buffer's size and modes and hands a checked
 * choice to ApplyBufferConfiguration. OnInitDialog fills the controls from the members, the shared
 * g_BufferSettings and the receive filter, while the click handlers keep the size list, the prompt
 * and the trigger button in step with the chosen mode. OnOK validates the size text, applies the
 * choice and reads the stored settings back into the members, which the next opening starts from.
 * OnBufferConfiguration has to load the Clear and prompt flags before it calls OnInitDialog, as
 * the controls are set from them.
 */
#include "monitoring/ui/BuffCnfg.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringFrameHooks.h"
#include "platform/MessageService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace buffer_config;

CBuffCnfg::CBuffCnfg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Buffer Configuration     "));
    auto *layout = new QVBoxLayout(this);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(tr("Buffer Size"), this));
    m_pSize = new QComboBox(this);
    m_pSize->setEditable(true);
    // Sizes typed by hand stay in the edit field and do not become entries, so the list holds only
    // what SizeList returned.
    m_pSize->setInsertPolicy(QComboBox::NoInsert);
    m_pSize->lineEdit()->installEventFilter(this);
    sizeRow->addWidget(m_pSize);
    sizeRow->addWidget(new QLabel(tr("K Frames    "), this));
    layout->addLayout(sizeRow);

    auto *storage = new QGroupBox(tr("Storage Mode"), this);
    auto *storageLayout = new QVBoxLayout(storage);
    m_pFillOnce = new QRadioButton(tr("&Fill Once"), storage);
    m_pContinuous = new QRadioButton(tr("Co&ntinuous"), storage);
    m_pTriggered = new QRadioButton(tr("Trigger&ed"), storage);
    m_pTriggerConfig = new QPushButton(tr("&Trigger Configuration"), storage);
    m_pTriggerConfig->setEnabled(false);
    m_pTriggerConfig->setAutoDefault(false);
    for (QWidget *w : {static_cast<QWidget *>(m_pFillOnce), static_cast<QWidget *>(m_pContinuous),
                       static_cast<QWidget *>(m_pTriggered), static_cast<QWidget *>(m_pTriggerConfig)})
        storageLayout->addWidget(w);
    layout->addWidget(storage);

    auto *captured = new QGroupBox(tr("Captured Mode"), this);
    auto *capturedLayout = new QHBoxLayout(captured);
    m_pAll = new QRadioButton(tr("&All"), captured);
    m_pFiltered = new QRadioButton(tr("Fi&ltered"), captured);
    capturedLayout->addWidget(m_pAll);
    capturedLayout->addWidget(m_pFiltered);
    layout->addWidget(captured);

    auto *fill = new QHBoxLayout;
    m_pClear = new QRadioButton(tr("Clea&r"), this);
    m_pAppend = new QRadioButton(tr("Appen&d"), this);
    // Clear and Append sit directly on the dialog, so an explicit group makes them exclusive; the
    // other radio buttons exclude each other through their common group box.
    auto *fillGroup = new QButtonGroup(this);
    fillGroup->addButton(m_pClear);
    fillGroup->addButton(m_pAppend);
    fill->addWidget(m_pClear);
    fill->addWidget(m_pAppend);
    layout->addLayout(fill);

    m_pPrompt = new QCheckBox(
        tr("&Prompt to save buffer when switching from Offline mode to Online mode? ( Clear mode only )"), this);
    layout->addWidget(m_pPrompt);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    layout->addWidget(buttons);

    // The handlers hang on clicked, which setChecked does not emit. OnInitDialog can therefore set
    // the buttons without running them, and OnAppend has to call OnClear itself when it switches
    // back.
    connect(m_pTriggered, &QRadioButton::clicked, this, [this] { OnTriggered(); });
    connect(m_pContinuous, &QRadioButton::clicked, this, [this] { OnContinuous(); });
    connect(m_pFillOnce, &QRadioButton::clicked, this, [this] { OnFillOnce(); });
    connect(m_pClear, &QRadioButton::clicked, this, [this] { OnClear(); });
    connect(m_pAppend, &QRadioButton::clicked, this, [this] { OnAppend(); });
    // Without an installed hook the click does nothing.
    connect(m_pTriggerConfig, &QPushButton::clicked, this, [] {
        if (TheMonitoringFrameHooks().runTriggerConfiguration)
            TheMonitoringFrameHooks().runTriggerConfiguration();
    });
    connect(m_pSize->lineEdit(), &QLineEdit::editingFinished, this, [this] { m_strSize = m_pSize->currentText(); });
    // Enter and the help key act wherever the focus is, the buttons included.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool CBuffCnfg::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("28"));
    return false;
}

// Initialises the dialog only if it is shown before OnInitDialog has run. Later showings keep the
// controls as they are, so a caller that wants fresh values calls OnInitDialog first.
void CBuffCnfg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

// Returning true swallows the key, so a focused Cancel button or QDialog's own Enter handling does
// not act on it as well.
bool CBuffCnfg::eventFilter(QObject *watched, QEvent *event)
{
    // Enter anywhere in the dialog is OK, also in the size box and on the Cancel button.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
        if (key == Qt::Key_F1) {
            OnHelpInfo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Swaps the list for the Clear or Append sizes and keeps the typed text. Both clear() and index -1
// empty the edit field, so the text is saved first and put back last.
void CBuffCnfg::FillSizeList(bool append)
{
    const QString text = m_pSize->currentText();
    m_pSize->clear();
    m_pSize->addItems(SizeList(append));
    m_pSize->setCurrentIndex(-1);
    m_pSize->setEditText(text);
}

void CBuffCnfg::OnInitDialog()
{
    // Set here too, so that the show that follows a direct call does not initialise a second time.
    m_bInitialised = true;
    // Until a buffer has been configured the members keep their own values, at first Continuous
    // with 65 K frames.
    if (g_bBufferConfigured == 1) {
        m_strFiltered = g_BufferSettings.strFiltered;
        m_strFillOnce = g_BufferSettings.strFillOnce;
        m_strContinuous = g_BufferSettings.strContinuous;
        m_strTriggered = g_BufferSettings.strTriggered;
        m_nSizeK = g_BufferSettings.nSizeK;
    }
    g_bRestoreTriggerSettings = 1;
    TheAppFrame().m_bBufferDialogOpen = 1;
    g_nTriggerTimeoutMs = g_nTriggerDialogTimeoutMs;

    m_pClear->setChecked(m_bClear == 1);
    m_pAppend->setChecked(m_bClear != 1);
    // The prompt belongs to Clear mode: in Append it is shown unchecked and disabled, even when
    // m_bPromptToSave is 1.
    m_pPrompt->setChecked(m_bClear == 1 && m_bPromptToSave == 1);
    m_pPrompt->setEnabled(m_bClear == 1);
    FillSizeList(m_bClear != 1);

    const QString one = QStringLiteral("1");
    (m_strFiltered == one ? m_pFiltered : m_pAll)->setChecked(true);
    // The three storage buttons exclude each other and are tested in turn, so the last setting
    // equal to "1" wins: with both Continuous and Triggered at "1", Triggered is shown.
    if (m_strFillOnce == one)
        m_pFillOnce->setChecked(true);
    if (m_strContinuous == one) {
        m_pContinuous->setChecked(true);
        m_pTriggered->setEnabled(true);
    }
    if (m_strTriggered == one)
        m_pTriggered->setChecked(true);
    // The button follows the mode shown, also when an earlier opening left Triggered clicked and cancelled.
    m_pTriggerConfig->setEnabled(m_pTriggered->isChecked());
    // Must follow FillSizeList, which puts the earlier edit text back; a size of 65 then reads
    // "65".
    m_pSize->setEditText(QString::asprintf("%d", int(m_nSizeK)));
    // The captured mode follows the software receive filter.
    (g_bFilterOn != 0 ? m_pFiltered : m_pAll)->setChecked(true);

    // A configuration load confirms without the user. Bit 0x20 is cleared after OnOK, whatever
    // OnOK did to it, and the other bits of the mask stay.
    if (TheApp().m_bLoadingConfiguration == 1) {
        OnOK();
        TheApp().m_wChangeMask &= uint16_t(~0x20u);
    }
}

// Works in three stages: check the text, apply the choice, then update the members. A failure in
// either of the first two returns false, with the dialog still open and the remembered settings
// unchanged.
bool CBuffCnfg::OnOK()
{
    // Read afresh, because Enter reaches this method through the event filter before the edit
    // field reports editingFinished.
    m_strSize = m_pSize->currentText();
    TheAppFrame().m_bKeepBuffer = 0;
    const bool append = m_pAppend->isChecked();
    const SizeCheck check = CheckSizeText(m_strSize, append);
    if (check != SizeCheck::Ok) {
        platform::MessageService::Show(SizeCheckMessage(check), platform::MsgOk);
        // A zero becomes "1" and non-digits fall back to a list entry; after any other failed
        // check the text stays for the user to correct.
        if (check == SizeCheck::Zero) {
            m_pSize->setEditText(QStringLiteral("1"));
        } else if (check == SizeCheck::NotDigits) {
            // Back to the size of the last confirmed OK: the first entry that begins with it.
            int index = m_pSize->findText(m_strSizeText, Qt::MatchStartsWith);
            if (index < 0)
                index = 0;
            m_pSize->setCurrentIndex(index);
        }
        m_pSize->setFocus();
        return false;
    }
    Choice c;
    c.strSize = m_strSize;
    c.bClear = m_pClear->isChecked();
    c.bPrompt = m_pPrompt->isChecked();
    c.bFillOnce = m_pFillOnce->isChecked();
    c.bContinuous = m_pContinuous->isChecked();
    c.bTriggered = m_pTriggered->isChecked();
    c.bFiltered = m_pFiltered->isChecked();
    if (!ApplyBufferConfiguration(c))
        return false;
    m_bClear = c.bClear ? 1 : 0;
    m_bPromptToSave = c.bPrompt ? 1 : 0;
    // Taken from g_BufferSettings and not from the choice, so the members agree with what the rest
    // of the program reads.
    m_strTriggered = g_BufferSettings.strTriggered;
    m_strFillOnce = g_BufferSettings.strFillOnce;
    m_strContinuous = g_BufferSettings.strContinuous;
    m_strFiltered = g_BufferSettings.strFiltered;
    m_nSizeK = g_BufferSettings.nSizeK;
    // The fallback text for a later entry that is not all digits; it changes only here, after a
    // successful apply.
    m_strSizeText = m_pSize->currentText();
    // The qualified call matters: this class's accept() calls OnOK, so an unqualified call would
    // recurse without end. OnCancel calls QDialog::reject() for the same reason.
    QDialog::accept();
    return true;
}

void CBuffCnfg::OnCancel()
{
    TheAppFrame().m_bBufferDialogOpen = 0;
    QDialog::reject();
}

// Rebuilds the list with the Clear sizes and lets ClearModeSelection turn the previous text into
// an index. The text is read first because clear() wipes it; a negative index leaves the field
// empty.
void CBuffCnfg::OnClear()
{
    const QString text = m_pSize->currentText();
    m_pPrompt->setEnabled(true);
    m_pSize->clear();
    m_pSize->addItems(SizeList(false));
    const int index = ClearModeSelection(text);
    m_pSize->setCurrentIndex(index);
    if (index < 0)
        m_pSize->setEditText(QString());
}

// Switches to the Append sizes first and only then asks whether Append is allowed with the present
// Fill Once choice. A refusal shows the message and goes back through OnClear, which starts from
// the text the Append selection left.
void CBuffCnfg::OnAppend()
{
    const QString text = m_pSize->currentText();
    m_pSize->clear();
    m_pSize->addItems(SizeList(true));
    m_pSize->setCurrentIndex(AppendModeSelection(text));
    if (AppendRefused(m_pFillOnce->isChecked())) {
        platform::MessageService::Show(AppendRefusedMessage(), platform::MsgOk);
        m_pAppend->setChecked(false);
        m_pClear->setChecked(true);
        OnClear();
        return;
    }
    // Append has no prompt to save, so a tick set in Clear mode is removed before the box is
    // disabled.
    m_pPrompt->setChecked(false);
    m_pPrompt->setEnabled(false);
}

// The trigger button is enabled only while Triggered is the chosen mode; the two handlers below
// disable it again.
void CBuffCnfg::OnTriggered()
{
    m_pTriggerConfig->setEnabled(true);
}

void CBuffCnfg::OnContinuous()
{
    m_pTriggerConfig->setEnabled(false);
}

void CBuffCnfg::OnFillOnce()
{
    m_pTriggered->setChecked(false);
    m_pTriggerConfig->setEnabled(false);
}

// Created on first use, so the QApplication must exist by then, and kept until the program ends.
// The members, the last confirmed size text among them, thus survive from one run to the next.
CBuffCnfg &TheBuffCnfg()
{
    static CBuffCnfg *s_dialog = new CBuffCnfg;
    return *s_dialog;
}

void OnBufferConfiguration()
{
    CBuffCnfg &dlg = TheBuffCnfg();
    dlg.m_bClear = TheApp().m_bBufferFillClear;
    dlg.m_bPromptToSave = COzmGlobalsMgr::GetInstance()->m_bPromptSaveBuffer;
    // Called explicitly because showEvent initialises only once; without it a second opening would
    // show what the last one left in the controls.
    dlg.OnInitDialog();
    dlg.exec();
}
