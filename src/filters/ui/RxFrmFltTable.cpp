#include "filters/ui/RxFrmFltTable.h"

#include "app/AppCoreGlobals.h"
#include "app/AppDialogs.h"
#include "app/DeviceAndChannelState.h"
#include "app/FileChooser.h"
#include "app/TavorlinApp.h"
#include "filters/ui/ChnlMapper.h"
#include "filters/FilterBankRows.h"
#include "filters/FilterTableApply.h"
#include "filters/FilterTableMapping.h"
#include "filters/FilterTableTitle.h"
#include "database/DbMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FolderDialog.h"
#include "framework/ui/controls/ListColumnWidths.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "platform/SafeSave.h"
#include "platform/WriteTarget.h"
#include "transmit/EditListGlobals.h"
#include "transmit/ui/EditListCtrl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <cstring>

using filters::kFilterChannels;
using filters::kFilterColumns;
using platform::ResString;

int g_nFirstFilterChannel = 0;
int g_nShownFilterChannel = 2;
CRxFrmFltTable *g_pFilterTableDlg = nullptr;

namespace {

void ResetFilterTableGlobals()
{
    g_nFirstFilterChannel = 0;
    g_nShownFilterChannel = 2;
    g_pFilterTableDlg = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFilterTableGlobals);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CRxFrmFltTable", text);
}

bool HasRftExtension(const QString &path)
{
    return QFileInfo(path).suffix().toUpper() == QLatin1String("RFT");
}

// The numbered texts of the 38 column titles, in column order.
constexpr unsigned kColumnTitleIds[kFilterColumns] = {
    63677, 41783, 62647, 63499, 63503, 63559, 63560, 63501, 63561, 63562, 63563, 63564, 63565,
    63566, 63567, 63678, 63679, 63680, 63681, 63682, 63684, 63685, 63687, 63688, 63689, 63690,
    63691, 63692, 63693, 63694, 63695, 63696, 63697, 63698, 63699, 63700, 63701, 63702};

// The list activates a row with one click.
class OneClickActivation : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

