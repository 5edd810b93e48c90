/*
 * Runs a small modal name prompt whose outcome is left in Tag rather than in the dialog's result
 * code. The caller fills in the prompt texts, showing the dialog stretches it to fit the label,
 * and the buttons, Escape or the title bar then write or clear Tag and hide the window. Because
 * the dialog is hidden and not destroyed by this code, the typed name and the verdict stay
 * readable afterwards. A refused name only raises a message box and leaves the dialog open for
 * another try.
 */
#include "ui/UserFuncVarFrm.h"

#include "ui/StvDialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Converts twips to pixels at a fixed 15 twips each, so 1470 gives 98 whatever the screen's real
// resolution.
int Px(double twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

bool IsAsciiLetterOrDigit(QChar c)
{
    // Plain range tests keep out letters such as "ä", which QChar's own letter test would accept.
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// The reserved words of C: a function of one of these names makes the generated source fail to compile. (The
// reserved words that begin with an underscore cannot pass the letters-and-digits check.)
bool IsCKeyword(const QString &name)
{
    static const char *const kKeywords[] = {
        "auto",   "break",    "case",     "char",     "const", "continue", "default", "do",     "double",
        "else",   "enum",     "extern",   "float",    "for",   "goto",     "if",      "inline", "int",
        "long",   "register", "restrict", "return",   "short", "signed",   "sizeof",  "static", "struct",
        "switch", "typedef",  "union",    "unsigned", "void",  "volatile", "while"};
    // The comparison is case-sensitive, as C is: "while" is refused, "While" passes.
    return std::any_of(std::begin(kKeywords), std::end(kKeywords),
                       [&name](const char *k) { return name == QLatin1String(k); });
}

} // namespace

UserFuncVarFrm::UserFuncVarFrm(StvMessageBoxes &boxes, QWidget *parent)
    : QDialog(parent)
    , m_boxes(boxes)
{
    setObjectName(QStringLiteral("UserFuncVarFrm"));
    setFixedSize(Px(4680), Px(1470));
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setGeometry(Px(240), Px(120), Px(4215), Px(375));
    NameLabel->setWordWrap(true);
    NameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FuncVarName = new QLineEdit(this);
    FuncVarName->setObjectName(QStringLiteral("FuncVarName"));
    FuncVarName->setGeometry(Px(120), Px(600), Px(4455), Px(285));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(Px(1200), Px(1080), Px(1215), Px(375));
    OKButton->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(Px(2640), Px(1080), Px(1215), Px(375));
    setTabOrder(FuncVarName, OKButton);
    setTabOrder(OKButton, Cancel);
    FuncVarName->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &UserFuncVarFrm::OKButton_Click);
    connect(Cancel, &QPushButton::clicked, this, &UserFuncVarFrm::Cancel_Click);
}

void UserFuncVarFrm::FitPrompt()
{
    // Word wrap makes the needed height depend on the width. If a 25-pixel label needs 40, grow is
    // 15 and the 98-pixel dialog becomes 113 high. Showing it again with the same text gives grow
    // 0, so nothing shifts twice.
    const int needed = NameLabel->heightForWidth(NameLabel->width());
    const int grow = needed - NameLabel->height();
    if (grow <= 0)
        return;
    NameLabel->resize(NameLabel->width(), needed);
    for (QWidget *below : {static_cast<QWidget *>(FuncVarName), static_cast<QWidget *>(OKButton),
                           static_cast<QWidget *>(Cancel)})
        below->move(below->x(), below->y() + grow);
    setFixedSize(width(), height() + grow);
}

void UserFuncVarFrm::showEvent(QShowEvent *event)
{
    FitPrompt();
    QDialog::showEvent(event);
}

void UserFuncVarFrm::NameError(const QString &text)
{
    m_boxes.Show(this, text, userFuncVarFrmPrmpt3, StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
}

void UserFuncVarFrm::OKButton_Click()
{
    // Set before the checks, so Tag stays "1" while a refused name is being corrected; Cancel and
    // closing both overwrite it.
    Tag = QStringLiteral("1");
    const QString name = FuncVarName->text();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Tested before the general check, since a digit is otherwise valid: "9a" gets the first
        // prompt, "a-9" the second. An empty name skips the loop and is accepted with verdict 1.
        if (i == 0 && c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            NameError(userFuncVarFrmPrmpt1);
            return;
        }
        if (!IsAsciiLetterOrDigit(c)) {
            NameError(userFuncVarFrmPrmpt2);
            return;
        }
    }
    if (IsCKeyword(name)) {
        NameError(userFuncVarFrmPrmpt4);
        return;
    }
    hide();
}

void UserFuncVarFrm::Cancel_Click()
{
    Tag = QStringLiteral("0");
    hide();
}

void UserFuncVarFrm::reject()
{
    Cancel_Click();
}

void UserFuncVarFrm::closeEvent(QCloseEvent *event)
{
    // The base handler is not called because it would run reject(), which sets Tag to "0" instead
    // of leaving it empty.
    Tag.clear();
    event->accept();
    hide();
}
