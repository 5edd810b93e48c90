/*
 * Asks for the byte order and error log of an import and hands the answers on through
 * COzmGlobalsMgr and g_strDbByteOrder. The constructor builds the controls and ends by running
 * OnInitDialog, which resets the stored log and acceptance values and presets a format. Both
 * buttons go through ReadChoices, so either one marks the options as accepted, and the dialog
 * result tells them apart. Escape and the close box lead to OnClose, which takes the acceptance
 * back.
 */
#include "database/ui/OpenDbDlg.h"

#include "app/FileChooser.h"
#include "database/DatabaseFiles.h"
#include "database/import/ImportFormatPreset.h"
#include "database/import/ImportModel.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

COpenDbDlg::COpenDbDlg(QWidget *parent) : COzmDialog(249, parent)
{
    setWindowTitle(tr("Import Options"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    m_pPrompt = new QLabel(this);
    m_pPrompt->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_pPrompt);

    auto *format = new QGroupBox(tr("Data Format"), this);
    auto *formatLayout = new QVBoxLayout(format);
    m_pIntel = new QRadioButton(tr("&Intel"), format);
    m_pForward = new QRadioButton(tr("&Motorola (forward)"), format);
    m_pBackward = new QRadioButton(tr("M&otorola (backward)"), format);
    // One group that may also have no selection (format-only mode can leave none).
    auto *group = new QButtonGroup(this);
    group->setExclusive(false);
    for (QRadioButton *r : {m_pIntel, m_pForward, m_pBackward}) {
        // Radio buttons with one parent exclude each other by default, and Qt then refuses to
        // uncheck the last one. Both this and the group's exclusivity are off so that
        // setChecked(false) can clear all three.
        r->setAutoExclusive(false);
        formatLayout->addWidget(r);
        group->addButton(r);
        // Exclusivity is kept by hand: a button going on turns the other two off. Their own
        // toggled(false) returns at once, so the handlers do not call each other in circles.
        connect(r, &QRadioButton::toggled, this, [this, r](bool on) {
            if (!on)
                return;
            for (QRadioButton *other : {m_pIntel, m_pForward, m_pBackward})
                if (other != r)
                    other->setChecked(false);
        });
        connect(r, &QRadioButton::clicked, r, [r] { r->setChecked(true); }); // a click never clears the choice
    }
    layout->addWidget(format);

    auto *log = new QGroupBox(tr("Error Log"), this);
    auto *logLayout = new QHBoxLayout(log);
    m_pEnableLog = new QCheckBox(tr("&Enable error log "), log);
    m_pLogPath = new QLineEdit(log);
    m_pLogPath->setReadOnly(true);
    m_pBrowse = new QPushButton(QStringLiteral("..."), log);
    logLayout->addWidget(m_pEnableLog);
    logLayout->addWidget(m_pLogPath, 1);
    logLayout->addWidget(m_pBrowse);
    layout->addWidget(log);

    auto *buttons = new QHBoxLayout;
    m_pYes = new QPushButton(tr("&Yes"), this);
    m_pYes->setDefault(true);
    m_pNo = new QPushButton(tr("&No"), this);
    buttons->addWidget(m_pYes);
    buttons->addWidget(m_pNo);
    layout->addLayout(buttons);

    connect(m_pYes, &QPushButton::clicked, this, &COpenDbDlg::OnYes);
    connect(m_pNo, &QPushButton::clicked, this, &COpenDbDlg::OnNo);
    connect(m_pEnableLog, &QCheckBox::clicked, this, &COpenDbDlg::OnEnableErrorLog);
    connect(m_pBrowse, &QPushButton::clicked, this, &COpenDbDlg::OnBrowseErrorLog);
    // Comes last because it fills the controls created above.
    OnInitDialog();
}

bool COpenDbDlg::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // In this mode the No button is the only one left, relabelled OK, so a confirmed choice still
    // ends the dialog with Rejected.
    const bool formatOnly = store->m_bFormatOnlyOptions == 1;
    if (formatOnly) {
        m_pPrompt->setText(tr("Select format for conversion."));
        m_pYes->hide();
        m_pNo->setText(tr("&OK"));
        m_pNo->setDefault(true);
    } else {
        m_pPrompt->setText(platform::ResString(64101));
        m_pYes->show();
        m_pNo->setText(tr("&No"));
    }
    // setChecked does not emit clicked, so OnEnableErrorLog does not run here and Browse has to be
    // disabled separately.
    m_pEnableLog->setChecked(false);
    m_pBrowse->setEnabled(false);
    store->m_bImportOptionsAccepted = 0;
    store->m_bErrorLogEnabled = 0;
    store->m_strErrorLogPath.clear();
    m_pLogPath->clear();

    const ImportFormatPreset preset =
        PresetImportFormat(store->m_bDbcImport != 0, store->m_bMixedByteOrder != 0, store->m_strImportByteOrder,
                           store->m_nMotorolaVariant, formatOnly);
    // At most one comparison is true. With MotorolaForward selected, Intel is cleared, Forward
    // goes on and Backward is cleared; with no match all three stay off.
    m_pIntel->setChecked(preset.selected == ImportFormat::Intel);
    m_pForward->setChecked(preset.selected == ImportFormat::MotorolaForward);
    m_pBackward->setChecked(preset.selected == ImportFormat::MotorolaBackward);
    m_pIntel->setEnabled(preset.bIntelEnabled);
    m_pForward->setEnabled(preset.bForwardEnabled);
    m_pBackward->setEnabled(preset.bBackwardEnabled);
    // Stored before the user has answered, so closing the dialog leaves the preset byte order in
    // place.
    g_strDbByteOrder = preset.strDbByteOrder;
    return true;
}