CRxFrmFltTable::CRxFrmFltTable(QWidget *parent) : CEndableDialog(parent)
{
    g_nShownFilterChannel = 2;
    setWindowTitle(Tr("Filter Table"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(Tr("Channel Selection"), this));
    m_pChannel = new QComboBox(this);
    top->addWidget(m_pChannel, 1);
    m_pEnable = new QCheckBox(Tr("Ena&ble Filtering"), this);
    top->addWidget(m_pEnable);

    // The rows live in the model; the editable list shows them and offers Type and State as in-place choices.
    m_pRows = new QStandardItemModel(0, kFilterColumns, this);
    m_pList = new CEditListCtrl(int(kFilterListId), this);
    m_pList->setModel(m_pRows);
    m_pListStyle = new OneClickActivation;
    m_pListStyle->setParent(this);
    m_pList->setStyle(m_pListStyle);
    SetColumnTitles();
    m_pList->verticalHeader()->hide();
    // Grid lines, full-row selection and activation by one click.
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *group = new QGroupBox(Tr("Unfiltered Frames Action"), this);
    auto *gl = new QHBoxLayout(group);
    m_pBlock = new QRadioButton(Tr("Bloc&k Frames"), group);
    m_pPass = new QRadioButton(Tr("&Pass Frames"), group);
    gl->addWidget(m_pBlock);
    gl->addWidget(m_pPass);

    auto *buttons = new QHBoxLayout;
    m_pAddFilter = new CFilterConfigBtn(Tr("&Add Filter >>"), this);
    m_pEdit = new QPushButton(Tr("&Edit Filter"), this);
    m_pMapChannels = new QPushButton(Tr("&Map Channels"), this);
    m_pDelete = new QPushButton(Tr("&Delete Filter"), this);
    m_pOpen = new QPushButton(Tr("Ope&n"), this);
    m_pClear = new QPushButton(Tr("C&lear"), this);
    m_pSave = new QPushButton(Tr("&Save"), this);
    auto *ok = new QPushButton(Tr("OK"), this);
    auto *cancel = new QPushButton(Tr("Cancel"), this);
    ok->setDefault(true);
    buttons->addWidget(m_pAddFilter);
    buttons->addWidget(m_pEdit);
    buttons->addWidget(m_pDelete);
    buttons->addWidget(m_pOpen);
    buttons->addWidget(m_pClear);
    buttons->addWidget(m_pSave);
    buttons->addWidget(m_pMapChannels);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pList, 1);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(m_pChannel, &QComboBox::activated, this, [this] { OnSelchangeChannel(); });
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDeleteFilter(); });
    connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEditFilter(); });
    connect(m_pAddFilter, &CFilterConfigBtn::commandChosen, this, [this](int command) {
        if (command == CFilterConfigBtn::kFrameFilterCommand)
            OnFrameFilter();
        else if (command == CFilterConfigBtn::kEngValFilterCommand)
            OnFilterOnEngValue();
    });
    // Delete and F1 reach the dialog from each of its controls before the control sees them.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    connect(m_pOpen, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(m_pClear, &QPushButton::clicked, this, [this] { OnClear(); });
    connect(m_pBlock, &QRadioButton::clicked, this, [this] { OnBlockFrames(); });
    connect(m_pPass, &QRadioButton::clicked, this, [this] { OnPassFrames(); });
    connect(m_pEnable, &QCheckBox::clicked, this, [this] { OnEnableFiltering(); });
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pMapChannels, &QPushButton::clicked, this, [this] { OnMapChannels(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

CRxFrmFltTable::~CRxFrmFltTable()
{
    g_bFilterTableOpen = 0;
    if (g_pFilterTableDlg == this) {
        g_pFilterTableDlg = nullptr;
        g_bFilterTableActive = 0;
    }
}

long CRxFrmFltTable::OnListNotify(int, const NmLvDispInfo &info)
{
    return CEditListCtrl::Reflect(info);
}

void CRxFrmFltTable::SetColumnTitles()
{
    QStringList titles;
    for (unsigned id : kColumnTitleIds)
        titles << ResString(id);
    m_pRows->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < kFilterColumns; ++c) {
        const int w = filters::FilterColumnWidth(c);
        m_pList->setColumnHidden(c, w == 0);
        if (w != 0)
            m_pList->setColumnWidth(c, framework::FittedColumnWidth(m_pList, c, {w, {}}));
    }
}

int CRxFrmFltTable::RunModal()
{
    return RunEndable([this] { return OnInitDialog(); });
}

void CRxFrmFltTable::Done(int result)
{
    g_bFilterTableOpen = 0;
    g_bFilterTableActive = 0;
    EndDialog(result);
}

void CRxFrmFltTable::SetRadios(uint32_t block, uint32_t pass)
{
    // Radio buttons of one group cannot both be checked; a table stored with both counts as "Pass".
    m_pBlock->setAutoExclusive(false);
    m_pPass->setAutoExclusive(false);
    m_pPass->setChecked(pass != 0);
    m_pBlock->setChecked(block != 0 && pass == 0);
    m_pBlock->setAutoExclusive(true);
    m_pPass->setAutoExclusive(true);
}

void CRxFrmFltTable::ShowRows(const QVector<QStringList> &rows, bool numberFromOne)
{
    m_pRows->setRowCount(0);
    m_pRows->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kFilterColumns; ++c) {
            const QString text = (c == 0 && numberFromOne) ? QString::number(r + 1) : rows[r].value(c);
            m_pRows->setItem(r, c, new QStandardItem(text));
        }
    }
}

QVector<QStringList> CRxFrmFltTable::ListRows() const
{
    QVector<QStringList> rows;
    for (int r = 0; r < m_pRows->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < kFilterColumns; ++c)
            row << m_pList->CellText(r, c);
        rows << row;
    }
    return rows;
}

int CRxFrmFltTable::ComboChannel() const
{
    // Each entry carries its channel number: a name that two channels share still tells them apart. With no
    // entry selected the data is empty, which reads 0.
    return m_pChannel->currentData().toInt();
}

int CRxFrmFltTable::ComboIndexOfChannel(int n) const
{
    return m_pChannel->findData(n);
}

void CRxFrmFltTable::SelectChannel(int n)
{
    if (n < 1 || n > kFilterChannels)
        return;
    StoreListToChannel();
    if (n == m_nCurChannel) {
        // The shown channel's own call only brings the bank up to date with the list.
        m_pClear->setEnabled(m_pRows->rowCount() > 0);
        return;
    }
    LoadListFromChannel(n);
}

