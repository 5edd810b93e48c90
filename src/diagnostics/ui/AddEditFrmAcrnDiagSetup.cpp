/*
 * Edits one identifier with its description and accepts the input only after the checks have
 * passed. The caller fills the public members first; exec then runs OnInitDialog, which shows
 * them, keeps the old values and splits the list entries for the duplicate search. OnOK reads the
 * fields back, tests their form, looks for duplicates and writes to the channel database where
 * that applies. A failure goes through Refuse and leaves the dialog open. After acceptance
 * m_strFrameId and m_strDescription hold the trimmed results.
 */
#include "diagnostics/ui/AddEditFrmAcrnDiagSetup.h"

#include "database/AddParamNames.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdDatabase.h"
#include "diagnostics/DiagIdEntry.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

CAddEditFrmAcrnDiagSetup::CAddEditFrmAcrnDiagSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddEditFrmAcrnDiagSetup"));
    setWindowTitle(tr("Add / Edit Functional Id"));
    auto *outer = new QGridLayout(this);
    auto *group = new QGroupBox(this);
    auto *grid = new QGridLayout(group);
    m_editFrameId = new CNotifyEdit(group);
    m_editFrameId->setObjectName(QStringLiteral("editFrameId"));
    m_editDescription = new QLineEdit(group);
    m_editDescription->setObjectName(QStringLiteral("editDescription"));
    grid->addWidget(new QLabel(tr("Frame Id"), group), 0, 0);
    grid->addWidget(m_editFrameId, 0, 1);
    grid->addWidget(new QLabel(tr("Description"), group), 1, 0);
    grid->addWidget(m_editDescription, 1, 1);
    outer->addWidget(group, 0, 0);
    m_btnOk = new QPushButton(tr("OK"), this);
    m_btnOk->setDefault(true);
    outer->addWidget(m_btnOk, 1, 0, Qt::AlignRight);
    connect(m_btnOk, &QPushButton::clicked, this, &CAddEditFrmAcrnDiagSetup::OnOK);
}

int CAddEditFrmAcrnDiagSetup::exec()
{
    // Takes up members set after construction, so the caller must have set them all before exec.
    OnInitDialog();
    return QDialog::exec();
}

void CAddEditFrmAcrnDiagSetup::OnInitDialog()
{
    // Runs once per object, as a second pass would overwrite what the user typed. The flag is not
    // reset, so a later exec does not take up newly set members.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    setWindowTitle(tr("Add / Edit Physical Id"));
    const QString &protocol = CDiagGlobalsMgr::GetInstance()->m_strDiagProtocol;
    // Counted in hexadecimal digits: 3 hold an 11-bit identifier (up to 7FF), 8 a 29-bit one and 6
    // hold three bytes. 32767 is QLineEdit's default length.
    int limit = 32767;
    if (protocol == QLatin1String("CAN - STD"))
        limit = 3;
    else if (protocol == QLatin1String("CAN - EXT"))
        limit = 8;
    else if (protocol == QLatin1String("J1850 - 3H (PWM)") || protocol == QLatin1String("J1850 - 3H (VPWM)"))
        limit = 6;
    // Set before the text, because QLineEdit cuts a longer text to this limit.
    m_editFrameId->setMaxLength(limit);
    m_editDescription->setMaxLength(12);
    m_strFrameId = m_strFrameId.trimmed();
    m_editFrameId->setText(m_strFrameId);
    // Trimmed like the input in OnOK, so blanks added around the text do not count as a change.
    m_strOldFrameId = m_strFrameId;
    m_strDescription = m_strDescription.trimmed();
    m_editDescription->setText(m_strDescription);
    m_strOldDescription = m_strDescription;
    // Kinds other than 1 to 3 keep the physical title set above.
    const uint32_t kind = CDiagGlobalsMgr::GetInstance()->m_nIdComboKind;
    if (kind == 1)
        setWindowTitle(tr("Add / Edit Functional Frame"));
    else if (kind == 2)
        setWindowTitle(m_nMode == 0 ? tr("Add USDT Frame") : tr("Edit USDT Frame"));
    else if (kind == 3)
        setWindowTitle(m_nMode == 0 ? tr("Add UUDT Frame") : tr("Edit UUDT Frame"));
    m_astrIds.clear();
    m_astrDescriptions.clear();
    for (const QString &entry : m_astrEntries) {
        QString id, description;
        SplitIdEntry(entry, &id, &description);
        m_astrIds << id;
        m_astrDescriptions << description;
    }
}

