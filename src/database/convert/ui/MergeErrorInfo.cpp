/*
 * Builds the dialog's widgets in code, fills the error list once from the duplicate report, then
 * only reacts to its buttons and F1. The constructor ends by running OnInitDialog, which takes the
 * entries and the full text from one report, so the list and the clipboard copy agree. Details
 * then switches the error box and the copy button together, while Continue and Cancel end the
 * dialog through accept and reject.
 */
#include "database/convert/ui/MergeErrorInfo.h"

#include "app/TavorlinApp.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/Colour.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

CMergeErrorInfo::CMergeErrorInfo(const CDbMergeEngine &engine, QWidget *parent)
    : COzmDialog(255, parent), m_engine(engine)
{
    setObjectName(QStringLiteral("dialog255"));
    setWindowTitle(tr("Error Information"));
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    m_stcWarningIcon = new QLabel(this);
    m_stcWarningIcon->setObjectName(QStringLiteral("control1582"));
    head->addWidget(m_stcWarningIcon);
    head->addWidget(new QLabel(tr("Errors occurred while validating the selected databases."), this), 1);
    top->addLayout(head);
    auto *buttons = new QHBoxLayout;
    m_btnDetails = new QPushButton(tr("&Details >>"), this);
    m_btnClipboardCopy = new QPushButton(tr("Clip&board Copy"), this);
    m_btnContinue = new QPushButton(tr("C&ontinue Merge"), this);
    m_btnCancel = new QPushButton(tr("Cancel"), this);
    // With auto-default left on, whichever of these had the focus would take Enter; with it off,
    // Enter goes to Cancel.
    for (QPushButton *b : {m_btnDetails, m_btnClipboardCopy, m_btnContinue}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    m_btnCancel->setDefault(true);
    buttons->addWidget(m_btnCancel);
    top->addLayout(buttons);
    m_pDetailsBox = new QGroupBox(tr("Error Details"), this);
    auto *details = new QVBoxLayout(m_pDetailsBox);
    m_lstErrors = new CMultiLineListBox(m_pDetailsBox);
    m_lstErrors->setObjectName(QStringLiteral("control1577"));
    m_lstErrors->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lstErrors->setWordWrap(true);
    details->addWidget(m_lstErrors);
    top->addWidget(m_pDetailsBox);
    connect(m_btnDetails, &QPushButton::clicked, this, &CMergeErrorInfo::OnDetails);
    connect(m_btnClipboardCopy, &QPushButton::clicked, this, &CMergeErrorInfo::OnClipboardCopy);
    connect(m_btnContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Must stay last: it dereferences the icon label, the list, the details box and the copy
    // button made above.
    OnInitDialog();
}

bool CMergeErrorInfo::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    m_stcWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_btnClipboardCopy->setEnabled(false);
    m_lstErrors->clear();
    CTavorlinApp &app = TheApp();
    // The report's width later sets the list's minimum at 6 pixels a unit, capped: 100 gives 600,
    // 150 or more gives 900.
    const DuplicateReport report = BuildDuplicateReport(m_engine, app.m_nMergeTextWidth);
    // Kept in a member because the report is local and the copy happens on a later click.
    m_strReportText = report.strText;
    for (int k = 0; k < report.aEntries.size(); ++k)
        m_lstErrors->InsertItem(report.aEntries[k],
                                k % 2 == 0 ? platform::Rgb(200, 200, 220) : platform::Rgb(255, 255, 255), k);
    // The widest line decides how far the list scrolls sideways.
    m_lstErrors->setMinimumWidth(std::min(report.nTextWidth * 6, 900));
    // Reset only after the report has read it, so this merge's width does not carry over into the
    // next.
    app.m_nMergeTextWidth = 0;
    // Opened collapsed: the warning and the buttons only.
    m_pDetailsBox->setVisible(false);
    return true;
}

bool CMergeErrorInfo::IsExpanded() const
{
    // isHidden follows the box's own flag; isVisible would also be false while the dialog itself
    // is not shown.
    return !m_pDetailsBox->isHidden();
}

void CMergeErrorInfo::OnDetails()
{
    // The caption is the only record of the state, so both texts must match the ones set here and
    // their translations must differ.
    if (m_btnDetails->text() == tr("&Details >>")) {
        m_btnClipboardCopy->setEnabled(true);
        m_btnDetails->setText(tr("&Details <<"));
        m_pDetailsBox->setVisible(true);
    } else if (m_btnDetails->text() == tr("&Details <<")) {
        m_btnClipboardCopy->setEnabled(false);
        m_btnDetails->setText(tr("&Details >>"));
        m_pDetailsBox->setVisible(false);
    }
    // Fits the window to the box just shown or hidden.
    adjustSize();
}

void CMergeErrorInfo::OnClipboardCopy()
{
    // Copies the whole report, whatever rows are selected.
    QClipboard *clipboard = QApplication::clipboard();
    if (clipboard != nullptr)
        clipboard->setText(m_strReportText);
}

void CMergeErrorInfo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
        event->accept();
        return;
    }
    COzmDialog::keyPressEvent(event);
}
