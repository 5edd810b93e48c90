#pragma once
// The About box: program icon, version line, the maker's lines and the firmware version the connected device
// reported. Modeless, but the main window stays disabled while it is up.
#include <QDialog>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);
    ~CAboutDlg() override;

    // Disables the main window, then builds the box; true when it was built.
    bool Create(QWidget *parent);
    // Enables the main window again and closes the box.
    bool DestroyWindow();
    void OnInitDialog();

    // The firmware line from the device's version texts (text 1, 3 and 4).
    static QString FirmwareLine(const QString texts[4]);
    QString FirmwareText() const;

protected:
    void done(int result) override;

private:
    QLabel *m_pFirmware = nullptr;
    QWidget *m_pMainWnd = nullptr;
};

extern CAboutDlg *g_pAboutDlg;