void CRxFrmFltTable::StoreListToChannel()
{
    const int c = m_nCurChannel;
    if (c < 1 || c > kFilterChannels)
        return; // the list belongs to no channel
    filters::SetFilterChannelRows(m_astrTable[c - 1], ListRows());
    m_anBlock[c - 1] = m_pBlock->isChecked() ? 1 : 0;
    m_anPass[c - 1] = m_pPass->isChecked() ? 1 : 0;
}

void CRxFrmFltTable::LoadListFromChannel(int n)
{
    if (n < 1 || n > kFilterChannels)
        return;
    ShowRows(filters::FilterChannelRows(m_astrTable[n - 1]), true);
    m_pList->clearSelection();
    const uint32_t block = m_anBlock[n - 1];
    const uint32_t pass = m_anPass[n - 1];
    // A channel never stored shows the default "&Pass Frames".
    if (block == 0 && pass == 0)
        SetRadios(0, 1);
    else
        SetRadios(block, pass);
    m_nCurChannel = n;
    g_nShownFilterChannel = n;
    m_pClear->setEnabled(m_pRows->rowCount() > 0);
}

void CRxFrmFltTable::FillListWithChannel(int n)
{
    if (n < 1 || n > kFilterChannels)
        return;
    m_pRows->setRowCount(0);
    m_nCurChannel = n;
    g_nShownFilterChannel = n;
    if (n == 1) {
        m_pChannel->setCurrentIndex(m_pChannel->count() > 0 ? 0 : -1);
    } else {
        // The channel's own entry; none (an input-output channel): no selection.
        m_pChannel->setCurrentIndex(ComboIndexOfChannel(n));
    }
    SetRadios(m_anBlock[n - 1] == 1 ? 1 : 0, m_anPass[n - 1] == 1 ? 1 : 0);
    ShowRows(filters::FilterChannelRows(m_astrTable[n - 1]), true);
}

void CRxFrmFltTable::OnSelchangeChannel()
{
    if (const int n = ComboChannel(); n != 0) {
        m_nSelChannelIndex = n - 1;
        SelectChannel(n);
    }
    if (COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[m_nSelChannelIndex] != 0) {
        SetTitleWithDatabase(m_nSelChannelIndex);
        return;
    }
    CTavorlinApp &app = TheApp();
    app.m_strRftFilePath = app.m_strRftFilePath.trimmed();
    setWindowTitle(filters::FilterTableTitle(QString(), app.m_strRftFilePath, nullptr));
    COzmGlobalsMgr::GetInstance()->m_bInFilterTable = 0;
}

void CRxFrmFltTable::SetTitleWithDatabase(int c)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    app.m_strRftFilePath = app.m_strRftFilePath.trimmed();
    bool namesDatabase = false;
    // The database the channel works with now: the one associated in this session or attached by a load.
    const QString db = c >= 0 && c < kFilterChannels ? CDbMgr::GetInstance()->m_astrDbFileNames.value(c) : QString();
    setWindowTitle(filters::FilterTableTitle(db, app.m_strRftFilePath, &namesDatabase));
    store->m_bInFilterTable = namesDatabase ? 1 : 0;
}

void CRxFrmFltTable::OnClear()
{
    CTavorlinApp &app = TheApp();
    if (m_pRows->rowCount() == 0)
        return;
    QPushButton *disable = m_pClear;
    if (m_bSaved == 0) {
        const int answer =
            platform::MessageService::ShowId(63647, platform::MsgYesNoCancel | platform::MsgIconQuestion);
        if (answer == platform::AnswerCancel)
            return;
        if (answer == platform::AnswerYes) {
            OnSave();
            if (m_bSaved == 0)
                return;
        } else {
            app.m_nFilterDataSaveStatus = 1;
            app.m_wChangeMask |= 2;
            app.m_bConfigSaved = 0;
        }
    } else {
        disable = m_pMapChannels; // a saved table is emptied without asking; Clear stays available
    }
    m_pRows->setRowCount(0);
    disable->setEnabled(false);
    const int n = ComboChannel();
    if (n >= 1 && n <= kFilterChannels)
        filters::ClearFilterChannel(m_astrTable[n - 1]);
    // The emptied channel differs from any file just saved or opened: the table is unsaved and changed, so the
    // next start does not bring the channel's rows back from the file.
    m_bSaved = 0;
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
}

