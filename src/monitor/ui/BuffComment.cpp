#include "monitor/ui/BuffComment.h"

#include "framework/OzmSFPMgr.h"
#include "platform/ProgramGlobals.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
std::function<bool(QString *)> s_asker;
void ResetAsker()
{
    s_asker = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAsker);
} // namespace

CBuffComment::CBuffComment(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Add Comment"));
    auto *layout = new QVBoxLayout(this);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setMaxLength(255);
    m_pEdit->setMinimumWidth(360);
    layout->addWidget(m_pEdit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

void CBuffComment::accept()
{
    m_strComment = m_pEdit->text();
    QDialog::accept();
}

bool CBuffComment::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QString());
    return false;
}

void CBuffComment::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SetBufferCommentAsker(std::function<bool(QString *)> asker)
{
    s_asker = std::move(asker);
}

bool AskBufferComment(QString *comment)
{
    comment->clear();
    if (s_asker)
        return s_asker(comment);
    CBuffComment dlg;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    *comment = dlg.m_strComment;
    return true;
}
