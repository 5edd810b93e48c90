#include "framework/ui/controls/ValidateEdit.h"

#include "framework/controls/EditRules.h"
#include "platform/MessageService.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QValidator>

namespace {
// The upper-case edit style: every letter that enters the field, typed or pasted, is upper case.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
} // namespace

CValidateEdit::CValidateEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CValidateEdit::Validate);
}

void CValidateEdit::SetUpperCaseStyle(bool on)
{
    setValidator(on ? new UpperCaseValidator(this) : nullptr);
}

void CValidateEdit::Validate()
{
    const QString current = text();
    const int valid = framework::ValidateEditValidPrefix(current);
    if (valid == current.size())
        return;
    platform::MessageService::ShowId(framework::kMsgNotHexDigit, platform::MsgOk);
    // The replacement raises a second change, which finds the text valid.
    setText(current.left(valid));
}

void CValidateEdit::changeEvent(QEvent *e)
{
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        setMaxLength(2);
}

void CValidateEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) { // the right button does nothing in the byte fields
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void CSignalDataEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}

void CRclickHandleEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}
