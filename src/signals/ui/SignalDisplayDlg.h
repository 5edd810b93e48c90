#pragma once
// The signal form view "Advanced Display": the response frames of the current diagnostic request decoded into
// signals through the database of the request's channel, one row per signal, each shown in a display format of
// its own chosen from the "Advanced Display" popup (Hex, Binary, Decimal, Engineering Units, Interpretation,
// Strings). Filled once, when it opens.
#include "signals/SignalFormDecoder.h"

#include <QWidget>

#include <vector>

class QAction;
class QGroupBox;
class QMenu;
class QPushButton;
class QTableWidget;

class CSignalDisplayDlg : public QWidget {
    Q_OBJECT
public:
    explicit CSignalDisplayDlg(QWidget *parent = nullptr);
    ~CSignalDisplayDlg() override;

    // True while a signal form view exists (the response view opens no second one).
    static bool IsOpen();

    // The rows of the current request of the diagnostic request list.
    void FillSignalList();
    void InsertRows(const std::vector<SignalFormRow> &rows);

    // The popup's row, type and format from the last selected row (the row used last when none is selected),
    // with its items enabled and checked; returns the popup.
    QMenu *PreparePopup();
    // A popup command: the row's text of that format into the Data column, and the format kept for the row.
    void OnAdvancedFormat(int format);

    QTableWidget *m_lstSignals = nullptr;
    QPushButton *m_btnOk = nullptr;
    QGroupBox *m_btnGroup = nullptr;
    QMenu *m_pAdvancedPopup = nullptr;
    QAction *m_apFormatItems[6] = {}; // Hex, Binary, Decimal, Engineering Units, Interpretation, Strings

    int m_nSelRow = 1;
    int m_nSelType = 0;
    int m_nSelFormat = 0;
    std::vector<int> m_anRowFormat; // per row; 0 until a format is chosen

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // F1: the manual's topic "21"
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// Registers the view under the document name "SignalDisplay".
void RegisterSignalDisplayView();
