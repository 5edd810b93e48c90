#pragma once
// "Non-Diag Frame" (dialog 135): the frames of one channel's signal database for one protocol and frame type,
// sorted by name or identifier, in its non-diagnostic or diagnostic variant (chosen by g_bDiagFrameMode when it is
// built). Create, Edit and Clone open the frame definition dialog; Delete Frame removes the selected frame. The
// channel, protocol and frame type are remembered in COzmGlobalsMgr::m_anMsgDataState, the sort order in the
// application object.
#include <QDialog>
#include <QString>

class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

class CMsgData : public QDialog {
    Q_OBJECT
public:
    explicit CMsgData(QWidget *parent = nullptr);
    ~CMsgData() override;

    // Shows the database of the chosen channel in the caption; false when the channel has none.
    bool ShowChannelDatabase();
    void FillFrameList(int channel, int protocolIndex);
    void RefillFrameList();
    bool IsDiagnostic() const { return m_bDiag; }
    QComboBox *ChannelCombo() const { return m_pChannel; }
    QComboBox *ProtocolCombo() const { return m_pProtocol; }
    QListWidget *FrameList() const { return m_pList; }
    QStringList Rows() const;
    // Selects the row with the text; false when there is none.
    bool SelectRow(const QString &text);

    void OnSelchangeChannelCombo();
    void OnSelchangeProtocolCombo();
    void OnNormalRadio();
    void OnRemoteRadio();
    void OnSortByFrameName();
    void OnSortByFrameId();
    void OnSelchangeFrameList();
    void OnCreateNewFrame();
    void OnEditFrame();
    void OnCloneFrame();
    void OnDeleteFrame();
    void OnHelpInfo();
    // The manual's destination of the help key: "66" (non-diagnostic) or "75" (diagnostic).
    QString HelpDestination() const;
    // The frame dialog's question about unsaved changes: no selection, Edit and Create enabled.
    void ResetSelectionForFrameDialog();

    QRadioButton *m_rdoNormal = nullptr;  // 2129
    QRadioButton *m_rdoRemote = nullptr;  // 2130
    QRadioButton *m_rdoByName = nullptr;  // 1467
    QRadioButton *m_rdoById = nullptr;    // 1466
    QPushButton *m_btnCreate = nullptr;   // 2000
    QPushButton *m_btnEdit = nullptr;     // 1997
    QPushButton *m_btnClone = nullptr;    // 3025
    QPushButton *m_btnDelete = nullptr;   // 1999
    QPushButton *m_btnOk = nullptr;       // 1998

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void OpenFrameDialog(const QString &mode);
    void EnableRowButtons(bool enable);
    void SetFrameTypeRadios(bool enable);
    int ProtocolIndexOfCombo() const;
    void AddSorted(const QString &row);

    bool m_bDiag = false;
    QComboBox *m_pChannel = nullptr;  // 1215
    QComboBox *m_pProtocol = nullptr; // 2128
    QListWidget *m_pList = nullptr;   // 1037
};

// The open frame list; null while none is open.
extern CMsgData *g_pFrameListDlg;
// The frame list's selected row text; emptied by the frame dialog's question about unsaved changes.
extern QString g_strFrameListSelection;

// Installs the dialog as the application's frame data editor.
void RegisterMsgDataDialog();
