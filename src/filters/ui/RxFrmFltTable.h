#pragma once
// The "Filter Table" dialog: for each of the twelve logical channels a table of software receive filter rows and
// the action for frames no row names. OK turns the table into the receive filter (ApplyFilterTable); run while the
// application's m_bApplyFilterTableSilently is set it loads the configuration's table file and applies it without
// being shown. A never-shown object also serves the configuration save (SaveFilterTableFile).
#include "filters/FilterTableBank.h"
#include "filters/FilterTableImage.h"
#include "filters/ui/FilterConfigBtn.h"
#include "framework/ui/controls/EndableDialog.h"
#include "framework/ui/controls/ListNotify.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QProxyStyle;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class CEditListCtrl;

class CRxFrmFltTable;

extern int g_nFirstFilterChannel; // 1..12: the channel OK, OnInitDialog and Delete Filter work out; 0 none
extern int g_nShownFilterChannel; // the channel the channel switch last showed
// The open filter table (set by its opening); the filter configuration dialog reads m_bEditingRow through it.
extern CRxFrmFltTable *g_pFilterTableDlg;

class CRxFrmFltTable : public CEndableDialog, public IFilterTableDialog, public IListNotifyReceiver {
public:
    explicit CRxFrmFltTable(QWidget *parent = nullptr);
    ~CRxFrmFltTable() override;

    // Initialises and runs the dialog: IDOK or IDCANCEL. With the silent-apply flag set it applies and returns
    // IDOK without being shown.
    int RunModal() override;

    // Prepares the controls from the bank; true when the dialog has applied itself silently (already closed).
    bool OnInitDialog();
    // Map Channels: the channel mapper lists the channels the opened file names; after OK the list is stored, the
    // rows of every channel given a mapped channel move there whole (the Block/Pass flags stay), the combo's channel
    // is shown again and the button is disabled. Cancel, Escape or the close box change nothing.
    void OnMapChannels();
    void OnOK();
    void OnCancel();
    void reject() override; // Escape and the close box cancel like the Cancel button
    void OnOpen();
    void OnSave();
    void OnDeleteFilter();
    // "&Add Filter >>" itself does nothing: its menu's two commands add the rows.
    void OnAddFilter() {}
    // The menu's commands: a frame filter through the filter configuration dialog, an engineering-value filter
    // through the engineering value dialog; the new row goes to the shown channel.
    void OnFrameFilter();
    void OnFilterOnEngValue();
    // Edits the one selected row in the dialog of its kind and writes the result back.
    void OnEditFilter();
    // A click on the list: a selected row enables Edit and Delete; a click on no row disables them.
    void OnClickFilterList(bool onRow);
    void OnDblclkFilterList() { OnEditFilter(); }
    bool OnHelpInfo();
    // The end of an in-place choice goes back to the list it came from.
    long OnListNotify(int listId, const NmLvDispInfo &info) override;
    void OnSelchangeChannel();
    // The title naming the database of channel index c and the filter table file.
    void SetTitleWithDatabase(int c);
    void OnClear();
    void OnBlockFrames();
    void OnPassFrames();
    void OnEnableFiltering();
    // Reads the file the configuration names (m_strRftFilePath) into the channels.
    void LoadTableAtStart();
    // Asks for an ".rft" name and writes the application's filter table image there: 1 written, 0 cancelled or
    // not written.
    int SaveFilterTableFile();
    // Loads m_astrLoadedImage into the enabled channels and shows the lowest one loaded.
    void LoadTableImage();
    // The channel switch, for n 1..12: the list and the two radios go into the channel the list holds; when n is
    // another channel the list then shows n's rows numbered from 1 with n's radios. The add commands, Open and
    // Save call it for the shown channel to bring the bank up to date with the list.
    void SelectChannel(int n);
    // The list's rows and the radios' states into channel m_nCurChannel; nothing when it is not 1..12.
    void StoreListToChannel();
    // Shows channel n's rows numbered from 1 with none selected, its radios (both flags 0: "&Pass Frames"), makes
    // it the shown channel and enables "C&lear" when it has rows. The list's former rows are dropped, not stored.
    void LoadListFromChannel(int n);
    // The opening's showing of channel n (1..12): fills the list from its slots without storing the list first,
    // selects its name in the combo (channel 1: the combo's first entry) and sets the radios from its pair.
    void FillListWithChannel(int n);