// With no format checked, g_strDbByteOrder keeps the preset from OnInitDialog; the options are
// still marked as accepted.
void COpenDbDlg::ReadChoices()
{
    if (m_pIntel->isChecked())
        g_strDbByteOrder = ImportFormatText(ImportFormat::Intel);
    else if (m_pBackward->isChecked())
        g_strDbByteOrder = ImportFormatText(ImportFormat::MotorolaBackward);
    else if (m_pForward->isChecked())
        g_strDbByteOrder = ImportFormatText(ImportFormat::MotorolaForward);
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    store->m_bErrorLogEnabled = m_pEnableLog->isChecked() ? 1 : 0;
    store->m_bImportOptionsAccepted = 1;
}

void COpenDbDlg::OnYes()
{
    ReadChoices();
    // done() can raise a close event. The flag lets closeEvent pass it on; otherwise OnClose would
    // run and reset the acceptance that ReadChoices has just stored.
    m_bEnding = true;
    done(QDialog::Accepted);
    m_bEnding = false;
}

void COpenDbDlg::OnNo()
{
    ReadChoices();
    m_bEnding = true;
    done(QDialog::Rejected);
    m_bEnding = false;
}

void COpenDbDlg::OnEnableErrorLog()
{
    const bool on = m_pEnableLog->isChecked();
    m_pBrowse->setEnabled(on);
    if (!on)
        m_pLogPath->clear(); // the stored path stays
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = on ? 1 : 0;
}

void COpenDbDlg::OnBrowseErrorLog()
{
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("txt");
    request.strFileName = QStringLiteral("*.txt");
    request.nFlags = kDatabaseDialogFlags;
    request.strFilter = platform::ResString(64078);
    request.strTitle = platform::ResString(177);
    FileAnswer answer;
    // A cancelled chooser leaves both the shown and the stored path as they were.
    if (!ChooseFile(request, &answer))
        return;
    m_pLogPath->setText(answer.strPathName);
    COzmGlobalsMgr::GetInstance()->m_strErrorLogPath = answer.strPathName;
}

void COpenDbDlg::OnClose()
{
    COzmGlobalsMgr::GetInstance()->m_bImportOptionsAccepted = 0;
    m_bEnding = true;
    done(QDialog::Rejected);
    m_bEnding = false;
}

void COpenDbDlg::reject()
{
    // QDialog calls reject() for Escape. OnClose ends through done(), which does not come back
    // here.
    OnClose();
}

void COpenDbDlg::closeEvent(QCloseEvent *event)
{
    if (!m_bEnding) {
        // The event is ignored because OnClose ends the dialog itself, with m_bEnding set.
        event->ignore();
        OnClose();
        return;
    }
    COzmDialog::closeEvent(event);
}
