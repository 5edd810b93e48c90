#include "ui/StvMainFrm.h"

#include "ui/ApplyLanguage.h"
#include "ui/RegistrySettings.h"

#include <QScreen>
#include <QGuiApplication>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTextOption>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwipsPerPixel = 15.0;
// The window's client area when it is created, and the toolbar's and the status bar's heights.
constexpr double kClientWidth = 6915;
constexpr double kClientHeight = 6570;
constexpr double kToolBarHeight = 420;
constexpr double kStatusBarHeight = 375;
// The weight of the window's regular font, taken as the tab interval in twips.
constexpr double kTabInterval = 400;

int Px(double twips)
{
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// A white sign on a coloured disc: the pictures of the toolbar's add and delete buttons.
QIcon DiscPicture(const QColor &disc, bool plus)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(192, 192, 192, 0));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    if (plus) {
        painter.drawLine(QPointF(8, 4), QPointF(8, 12));
        painter.drawLine(QPointF(4, 8), QPointF(12, 8));
    } else {
        painter.drawLine(QPointF(5, 5), QPointF(11, 11));
        painter.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return QIcon(pixmap);
}

const char *const kEventNodeTexts[8] = {"OnError()", "OnFrame()",   "OnKey()",    "OnStart()",
                                        "OnStop()",  "OnTimer()",   "OnTrigger()", "OnSerial()"};

} // namespace

StvMainFrm::StvMainFrm(QWidget *parent)
    : QMainWindow(parent)
    , m_source(std::make_unique<StvSrcObj>())
{
    CreateControls();
    CreateMenus();
    // The window sees every key of its own controls before they do (the function keys). The filter is an object
    // of its own: the window's own filter of the code box would see each key a second time.
    m_hotKeys = new HotKeyFilter(this);
    qApp->installEventFilter(m_hotKeys);
}

StvMainFrm::~StvMainFrm()
{
    // A batch still running ends with the window. What it reports on ending must not reach the window: by the
    // time the children go, its panels and prompts are gone.
    for (QProcess *batch : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        batch->disconnect(this);
        batch->kill();
        batch->waitForFinished();
        delete batch;
    }
}

void StvMainFrm::SetMessageBoxes(StvMessageBoxes *boxes)
{
    m_boxes = boxes;
}

void StvMainFrm::SetFileDialog(StvFileDialog *dialog)
{
    m_fileDialog = dialog;
}

void StvMainFrm::SetModalRunner(StvModalRunner *runner)
{
    m_modalRunner = runner;
}

StvModalRunner &StvMainFrm::ModalRunner() const
{
    return m_modalRunner ? *m_modalRunner : PlatformModalRunner();
}

void StvMainFrm::ShowUnhandled(const QString &text, StvMessageBoxes::Icon icon)
{
    Boxes().Show(this, text, kProgramTitle, StvMessageBoxes::Buttons::Ok, icon);
}

StvMessageBoxes &StvMainFrm::Boxes() const
{
    return m_boxes ? *m_boxes : PlatformMessageBoxes();
}

StvFileDialog &StvMainFrm::FileDialog() const
{
    return m_fileDialog ? *m_fileDialog : PlatformFileDialog();
}

