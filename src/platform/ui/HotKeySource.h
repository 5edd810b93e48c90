#pragma once
// The keyboard hot keys: an application-wide key filter that reports key presses to one callback with the
// key's text and virtual-key code, on the user-interface thread, one call at a time. Texts: "Esc", "P",
// "Ctrl " and the upper-case letter for Ctrl with a letter ("Ctrl B", "Ctrl T", the transmit table's "Ctrl A" ..
// "Ctrl Z"), "Ctrl F1" .. "Ctrl F12" for Ctrl with a function key, and the single character of a letter or digit
// key pressed without Ctrl (as typed, so either case). The code of a letter or digit is its upper-case character
// code, F1..F12 are 0x70..0x7B, Esc is 0x1B. Function keys without Ctrl and key repeats are not reported.
//
// InitiateHotKey installs the filter and answers 1; without an application object it installs nothing and
// answers 0, and the program runs without hot keys.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace platform {

using HotKeyCallback = void (*)(const char *keyText, uint32_t keyCode);

class HotKeySource : public QObject {
    Q_OBJECT
public:
    explicit HotKeySource(HotKeyCallback callback, QObject *parent = nullptr);
    // The text and code of a key event; false for keys that are not reported.
    static bool Describe(int key, Qt::KeyboardModifiers modifiers, const QString &text, QByteArray *keyText,
                         uint32_t *keyCode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HotKeyCallback m_callback;
    bool m_bInCallback = false;
    // The press last reported and the widget it was reported at, until a key is released: the same press passing
    // the filter again on its way up to that widget's parents is not a second press.
    const QEvent *m_pReportedPress = nullptr;
    QPointer<QWidget> m_pReportedAt;
};

// Installs the application-wide filter with the callback; 1 when installed, 0 when it could not be.
uint32_t InitiateHotKey(HotKeyCallback callback);
// Removes the installed filter (tests, and the end of the program).
void RemoveHotKeys();

} // namespace platform
