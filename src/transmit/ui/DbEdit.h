#pragma once
// The "Edit W/Database" dialog: the data of one transmit row edited through the signal database of the row's
// channel. It lists the frame's parameters with their values decoded from the row's data; a double click opens the
// value panel of the parameter's data type below the list, whose OK (or Enter) writes the value back into the
// frame's bits. Closing with Enter, "&Close" or the close box hands the data, the data count, the frame type and
// the embedded id back; Escape ends without them. The window-free model is tft::DbEditFrame.
#include "framework/ui/controls/OzmDialog.h"
#include "transmit/DbEditFrame.h"
#include "transmit/DbEditTables.h"
#include "transmit/TftRows.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

// What the dialog leaves for the transmit row when it ends.
struct DbEditResult {
    bool bProceed = false;  // the dialog opened (false: a database error was shown, nothing else happened)
    bool bClosed = false;   // it ended through its close path; false after Escape: the row stays as it was
    QString strData;        // the frame's data bytes, two upper-case digits each, byte 0 first, no separators
    int nDataCount = 0;     // the frame's data count in the database
    QString strFrameType;   // "Normal", "WakeUp", "Remote Response" or "Remote Request"
    QString strEmbeddedId;  // the chosen embedded id (two hexadecimal digits; empty when the frame has none)
    bool bEmbedded = false; // the database frame carries an embedded id in its first data byte
    MuxPlace muxPlace;      // or at the bits of its multiplexor, when it has a place
};

class CDbEdit : public COzmDialog {
    Q_OBJECT
public:
    static constexpr const char *kHelpTopic = "25"; // the manual's named destination

    // The panels, as their data types choose them.
    enum class Panel { kNone, kAscii, kBcd, kScaled, kEnum, kSfp, kBitmap };

    // row: the texts of the transmit row to edit; rowIndex its index in the table.
    explicit CDbEdit(const tft::RowTexts &row, int rowIndex, QWidget *parent = nullptr);
    ~CDbEdit() override;

    // Finds the frame in the channel's database, fills the controls and decodes every parameter. False when the
    // database could not be read (its message is shown; m_bProceed is then 0).
    bool OnInitDialog() override;

    // ---- Handlers
    void OnDblclkParamList();
    void OnEditorOk();
    void OnEditorCancel();
    void OnSelchangeBitNames();
    void OnSelchangeEmbeddedId();
    void OnCloseButton();
    void OnHelpInfo();
    // The close path: commits an open panel, packs the data and stores the frame type and the change marks.
    void OnClose();

    // The panel open now and its height in pixels (0 with none).
    Panel OpenPanel() const { return m_panel; }
    int EditorHeight() const { return m_nEditorHeight; }
    // The panel height in dialog units for a panel kind and the program's language.
    static int PanelHeightDlu(Panel panel, bool japanese);
    const tft::DbEditFrame &Frame() const { return m_frame; }
    DbEditResult Result() const;

    // ---- Members the caller and the tests read
    int m_bProceed = 1;
    int m_nTftRow = 0;
    int m_nDbSlot = 0;
    int m_nByteOrder = 0;
    int m_nSelRow = -1; // the parameter whose panel is open (or was last)
    QString m_strEmbeddedId;
    QString m_strProtocol;
    QFont m_fontSans;
    QFont m_fontGothic;

    // ---- Fixed controls
    QLineEdit *m_edFrameId = nullptr;
    QLineEdit *m_edFrameName = nullptr;
    QLineEdit *m_edAcronym = nullptr;
    QLineEdit *m_edTxRate = nullptr;
    QLineEdit *m_edComment = nullptr;
    QLineEdit *m_edChannel = nullptr;
    QLabel *m_stEmbIdLabel = nullptr;
    QComboBox *m_cbEmbeddedId = nullptr;
    QComboBox *m_cbFrameType = nullptr;
    QTreeWidget *m_lcParams = nullptr;
    QPushButton *m_btnClose = nullptr;

    // ---- Panel controls (null while their panel is not open)
    QGroupBox *m_grpEditor = nullptr;
    QLabel *m_stTextLabel = nullptr;
    QLineEdit *m_edText = nullptr;
    QLineEdit *m_edValue = nullptr;
    QLineEdit *m_edLowerLimit = nullptr;
    QLineEdit *m_edUpperLimit = nullptr;
    QLineEdit *m_edUnit = nullptr;
    QListWidget *m_lbInterpretations = nullptr;
    QListWidget *m_lbBitNames = nullptr;
    QListWidget *m_lbBitStates = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

public:
    void done(int result) override;

private:
    void BuildControls();
    void FillFrameTypes(int channelNumber);
    void ShowParams();
    int CurrentListRow() const;
    // The panels: each builds its controls in a new group box below the list and grows the window.
    void BeginPanel(Panel panel);
    void ShowTextEditor(bool bcd);
    void ShowScaledEditor();
    void ShowEnumEditor();
    void ShowSfpEditor();
    void ShowBitmapEditor();
    void AddPanelButtons(QLayout *layout);
    // Takes the open panel down and shrinks the window back.
    void CloseEditor();
    // Shows a refused value's message as its encoder asks; true when the value was taken.
    bool TakeOutcome(const tft::EncodeOutcome &out, QLineEdit *edit);

    tft::RowTexts m_row;
    tft::DbEditTables m_tables;
    tft::DbEditFrame m_frame;
    QVBoxLayout *m_pLayout = nullptr;
    Panel m_panel = Panel::kNone;
    int m_nEditorHeight = 0;
    bool m_bEnding = false;
    bool m_bClosed = false;
    QString m_strFrameType;
    QString m_strData;
    int m_nDataCount = 0;
};

// How the dialog runs modally: tests install a runner that drives it; the default runs exec().
using DbEditRunner = std::function<int(CDbEdit &)>;
void SetDbEditRunner(DbEditRunner runner);

// Opens the dialog for a transmit row and returns what its close path left. A database error at the opening is
// shown and leaves bProceed false; Escape leaves bClosed false.
DbEditResult EditRowWithDatabase(const tft::RowTexts &row, int rowIndex);
