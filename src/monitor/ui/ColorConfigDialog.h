#pragma once
// "Configure Frame Color": the colours of the eight editable frame kinds of the monitor lists (normal, wake-up,
// trigger and remote frames, each transmitted and received). It shows the view manager's colours when it opens
// and writes them back only on OK; the ninth colour (received digital input records) is not editable.
#include "platform/Colour.h"

#include <QDialog>

class CColorButton;

// The eight editable colours (view manager entries 0 to 7) and their apply step shared by the dialog.
struct FrameColours {
    platform::ColorRef acr[8] = {};
    static FrameColours FromViewMgr();
    // Writes entries 0 to 7 and, while the offline buffer view is open, redraws the frame lists at once.
    void Apply() const;
};

class CColorConfigDialog : public QDialog {
    Q_OBJECT
public:
    explicit CColorConfigDialog(QWidget *parent = nullptr);

    // The buttons by view manager entry (0 Normal Transmit ... 7 Remote Receive).
    CColorButton *Button(int entry) const { return m_apButtons[entry]; }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    CColorButton *m_apButtons[8] = {};
};
