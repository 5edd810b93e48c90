/*
 * Builds the interpretations dialog, opens it on one list and handles closing, help and keys. The
 * constructor creates the controls and their connections; DoModal then either hands the dialog to
 * an installed runner or calls OnInitDialog and shows it. OnInitDialog derives the list id and the
 * largest value from the shared globals before it reads any row, because the queries and the
 * comparisons with the maximum use them. Three flags, m_bPending, m_bEditing and m_bAdding, tell
 * whether a change is open, and closing, stepping and clicking depend on them.
 */
#include "database/ui/AddEditInt.h"

#include "database/ParamEditorGlobals.h"
#include "database/Recordset.h"
#include "database/ui/TypingLimit.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/SimpleLists.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

double g_dIntpMaxValue = 0;
QString g_strIntpMaxValue;

namespace {

// A function-local static is built on first use, so the runner can be set or cleared during
// start-up whatever the order in which other globals are initialised.
std::function<int(CAddEditInt &)> &Runner()
{
    static std::function<int(CAddEditInt &)> runner;
    return runner;
}

void ResetDialogGlobals()
{
    Runner() = nullptr;
    g_dIntpMaxValue = 0;
    g_strIntpMaxValue.clear();
}
// The initialiser exists for its side effect: it registers the reset at program start, so a runner
// or a maximum left by one run can be cleared before another.
const bool s_reg = platform::RegisterGlobalsReset(&ResetDialogGlobals);

// Sixteen hexadecimal digits are enough to write a 64-bit value.
constexpr int kValueDigits = 16;
constexpr int kTextChars = 50;

} // namespace

void SetAddEditIntRunner(std::function<int(CAddEditInt &)> runner)
{
    Runner() = std::move(runner);
}

CAddEditInt::CAddEditInt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddEditInt"));
    setWindowTitle(tr("Add/Edit Interpretations"));
    BuildTemplate();
}