void CRxFrmFltTable::OnBlockFrames()
{
    CTavorlinApp &app = TheApp();
    app.m_bFilterBlockUnmatched = 1;
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
}

void CRxFrmFltTable::OnPassFrames()
{
    CTavorlinApp &app = TheApp();
    app.m_bFilterBlockUnmatched = 0;
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
}

void CRxFrmFltTable::OnEnableFiltering()
{
    TheApp().m_wChangeMask |= 2;
    TheApp().m_bConfigSaved = 0;
}

void CRxFrmFltTable::closeEvent(QCloseEvent *event)
{
    event->ignore(); // the dialog ends only through OK or Cancel
    if (m_bSaved == 0 && m_pRows->rowCount() > 0) {
        if (platform::MessageService::ShowId(63363, platform::MsgYesNo | platform::MsgIconQuestion) ==
            platform::AnswerYes) {
            OnSave();
            return;
        }
    }
    OnCancel();
}

void CRxFrmFltTable::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && (event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) == 0) {
        if (!InPlaceEditorHasFocus())
            OnDeleteFilter();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CRxFrmFltTable::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    g_bFilterTableOpen = 1;
    g_bFilterTableActive = 1;
    g_nFirstFilterChannel = 0;
    m_bEditingRow = 0;
    SetRadios(0, 1);
    g_pFilterTableDlg = this;
    // The list shows no channel yet: a reload that loads nothing must not store the empty list over the rows of
    // the constructor's channel 1.
    m_nCurChannel = 0;
    // The receive road sets the flag again from the frame's channel before it uses it; the playback check reads
    // it as the opening leaves it, the value "Bloc&k Frames" sets.
    app.m_bFilterBlockUnmatched = 1;
    auto configured = [&](int n) { return ((app.m_nChannelMask >> (n - 1)) & 1u) != 0; };
    const bool defined = app.m_nFilterDataSaveStatus != 0;
    if (!defined) {
        for (int n = 1; n <= kFilterChannels; ++n) {
            if (configured(n)) {
                m_anPass[n - 1] = 1;
                m_anBlock[n - 1] = 0;
            }
        }
    }
    m_pChannel->clear();
    for (int n = 1; n <= kFilterChannels; ++n) {
        if (!configured(n))
            continue;
        // The digital input-output card has no receive filter: it is not listed, yet it can be the first channel.
        if (app.m_astrCardTypeName[n - 1] != QLatin1String("VX_IO_DIG-PIC"))
            m_pChannel->addItem(g_astrChannelNames[n - 1], n);
        if (g_nFirstFilterChannel == 0)
            g_nFirstFilterChannel = n;
        if (defined) {
            // The marks of the channel shown at the last OK only ever set a value.
            if (app.m_abLastPassFrames[n - 1] != 0)
                m_anPass[n - 1] = 1;
            if (app.m_abLastBlockFrames[n - 1] != 0)
                m_anBlock[n - 1] = 1;
        }
    }
    // The channel shown at the last OK wins over the lowest configured one.
    for (int n : {3, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
        if (app.m_abLastShownChannel[n - 1] != 0 && configured(n)) {
            g_nFirstFilterChannel = n;
            break;
        }
    }
    SetColumnTitles(); // a language change shows at the next opening
    m_pEnable->setChecked(app.m_bEnableFiltering != 0);

    if (defined && (app.m_nPendingConfigParts & 2u) != 0) {
        LoadTableAtStart();
        OnSelchangeChannel();
        if (app.m_bApplyFilterTableSilently != 0) {
            app.m_bApplyFilterTableSilently = 0;
            m_pEnable->setChecked(app.m_bEnableFiltering != 0);
            OnOK();
            return true;
        }
    }
    // Only the filter table's own reload request is taken: other features' bits stay for them.
    app.m_nPendingConfigParts &= ~2u;

    const int first = g_nFirstFilterChannel;
    if (first >= 1 && first <= kFilterChannels)
        FillListWithChannel(first);
    const int rows = m_pRows->rowCount();
    m_pEdit->setEnabled(false);
    m_pDelete->setEnabled(false);
    if (rows == 0) {
        m_pSave->setEnabled(false);
        m_pClear->setEnabled(false);
    }
    m_pEnable->setChecked(app.m_bEnableFiltering != 0);
    if (app.m_bApplyFilterTableSilently != 0) {
        // Applied without being shown: what follows would only retitle a window that is already gone (and set
        // the title's database flag again after OK cleared it).
        app.m_bApplyFilterTableSilently = 0;
        OnOK();
        return true;
    }
    OnSelchangeChannel();
    std::memset(m_abChannelProtocols, 0, sizeof m_abChannelProtocols);
    m_pMapChannels->setEnabled(false);
    if (m_pChannel->count() == 0) {
        m_pAddFilter->setEnabled(false);
        m_pSave->setEnabled(false);
        m_pClear->setEnabled(false);
        m_pOpen->setEnabled(false);
    }
    return false;
}

void CRxFrmFltTable::OnMapChannels()
{
    CChnlMapper mapper(this);
    // The mapper lists one row per channel while the filter table runs it.
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    const uint32_t context = store->m_bInFilterTable;
    store->m_bInFilterTable = 1;
    for (int c = 0; c < CChnlMapper::kSize; ++c)
        for (int p = 0; p < CChnlMapper::kSize; ++p)
            if ((m_abChannelProtocols[c][p] & 1u) != 0)
                mapper.m_abyMap[c][p] = 1;
    mapper.m_bFromFilterTable = 1;
    const int result = mapper.DoModal();
    store->m_bInFilterTable = context;
    if (result != CChnlMapper::kIdOk)
        return;
    StoreListToChannel(); // rows added or edited in the list move with their channel
    const qsizetype moved = filters::MoveMappedChannels(m_astrTable, m_astrScratch, mapper.m_astrRowChannels,
                                                        mapper.m_astrMappedChannels, g_astrChannelNames);
    m_pRows->setRowCount(0);
    int shown = ComboChannel();
    // A combo that names no channel: the list holds m_nCurChannel's rows again, so that the next store, OK or
    // Delete does not write an empty list over them.
    if (shown == 0)
        shown = m_nCurChannel;
    LoadListFromChannel(shown);
    m_pMapChannels->setEnabled(false);
    if (moved > 0)
        MarkTableChanged(); // Open, Clear and the close box ask before the moved rows are lost
}

void CRxFrmFltTable::OnOK()
{
    const int named = ComboChannel();
    if (named != 0)
        g_nFirstFilterChannel = named;
    filters::FilterTableOk ok;
    ok.shownChannel = g_nFirstFilterChannel;
    ok.shownNameSelected = named != 0 && named == g_nFirstFilterChannel;
    ok.shownRows = ListRows();
    ok.radioBlock = m_pBlock->isChecked() ? 1 : 0;
    ok.radioPass = m_pPass->isChecked() ? 1 : 0;
    ok.enableFiltering = m_pEnable->isChecked() ? 1 : 0;
    ok.keepChannel1Numbers = m_nCurChannel == 1;
    filters::ApplyFilterTable(ok, m_astrTable, m_anBlock, m_anPass);
    Done(IDOK);
}

void CRxFrmFltTable::OnCancel()
{
    CTavorlinApp &app = TheApp();
    app.m_wChangeMask &= uint16_t(~2u);
    app.m_astrFilterTableImage.clear();
    COzmGlobalsMgr::GetInstance()->m_bInFilterTable = 0;
    Done(IDCANCEL);
}

void CRxFrmFltTable::reject()
{
    OnCancel();
}

bool CRxFrmFltTable::ReadTableFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::MessageService::Show(Tr("The filter table file \"%1\" could not be opened.").arg(path),
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    filters::FilterFileContent content;
    QString detail;
    switch (filters::DecodeFilterTableFile(file.readAll(), &content, &detail)) {
    case filters::FilterFileStatus::VersionRejected:
        platform::MessageService::ShowId(63299, platform::MsgOk);
        m_bImageVersionAccepted = 0;
        return false;
    case filters::FilterFileStatus::Damaged:
        platform::MessageService::Show(
            Tr("The filter table file \"%1\" is damaged and was not read.\n%2").arg(path, detail),
            platform::MsgOk | platform::MsgIconWarning);
        return false;
    case filters::FilterFileStatus::Ok: break;
    }
    m_strImageVersion = content.version;
    m_bImageVersionAccepted = 1;
    m_astrLoadedImage << content.lines;
    return true;
}

bool CRxFrmFltTable::WriteTableFile(const QString &path)
{
    CTavorlinApp &app = TheApp();
    QStringList image = app.m_astrFilterTableImage;
    if (image.isEmpty()) {
        // No image since the last Cancel: write the table the application keeps rather than an empty one.
        uint32_t block[kFilterChannels], pass[kFilterChannels];
        for (int c = 0; c < kFilterChannels; ++c) {
            block[c] = app.m_bBlockRadio[c];
            pass[c] = app.m_bPassRadio[c];
        }
        image = filters::BuildFilterTableImage(app.m_arrFilterColumns, block, pass, false);
    }
    // A file this user may not write is refused by the save and kept as it is: its mode is never changed.
    if (!platform::SaveFileBytes(path, filters::EncodeFilterTableFile(image))) {
        platform::MessageService::Show(Tr("The filter table file \"%1\" could not be written.").arg(path),
                                       platform::MsgOk | platform::MsgIconWarning);
        return false;
    }
    return true;
}

void CRxFrmFltTable::LoadTableImage()
{
    m_Load = filters::FilterImageLoad();
    m_Load.radioBlock = m_pBlock->isChecked() ? 1 : 0;
    m_Load.radioPass = m_pPass->isChecked() ? 1 : 0;
    filters::LoadFilterTableImage(m_strImageVersion, m_astrLoadedImage, TheApp().m_nChannelMask, m_astrTable, m_anBlock,
                                  m_anPass, &m_Load);
    std::memcpy(m_abChannelProtocols, m_Load.channelProtocols, sizeof m_abChannelProtocols);
    if (m_Load.lowestLoadedChannel == 0)
        return;
    const int n = m_Load.lowestLoadedChannel;
    ShowRows(m_Load.shownRows, false);
    SetRadios(m_Load.radioBlock, m_Load.radioPass);
    m_pChannel->setCurrentIndex(ComboIndexOfChannel(n));
    m_nCurChannel = n;
    g_nShownFilterChannel = n;
}

void CRxFrmFltTable::LoadTableAtStart()
{
    CTavorlinApp &app = TheApp();
    const QString path = app.m_strRftFilePath.trimmed();
    m_strImageVersion.clear();
    m_bImageVersionAccepted = 0;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        app.m_strRftFilePath.clear(); // the name is forgotten
        m_pDelete->setEnabled(false);
        m_pClear->setEnabled(false);
        if (m_pChannel->count() > 0)
            m_pChannel->setCurrentIndex(0);
    } else {
        // The shown rows give way only to a table that was read: a damaged file leaves them in place.
        if (ReadTableFile(path))
            m_pRows->setRowCount(0);
        m_pSave->setEnabled(true);
        m_pClear->setEnabled(true);
    }
    LoadTableImage();
}

