#include "platform/ui/DialogKeyGate.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <optional>

namespace {

bool IsAnsweringKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

int64_t ProgramClock()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Both clocks count whole milliseconds from origins of their own: a press made just after a window opened may be
// placed up to this much before it, and still answers it.
constexpr int64_t kRoundingMs = 2;
// The offset of the two clocks is the smallest delay of the keys of the last one or two spans: old enough keys are
// forgotten, so that a window-system clock that runs at another rate than the program's, or that moved, is
// followed within minutes rather than judged by a delay it once had.
constexpr int64_t kSpanMs = 5 * 60 * 1000;

platform::DialogKeyClock g_clock = ProgramClock;

const char *const kShownAt = "_tavorlinKeyGateShownAt";
const char *const kActivated = "_tavorlinKeyGateActivated";

// What the window system's clock reads when the program's reads 0, told by the keys seen (modulo 2^32: the
// window system's time wraps at 32 bits, every difference is taken there).
class ClockOffset {
public:
    void Forget() { *this = ClockOffset(); }

    // The smallest (arrival − time on the event) of the recent spans, this event's included.
    void Learn(int64_t arrival, uint32_t stamp)
    {
        if (!m_spanStart || arrival - *m_spanStart >= kSpanMs) {
            const bool lastSpanEnded = m_spanStart && arrival - *m_spanStart < 2 * kSpanMs;
            m_previous = lastSpanEnded ? m_current : std::nullopt;
            m_current = std::nullopt;
            m_spanStart = arrival;
        }
        const uint32_t offset = uint32_t(arrival) - stamp;
        if (!m_current || int32_t(offset - *m_current) < 0)
            m_current = offset;
    }

    // How much later than the fastest recent key this event arrived: how long the window system or the program
    // held it before it came here. None before any key has told the offset.
    std::optional<int64_t> Delay(int64_t arrival, uint32_t stamp) const
    {
        std::optional<uint32_t> least = m_current;
        if (m_previous && (!least || int32_t(*m_previous - *least) < 0))
            least = m_previous;
        if (!least)
            return std::nullopt;
        const int32_t delay = int32_t((uint32_t(arrival) - stamp) - *least);
        return delay > 0 ? delay : 0;
    }

private:
    std::optional<int64_t> m_spanStart;
    std::optional<uint32_t> m_current;
    std::optional<uint32_t> m_previous;
};

class DialogKeyGate : public QObject {
public:
    using QObject::QObject;

    void Forget() { m_offset.Forget(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A window is open from the time the program shows it (a window the window system shows again was open
        // before), or from the program's first taking of its activation: a program still busy after showing it
        // reaches it only then, and a key typed before was typed before the user could see it ready.
        if ((type == QEvent::Show && !event->spontaneous()) || type == QEvent::WindowActivate) {
            NoteShown(watched, type == QEvent::Show);
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const int64_t now = g_clock();
        // The keys the window system hands over, stamped with the time it took them, tell how its clock stands to
        // the program's (a shortcut's question is the program's own copy of a press). Other input is not asked:
        // pointer events may carry a clock of the toolkit's own (a test driver's, a synthesised click's), and the
        // keys are the events judged, so their own clock is the one to learn.
        if (event->spontaneous() && type != QEvent::ShortcutOverride && key->timestamp() != 0)
            m_offset.Learn(now, uint32_t(key->timestamp()));
        if (!IsAnsweringKey(key->key()))
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        // A key goes on to every other window as it did: only a box's or a dialog's answer is refused.
        const QWidget *window = widget != nullptr ? widget->window() : nullptr;
        if (qobject_cast<const QDialog *>(window) == nullptr)
            return false;
        if (type == QEvent::KeyRelease)
            return !key->isAutoRepeat() && m_refused.removeOne(RefusedKey{window, key->key()});
        if (key->isAutoRepeat())
            return true;
        if (!PressedBeforeShown(window, key, now))
            return false;
        if (type == QEvent::KeyPress) {
            m_refused.removeIf([](const RefusedKey &k) { return k.window.isNull(); });
            m_refused.append(RefusedKey{window, key->key()});
        }
        return true;
    }

private:
    struct RefusedKey {
        QPointer<const QWidget> window;
        int key;
        bool operator==(const RefusedKey &other) const { return window == other.window && key == other.key; }
    };

    void NoteShown(QObject *watched, bool shown)
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog == nullptr || !dialog->isWindow())
            return;
        if (!shown && dialog->property(kActivated).toBool())
            return;
        dialog->setProperty(kShownAt, QVariant::fromValue<qint64>(g_clock()));
        dialog->setProperty(kActivated, !shown);
    }

    bool PressedBeforeShown(const QWidget *window, const QKeyEvent *key, int64_t now) const
    {
        const QVariant shown = window->property(kShownAt);
        if (key->timestamp() == 0 || !shown.isValid())
            return false;
        const std::optional<int64_t> delay = m_offset.Delay(now, uint32_t(key->timestamp()));
        return delay && now - *delay < shown.value<qint64>() - kRoundingMs;
    }

    ClockOffset m_offset;
    QList<RefusedKey> m_refused;
};

QPointer<DialogKeyGate> g_gate;

} // namespace

namespace platform {

void InstallDialogKeyGate()
{
    if (!g_gate.isNull() || qApp == nullptr)
        return;
    g_gate = new DialogKeyGate(qApp);
    qApp->installEventFilter(g_gate);
}

void SetDialogKeyGateClock(DialogKeyClock clock)
{
    g_clock = clock != nullptr ? clock : ProgramClock;
    if (!g_gate.isNull())
        g_gate->Forget();
}

} // namespace platform