void CAddEditInt::BuildTemplate()
{
    auto *layout = new QVBoxLayout(this);
    m_lstValues = new CMouseWheelListCntrl(this);
    framework::SetControlId(m_lstValues, 2093);
    m_lstValues->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstValues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lstValues->setShowGrid(true);
    m_lstValues->verticalHeader()->hide();
    layout->addWidget(m_lstValues);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("Value"), this), 0, 0);
    m_edtValue = new CNotifyEdit(this);
    framework::SetControlId(m_edtValue, 2094);
    InstallTypingLimit(m_edtValue, kValueDigits);
    fields->addWidget(m_edtValue, 0, 1);
    fields->addWidget(new QLabel(tr("Interpretation"), this), 1, 0);
    m_edtInterpretation = new QLineEdit(this);
    framework::SetControlId(m_edtInterpretation, 2095);
    InstallTypingLimit(m_edtInterpretation, kTextChars);
    fields->addWidget(m_edtInterpretation, 1, 1);
    layout->addLayout(fields);

    auto *group = new QGroupBox(this);
    auto *buttons = new QGridLayout(group);
    const auto button = [&](QPushButton *&b, const QString &text, int id, int row, int column) {
        b = new QPushButton(text, group);
        // Without this a button in a QDialog becomes the default as soon as it has the focus, and
        // the default chosen by SetDefaultButton would not hold.
        b->setAutoDefault(false);
        framework::SetControlId(b, id);
        buttons->addWidget(b, row, column);
    };
    button(m_btnInsert, tr("&Insert"), 2084, 0, 0);
    button(m_btnEdit, tr("&Edit"), 2085, 0, 1);
    button(m_btnDelete, tr("&Delete"), 2086, 0, 2);
    button(m_btnSave, tr("&Save"), 2087, 0, 3);
    button(m_btnFirst, QStringLiteral("|<"), 2088, 1, 0);
    button(m_btnPrev, QStringLiteral("<"), 2089, 1, 1);
    button(m_btnNext, QStringLiteral(">"), 2090, 1, 2);
    button(m_btnLast, QStringLiteral(">|"), 2091, 1, 3);
    button(m_btnOk, tr("OK"), 2092, 2, 3);
    layout->addWidget(group);

    connect(m_btnInsert, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnFirst, &QPushButton::clicked, this, [this] { OnFirstRecord(); });
    connect(m_btnPrev, &QPushButton::clicked, this, [this] { OnPrevRecord(); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { OnNextRecord(); });
    connect(m_btnLast, &QPushButton::clicked, this, [this] { OnLastRecord(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnOkButton(); });
    connect(m_lstValues, &QTableWidget::cellClicked, this, [this] { OnClickList(); });
    connect(m_lstValues, &QTableWidget::cellDoubleClicked, this, [this] { OnDblclkList(); });

    // Up and Down step through the rows whatever has the focus.
    installEventFilter(this);
    // This must stay behind the creation of the controls, since findChildren returns just the
    // widgets that exist by now. It searches all levels, so the buttons inside the group box get
    // the filter too.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

int CAddEditInt::DoModal()
{
    // The runner replaces the whole opening, so OnInitDialog has not run when it receives the
    // dialog; a runner that needs rows and enabled buttons has to call it.
    if (Runner())
        return Runner()(*this);
    OnInitDialog();
    exec();
    return 2;
}

void CAddEditInt::OnInitDialog()
{
    g_bHexEntryMode = 1;
    m_lstValues->setColumnCount(2);
    m_lstValues->setHorizontalHeaderLabels({tr("Value"), tr("Interpretation")});
    m_lstValues->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lstValues->setColumnWidth(0, 60);
    m_lstValues->setColumnWidth(1, 229);

    // The id and the maximum come first: Requery loads by g_nIntpListId, and FillValueList
    // compares the last row with g_dIntpMaxValue.
    g_nIntpListId = g_strIntpListId.toInt();
    g_dIntpMaxValue = InterpretationMaxValue(g_nIntpSignalLength);
    g_strIntpMaxValue = InterpretationMaxValueText(g_nIntpSignalLength);
    Requery();
    SetDefaultButton(m_btnSave);
    if (m_rows.empty()) {
        ClearFields();
        SetNavigation(false, false, false, false);
        m_btnEdit->setEnabled(false);
        m_btnDelete->setEnabled(false);
        m_btnSave->setEnabled(false);
        m_btnInsert->setEnabled(true);
        m_btnOk->setEnabled(true);
        SetDefaultButton(m_btnInsert);
        m_btnInsert->setFocus();
        // The first Insert into an empty list proposes 0.
        m_nNextValue = 0;
    } else {
        FillValueList();
        InitNextValue(m_rows, g_nIntpSignalLength, &m_nNextValue, &m_bMaxValueUsed);
        m_nNextValue += 1;
        // This shows record 0 just for the moment. FillValueList has selected the last row, and
        // SyncToSelectedRow below makes that row current, so a list of five rows opens on record
        // 4.
        ShowFirstRecord();
        m_btnEdit->setEnabled(true);
        m_btnDelete->setEnabled(true);
        m_btnSave->setEnabled(false);
        m_btnEdit->setFocus();
    }
    m_bPending = m_bEditing = m_bAdding = false;
    // The rows are tested again because FillValueList reads them afresh, and a failed read empties
    // them.
    if (!m_rows.empty()) {
        m_btnEdit->setEnabled(true);
        SyncToSelectedRow();
    } else {
        m_btnEdit->setEnabled(false);
    }
    // The check comes last because the branch for a filled list switches Delete on. Upper-casing
    // the name first makes the match independent of case.
    const QString name = m_strSignalName.toUpper();
    if ((m_nProtocolId == 4 || m_nProtocolId == 5) &&
        (name.contains(QLatin1String("C BIT")) || name.contains(QLatin1String("Q BIT"))))
        m_btnDelete->setEnabled(false);
}

bool CAddEditInt::Requery()
{
    try {
        m_rows = LoadInterpretations(m_nDbSlot, g_nIntpListId);
    } catch (const CDBException &e) {
        m_rows.clear();
        platform::MessageService::Show(e.m_strError);
        return false;
    }
    // Keeps the position inside a list that has shrunk: record 4 of five rows becomes 3 when four
    // remain, and -1 when none do.
    if (m_nRecord >= int(m_rows.size()))
        m_nRecord = int(m_rows.size()) - 1;
    return true;
}

void CAddEditInt::ClearFields()
{
    m_edtValue->setText(QStringLiteral("0"));
    m_edtInterpretation->clear();
    m_edtValue->setEnabled(false);
    m_edtInterpretation->setEnabled(false);
    m_btnOk->setEnabled(true);
}

// Passes over all nine buttons so that the former default is cleared along with setting the new
// one.
void CAddEditInt::SetDefaultButton(QPushButton *button)
{
    for (QPushButton *b : {m_btnInsert, m_btnEdit, m_btnDelete, m_btnSave, m_btnFirst, m_btnPrev, m_btnNext,
                           m_btnLast, m_btnOk})
        b->setDefault(b == button);
}

void CAddEditInt::SetNavigation(bool first, bool prev, bool next, bool last)
{
    m_btnFirst->setEnabled(first);
    m_btnPrev->setEnabled(prev);
    m_btnNext->setEnabled(next);
    m_btnLast->setEnabled(last);
}

// Tells whether Insert may be offered, judged from the number of rows and the signal's length in
// bits.
bool CAddEditInt::Full() const
{
    return InterpretationListFull(int(m_rows.size()), g_nIntpSignalLength);
}

void CAddEditInt::DisableDeleteOfCheckBit(bool withCode3)
{
    const QString name = m_strSignalName.toUpper();
    const bool code = m_nProtocolId == 4 || m_nProtocolId == 5 || (withCode3 && m_nProtocolId == 3);
    if (code && (name.contains(QLatin1String("C BIT")) || name.contains(QLatin1String("Q BIT"))))
        m_btnDelete->setEnabled(false);
}

void CAddEditInt::OnOkButton()
{
    CloseDialog();
}

void CAddEditInt::CloseDialog()
{
    // An open change is given up only on OK; with any other answer the dialog stays as it is,
    // typed text included. The flags are cleared before done, so no change counts as open
    // afterwards.
    if (m_bPending) {
        const int answer = platform::MessageService::ShowId(
            63644, platform::MsgOkCancel | platform::MsgIconWarning, platform::ResString(63973));
        if (answer != platform::AnswerOk)
            return;
        m_bPending = m_bEditing = m_bAdding = false;
    }
    done(2);
}

// QDialog routes both Escape and the closing of its window through reject, so this one override
// covers them and bypasses the question in CloseDialog.
void CAddEditInt::reject()
{
    // Escape and the close box leave at once; an open change is dropped.
    m_bPending = m_bEditing = m_bAdding = false;
    done(2);
}

bool CAddEditInt::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("73"));
    return false;
}

void CAddEditInt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CAddEditInt::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A key that StepByKey uses stops here, otherwise the table would move its own selection
        // as well. When it declines, as during an open change, the key goes on to the widget that
        // has the focus.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && StepByKey(key))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
