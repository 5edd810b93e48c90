#pragma once

#include "model/StvSrcObj.h"
#include "ui/StvDialogs.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The one main window of TavoComp: the code tree of the program source on the left, the code box on the right,
// a toolbar, two status panels and four menus. It owns the program source object and all editor state.
class StvMainFrm : public QMainWindow
{
    Q_OBJECT

public:
    // The tree node keys of the fixed nodes.
    static inline const QString kVariablesKey = QStringLiteral("_0v");
    static inline const QString kFunctionsKey = QStringLiteral("_0f");
    static inline const QString kEventsKey = QStringLiteral("_0e");

    struct StelvorImage {
        QIcon picture;
        QString tag;
    };

    explicit StvMainFrm(QWidget *parent = nullptr);
    ~StvMainFrm() override;

    // The seams of the modal boxes and the file dialog (the platform's while none is installed; not owned).
    void SetMessageBoxes(StvMessageBoxes *boxes);
    void SetFileDialog(StvFileDialog *dialog);
    void SetModalRunner(StvModalRunner *runner);

    // The start-up: settings, language and the program source file named by the command line (the program's
    // arguments joined by single blanks, unchanged). Runs once, before the window is shown.
    void Form_Load(const QString &commandLine);
    void ResetCodeTree();
    void SetUpToolBar(const QString &setName);
    void Form_Resize();
    void SetUpFuncBodyTabs();
    void DisableTabKeyForUseOnlyInFuncBody();
    // The closing: setting Cancel keeps the window open.
    void Form_Unload(bool &Cancel);

    // The code tree and the code box.
    void NodeClick(QTreeWidgetItem *node);
    void UpdateNodeCode(QTreeWidgetItem *node);
    void FuncBody_GotFocus();
    void FuncBody_LostFocus();
    void FuncBody_Change();

    // The save procedures: the save prompt before unsaved changes are lost (0 saved, 1 No, 2 cancelled, 3 failed),
    // saving under the current name (0 saved, 1 dialog cancelled, 2 not written) and under a chosen one (the same).
    int PromptUserForSave();
    int SavePSFFunc();
    int SaveAsPSFFunc();

    // The File menu.
    void mnuNewPSF_Click();
    void mnuOpenPSF_Click();
    void mnuSavePSF_Click();
    void mnuSaveAsPSF_Click();
    void mnuExit_Click();

    // The toolbar's Add and Delete buttons, and the two function commands they run.
    void StvToolBar_ButtonClick(QAction *button);
    void Form_AddFunction();
    void Form_DeleteFunction();

    // Build Exe (and F10): saves if needed, writes the C source to mCompFileName and starts the compiler batch
    // with the ".out" path beside the program source file, without waiting for it. An output window shows what
    // the batch prints; panel 2 tells how it ended.
    void mnuBuildExe_Click();
    // The window of the last batch started (nullptr before the first).
    QWidget *LastBuildOutput() const { return m_lastBuildOutput.data(); }

