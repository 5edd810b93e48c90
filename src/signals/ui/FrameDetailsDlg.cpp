#include "signals/ui/FrameDetailsDlg.h"

#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "platform/MessageService.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QLineEdit *ReadOnly(const QString &text, QWidget *parent)
{
    auto *e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    return e;
}
} // namespace

CFrameDetails::CFrameDetails(const FrameDetailsResult &r, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Signal Info"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_edtProtocol = ReadOnly(r.strProtocol, this);
    m_edtFrameType = ReadOnly(r.strFrameType, this);
    m_edtFrameName = ReadOnly(r.strFrameName, this);
    m_edtFrameId = ReadOnly(r.strFrameId, this);
    m_edtFrameAcronym = ReadOnly(r.strFrameAcronym, this);
    m_edtEmbeddedId = ReadOnly(r.strEmbeddedId, this);
    m_edtChannel = ReadOnly(r.strChannel, this);
    // The decoder names the embedded identifier's kind in English; the label shows it in the user's language.
    const QString embedded = r.strEmbeddedLabel == QLatin1String("Embedded Id")    ? tr("Embedded Id")
                             : r.strEmbeddedLabel == QLatin1String("Secondary Id") ? tr("Secondary Id")
                                                                                   : r.strEmbeddedLabel;
    m_stcEmbeddedIdLabel = new QLabel(embedded, this);
    form->addRow(tr("Protocol"), m_edtProtocol);
    form->addRow(tr("Frame Type"), m_edtFrameType);
    form->addRow(tr("Frame Name"), m_edtFrameName);
    form->addRow(tr("Frame ID"), m_edtFrameId);
    form->addRow(tr("Frame Acronym"), m_edtFrameAcronym);
    form->addRow(m_stcEmbeddedIdLabel, m_edtEmbeddedId);
    form->addRow(tr("Channel"), m_edtChannel);
    layout->addLayout(form);

    auto *group = new QGroupBox(tr("Signal Information"), this);
    auto *groupLayout = new QVBoxLayout(group);
    m_lstSignals = new QTableWidget(int(r.aRows.size()), 2, group);
    m_lstSignals->setHorizontalHeaderLabels({tr("Signal"), tr("Data")});
    m_lstSignals->setColumnWidth(0, framework::FittedColumnWidth(m_lstSignals, 0, {200, {}}));
    m_lstSignals->setColumnWidth(1, framework::FittedColumnWidth(m_lstSignals, 1, {196, {}}));
    m_lstSignals->setShowGrid(true);
    m_lstSignals->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstSignals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstSignals->verticalHeader()->hide();
    for (int i = 0; i < int(r.aRows.size()); ++i) {
        m_lstSignals->setItem(i, 0, new QTableWidgetItem(r.aRows[size_t(i)].first));
        m_lstSignals->setItem(i, 1, new QTableWidgetItem(r.aRows[size_t(i)].second));
    }
    groupLayout->addWidget(m_lstSignals);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CFrameDetails::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("3"));
        return;
    }
    QDialog::keyPressEvent(event);
}

void RunFrameDetailsDialog(const FrameDetailsTexts &texts)
{
    const FrameDetailsResult result = DecodeFrameDetails(texts);
    if (!result.strMessage.isEmpty()) {
        platform::MessageService::Show(result.strMessage, platform::MsgOk);
        return;
    }
    CFrameDetails dlg(result);
    dlg.exec();
}
