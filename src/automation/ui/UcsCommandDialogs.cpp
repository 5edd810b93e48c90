#include "automation/ui/UcsCommandDialogs.h"
#include "automation/UcsScript.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "transmit/TftFrameNode.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QString g_strUcsFrameText;

namespace {
void ResetFrameText()
{
    g_strUcsFrameText.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameText);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CUcsCommandDialog", text);
}

bool InRange(const QString &text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok && v >= low && v <= high;
}

// An edit of up to n characters; labels show upper case, numbers take digits only.
QLineEdit *Edit(QWidget *parent, int n, bool upper, bool digits)
{
    auto *e = new QLineEdit(parent);
    e->setMaxLength(n);
    if (digits)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    return e;
}
} // namespace

namespace ucs {

QString NormaliseLabel(const QString &label)
{
    if (label.isEmpty())
        return QStringLiteral("__");
    if (label.size() == 1)
        return QLatin1Char('_') + label;
    return label;
}

unsigned CheckOutput(const QString &count, const QString &interval)
{
    if (count.isEmpty())
        return 63479;
    if (interval.isEmpty())
        return 63480;
    if (!InRange(count, 1, 32767))
        return 63482;
    if (!InRange(interval, 1, 30000))
        return 63483;
    return 0;
}

unsigned CheckWait(const QString &wait)
{
    if (wait.isEmpty())
        return 63483;
    if (!InRange(wait, 1, 30000))
        return 63484;
    return 0;
}

unsigned CheckJump(const QString &label, const QString &target)
{
    if (target.isEmpty() || target == QLatin1String("__"))
        return 63461;
    if (target == label)
        return 63463;
    return 0;
}

QStringList FrameEntries()
{
    QStringList entries;
    for (const TftFrameNode *n = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead; n && n->pNext; n = n->pNext)
        entries << QStringLiteral("#%1, %2(0x%3)").arg(n->nLineNo).arg(n->strAcronym, n->strFrameId);
    return entries;
}

} // namespace ucs