    // Reads an ".rft" file into m_astrLoadedImage (message and false on a rejected or damaged file).
    bool ReadTableFile(const QString &path);
    // Writes the application's image to path through QSaveFile (message and false on failure).
    static bool WriteTableFile(const QString &path);

    int m_nCurChannel = 1;
    int m_nSelChannelIndex = 0;
    int m_bSaved = 1;
    int m_bEditingRow = 0;
    int m_bImageVersionAccepted = 0;
    QString m_strImageVersion;
    QStringList m_astrLoadedImage;
    filters::FilterImageLoad m_Load;   // the sections of the last load
    filters::FilterBank m_astrScratch; // empty except while Map Channels moves rows between channels
    // [channel 1..12][protocol code 1..8]: 1 where the last opened file's section of the channel names the protocol.
    uint8_t m_abChannelProtocols[20][20] = {};

    // The table list (control 1037): its in-place choices switch a row's Type and State.
    CEditListCtrl *m_pList = nullptr;
    QStandardItemModel *m_pRows = nullptr; // the shown channel's rows, 38 texts each
    QComboBox *m_pChannel = nullptr;
    QRadioButton *m_pBlock = nullptr;
    QRadioButton *m_pPass = nullptr;
    QCheckBox *m_pEnable = nullptr;
    CFilterConfigBtn *m_pAddFilter = nullptr; // "&Add Filter >>"
    QPushButton *m_pEdit = nullptr;           // "&Edit Filter"
    QPushButton *m_pMapChannels = nullptr;
    QPushButton *m_pOpen = nullptr;
    QPushButton *m_pSave = nullptr;
    QPushButton *m_pDelete = nullptr;
    QPushButton *m_pClear = nullptr;
    QProxyStyle *m_pListStyle = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;  // asks about unsaved rows, then saves or cancels
    void keyPressEvent(QKeyEvent *event) override; // Delete without Ctrl or Shift deletes the selected rows
    // Delete and F1 for every control of the dialog (an in-place editor opened later keeps its keys); the list's
    // clicks and double clicks.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetColumnTitles(); // the 38 titles from the string table, widths and hidden columns
    void ShowRows(const QVector<QStringList> &rows, bool numberFromOne);
    QVector<QStringList> ListRows() const;
    void SetRadios(uint32_t block, uint32_t pass);
    // The channel of the combo's selected entry (1 to 12), 0 with none: every command that works on "the shown
    // channel" asks this one question, so that two channels of one name cannot make them disagree.
    int ComboChannel() const;
    int ComboIndexOfChannel(int n) const;
    void Done(int result);
    QStringList NumberColumn() const;
    QStringList RowOfList(int r) const;
    void SetListRow(int r, const QStringList &row);
    // Stores the list into channel n and shows that channel again, numbering its rows from 1.
    void RefreshChannel(int n);
    void MarkTableChanged();
    bool RefuseSectionName(const QString &name);
    void EditFrameRow(int r);
    void EditEngValRow(int r);
    // An in-place editor lies over the list and has the keyboard.
    bool InPlaceEditorHasFocus() const;

    // An engineering-value row's edit ended with Cancel and left that row's condition in the exchange record.
    bool m_bExchangeHoldsCancelledEdit = false;
    bool m_bDoubleClickRelease = false;
};

// Installs the dialog as the application's filter table dialog (the Filter Table command and the silent apply).
void RegisterFilterTableDialog();