    // The Help menu and the function keys.
    void mnuOpenHelp_Click();
    void mnuHelpHotKeys_Click();
    void mnuAbout_Click();
    // F2, F3, F4, F5 and F10, whatever modifiers are held; every key goes on to the focused control.
    void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);

    // The Language menu.
    void mnuEnglish_Click();
    void mnuGerman_Click();

    // Panel 2 of the status bar shows the prompt of this key (and StatusPanel2 holds it).
    void ShowStatusPanel2(const QString &key);

    // The node of a key; nullptr when the tree holds none.
    QTreeWidgetItem *Node(const QString &key) const;
    static QString NodeKey(const QTreeWidgetItem *node);
    static QString NodeTag(const QTreeWidgetItem *node);
    // The text of a prompt key in the current language (empty before the first language pass).
    QString Prompt(const QString &key) const;
    void SetPrompt(const QString &key, const QString &text);
    StvSrcObj &Source() { return *m_source; }
    const StvSrcObj &Source() const { return *m_source; }
    // The menu items and menus, in control order.
    QList<QObject *> MenuItems() const { return m_menuItems; }
    QLabel *StatusPanel(int panel) const;
    int TabStopCount() const { return m_tabStopCount; }

    // Controls.
    QTreeWidget *CodeTree = nullptr;
    QList<StelvorImage> StelvorImages;
    QStatusBar *StatusBar1 = nullptr;
    QToolBar *StvToolBar = nullptr;
    QPlainTextEdit *FuncBody = nullptr;
    QLabel *FuncLabel = nullptr;
    QLabel *lblcodeTreeViewer = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuNewPSF = nullptr;
    QAction *mnuOpenPSF = nullptr;
    QAction *mnuSavePSF = nullptr;
    QAction *mnuSaveAsPSF = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuCompilePSF = nullptr;
    QAction *mnuBuildExe = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuEnglishItem = nullptr;
    QAction *mnuGermanItem = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuOpenHelp = nullptr;
    QAction *mnuHelpHotKeys = nullptr;
    QAction *mnuAbout = nullptr;

    // Fields.
    QTreeWidgetItem *mCurrentNode = nullptr;
    QString mLastOpenedFile;
    qint16 FuncBodyChangeMode = 1;
    bool FuncBodyChangedFlag = false;
    QString StatusPanel2;
    double mFormHeight = 0;
    double mFormWidth = 0;
    QString mCompBat;
    QString mCompFileName;
    QString mHelpFile;
    QString mProgBlkIcon;
    quint8 mLanguage = 0;
    // The program's help file (set from mHelpFile when the installation is whole).
    QString ProgramHelpFile;

    // The title that the boxes of failures reported at run time carry.
    static inline const QString kProgramTitle = QStringLiteral("Program Block Editor and Compiler");

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A control's place in twips, scaled as doubles so that resizing back restores it within rounding.
    struct TwipsRect {
        double left;
        double top;
        double width;
        double height;
    };

    // The application-wide key filter of the window.
    class HotKeyFilter : public QObject
    {
    public:
        explicit HotKeyFilter(StvMainFrm *window) : QObject(window), m_window(*window) {}
        bool eventFilter(QObject *watched, QEvent *event) override;

    private:
        StvMainFrm &m_window;
    };

    void CreateControls();
    void CreateMenus();
    QTreeWidgetItem *AddNode(QTreeWidgetItem *parent, const QString &key, const QString &text);
    void AddFunctionNodes();
    void ReadSettings();
    StvMessageBoxes &Boxes() const;
    StvFileDialog &FileDialog() const;
    StvModalRunner &ModalRunner() const;
    // The box of a failure that C++ reported at run time, under the program's own title.
    void ShowUnhandled(const QString &text, StvMessageBoxes::Icon icon);
    void ShowCorrupted();
    bool StartBatch(const QString &outputPath);
    bool IsHotKeyReceiver(QObject *watched, const QKeyEvent *key);
    void ShowFailure(int result);
    void PlaceControls();
    double ClientHeightTwips() const;
    double ClientWidthTwips() const;

    QWidget *m_client = nullptr;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    QList<QObject *> m_menuItems;
    QHash<QString, QString> m_prompts;
    QHash<QString, QTreeWidgetItem *> m_nodes;
    std::unique_ptr<StvSrcObj> m_source;
    StvMessageBoxes *m_boxes = nullptr;
    StvFileDialog *m_fileDialog = nullptr;
    StvModalRunner *m_modalRunner = nullptr;
    QPointer<QWidget> m_lastBuildOutput;
    HotKeyFilter *m_hotKeys = nullptr;
    const QKeyEvent *m_lastHotKey = nullptr;
    quint64 m_lastHotKeyTime = 0;
    bool m_lastHotKeyOnControl = false;
    TwipsRect m_codeTree{0, 840, 2415, 5295};
    TwipsRect m_funcBody{2400, 840, 4575, 5320};
    TwipsRect m_funcLabel{2520, 480, 4335, 255};
    TwipsRect m_treeLabel{0, 480, 2415, 375};
    int m_tabStopCount = 0;
    bool m_loaded = false;

    friend void ApplyLanguage(StvMainFrm &window, quint8 language);
};