void StvMainFrm::CreateControls()
{
    // The client area holds every control at its place in twips; the menu bar lies above it.
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    CodeTree = new QTreeWidget(m_client);
    CodeTree->setObjectName(QStringLiteral("CodeTree"));
    CodeTree->setHeaderHidden(true);
    CodeTree->setColumnCount(1);

    StelvorImages = {{DiscPicture(QColor(0, 64, 192), true), QStringLiteral("Add")},
                     {DiscPicture(QColor(200, 0, 0), false), QStringLiteral("Delete")}};

    StatusBar1 = new QStatusBar(m_client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    m_panel1 = new QLabel(StatusBar1);
    m_panel2 = new QLabel(StatusBar1);

    StvToolBar = new QToolBar(m_client);
    StvToolBar->setObjectName(QStringLiteral("StvToolBar"));
    StvToolBar->setMovable(false);
    StvToolBar->setIconSize(QSize(16, 16));

    FuncBody = new QPlainTextEdit(m_client);
    FuncBody->setObjectName(QStringLiteral("FuncBody"));
    FuncBody->setTabChangesFocus(false);
    FuncBody->setLineWrapMode(QPlainTextEdit::NoWrap);
    FuncBody->installEventFilter(this);
    connect(FuncBody, &QPlainTextEdit::textChanged, this, &StvMainFrm::FuncBody_Change);

    QFont bold = font();
    bold.setBold(true);
    FuncLabel = new QLabel(m_client);
    FuncLabel->setObjectName(QStringLiteral("FuncLabel"));
    FuncLabel->setFont(bold);
    lblcodeTreeViewer = new QLabel(m_client);
    lblcodeTreeViewer->setObjectName(QStringLiteral("lblcodeTreeViewer"));
    lblcodeTreeViewer->setFont(bold);

    connect(CodeTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { NodeClick(item); });
    connect(StvToolBar, &QToolBar::actionTriggered, this, &StvMainFrm::StvToolBar_ButtonClick);

    m_client->resize(Px(kClientWidth), Px(kClientHeight));
    PlaceControls();
    resize(Px(kClientWidth), Px(kClientHeight) + menuBar()->sizeHint().height());
    // The editor opens in the middle of the screen, not at its corner over the analyser's menus and toolbars.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        QRect placed(QPoint(0, 0), size());
        placed.moveCenter(area.center());
        move(std::max(placed.left(), area.left()), std::max(placed.top(), area.top()));
    }
}

void StvMainFrm::CreateMenus()
{
    auto menu = [this](const char *key) {
        QMenu *m = menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(key));
        m->menuAction()->setObjectName(QLatin1String(key));
        m_menuItems.append(m->menuAction());
        return m;
    };
    auto item = [this](QMenu *under, const char *key) {
        QAction *a = under->addAction(QString());
        a->setObjectName(QLatin1String(key));
        m_menuItems.append(a);
        return a;
    };
    mnuFile = menu("mnuFile");
    mnuNewPSF = item(mnuFile, "mnuNewPSF");
    mnuOpenPSF = item(mnuFile, "mnuOpenPSF");
    mnuSavePSF = item(mnuFile, "mnuSavePSF");
    mnuSaveAsPSF = item(mnuFile, "mnuSaveAsPSF");
    mnuExit = item(mnuFile, "mnuExit");
    mnuCompilePSF = menu("mnuCompilePSF");
    mnuBuildExe = item(mnuCompilePSF, "mnuBuildExe");
    mnuOptions = menu("mnuOptions");
    mnuEnglishItem = item(mnuOptions, "mnuEnglish");
    mnuGermanItem = item(mnuOptions, "mnuGerman");
    mnuHelp = menu("mnuHelp");
    mnuOpenHelp = item(mnuHelp, "mnuOpenHelp");
    mnuHelpHotKeys = item(mnuHelp, "mnuHelpHotKeys");
    mnuAbout = item(mnuHelp, "mnuAbout");
    mnuEnglishItem->setCheckable(true);
    mnuGermanItem->setCheckable(true);
    connect(mnuEnglishItem, &QAction::triggered, this, &StvMainFrm::mnuEnglish_Click);
    connect(mnuGermanItem, &QAction::triggered, this, &StvMainFrm::mnuGerman_Click);
    connect(mnuNewPSF, &QAction::triggered, this, &StvMainFrm::mnuNewPSF_Click);
    connect(mnuOpenPSF, &QAction::triggered, this, &StvMainFrm::mnuOpenPSF_Click);
    connect(mnuSavePSF, &QAction::triggered, this, &StvMainFrm::mnuSavePSF_Click);
    connect(mnuSaveAsPSF, &QAction::triggered, this, &StvMainFrm::mnuSaveAsPSF_Click);
    connect(mnuExit, &QAction::triggered, this, &StvMainFrm::mnuExit_Click);
    connect(mnuBuildExe, &QAction::triggered, this, &StvMainFrm::mnuBuildExe_Click);
    connect(mnuHelpHotKeys, &QAction::triggered, this, &StvMainFrm::mnuHelpHotKeys_Click);
    connect(mnuAbout, &QAction::triggered, this, &StvMainFrm::mnuAbout_Click);
    // F1 opens the help file through the menu item's shortcut alone: typed or clicked, once.
    mnuOpenHelp->setShortcut(QKeySequence(Qt::Key_F1));
    mnuOpenHelp->setShortcutContext(Qt::WindowShortcut);
    connect(mnuOpenHelp, &QAction::triggered, this, &StvMainFrm::mnuOpenHelp_Click);
}

