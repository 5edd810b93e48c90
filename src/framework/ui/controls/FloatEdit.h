#pragma once
// Numeric field: digits, and by its options one decimal point and one minus sign. The keys are checked before
// they become characters, so nothing else (not even Ctrl+V) reaches the field; a paste by name (the main window's
// paste key) is checked character by character with the same rule.
#include "framework/controls/EditRules.h"

#include <QLineEdit>

class CFloatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CFloatEdit(QWidget *parent = nullptr);

    void SetInputOptions(bool integerOnly, bool allowNegative, bool unfiltered);

    // How a key press is seen by the filter (exposed for the owners' own checks and the tests).
    static framework::FloatKey ClassifyKey(const QKeyEvent *e);

    bool m_bHasPoint = false;
    bool m_bIntegerOnly = false;
    bool m_bAllowNegative = false;
    bool m_bHasMinus = false;
    bool m_bUnfiltered = false;

public Q_SLOTS:
    // Pastes the clipboard text when each character passes as its key would; otherwise pastes nothing and shows
    // the message of a second minus or point.
    void paste();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};
