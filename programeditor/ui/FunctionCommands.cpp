// The user functions of the program source: the toolbar's Add and Delete buttons, the add command with its name
// dialog and the delete command with its question.

#include "ui/StvMainFrm.h"
#include "ui/UserFuncVarFrm.h"

#include "model/ResultCodes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>


void StvMainFrm::StvToolBar_ButtonClick(QAction *button)
{
    UpdateNodeCode(mCurrentNode);
    const QString tag = button ? button->data().toString() : QString();
    if (tag == QLatin1String("Add"))
        Form_AddFunction();
    if (tag == QLatin1String("Delete"))
        Form_DeleteFunction();
}

void StvMainFrm::Form_AddFunction()
{
    UserFuncVarFrm dialog(Boxes(), this);
    dialog.userFuncVarFrmPrmpt1 = Prompt(QStringLiteral("userFuncVarFrmPrmpt1"));
    dialog.userFuncVarFrmPrmpt2 = Prompt(QStringLiteral("userFuncVarFrmPrmpt2"));
    dialog.userFuncVarFrmPrmpt3 = Prompt(QStringLiteral("userFuncVarFrmPrmpt3"));
    dialog.userFuncVarFrmPrmpt4 = Prompt(QStringLiteral("userFuncVarFrmPrmpt4"));
    dialog.setWindowTitle(Prompt(QStringLiteral("stvMainFrmPrmpt1")));
    dialog.NameLabel->setText(Prompt(QStringLiteral("stvMainFrmPrmpt2")));
    ModalRunner().Run(dialog);
    const QString name = dialog.FuncVarName->text();
    if (dialog.Verdict() == 0 || name.isEmpty())
        return;
    QTreeWidgetItem *functions = Node(kFunctionsKey);
    QTreeWidgetItem *const shown = mCurrentNode; // the node whose code the box shows
    if (NodeKey(mCurrentNode) != kFunctionsKey) {
        // Selected by the program: no node click, the code box keeps its text.
        mCurrentNode = functions;
        CodeTree->setCurrentItem(functions);
    }
    const QString body = QStringLiteral("void ") + name + QStringLiteral("(void)\n{\n\n}");
    const int result = m_source->AddFunction(name, QString(), body);
    if (result == SrcResult::Ok) {
        FuncBody->setPlainText(body);
        FuncBody->setEnabled(true);
        FuncBodyChangedFlag = true;
        QTreeWidgetItem *node = AddNode(Node(NodeKey(mCurrentNode)), name, name);
        if (node) {
            mCurrentNode = node;
            CodeTree->setCurrentItem(node);
        }
        return;
    }
    // Nothing was added: the box still shows the code of the node it showed, so that node is the current one
    // again; otherwise what the user types there next would belong to no node and be lost.
    if (shown != nullptr) {
        mCurrentNode = shown;
        CodeTree->setCurrentItem(shown);
    }
    if (result == SrcResult::NameHeld) {
        Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt24")), Prompt(QStringLiteral("stvMainFrmPrmpt25")),
                     StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
    }
}

void StvMainFrm::Form_DeleteFunction()
{
    try {
        QTreeWidgetItem *node = mCurrentNode;
        const QString key = NodeKey(node);
        if (!node || key == kEventsKey || key == kVariablesKey || key == kFunctionsKey ||
            NodeKey(node->parent()) != kFunctionsKey)
            return;
        const QString word = Prompt(QStringLiteral("stvMainFrmPrmpt3"));
        if (Boxes().Show(this, word + QLatin1Char(' ') + node->text(0) + QStringLiteral(" ?"),
                         word + QLatin1Char(' ') + NodeTag(node->parent()), StvMessageBoxes::Buttons::YesNo,
                         StvMessageBoxes::Icon::None) != StvMessageBoxes::Answer::Yes)
            return;
        const QString name = node->text(0);
        m_nodes.remove(key);
        delete node; // out of the tree
        mCurrentNode = nullptr;
        const int result = m_source->DeleteFunction(name);
        if (result == SrcResult::Ok) {
            mCurrentNode = Node(kFunctionsKey);
            CodeTree->setCurrentItem(mCurrentNode);
            FuncBody->clear();
            FuncBodyChangedFlag = true;
            FuncBody->setEnabled(false);
        } else {
            // The node stays out of the tree; the Functions root is the node the code box belongs to now.
            mCurrentNode = Node(kFunctionsKey);
            ShowFailure(result);
        }
    } catch (...) {
        ShowUnhandled(QStringLiteral("UnhandledError in Form_DeleteFunction!"), StvMessageBoxes::Icon::None);
    }
}
