#include "diagnostics/ui/JointListBox.h"

#include "framework/ui/MainWindowCommands.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Set while the lists handle a key or a click of the user, which each of them handles itself.
int s_nHandlingInput = 0;

struct HandlingInput {
    HandlingInput() { ++s_nHandlingInput; }
    ~HandlingInput() { --s_nHandlingInput; }
    HandlingInput(const HandlingInput &) = delete;
    HandlingInput &operator=(const HandlingInput &) = delete;
};
} // namespace

CJointListBox::CJointListBox(Kind kind, QWidget *parent) : QListWidget(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("list%1").arg(int(kind)));
    setSelectionMode(QAbstractItemView::MultiSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &CJointListBox::OnSelectionChanged);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &CJointListBox::FollowScroll);
    connect(this, &QListWidget::currentRowChanged, this, &CJointListBox::FollowCurrentRow);
}

void CJointListBox::JoinRing(CJointListBox *hex, CJointListBox *dec, CJointListBox *ascii, uint32_t *mirrorFlags)
{
    for (CJointListBox *l : {hex, dec, ascii}) {
        l->m_apRing[0] = hex;
        l->m_apRing[1] = dec;
        l->m_apRing[2] = ascii;
        l->m_pMirrorFlags = mirrorFlags;
    }
}

int CJointListBox::RingIndex() const
{
    if (m_apRing[0] == this)
        return 0;
    if (m_apRing[1] == this)
        return 1;
    return 2;
}

template <typename Deliver>
void CJointListBox::PassOn(Deliver deliver)
{
    if (m_pMirrorFlags == nullptr)
        return;
    const int self = RingIndex();
    const int previous = (self + 2) % 3;
    const int next = (self + 1) % 3;
    // The message came from the list before this one and has been round the ring: it stops here.
    if (m_pMirrorFlags[previous] != 0) {
        m_pMirrorFlags[previous] = 0;
        m_pMirrorFlags[self] = 0;
        return;
    }
    if (m_apRing[next] == nullptr)
        return;
    m_pMirrorFlags[next] = 1;
    deliver(m_apRing[next]);
}

void CJointListBox::keyPressEvent(QKeyEvent *event)
{
    const HandlingInput handling;
    PassOn([event](CJointListBox *next) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       ushort(event->count()));
        next->keyPressEvent(&copy);
    });
    QListWidget::keyPressEvent(event);
}

void CJointListBox::mousePressEvent(QMouseEvent *event)
{
    const HandlingInput handling;
    if (event->button() == Qt::LeftButton) {
        PassOn([event](CJointListBox *next) {
            // The lists share their top and line height: the same height hits the same line; the point is kept
            // inside the narrower list.
            QPointF at = event->position();
            at.setX(std::min<qreal>(at.x(), next->viewport()->width() - 1));
            QMouseEvent copy(event->type(), at, next->viewport()->mapToGlobal(at), event->button(), event->buttons(),
                             event->modifiers());
            next->mousePressEvent(&copy);
        });
    }
    QListWidget::mousePressEvent(event);
}

void CJointListBox::wheelEvent(QWheelEvent *event)
{
    // A page per notch; the scroll position's change moves the other two lists as well.
    verticalScrollBar()->triggerAction(event->angleDelta().y() > 0 ? QAbstractSlider::SliderPageStepSub
                                                                   : QAbstractSlider::SliderPageStepAdd);
    event->accept();
}

void CJointListBox::FollowScroll(int value)
{
    if (m_bFollowingScroll)
        return;
    for (CJointListBox *l : m_apRing) {
        if (l == nullptr || l == this)
            continue;
        l->m_bFollowingScroll = true;
        l->verticalScrollBar()->setValue(value);
        l->m_bFollowingScroll = false;
    }
}

void CJointListBox::FollowCurrentRow(int row)
{
    // A current line set by the program is shown in the other two lists too.
    if (s_nHandlingInput != 0 || m_bFollowingRow)
        return;
    for (CJointListBox *l : m_apRing) {
        if (l == nullptr || l == this || row >= l->count())
            continue;
        l->m_bFollowingRow = true;
        l->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        l->m_bFollowingRow = false;
    }
}

void CJointListBox::OnSelectionChanged()
{
    if (IMainWindowCommands *frame = GetMainWindowCommands())
        frame->SetCopyEnabled(!selectedItems().isEmpty());
}

void CJointListBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_kind != Hex)
        return;
    IMainWindowCommands *frame = GetMainWindowCommands();
    if (frame == nullptr)
        return;
    // Menu 241: the main window runs the update handlers and receives the command.
    frame->UpdateCommandStates();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menu241"));
    if (QAction *copy = frame->Action(32998))
        menu.addAction(copy);
    menu.addSeparator();
    if (QAction *paste = frame->Action(32999))
        menu.addAction(paste);
    menu.exec(event->globalPos());
}