void StvMainFrm::PlaceControls()
{
    const auto place = [](QWidget *w, const TwipsRect &r) {
        w->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
    };
    place(CodeTree, m_codeTree);
    place(FuncBody, m_funcBody);
    place(FuncLabel, m_funcLabel);
    place(lblcodeTreeViewer, m_treeLabel);
    // Docked: the toolbar along the top edge, the status bar along the bottom edge, both the client's width.
    StvToolBar->setGeometry(0, 0, m_client->width(), Px(kToolBarHeight));
    StatusBar1->setGeometry(0, m_client->height() - Px(kStatusBarHeight), m_client->width(), Px(kStatusBarHeight));
}

double StvMainFrm::ClientHeightTwips() const
{
    return m_client->height() * kTwipsPerPixel;
}

double StvMainFrm::ClientWidthTwips() const
{
    return m_client->width() * kTwipsPerPixel;
}

QLabel *StvMainFrm::StatusPanel(int panel) const
{
    return panel == 1 ? m_panel1 : m_panel2;
}

QString StvMainFrm::Prompt(const QString &key) const
{
    return m_prompts.value(key);
}

void StvMainFrm::SetPrompt(const QString &key, const QString &text)
{
    m_prompts.insert(key, text);
}

void StvMainFrm::ShowStatusPanel2(const QString &key)
{
    m_panel2->setText(Prompt(key));
    StatusPanel2 = key;
}

QTreeWidgetItem *StvMainFrm::Node(const QString &key) const
{
    return m_nodes.value(key, nullptr);
}

QString StvMainFrm::NodeKey(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString StvMainFrm::NodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, kTagRole).toString() : QString();
}

QTreeWidgetItem *StvMainFrm::AddNode(QTreeWidgetItem *parent, const QString &key, const QString &text)
{
    // A key the tree holds already gets no second node.
    if (m_nodes.contains(key)) {
        return nullptr;
    }
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(CodeTree);
    node->setText(0, text);
    node->setData(0, kKeyRole, key);
    m_nodes.insert(key, node);
    return node;
}

void StvMainFrm::Form_Load(const QString &commandLine)
{
    DisableTabKeyForUseOnlyInFuncBody();
    FuncBodyChangeMode = 1;
    FuncBodyChangedFlag = false;
    m_source = std::make_unique<StvSrcObj>();
    m_source->Init();
    ResetCodeTree();
    SetUpToolBar(QStringLiteral("EventTool"));
    mCurrentNode = Node(kEventsKey);
    mFormHeight = ClientHeightTwips();
    mFormWidth = ClientWidthTwips();
    SetUpFuncBodyTabs();
    m_panel1->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")));
    StatusBar1->addWidget(m_panel1, 1);
    m_panel2->setText(QString());
    StatusBar1->addWidget(m_panel2, 1);
    StatusPanel2.clear();
    mLastOpenedFile.clear();
    ReadSettings();
    m_loaded = true;

    if (commandLine.isEmpty()) {
        return;
    }
    auto loaded = std::make_unique<StvSrcObj>();
    if (loaded->LoadFile(commandLine) != 0) {
        // What a failed read left in the new object is not kept: the editor goes on with an empty source.
        m_panel1->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")));
        return;
    }
    m_source = std::move(loaded);
    ResetCodeTree();
    AddFunctionNodes();
    mLastOpenedFile = commandLine;
    m_panel1->setText(Prompt(QStringLiteral("stvMainFrmPrmpt40")) + commandLine);
    ShowStatusPanel2(QStringLiteral("stvMainFrmPrmpt37"));
    mCurrentNode = Node(kEventsKey);
}

