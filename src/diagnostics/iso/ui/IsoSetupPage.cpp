#include "diagnostics/iso/ui/IsoSetupPage.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/iso/IsoDiagService.h"
#include "diagnostics/iso/IsoHexText.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "framework/ui/controls/WholeTexts.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace {
// Marks the keys typed into a record box, so that only typing is held to its text limit.
class CTextLimitFilter : public QObject {
public:
    explicit CTextLimitFilter(QObject *parent) : QObject(parent) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            watched->setProperty("isoTyping", true);
        else if (event->type() == QEvent::KeyRelease)
            watched->setProperty("isoTyping", false);
        return false;
    }
};

constexpr unsigned kInvalidDataEntry = 63318;
constexpr unsigned kRequestTooLong = 64740;
} // namespace

CIsoSetupPage::CIsoSetupPage(QWidget *parent) : CDiagSetupPage(parent)
{
    const QSize units = framework::DialogBaseUnitsOfFont(font());
    m_nBaseX = units.width();
    m_nBaseY = units.height();
    resize(framework::DluToPixel(kWidthDlu, m_nBaseX, 4), framework::DluToPixel(kHeightDlu, m_nBaseY, 8));
    setVisible(false);
}

void CIsoSetupPage::Place(QWidget *w, int x, int y, int cx, int cy)
{
    int height = framework::DluToPixel(cy, m_nBaseY, 8);
    // A drop-down list's height is the room of its open list: closed it is one line high, so that it does not
    // lie over the controls below it.
    if (auto *combo = qobject_cast<QComboBox *>(w))
        height = std::min(height, std::max(combo->sizeHint().height(), framework::DluToPixel(12, m_nBaseY, 8)));
    w->setGeometry(framework::DluToPixel(x, m_nBaseX, 4), framework::DluToPixel(y, m_nBaseY, 8),
                   framework::DluToPixel(cx, m_nBaseX, 4), height);
}

void CIsoSetupPage::FitCaptions()
{
    const QList<QWidget *> children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : children) {
        // A push button's caption too: a longer word of another language would be cut at its edges.
        const bool caption = qobject_cast<QLabel *>(w) != nullptr || qobject_cast<QAbstractButton *>(w) != nullptr;
        const int needed = w->sizeHint().width();
        if (!caption || w->isHidden() || needed <= w->width())
            continue;
        // The room: up to the nearest control to the right on the same line (a frame around it does not count).
        int room = width() - w->x();
        const QRect line(w->x(), w->y(), width() - w->x(), w->height());
        for (QWidget *o : children) {
            if (o == w || o->isHidden())
                continue;
            if (qobject_cast<QGroupBox *>(o) != nullptr) {
                // A frame around the caption: it stays inside.
                if (o->geometry().contains(w->geometry()))
                    room = std::min(room, o->geometry().right() - 2 - w->x());
                continue;
            }
            if (o->x() > w->x() && o->geometry().intersects(line))
                room = std::min(room, o->x() - w->x() - 1);
        }
        w->resize(std::max(w->width(), std::min(needed, room)), w->height());
    }
}

void CIsoSetupPage::showEvent(QShowEvent *event)
{
    FitCaptions();
    // A caption the room beside it cannot hold takes a smaller font, as the dialogs' placed texts do.
    framework::WidenCutTexts(this);
    CDiagSetupPage::showEvent(event);
}

void CIsoSetupPage::SetInputRange(QWidget *first, QWidget *last)
{
    if (m_pFirst != nullptr)
        m_pFirst->removeEventFilter(this);
    if (m_pLast != nullptr)
        m_pLast->removeEventFilter(this);
    m_pFirst = first;
    m_pLast = last;
    m_pFirst->installEventFilter(this);
    m_pLast->installEventFilter(this);
    // An editable list takes its keys in its edit field.
    if (auto *combo = qobject_cast<QComboBox *>(m_pFirst); combo != nullptr && combo->lineEdit() != nullptr)
        combo->lineEdit()->installEventFilter(this);
}

