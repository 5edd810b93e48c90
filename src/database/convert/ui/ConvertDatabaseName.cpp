/*
 * Collects one target file per channel and leaves the twelve paths in the list that COzmGlobalsMgr
 * holds. While the dialog is open the read-only line edits are the store: a browse fills one of
 * them, and Convert reads them all again. Convert shows a message and keeps the dialog open when a
 * check fails, so the shared list counts as a result only after accept().
 */
#include "database/convert/ui/ConvertDatabaseName.h"

#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "database/DataSourceRegistry.h"
#include "database/convert/DbChannelConverter.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Whether a row can be browsed is decided here once from m_apLegacyFrames, so the frames of the
// older database have to be in place before the dialog is built.
CConvertDatabaseName::CConvertDatabaseName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog317"));
    setWindowTitle(tr("Database "));
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    CTavorlinApp &app = TheApp();
    for (int c = 0; c < 12; ++c) {
        auto *label = new QLabel(QStringLiteral("CH#") + QChar(u'A' + c), box);
        m_apTarget[c] = new QLineEdit(box);
        m_apTarget[c]->setReadOnly(true);
        m_apTarget[c]->setMinimumWidth(300);
        m_apBrowse[c] = new QPushButton(QStringLiteral("..."), box);
        // Qt can make an auto-default button the one that Enter presses; with this off for the
        // browse buttons, Enter is left to Convert.
        m_apBrowse[c]->setAutoDefault(false);
        // Only a channel with frames in the older database takes a target.
        m_apBrowse[c]->setEnabled(app.m_apLegacyFrames[c] != nullptr);
        // The row number is captured by value; a reference to the loop variable would be dead by
        // the time the button is clicked.
        connect(m_apBrowse[c], &QPushButton::clicked, this, [this, c] { OnBrowse(c); });
        grid->addWidget(label, c, 0);
        grid->addWidget(m_apTarget[c], c, 1);
        grid->addWidget(m_apBrowse[c], c, 2);
    }
    m_pConvert = new QPushButton(tr("&Convert"), this);
    m_pConvert->setObjectName(QStringLiteral("convert"));
    connect(m_pConvert, &QPushButton::clicked, this, &CConvertDatabaseName::OnConvert);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pConvert);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttons);
}

void CConvertDatabaseName::OnBrowse(int channel)
{
    CTavorlinApp &app = TheApp();
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = OFN_HIDEREADONLY | OFN_NOVALIDATE | OFN_FILEMUSTEXIST;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strTitle = tr("Save Converted Database");
    request.strStartFolder = app.m_strPresentPath;
    FileAnswer answer;
    if (!ChooseFile(request, &answer))
        return;
    // The suffix is what follows the last dot, in any letter case: "a.MDB" and "a.b.mdb" pass,
    // "a.mdb.bak" is refused and the row keeps its earlier target.
    if (QFileInfo(answer.strPathName).suffix().toUpper() != QLatin1String("MDB")) {
        platform::MessageService::Show(tr("The file selected is not valid Access Database."));
        return;
    }
    // The next database file dialog starts where this one was made.
    app.m_strPresentPath = FolderOfPath(answer.strPathName);
    m_apTarget[channel]->setText(answer.strPathName);
}

bool CConvertDatabaseName::AreTargetsDistinct()
{
    QStringList targets;
    for (int c = 0; c < 12; ++c) {
        // The paths are read afresh from the edits, so m_astrTargetPath matches what is on screen
        // only after this call.
        m_astrTargetPath[c] = m_apTarget[c]->text();
        targets << m_astrTargetPath[c];
    }
    // One file under two spellings would end with the frames of the later channel only; the database being
    // converted is no target either.
    return ConversionTargetsDistinct(targets, CDataSourceRegistry::Instance().FilePath(QStringLiteral("Tavorlin")));
}

void CConvertDatabaseName::OnConvert()
{
    QStringList &targets = COzmGlobalsMgr::GetInstance()->m_astrConvertTargets;
    // Convert may be pressed again after a refusal; without the clear the new paths would follow
    // those of the failed attempt.
    targets.clear();
    for (int c = 0; c < 12; ++c) {
        const QString text = m_apTarget[c]->text();
        // A disabled row may stay empty; the first enabled row without a path ends the attempt and
        // gets the focus.
        if (m_apBrowse[c]->isEnabled() && text.isEmpty()) {
            platform::MessageService::Show(
                tr("Select databases to save information present on all the available channels."));
            m_apTarget[c]->setFocus();
            m_apTarget[c]->selectAll();
            return;
        }
        // Empty paths are added too, so that the index in the list stays the channel: with only
        // CH#C in use its path is still entry 2.
        targets << text;
    }
    if (!AreTargetsDistinct()) {
        platform::MessageService::Show(tr("Database name cannot be duplicated."));
        return;
    }
    accept();
}

void CConvertDatabaseName::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::number(65));
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
