#include "database/convert/ui/ConvertDatabaseName.h"

#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "database/DatabaseFiles.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/MessageService.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CConvertDatabaseName::CConvertDatabaseName(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dialog317"));
    setWindowTitle(tr("Convert Database"));
    auto *grid = new QGridLayout;
    CTavorlinApp &app = TheApp();
    for (int c = 0; c < 12; ++c) {
        const bool frames = app.m_apLegacyFrames[c] != nullptr;
        auto *label = new QLabel(tr("Channel %1").arg(c + 1), this);
        m_apTarget[c] = new QLineEdit(this);
        m_apTarget[c]->setReadOnly(true);
        m_apBrowse[c] = new QPushButton(QStringLiteral("..."), this);
        label->setEnabled(frames);
        m_apTarget[c]->setEnabled(frames);
        m_apBrowse[c]->setEnabled(frames);
        connect(m_apBrowse[c], &QPushButton::clicked, this, [this, c] { OnBrowse(c); });
        grid->addWidget(label, c, 0);
        grid->addWidget(m_apTarget[c], c, 1);
        grid->addWidget(m_apBrowse[c], c, 2);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *convert = buttons->addButton(tr("&Convert"), QDialogButtonBox::AcceptRole);
    convert->setObjectName(QStringLiteral("convert"));
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(convert, &QPushButton::clicked, this, &CConvertDatabaseName::OnConvert);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

void CConvertDatabaseName::OnBrowse(int channel)
{
    FileRequest request;
    request.bOpen = false;
    request.strDefaultExtension = QStringLiteral("mdb");
    request.strFileName = QStringLiteral("*.mdb");
    request.nFlags = kDatabaseDialogFlags;
    request.strFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb||");
    request.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (ChooseFile(request, &answer))
        m_apTarget[channel]->setText(answer.strPathName);
}

void CConvertDatabaseName::OnConvert()
{
    QStringList targets(12, QString());
    for (int c = 0; c < 12; ++c) {
        if (!m_apTarget[c]->isEnabled())
            continue;
        if (m_apTarget[c]->text().isEmpty()) {
            platform::MessageService::Show(
                tr("Select databases to save information present on all the available channels."));
            return;
        }
        targets[c] = m_apTarget[c]->text();
    }
    COzmGlobalsMgr::GetInstance()->m_astrConvertTargets = targets;
    accept();
}