void CRxFrmFltTable::OnOpen()
{
    CTavorlinApp &app = TheApp();
    m_astrLoadedImage.clear();
    for (QStringList &s : m_Load.sections)
        s.clear();
    if (m_bSaved == 0 && m_pRows->rowCount() > 0) {
        if (platform::MessageService::ShowId(63363, platform::MsgYesNo | platform::MsgIconQuestion) ==
            platform::AnswerYes)
            OnSave();
    }
    FileRequest req;
    req.bOpen = true;
    req.strDefaultExtension = QStringLiteral("rft");
    req.strFileName = QStringLiteral("*.rft");
    req.nFlags = 0x1100;
    req.strFilter = ResString(63722);
    req.strTitle = ResString(63783);
    req.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer))
        return;
    app.m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(answer.strPathName);
    if (!HasRftExtension(answer.strPathName)) {
        platform::MessageService::ShowId(63364, platform::MsgOk);
        return;
    }
    m_strImageVersion.clear();
    if (!ReadTableFile(answer.strPathName))
        return; // the table, the list and the stored name stay as they were
    app.m_strRftFilePath = answer.strPathName;
    app.m_nFilterDataSaveStatus = 1;
    app.m_wChangeMask |= 2;
    app.m_bConfigSaved = 0;
    m_bSaved = 1;
    OnSelchangeChannel();
    m_pRows->setRowCount(0);
    for (auto &channel : m_astrTable)
        for (QStringList &col : channel)
            col.clear();
    LoadTableImage();
    m_pSave->setEnabled(true);
    m_pMapChannels->setEnabled(app.m_nDeviceKind != 1);
}

