#include "database/ui/MsgData.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/FrameEditorRules.h"
#include "database/FrameStore.h"
#include "database/ui/FrameDefinitionDialog.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CMsgData *g_pFrameListDlg = nullptr;
QString g_strFrameListSelection;

namespace {
void ResetFrameListGlobals()
{
    g_pFrameListDlg = nullptr;
    g_strFrameListSelection.clear();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFrameListGlobals);

constexpr unsigned kSelectToUpdate = 63351;
constexpr unsigned kSelectToDelete = 63779;

uint32_t *State()
{
    return COzmGlobalsMgr::GetInstance()->m_anMsgDataState;
}

QPushButton *Button(QWidget *parent, const QString &text, int id)
{
    auto *b = new QPushButton(text, parent);
    framework::SetControlId(b, id);
    b->setObjectName(QStringLiteral("button%1").arg(id));
    return b;
}

QRadioButton *Radio(QWidget *parent, const QString &text, int id)
{
    auto *r = new QRadioButton(text, parent);
    framework::SetControlId(r, id);
    r->setAutoExclusive(true);
    return r;
}
} // namespace

CMsgData::CMsgData(QWidget *parent) : QDialog(parent), m_bDiag(g_bDiagFrameMode != 0)
{
    setObjectName(QStringLiteral("CMsgData"));
    setWindowTitle(tr("Non-Diag Frame"));
    auto *grid = new QGridLayout(this);
    m_pChannel = new QComboBox(this);
    m_pChannel->setObjectName(QStringLiteral("combo1215"));
    framework::SetControlId(m_pChannel, 1215);
    m_pProtocol = new QComboBox(this);
    framework::SetControlId(m_pProtocol, 2128);
    grid->addWidget(new QLabel(tr("Channel"), this), 0, 0);
    grid->addWidget(m_pChannel, 0, 1);
    grid->addWidget(new QLabel(tr("Protocol"), this), 1, 0);
    grid->addWidget(m_pProtocol, 1, 1);

    auto *typeBox = new QGroupBox(tr("Frame Type"), this);
    auto *typeLayout = new QVBoxLayout(typeBox);
    m_rdoNormal = Radio(typeBox, tr("N&ormal"), 2129);
    m_rdoRemote = Radio(typeBox, tr("&Remote"), 2130);
    typeLayout->addWidget(m_rdoNormal);
    typeLayout->addWidget(m_rdoRemote);
    auto *sortBox = new QGroupBox(tr("Sort by"), this);
    framework::SetControlId(sortBox, 1508);
    auto *sortLayout = new QVBoxLayout(sortBox);
    m_rdoByName = Radio(sortBox, tr("Frame &Name"), 1467);
    m_rdoById = Radio(sortBox, tr("Frame &ID"), 1466);
    sortLayout->addWidget(m_rdoByName);
    sortLayout->addWidget(m_rdoById);
    grid->addWidget(typeBox, 2, 0);
    grid->addWidget(sortBox, 2, 1);

    auto *framesBox = new QGroupBox(tr("Frame(s)"), this);
    auto *framesLayout = new QVBoxLayout(framesBox);
    m_pList = new QListWidget(framesBox);
    framework::SetControlId(m_pList, 1037);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    framesLayout->addWidget(m_pList);
    grid->addWidget(framesBox, 3, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    m_btnCreate = Button(this, tr("&Create New Frame"), 2000);
    m_btnCreate->setDefault(true);
    m_btnEdit = Button(this, tr("&Edit Frame"), 1997);
    m_btnClone = Button(this, tr("Clone Frame"), 3025);
    m_btnDelete = Button(this, tr("&Delete Frame"), 1999);
    m_btnOk = Button(this, tr("OK"), 1998);
    for (QPushButton *b : {m_btnCreate, m_btnEdit, m_btnClone, m_btnDelete, m_btnOk})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 4, 1);

    connect(m_pProtocol, &QComboBox::activated, this, [this] { OnSelchangeProtocolCombo(); });
    connect(m_rdoNormal, &QRadioButton::clicked, this, [this] { OnNormalRadio(); });
    connect(m_rdoRemote, &QRadioButton::clicked, this, [this] { OnRemoteRadio(); });
    connect(m_rdoByName, &QRadioButton::clicked, this, [this] { OnSortByFrameName(); });
    connect(m_rdoById, &QRadioButton::clicked, this, [this] { OnSortByFrameId(); });
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeFrameList(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnEditFrame(); });
    connect(m_btnCreate, &QPushButton::clicked, this, [this] { OnCreateNewFrame(); });
    connect(m_btnEdit, &QPushButton::clicked, this, [this] { OnEditFrame(); });
    connect(m_btnClone, &QPushButton::clicked, this, [this] { OnCloneFrame(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDeleteFrame(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { done(0); });

    // ---- The opening
    m_pProtocol->addItems(frameedit::ProtocolNames(m_bDiag));
    const int storedPosition = frameedit::PositionOfCode(int(State()[1]) + 1);
    m_pProtocol->setCurrentIndex(storedPosition < m_pProtocol->count() ? storedPosition : -1);
    for (int c = 0; c < CDbMgr::kSlotCount; ++c)
        m_pChannel->addItem(g_astrChannelNames[c]);
    m_pChannel->setCurrentIndex(std::clamp(int(State()[0]), 0, CDbMgr::kSlotCount - 1));
    if (m_bDiag)
        State()[2] = 0;
    SetFrameTypeRadios(!m_bDiag);
    (TheApp().m_bSortFramesByName != 0 ? m_rdoByName : m_rdoById)->setChecked(true);
    EnableRowButtons(false);
    g_pFrameListDlg = this;
    setWindowTitle(platform::ResString(m_bDiag ? 63585 : 62756));
    OnSelchangeChannelCombo();
    // At the opening only the diagnostic variant and the LIN protocols disable the frame type.
    SetFrameTypeRadios(!m_bDiag && !m_pProtocol->currentText().startsWith(QLatin1String("LIN_")));

    connect(m_pChannel, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeChannelCombo(); });
    // The Delete key works whatever control has the focus.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

CMsgData::~CMsgData()
{
    if (g_pFrameListDlg == this)
        g_pFrameListDlg = nullptr;
}

void CMsgData::SetFrameTypeRadios(bool enable)
{
    (State()[2] == 1 ? m_rdoRemote : m_rdoNormal)->setChecked(true);
    m_rdoNormal->setEnabled(enable);
    m_rdoRemote->setEnabled(enable);
}

void CMsgData::EnableRowButtons(bool enable)
{
    m_btnEdit->setEnabled(enable);
    m_btnDelete->setEnabled(enable);
    m_btnClone->setEnabled(enable);
}

int CMsgData::ProtocolIndexOfCombo() const
{
    const int code = frameedit::CodeOfPosition(m_pProtocol->currentIndex());
    return code == 0 ? -1 : code - 1;
}

bool CMsgData::ShowChannelDatabase()
{
    const int c = m_pChannel->currentIndex();
    if (c < 0 || c >= CDbMgr::kSlotCount)
        return true;
    State()[0] = uint32_t(c);
    const QString path = CDbMgr::GetInstance()->m_astrDbFileNames.value(c).trimmed();
    if (path.isEmpty()) {
        m_pList->clear();
        setWindowTitle(platform::ResString(m_bDiag ? 129 : 136));
        EnableRowButtons(false);
        m_btnCreate->setEnabled(false);
        return false;
    }
    setWindowTitle(platform::ResString(m_bDiag ? 137 : 138) + path + platform::ResString(42004));
    m_btnCreate->setEnabled(true);
    return true;
}

void CMsgData::AddSorted(const QString &row)
{
    int at = 0;
    while (at < m_pList->count() && m_pList->item(at)->text().compare(row, Qt::CaseInsensitive) <= 0)
        ++at;
    m_pList->insertItem(at, row);
}

void CMsgData::FillFrameList(int channel, int protocolIndex)
{
    m_pList->clear();
    if (protocolIndex < 0 || protocolIndex >= frameedit::kProtocolCount)
        return;
    CDbMgr *db = CDbMgr::GetInstance();
    db->DeleteRecordsets(channel);
    db->CreateRecordsets(channel);
    QStringList rows;
    try {
        rows = frameedit::ListFrameRows(channel, protocolIndex + 1, m_bDiag, State()[2] == 1,
                                        TheApp().m_bSortFramesByName != 0);
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
    }
    for (const QString &row : rows)
        AddSorted(row);
    m_pList->setCurrentRow(-1);
    m_pList->clearSelection();
}

void CMsgData::RefillFrameList()
{
    if (ShowChannelDatabase())
        FillFrameList(int(State()[0]), int(State()[1]));
}

QStringList CMsgData::Rows() const
{
    QStringList rows;
    for (int i = 0; i < m_pList->count(); ++i)
        rows << m_pList->item(i)->text();
    return rows;
}

bool CMsgData::SelectRow(const QString &text)
{
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->text() == text) {
            m_pList->setCurrentRow(i);
            return true;
        }
    return false;
}

void CMsgData::OnSelchangeChannelCombo()
{
    if (ShowChannelDatabase())
        FillFrameList(m_pChannel->currentIndex(), ProtocolIndexOfCombo());
}

void CMsgData::OnSelchangeProtocolCombo()
{
    const int index = ProtocolIndexOfCombo();
    if (index >= 0)
        State()[1] = uint32_t(index);
    const QString protocol = m_pProtocol->currentText();
    const bool can = protocol == QLatin1String("CAN - STD") || protocol == QLatin1String("CAN - EXT");
    if (m_bDiag || !can) {
        State()[2] = 0;
        SetFrameTypeRadios(false);
    } else {
        State()[2] = m_rdoRemote->isChecked() ? 1 : 0;
        SetFrameTypeRadios(true);
    }
    if (ShowChannelDatabase())
        FillFrameList(m_pChannel->currentIndex(), index);
}

void CMsgData::OnNormalRadio()
{
    State()[2] = 0;
    RefillFrameList();
}

void CMsgData::OnRemoteRadio()
{
    State()[2] = 1;
    RefillFrameList();
}

void CMsgData::OnSortByFrameName()
{
    TheApp().m_bSortFramesByName = 1;
    if (ProtocolIndexOfCombo() >= 0)
        State()[1] = uint32_t(ProtocolIndexOfCombo());
    RefillFrameList();
}

void CMsgData::OnSortByFrameId()
{
    TheApp().m_bSortFramesByName = 0;
    if (ProtocolIndexOfCombo() >= 0)
        State()[1] = uint32_t(ProtocolIndexOfCombo());
    RefillFrameList();
}

void CMsgData::OnSelchangeFrameList()
{
    const bool selected = !m_pList->selectedItems().isEmpty();
    g_strFrameListSelection = selected ? m_pList->selectedItems().first()->text() : QString();
    EnableRowButtons(selected);
}

void CMsgData::ResetSelectionForFrameDialog()
{
    m_pList->clearSelection();
    m_pList->setCurrentRow(-1);
    m_btnEdit->setEnabled(true);
    m_btnCreate->setEnabled(true);
    g_strFrameListSelection.clear();
}

void CMsgData::OpenFrameDialog(const QString &mode)
{
    CinsMsg dlg;
    dlg.m_strMode = mode;
    dlg.m_nDbSlot = int(State()[0]);
    dlg.m_nProtocol = frameedit::PositionOfCode(int(State()[1]) + 1);
    dlg.m_nFrameType = int(State()[2]);
    if (mode != QLatin1String("Insert")) {
        const QList<QListWidgetItem *> picked = m_pList->selectedItems();
        if (picked.isEmpty()) {
            platform::MessageService::ShowId(kSelectToUpdate);
            return;
        }
        QString name, id;
        frameedit::ParseFrameRow(picked.first()->text(), TheApp().m_bSortFramesByName != 0, &name, &id);
        dlg.m_strSourceName = name;
        dlg.m_strSourceId = id;
        dlg.m_strChannelName = m_pChannel->currentText();
    }
    if (dlg.OnInitDialog())
        RunFrameDialog(dlg);
    OnSelchangeChannelCombo();
    if (mode == QLatin1String("Insert"))
        m_btnEdit->setEnabled(false);
    else
        EnableRowButtons(false);
}

void CMsgData::OnCreateNewFrame()
{
    OpenFrameDialog(QStringLiteral("Insert"));
}

void CMsgData::OnEditFrame()
{
    OpenFrameDialog(QStringLiteral("Update"));
}

void CMsgData::OnCloneFrame()
{
    OpenFrameDialog(QStringLiteral("Clone"));
}

void CMsgData::OnDeleteFrame()
{
    const QList<QListWidgetItem *> picked = m_pList->selectedItems();
    const QString row = picked.isEmpty() ? QString() : picked.first()->text();
    const int channel = m_pChannel->currentIndex();
    const int code = frameedit::CodeOfPosition(m_pProtocol->currentIndex());
    QString name, idText;
    frameedit::ParseFrameRow(row, TheApp().m_bSortFramesByName != 0, &name, &idText);
    EnableRowButtons(false);
    if (picked.isEmpty()) {
        platform::MessageService::ShowId(kSelectToDelete);
        return;
    }
    const uint32_t msgId = frameedit::ReadHex(idText);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool deleted = false;
    QString error;
    try {
        deleted = frameedit::DeleteFrame(channel, name, msgId, code);
        if (!deleted)
            error = frameedit::CFrameGone().m_strError;
    } catch (const CDBException &e) {
        error = e.m_strError;
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty()) {
        platform::MessageService::Show(error, platform::MsgOk | platform::MsgIconError);
        // The list shows the database as it now stands.
        RefillFrameList();
        return;
    }
    delete m_pList->takeItem(m_pList->row(picked.first()));
    m_pList->clearSelection();
    m_pList->setCurrentRow(-1);
    EnableRowButtons(false);
    m_btnCreate->setEnabled(true);
}

QString CMsgData::HelpDestination() const
{
    return m_bDiag ? QStringLiteral("75") : QStringLiteral("66");
}

void CMsgData::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpDestination());
}

bool CMsgData::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && m_pList->count() > 0) {
            OnDeleteFrame();
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            OnHelpInfo();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CMsgData::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Delete && m_pList->count() > 0) {
        OnDeleteFrame();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(e);
}

void RegisterMsgDataDialog()
{
    SetDialogRunner(AppDialog::MsgData, [] {
        CMsgData dlg;
        return dlg.exec();
    });
}