CUcsCommandDialog::CUcsCommandDialog(Kind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    auto *form = new QFormLayout;
    const QString jumpName = Tr("Define symbolic JUMP \nname for current line");
    switch (kind) {
    case Output:
        setWindowTitle(Tr("UCS: Output"));
        m_pFrames = new QComboBox(this);
        m_pCount = Edit(this, 5, false, true);
        m_pInterval = Edit(this, 5, false, true);
        m_pLabel = Edit(this, 2, true, false);
        form->addRow(Tr("TFT Line #, Frame Name (ID) "), m_pFrames);
        form->addRow(Tr("Count"), m_pCount);
        form->addRow(Tr("Interval (1ms to 30000ms)"), m_pInterval);
        form->addRow(Tr("Name of current line"), m_pLabel);
        connect(m_pCount, &QLineEdit::textChanged, this, [this] { OnChangeCount(); });
        break;
    case Wait:
        setWindowTitle(Tr("UCS: Wait"));
        m_pWait = Edit(this, 5, false, true);
        m_pLabel = Edit(this, 2, true, false);
        form->addRow(Tr("Interval in 1ms to 30000ms"), m_pWait);
        form->addRow(jumpName, m_pLabel);
        break;
    case Jump:
        setWindowTitle(Tr("UCS: Jump"));
        m_pLabel = Edit(this, 2, true, false);
        m_pTarget = Edit(this, 2, true, false);
        form->addRow(jumpName, m_pLabel);
        // One text, so that a language switch finds it whole.
        form->addRow(Tr("Enter symbolic JUMP \nname for JUMP statement  Jump to"), m_pTarget);
        break;
    case End:
        setWindowTitle(Tr("UCS: End Command"));
        m_pLabel = Edit(this, 2, true, false);
        form->addRow(Tr("Symbolic current line label for End Command"), m_pLabel);
        break;
    case Comment:
        setWindowTitle(Tr("UCS: Comment/Insert a Blank Line"));
        m_pComment = Edit(this, 50, false, false);
        m_pLabel = Edit(this, 2, true, false);
        m_pLabel->setEnabled(false); // a comment line keeps the label "__"
        form->addRow(Tr("Enter comments upto 50 maximum characters"), m_pComment);
        form->addRow(jumpName, m_pLabel);
        break;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (OnOK())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void CUcsCommandDialog::ResetFields()
{
    m_strCount = QStringLiteral("1");
    m_strInterval = QStringLiteral("1000");
    if (m_kind != End)
        m_strLabel = QStringLiteral("__");
    m_strFrameEntry.clear();
    m_strWait = QStringLiteral("1000");
    m_strTarget = QStringLiteral("00");
    m_strComment.clear();
}

bool CUcsCommandDialog::OnInitDialog()
{
    m_pLabel->setText(m_strLabel);
    switch (m_kind) {
    case Output: {
        m_pFrames->clear();
        m_pFrames->addItems(ucs::FrameEntries());
        if (m_pFrames->count() == 0) {
            platform::MessageService::ShowId(63776, platform::MsgOk);
            return false;
        }
        m_pFrames->setCurrentIndex(0);
        if (!g_strUcsFrameText.isEmpty()) {
            const int i = m_pFrames->findText(g_strUcsFrameText, Qt::MatchExactly);
            if (i >= 0)
                m_pFrames->setCurrentIndex(i);
        }
        g_strUcsFrameText.clear();
        m_pInterval->setText(m_strInterval);
        m_pCount->setText(m_strCount);
        OnChangeCount();
        break;
    }
    case Wait: m_pWait->setText(m_strWait); break;
    case Jump: m_pTarget->setText(m_strTarget); break;
    case End: break;
    case Comment: m_pComment->setText(m_strComment); break;
    }
    return true;
}

void CUcsCommandDialog::OnChangeCount()
{
    const QString count = m_pCount->text();
    if (count.isEmpty())
        return;
    if (count == QLatin1String("1")) {
        m_pInterval->setText(QStringLiteral("1"));
        m_pInterval->setEnabled(false);
    } else {
        m_pInterval->setEnabled(true);
        if (m_pInterval->text() == QLatin1String("1"))
            m_pInterval->setText(QStringLiteral("1000"));
    }
}

bool CUcsCommandDialog::OnOK()
{
    unsigned message = 0;
    const QString label = ucs::NormaliseLabel(m_pLabel->text());
    // A label or comment the saved script could not read back is refused here, where it is typed (a comment keeps
    // the label "__").
    QString refusal = m_kind == Comment ? ucs::CommentRefusal(m_pComment->text()) : ucs::LabelRefusal(label);
    if (refusal.isEmpty() && m_kind == Jump)
        refusal = ucs::LabelRefusal(m_pTarget->text());
    if (!refusal.isEmpty()) {
        platform::MessageService::Show(refusal, platform::MsgOk);
        return false;
    }
    switch (m_kind) {
    case Output:
        message = ucs::CheckOutput(m_pCount->text(), m_pInterval->text());
        if (message == 0) {
            m_strCount = QString::number(m_pCount->text().toInt());
            m_strInterval = QString::number(m_pInterval->text().toInt());
            m_strFrameEntry = m_pFrames->currentText();
        }
        break;
    case Wait:
        message = ucs::CheckWait(m_pWait->text());
        if (message == 0)
            m_strWait = QString::number(m_pWait->text().toInt());
        break;
    case Jump: {
        const QString target = m_pTarget->text().size() == 1 ? QLatin1Char('_') + m_pTarget->text() : m_pTarget->text();
        message = ucs::CheckJump(label, target);
        if (message == 0)
            m_strTarget = target;
        break;
    }
    case End: break;
    case Comment: m_strComment = m_pComment->text(); break;
    }
    if (message != 0) {
        platform::MessageService::ShowId(message, platform::MsgOk);
        return false;
    }
    m_strLabel = m_kind == Comment ? QStringLiteral("__") : label;
    return true;
}

int CUcsCommandDialog::RunModal()
{
    if (!OnInitDialog())
        return QDialog::Rejected;
    return exec();
}

void CUcsCommandDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpTopic());
        return;
    }
    QDialog::keyPressEvent(event);
}
