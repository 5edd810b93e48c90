/*
 * Edits value and text pairs in a list widget and writes them to the application's scratch list
 * only when OK is pressed. Run fills the widget from the scratch list and then runs the dialog;
 * OnSave and the Delete key change only the widget, so Cancel leaves the scratch list as it was.
 * Values are hexadecimal text in the widget and numbers in the scratch list.
 */
#include "signals/ui/AddInterpretations.h"

#include "app/TavorlinApp.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "signals/AddNewSignalChecks.h"
#include "signals/ui/SignalMonitorDialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
void Say(const QString &text)
{
    platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning);
}

// The text read as an unsigned hexadecimal number; false when it is none or does not fit 64 bits.
bool ReadHex(const QString &text, uint64_t &value)
{
    bool ok = false;
    value = text.toULongLong(&ok, 16);
    // The conversion itself would take a leading plus sign, so signs are ruled out by hand.
    return ok && !text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-'));
}
} // namespace

CAddInterpretations::CAddInterpretations(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddInterpretations"));
    setWindowTitle(tr("Add Interpretations"));
    auto *layout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QStringLiteral("list"));
    framework::SetControlId(m_pList, 2064);
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The filter also sits on the two text fields, so Delete works on the selected rows wherever
    // the focus is among the three.
    m_pList->installEventFilter(this);
    layout->addWidget(m_pList);
    auto *form = new QFormLayout;
    m_pValue = new QLineEdit(this);
    m_pValue->setObjectName(QStringLiteral("value"));
    framework::SetControlId(m_pValue, 2065);
    form->addRow(tr("Value"), m_pValue);
    m_pText = new QLineEdit(this);
    m_pText->setObjectName(QStringLiteral("text"));
    framework::SetControlId(m_pText, 2066);
    form->addRow(tr("Interpretations"), m_pText);
    layout->addLayout(form);
    m_pSave = new QPushButton(tr("&Save"), this);
    m_pSave->setObjectName(QStringLiteral("save"));
    // Keeps Enter from pressing Save when the focus is on it or in a field.
    m_pSave->setAutoDefault(false);
    framework::SetControlId(m_pSave, 1251);
    layout->addWidget(m_pSave);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_pValue->installEventFilter(this);
    m_pText->installEventFilter(this);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    // The field takes letters in upper case.
    connect(m_pValue, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text == text.toUpper())
            return;
        const int caret = m_pValue->cursorPosition();
        // setText does not emit textEdited, so this handler does not call itself. It moves the
        // caret to the end, hence the saved position.
        m_pValue->setText(text.toUpper());
        m_pValue->setCursorPosition(caret);
    });
}

int CAddInterpretations::Run()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? signal_dialogs::IDOK : signal_dialogs::IDCANCEL;
}

void CAddInterpretations::OnInitDialog()
{
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({tr("Value"), tr("Interpretations")});
    m_pList->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    m_pList->setColumnWidth(0, 60);
    m_pList->setColumnWidth(1, 200);
    m_pValue->setText(QStringLiteral("0"));
    FillList();
}

void CAddInterpretations::FillList()
{
    m_pList->clear();
    for (const auto &[value, text] : TheApp().m_aScratchInterpretations) {
        auto *item = new QTreeWidgetItem(m_pList);
        // The stored number is signed; the cast shows its 64 bits unsigned, so -1 appears as
        // FFFFFFFFFFFFFFFF, and OnOK casts it back the same way.
        item->setText(0, QString::number(quint64(value), 16).toUpper());
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(1, text);
    }
}

void CAddInterpretations::OnSave()
{
    const QString valueText = m_pValue->text().trimmed();
    const QString text = m_pText->text().trimmed();
    if (valueText.isEmpty() || text.isEmpty())
        return;
    uint64_t v = 0;
    if (!ReadHex(valueText, v)) {
        Say(tr("Value should be a hexadecimal number."));
        return;
    }
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        uint64_t row = 0;
        // Compares numbers and not texts, so "0A" is refused when "A" is already there.
        if (ReadHex(m_pList->topLevelItem(i)->text(0), row) && row == v) {
            Say(tr("Value already exists."));
            return;
        }
    }
    const uint64_t largest = add_signal::LargestRawValue(m_nLength);
    if (v > largest) {
        Say(tr("Value should not exceed") + QLatin1Char(' ') + QString::number(largest, 16).toUpper());
        return;
    }
    auto *item = new QTreeWidgetItem(m_pList);
    item->setText(0, valueText);
    item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(1, text);
    // Proposes the next value for quick entry: after 9 comes A. At the largest value the field
    // stays there instead of running past the limit.
    m_pValue->setText(QString::number(v < largest ? v + 1 : v, 16).toUpper());
    m_pText->clear();
    m_pText->setFocus();
}

void CAddInterpretations::DeleteSelectedRows()
{
    // Goes from the bottom up because taking a row out shifts the ones below it. takeTopLevelItem
    // hands the item over, so it has to be deleted here.
    for (int i = m_pList->topLevelItemCount() - 1; i >= 0; --i)
        if (m_pList->topLevelItem(i)->isSelected())
            delete m_pList->takeTopLevelItem(i);
}

void CAddInterpretations::OnOK()
{
    // The widget holds the complete list, so the old pairs go first. With no rows left, OK leaves
    // the scratch list empty.
    ClearInterpretationList();
    auto &scratch = TheApp().m_aScratchInterpretations;
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        uint64_t v = 0;
        // The result is not tested: the texts come from FillList or have passed ReadHex in OnSave.
        ReadHex(m_pList->topLevelItem(i)->text(0), v);
        scratch.emplace_back(int64_t(v), m_pList->topLevelItem(i)->text(1));
    }
    // accept() is overridden to call OnOK, so calling it here would recurse without end.
    done(QDialog::Accepted);
}

void CAddInterpretations::ClearInterpretationList()
{
    TheApp().m_aScratchInterpretations.clear();
}

bool CAddInterpretations::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key removes the selected rows and then goes on as usual.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete)
        DeleteSelectedRows();
    // The key is passed on, so Delete in a text field also deletes a character there.
    return QDialog::eventFilter(watched, event);
}

void CAddInterpretations::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("73"));
        return;
    }
    // Catches Delete when it reaches the dialog itself, for example from a focused button, which
    // has no filter.
    if (e->key() == Qt::Key_Delete)
        DeleteSelectedRows();
    QDialog::keyPressEvent(e);
}
