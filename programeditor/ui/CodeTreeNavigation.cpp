// The node click of the code tree, the store-back of the code box into the program source, and the code box's
// handlers that keep the unsaved-edits flag.

#include "ui/StvMainFrm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// An event node's position in the program source: "_0e1" to "_0e8" are the events 0 to 7.
int EventPosition(const QString &key)
{
    bool ok = false;
    const int number = key.mid(3).toInt(&ok);
    return ok ? number - 1 : -1;
}

} // namespace

void StvMainFrm::ShowFailure(int result)
{
    const QString error = Prompt(QStringLiteral("stvMainFrmPrmpt6"));
    Boxes().Show(this, error + QLatin1Char(' ') + QString::number(result) + QLatin1Char(' ') +
                           Prompt(QStringLiteral("stvMainFrmPrmpt7")),
                 error, StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
}

void StvMainFrm::NodeClick(QTreeWidgetItem *node)
{
    if (!node) {
        return;
    }
    FuncBodyChangeMode = 1;
    UpdateNodeCode(mCurrentNode);
    mCurrentNode = node;
    FuncBody->setEnabled(false);
    FuncBody->clear();
    const QString key = NodeKey(node);
    if (key == kEventsKey) {
        SetUpToolBar(QStringLiteral("EventTool"));
        FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditEventCode")));
    } else if (key == kFunctionsKey) {
        SetUpToolBar(QStringLiteral("FuncVarTool"));
        FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditFunctionCode")));
    } else if (key == kVariablesKey) {
        SetUpToolBar(QStringLiteral("EventTool"));
        FuncBody->setEnabled(true);
        QString code;
        m_source->GetVarCode(code);
        FuncBody->setPlainText(code);
        FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditVariableCode")));
    } else {
        const QString parentKey = NodeKey(node->parent());
        if (parentKey == kEventsKey) {
            SetUpToolBar(QStringLiteral("EventTool"));
            FuncBody->setEnabled(true);
            FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditEventCode")));
            QString code;
            m_source->GetEventCodeByIndex(EventPosition(key), code);
            FuncBody->setPlainText(code);
        } else if (parentKey == kFunctionsKey) {
            SetUpToolBar(QStringLiteral("FuncVarTool"));
            FuncBody->setEnabled(true);
            FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditFunctionCode")));
            if (m_source->GetFunctionCount() >= 1) {
                QString protoType;
                QString code;
                const int result = m_source->GetFunction(key, protoType, code);
                if (result != 0) {
                    ShowFailure(result);
                    return;
                }
                FuncBody->setPlainText(code);
            }
        }
    }
    StatusPanel2.clear();
    StatusPanel(2)->setText(QString());
}

void StvMainFrm::UpdateNodeCode(QTreeWidgetItem *node)
{
    if (!node) {
        return;
    }
    const QString key = NodeKey(node);
    const QString text = FuncBody->toPlainText();
    if (key == kVariablesKey) {
        m_source->UpdateVarCode(text);
    } else if (key != kEventsKey && key != kFunctionsKey) {
        const QString parentKey = NodeKey(node->parent());
        if (parentKey == kEventsKey) {
            m_source->UpdateEventCodeByIndex(EventPosition(key), text);
        } else if (parentKey == kFunctionsKey && m_source->GetFunctionCount() > 0) {
            const int result = m_source->UpdateFunction(node->text(0), QString(), text);
            if (result != 0) {
                ShowFailure(result);
            }
        }
    }
    StatusPanel2.clear();
}

// Typing counts as an edit exactly while the code box holds the focus. Commands that leave the box's text as it
// is (Save, Build, the function keys and buttons) do not touch the mode: text typed right after them, in the box
// that kept the focus, is an edit that New, Open and close ask about.
void StvMainFrm::FuncBody_GotFocus()
{
    FuncBodyChangeMode = 2;
}

void StvMainFrm::FuncBody_LostFocus()
{
    FuncBodyChangeMode = 1;
}

void StvMainFrm::FuncBody_Change()
{
    if (FuncBodyChangeMode == 2) {
        FuncBodyChangedFlag = true;
    }
}