bool CIsoSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && Host() != nullptr) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool backTab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) != 0);
        const bool tab = key->key() == Qt::Key_Tab && !backTab;
        QWidget *target = nullptr;
        auto *combo = qobject_cast<QComboBox *>(m_pFirst);
        const bool onFirst = watched == m_pFirst || (combo != nullptr && watched == combo->lineEdit());
        if (backTab && onFirst)
            target = Host()->ServiceListControl();
        else if (tab && watched == m_pLast)
            target = Host()->OkControl();
        if (target != nullptr) {
            target->setFocus(backTab ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return CDiagSetupPage::eventFilter(watched, event);
}

QCheckBox *CIsoSetupPage::MakeCheck(const QString &caption)
{
    // The pages' check boxes share their captions; they are shown in the running language.
    return new QCheckBox(QCoreApplication::translate("CIsoSetupPage", caption.toUtf8().constData()), this);
}

CNotifyEdit *CIsoSetupPage::MakeByteBox(int maxLength)
{
    auto *box = new CNotifyEdit(this);
    box->m_bUpperCase = true;
    box->setMaxLength(maxLength);
    return box;
}

CServ3BEdit *CIsoSetupPage::MakeRecordBox()
{
    auto *box = new CServ3BEdit(this);
    box->clear();
    box->m_nMode = framework::Serv3BHex;
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

void CIsoSetupPage::StoreAddressing(CIsoDiagService *service)
{
    const CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    service->m_PhysicalRequest.nId = diag->m_nPhyslAddr;
    service->m_FunctionalRequest.nId = diag->m_nFunctAddr;
    service->m_PhysicalRequest.nChannel = diag->m_nDiagChannel;
    service->m_FunctionalRequest.nChannel = diag->m_nDiagChannel;
    if (!service->m_abFuncReqBytes.empty())
        service->m_abFuncReqBytes[0] = diag->m_nExtAddr;
}

void CIsoSetupPage::StoreTesterPresent(CIsoDiagService *service, const QCheckBox *box)
{
    service->m_bTesterPresent = box->isChecked() ? 1 : 0;
}

void CIsoSetupPage::ApplyTesterPresentOption(const QCheckBox *box)
{
    CDiagGlobalsMgr *diag = CDiagGlobalsMgr::GetInstance();
    if (!box->isChecked() && diag->m_bEnableTesterPresent != 0)
        diag->m_bEnableTesterPresent = 0;
}

bool CIsoSetupPage::CheckHexBox(CServ3BEdit *box, int groupWidth)
{
    const HexTextCheck check = ValidateHexData(box->toPlainText(), groupWidth);
    if (check.accepted)
        return true;
    platform::MessageService::ShowId(kInvalidDataEntry, platform::MsgOk);
    box->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(check.start);
    cursor.setPosition(check.start + check.length, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    return false;
}

bool CIsoSetupPage::CheckRequestLength(QWidget *box, size_t requestLength)
{
    if (requestLength <= size_t(kMaxIsoRequestLength))
        return true;
    platform::MessageService::Show(
        platform::ResString(kRequestTooLong).arg(requestLength).arg(kMaxIsoRequestLength), platform::MsgOk);
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

void CIsoSetupPage::SelectLine(QComboBox *list, uint32_t value)
{
    const QString code = QString::asprintf("%02X", value);
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemText(i).startsWith(code)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    list->setCurrentIndex(-1);
}

bool CIsoSetupPage::SelectedCode(const QComboBox *list, uint32_t *value)
{
    if (list->currentIndex() < 0)
        return false;
    const QString line = list->currentText();
    const int colon = line.indexOf(QLatin1Char(':'));
    return platform::ScanHexX(colon < 0 ? line : line.left(colon), value);
}

QString CIsoSetupPage::BoxText(const CServ3BEdit *box)
{
    QString text = box->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void CIsoSetupPage::SetTextLimit(CServ3BEdit *box, int limit)
{
    const bool connected = box->property("isoTextLimit").isValid();
    box->setProperty("isoTextLimit", limit);
    box->setProperty("isoAcceptedText", box->toPlainText());
    if (connected)
        return;
    // The limit holds for typing, as an edit control's does; a text put in by the page is shown whole.
    box->installEventFilter(new CTextLimitFilter(box));
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        if (!box->property("isoTyping").toBool() || text.size() <= box->property("isoTextLimit").toInt()) {
            box->setProperty("isoAcceptedText", text);
            return;
        }
        const QSignalBlocker block(box);
        box->setPlainText(box->property("isoAcceptedText").toString());
        box->moveCursor(QTextCursor::End);
    });
}

void CIsoSetupPage::SetBoxText(CServ3BEdit *box, const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(shown);
}
