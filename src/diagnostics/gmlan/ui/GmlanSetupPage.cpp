#include "diagnostics/gmlan/ui/GmlanSetupPage.h"

#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QComboBox>
#include <QKeyEvent>

CGmlanSetupPage::CGmlanSetupPage(QWidget *parent) : CDiagSetupPage(parent) {}

void CGmlanSetupPage::OnOK()
{
    if (Host() != nullptr)
        Host()->OnServiceDlgOK();
}

void CGmlanSetupPage::OnCancel()
{
    if (Host() != nullptr)
        Host()->OnServiceDlgClose();
}

int CGmlanSetupPage::FindPrefixAfterFirst(const QComboBox *box, const QString &prefix)
{
    const int n = box->count();
    for (int k = 1; k <= n; ++k) {
        const int i = k % n;
        if (box->itemText(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void CGmlanSetupPage::SelectSubFunction(QComboBox *box, uint8_t subFunction)
{
    const int found = FindPrefixAfterFirst(box, QString::asprintf("%02X", subFunction));
    box->setCurrentIndex(found >= 0 ? found : (box->count() > 0 ? 0 : -1));
}

CNotifyEdit *CGmlanSetupPage::MakeHexEdit(QWidget *parent, int maxLength, const char *name)
{
    auto *edit = new CNotifyEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->SetShowErrors(false);
    edit->m_bUpperCase = true;
    return edit;
}

uint32_t CGmlanSetupPage::HexValue(const QLineEdit *edit)
{
    uint32_t v = 0;
    if (!platform::ScanHexX(edit->text(), &v))
        v = 0;
    return v;
}

void CGmlanSetupPage::EnableAddressEdits(QLineEdit *const edits[4], int addressSize)
{
    for (int i = 0; i < 4; ++i)
        edits[i]->setEnabled(true);
    // A size outside 1 to 3 leaves all four enabled.
    if (addressSize >= 1 && addressSize <= 3) {
        for (int i = addressSize; i < 4; ++i)
            edits[i]->setEnabled(false);
    }
}

void CGmlanSetupPage::WatchHandOverControls()
{
    if (QWidget *first = FirstInputControl())
        first->installEventFilter(this);
    if (QWidget *last = LastInputControl(); last != nullptr && last != FirstInputControl())
        last->installEventFilter(this);
}

bool CGmlanSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && Host() != nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
        QWidget *target = nullptr;
        if (tab && back && watched == FirstInputControl())
            target = Host()->ServiceListControl();
        else if (tab && !back && watched == LastInputControl())
            target = Host()->OkControl();
        if (target != nullptr) {
            target->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return CDiagSetupPage::eventFilter(watched, event);
}