void StvMainFrm::AddFunctionNodes()
{
    QTreeWidgetItem *functions = Node(kFunctionsKey);
    for (int i = 0; i < m_source->GetFunctionCount(); ++i) {
        QString name;
        if (m_source->GetFuncName(i, name) == 0) {
            AddNode(functions, name, name);
        }
    }
}

void StvMainFrm::ResetCodeTree()
{
    CodeTree->clear();
    m_nodes.clear();
    // The root texts of the current language: they read in it from the start, not only after the next switch.
    const auto rootText = [this](const char *promptKey, const char *english) {
        const QString text = Prompt(QLatin1String(promptKey));
        return text.isEmpty() ? QLatin1String(english) : text;
    };
    QTreeWidgetItem *variables = AddNode(nullptr, kVariablesKey, rootText("nodeVariables", "References"));
    variables->setData(0, kTagRole, QStringLiteral("variable"));
    QTreeWidgetItem *functions = AddNode(nullptr, kFunctionsKey, rootText("nodeFunctions", "Functions"));
    functions->setData(0, kTagRole, QStringLiteral("function"));
    QTreeWidgetItem *events = AddNode(nullptr, kEventsKey, rootText("nodeEvents", "Events"));
    events->setData(0, kTagRole, QStringLiteral("event"));
    CodeTree->setCurrentItem(events);
    FuncLabel->setText(Prompt(QStringLiteral("lblcodeEditEventCode")));
    for (int i = 0; i < 8; ++i) {
        AddNode(events, kEventsKey + QString::number(i + 1), QLatin1String(kEventNodeTexts[i]));
    }
    events->setExpanded(true);
    functions->setExpanded(true);
    variables->setExpanded(true);
    FuncBody->setEnabled(false);
    FuncBody->clear();
    SetUpFuncBodyTabs();
}

void StvMainFrm::SetUpToolBar(const QString &setName)
{
    if (setName == QLatin1String("EventTool")) {
        StvToolBar->clear();
    } else if (setName == QLatin1String("FuncVarTool")) {
        StvToolBar->clear();
        for (const StelvorImage &image : std::as_const(StelvorImages)) {
            QAction *button = StvToolBar->addAction(image.picture, QString());
            button->setData(image.tag);
            button->setObjectName(image.tag);
        }
    } else {
        Boxes().Show(this, Prompt(QStringLiteral("stvMainFrmPrmpt5")), Prompt(QStringLiteral("stvMainFrmPrmpt6")),
                     StvMessageBoxes::Buttons::Ok, StvMessageBoxes::Icon::Critical);
    }
}

void StvMainFrm::Form_Resize()
{
    UpdateNodeCode(mCurrentNode);
    const double height = ClientHeightTwips();
    const double width = ClientWidthTwips();
    // A window of no height or width (minimised) scales nothing and is not remembered: restored, it scales from
    // the last size it had.
    if (height <= 0 || width <= 0 || mFormHeight <= 0 || mFormWidth <= 0) {
        PlaceControls();
        return;
    }
    const double heightRatio = height / mFormHeight;
    const double widthRatio = width / mFormWidth;
    m_codeTree.height *= heightRatio;
    m_codeTree.width *= widthRatio;
    m_funcLabel.left *= widthRatio;
    m_funcBody.height *= heightRatio;
    m_funcBody.width *= widthRatio;
    m_funcBody.left *= widthRatio;
    PlaceControls();
    SetUpFuncBodyTabs();
    mFormHeight = height;
    mFormWidth = width;
}

