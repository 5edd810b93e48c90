/*
 * Retranslates the open window in place, without reloading the program or changing the selected
 * node. The prompt fields are filled first, because the status panels and the code box caption are
 * then read back from them through Prompt. Menu items and tree roots are looked up directly in the
 * prompt table. The two menu handlers store the choice in mLanguage and run the whole pass again.
 */
#include "ui/ApplyLanguage.h"

#include "ui/PromptTable.h"
#include "ui/StvMainFrm.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidget>

namespace {

// The keys of the window's prompt fields, in the order the language pass fills them.
QStringList FieldKeys()
{
    // Gives 47 keys: 4 of the first group, 39 of the second (43 less the four skipped numbers) and
    // 4 single ones.
    QStringList keys;
    for (int i = 1; i <= 4; ++i) {
        keys.append(QStringLiteral("userFuncVarFrmPrmpt%1").arg(i));
    }
    for (int i = 1; i <= 43; ++i) {
        if (i != 17 && i != 18 && i != 30 && i != 31) {
            keys.append(QStringLiteral("stvMainFrmPrmpt%1").arg(i));
        }
    }
    keys << QStringLiteral("lblcodeEditVariableCode") << QStringLiteral("lblcodeEditEventCode")
         << QStringLiteral("lblcodeEditFunctionCode") << QStringLiteral("unknown");
    return keys;
}

} // namespace

void ApplyLanguage(StvMainFrm &window, quint8 language)
{
    // A language the table has no texts for is shown in English.
    if (language != PromptTable::English && language != PromptTable::German) {
        language = PromptTable::English;
    }
    QString text;
    // The text is captured by reference, so it holds the latest lookup; the window title below
    // relies on the title being looked up just before.
    const auto lookUp = [&text, language](const QString &key) {
        PromptTable::GetLanguageText(key, language, text);
        return text;
    };

    window.SetPrompt(QStringLiteral("titleStv"), lookUp(QStringLiteral("titleStv")));
    window.setWindowTitle(text);
    for (const QString &key : FieldKeys()) {
        window.SetPrompt(key, lookUp(key));
    }

    // StatusPanel2 holds the key of the message on show, not its wording, which is why the message
    // can be translated again. An empty key empties the panel.
    window.StatusPanel(2)->setText(window.StatusPanel2.isEmpty() ? QString() : window.Prompt(window.StatusPanel2));

    const auto captionFor = [&window](const QString &key) -> QString {
        if (key == StvMainFrm::kFunctionsKey) {
            return window.Prompt(QStringLiteral("lblcodeEditFunctionCode"));
        }
        if (key == StvMainFrm::kEventsKey) {
            return window.Prompt(QStringLiteral("lblcodeEditEventCode"));
        }
        if (key == StvMainFrm::kVariablesKey) {
            return window.Prompt(QStringLiteral("lblcodeEditVariableCode"));
        }
        return {};
    };
    QString caption = captionFor(StvMainFrm::NodeKey(window.mCurrentNode));
    // An event or function node has no caption of its own and takes its root's: the parent of
    // "_0e3" is the events root, so the event caption appears. The null test guards the parent()
    // call.
    if (caption.isEmpty() && window.mCurrentNode) {
        caption = captionFor(StvMainFrm::NodeKey(window.mCurrentNode->parent()));
    }
    window.FuncLabel->setText(caption);

    window.lblcodeTreeViewer->setText(lookUp(QStringLiteral("lblcodeTreeViewer")));
    window.StatusPanel(1)->setText(window.Prompt(QStringLiteral("stvMainFrmPrmpt40")) + window.mLastOpenedFile);

    for (QObject *item : window.MenuItems()) {
        // An action's object name doubles as its prompt key, so renaming an action also changes
        // which text it gets.
        if (auto *action = qobject_cast<QAction *>(item)) {
            action->setText(lookUp(action->objectName()));
        }
    }
    const struct {
        const QString &nodeKey;
        const char *promptKey;
    } roots[] = {{StvMainFrm::kEventsKey, "nodeEvents"},
                 {StvMainFrm::kFunctionsKey, "nodeFunctions"},
                 {StvMainFrm::kVariablesKey, "nodeVariables"}};
    for (const auto &root : roots) {
        const QString rootText = lookUp(QLatin1String(root.promptKey));
        // The prompt is stored even when the tree has no such node at the moment.
        window.SetPrompt(QLatin1String(root.promptKey), rootText);
        if (QTreeWidgetItem *node = window.Node(root.nodeKey)) {
            node->setText(0, rootText);
        }
    }

    // The fallback above leaves just two possible values, so exactly one of the two items ends up
    // checked.
    window.mnuEnglishItem->setChecked(language == PromptTable::English);
    window.mnuGermanItem->setChecked(language != PromptTable::English);
}

void StvMainFrm::mnuEnglish_Click()
{
    mLanguage = PromptTable::English;
    ApplyLanguage(*this, mLanguage);
}

void StvMainFrm::mnuGerman_Click()
{
    mLanguage = PromptTable::German;
    ApplyLanguage(*this, mLanguage);
}