void CAddEditFrmAcrnDiagSetup::Refuse(const QString &text, QWidget *focus, unsigned flags)
{
    platform::MessageService::Show(text, platform::MsgOk | flags);
    // Done after the message, so that the user lands in the field to correct.
    if (focus != nullptr)
        focus->setFocus();
}

void CAddEditFrmAcrnDiagSetup::OnOK()
{
    OnInitDialog();
    // Every channel database's record sets are made anew before the checks.
    CDbMgr *db = CDbMgr::GetInstance();
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    for (int c = 0; c < 12; ++c) {
        m_abChannelHasDb[c] = false;
        if (g->m_abChannelDbAssociated[c] == 1) {
            db->DeleteRecordsets(c);
            db->CreateRecordsets(c);
            m_abChannelHasDb[c] = true;
        }
    }
    m_strFrameId = m_editFrameId->text().trimmed();
    if (m_strFrameId.isEmpty())
        return Refuse(tr("Frame ID cannot be blank. Enter the Frame ID"), m_editFrameId);
    m_strDescription = m_editDescription->text().trimmed();
    if (m_strDescription.isEmpty())
        return Refuse(tr("Frame Description cannot be blank"), m_editDescription);
    if (!CAddParam::IsValidName(m_strDescription))
        return Refuse(tr("Invalid Frame Description. \nOnly the following valid characters are allowed such as A-Z, "
                         "a-z, ' ', 0-9, '_'."),
                      m_editDescription);
    // An index outside 0 to 11 counts as a channel without a database, and the array is not read.
    const bool channelOk = m_nChannel >= 0 && m_nChannel < 12;
    const bool hasDb = channelOk && m_abChannelHasDb[m_nChannel];
    // An edit would find its own old entry in the list, so only a changed value is looked up: 243
    // kept as 243 passes, 243 changed to a listed 244 is refused. An add searches the list just
    // when the channel has no database.
    const bool checkId = m_nMode == 0 ? !hasDb : m_strFrameId != m_strOldFrameId;
    const bool checkDescription = m_nMode == 0 ? !hasDb : m_strDescription != m_strOldDescription;
    if (checkId && m_astrIds.contains(m_strFrameId))
        return Refuse(tr("Frame Id already exists"), m_editFrameId);
    if (checkDescription && m_astrDescriptions.contains(m_strDescription))
        return Refuse(tr("Frame Description already exists"), m_editDescription);
    // Goes by the caller's m_strProtocol, while the length limit came from the global protocol, so
    // the caller has to keep the two equal.
    if (m_strProtocol == QLatin1String("CAN - STD") && hasDb && !WriteToDatabase())
        return;
    accept();
}

bool CAddEditFrmAcrnDiagSetup::WriteToDatabase()
{
    const uint32_t kind = CDiagGlobalsMgr::GetInstance()->m_nIdComboKind;
    const bool idChanged = m_strFrameId != m_strOldFrameId;
    diagiddb::Result result;
    if (kind == 1) {
        if (m_nMode == 0 || idChanged)
            result =
                diagiddb::SaveFunctionalId(m_nChannel, m_nMode != 0, m_strFrameId, m_strOldFrameId, m_strDescription);
        // A refusal is shown with a warning icon and ends here; another error goes on to the plain
        // message at the end.
        if (result.kind == diagiddb::Result::Refused) {
            Refuse(result.message, m_editFrameId, platform::MsgIconWarning);
            return false;
        }
    } else {
        // The check comes before any write; an edit that keeps its identifier skips it.
        if (m_nMode == 0 || idChanged)
            result = diagiddb::CheckPhysicalFrame(m_nChannel, m_nMode != 0, m_strFrameId, m_strOldFrameId,
                                                  m_strDescription, m_strOldDescription);
        if (result.ok()) {
            // Moving the embedded rows of a changed identifier may take a while.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            result = m_nMode == 0
                         ? diagiddb::AddPhysicalFrame(m_nChannel, m_strFrameId, m_strDescription)
                         : diagiddb::UpdatePhysicalFrame(m_nChannel, m_strFrameId, m_strOldFrameId, m_strDescription);
            // Restored before a failure message can appear, so the message box is not shown under
            // the wait cursor.
            QApplication::restoreOverrideCursor();
        }
    }
    if (!result.ok()) {
        Refuse(result.message, m_editFrameId);
        return false;
    }
    return true;
}