void StvMainFrm::SetUpFuncBodyTabs()
{
    // As many stops as the box is wide, one interval apart, the first at 0 (a half rounds to the even count).
    const double count = std::nearbyint(m_funcBody.width / kTabInterval);
    m_tabStopCount = count > 0 ? static_cast<int>(count) : 0;
    QTextOption option = FuncBody->document()->defaultTextOption();
    QList<QTextOption::Tab> tabs;
    for (int i = 0; i < m_tabStopCount; ++i) {
        tabs.append(QTextOption::Tab(i * kTabInterval / kTwipsPerPixel, QTextOption::LeftTab));
    }
    option.setTabs(tabs);
    option.setTabStopDistance(kTabInterval / kTwipsPerPixel);
    FuncBody->document()->setDefaultTextOption(option);
}

void StvMainFrm::DisableTabKeyForUseOnlyInFuncBody()
{
    FuncBodyChangeMode = 1;
    // No control is in the Tab key's focus order: Tab pressed in the code box inserts a tab character.
    for (QWidget *control : {static_cast<QWidget *>(CodeTree), static_cast<QWidget *>(StatusBar1),
                             static_cast<QWidget *>(StvToolBar), static_cast<QWidget *>(FuncBody)}) {
        control->setFocusPolicy(static_cast<Qt::FocusPolicy>(control->focusPolicy() & ~Qt::TabFocus));
    }
}

void StvMainFrm::Form_Unload(bool &Cancel)
{
    const QString language = QString::number(mLanguage);
    UpdateNodeCode(mCurrentNode);
    if (FuncBodyChangedFlag && PromptUserForSave() >= 2) {
        Cancel = true;
        return;
    }
    FuncBodyChangeMode = 1;
    FuncBodyChangedFlag = false;
    SetRegistryValue(RegistryRoot::LocalMachine, kSettingsKey, QStringLiteral("Number"), QStringLiteral("Language"),
                     language);
}

void StvMainFrm::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    Form_Unload(cancel);
    if (cancel) {
        event->ignore();
    } else {
        event->accept();
    }
}

bool StvMainFrm::HotKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_window.IsHotKeyReceiver(watched, key))
            m_window.Form_KeyDown(key->key(), key->modifiers());
    }
    return false; // the key goes on to the focused control
}

bool StvMainFrm::IsHotKeyReceiver(QObject *watched, const QKeyEvent *key)
{
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    // A key counts once, at its first receiver: the focused control, or the window when none has the focus. A
    // key the control leaves goes on to its parents; when a command's dialog has taken the focus away meanwhile,
    // the same event reaching the window is not a key of its own.
    const QObject *focus = QApplication::focusWidget();
    if (watched != (focus != nullptr ? focus : static_cast<const QObject *>(this)))
        return false;
    const bool again = watched == this && m_lastHotKeyOnControl && key == m_lastHotKey &&
                       key->timestamp() == m_lastHotKeyTime;
    m_lastHotKey = key;
    m_lastHotKeyTime = key->timestamp();
    m_lastHotKeyOnControl = watched != this;
    return !again;
}

bool StvMainFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize) {
        if (m_loaded) {
            Form_Resize();
        } else {
            PlaceControls();
        }
    } else if (watched == FuncBody && event->type() == QEvent::FocusIn) {
        FuncBody_GotFocus();
    } else if (watched == FuncBody && event->type() == QEvent::FocusOut) {
        FuncBody_LostFocus();
    }
    return QMainWindow::eventFilter(watched, event);
}