void CRxFrmFltTable::OnSave()
{
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("rft");
    req.strFileName = QStringLiteral("*.rft");
    req.nFlags = 0x1104;
    req.strFilter = ResString(63722);
    req.strTitle = ResString(63676);
    req.strStartFolder = COzmGlobalsMgr::GetInstance()->m_strDefaultFolder;
    FileAnswer answer;
    if (ChooseFile(req, &answer)) {
        m_pMapChannels->setEnabled(false);
        // The image of all twelve channels as the dialog holds them now.
        SelectChannel(m_nCurChannel);
        app.m_astrFilterTableImage =
            filters::BuildFilterTableImage(m_astrTable, m_anBlock, m_anPass, m_nCurChannel == 1);
        app.m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(answer.strPathName);
        // The table takes the new name (and the title shows it) only once the file was written.
        if (WriteTableFile(answer.strPathName)) {
            app.m_strRftFilePath = answer.strPathName;
            app.m_wChangeMask &= uint16_t(~2u);
            m_bSaved = 1;
        }
    }
    OnSelchangeChannel();
}

int CRxFrmFltTable::SaveFilterTableFile()
{
    CTavorlinApp &app = TheApp();
    FileRequest req;
    req.bOpen = false;
    req.strDefaultExtension = QStringLiteral("rft");
    // A table with a file of its own proposes that file's name; one never saved, the configuration's name.
    const QString ownFile = app.m_strRftFilePath.trimmed();
    const QString baseName = QFileInfo(app.m_strConfigBaseName).fileName();
    req.strFileName = !ownFile.isEmpty()    ? QFileInfo(ownFile).fileName()
                      : baseName.isEmpty() ? QString()
                                           : baseName + QStringLiteral(".rft");
    req.nFlags = 0x1100;
    req.strFilter = ResString(63722);
    req.strTitle = ResString(63676);
    // Asked while a configuration is saved: the table goes beside the configuration (the folder the save chose),
    // as the transmit table and the other files of the configuration do.
    req.strStartFolder = app.m_strLastFolder.isEmpty() ? COzmGlobalsMgr::GetInstance()->m_strDefaultFolder
                                                       : app.m_strLastFolder;
    FileAnswer answer;
    if (!ChooseFile(req, &answer))
        return 0;
    app.m_strLastFolder = CTavorlinAppCore::GetFolderOfPath(answer.strPathName);
    // The names change only once the file was written: a failed save keeps the table's earlier file.
    if (!WriteTableFile(answer.strPathName))
        return 0;
    if (app.m_strConfigBaseName.isEmpty()) {
        QString base = answer.strFileName.toUpper();
        if (base.endsWith(QLatin1String(".RFT")))
            base.chop(4);
        app.m_strConfigBaseName = base;
    }
    app.m_strRftFilePath = answer.strPathName;
    return 1;
}

void RegisterFilterTableDialog()
{
    SetFilterTableDialogFactory([] { return std::make_unique<CRxFrmFltTable>(TheApp().m_pMainWnd); });
    // The silent apply at start-up and after a configuration load: the application's copy of the table goes
    // in, the dialog applies it and the copy comes back.
    SetDialogRunner(AppDialog::RxFrmFltTable, [] {
        CTavorlinApp &app = TheApp();
        CRxFrmFltTable dlg(app.m_pMainWnd);
        for (int c = 0; c < kFilterChannels; ++c) {
            for (int col = 0; col < kFilterColumns; ++col)
                dlg.m_astrTable[c][col] = app.m_arrFilterColumns[c][col];
            dlg.m_anBlock[c] = app.m_bBlockRadio[c];
            dlg.m_anPass[c] = app.m_bPassRadio[c];
        }
        const int result = dlg.RunModal();
        for (int c = 0; c < kFilterChannels; ++c) {
            for (int col = 0; col < kFilterColumns; ++col)
                app.m_arrFilterColumns[c][col] = dlg.m_astrTable[c][col];
            app.m_bBlockRadio[c] = dlg.m_anBlock[c];
            app.m_bPassRadio[c] = dlg.m_anPass[c];
        }
        return result;
    });
}
