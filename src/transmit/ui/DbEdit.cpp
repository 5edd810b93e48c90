// The database frame editor's fixed controls and its opening: the row's channel, frame types and byte order, the
// frame found in the channel's database, its embedded ids, and the parameter list decoded from the row's data.
#include "transmit/ui/DbEdit.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DbMgr.h"
#include "database/Recordset.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NamedItems.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"
#include "transmit/DbEditRules.h"
#include "transmit/FrameDataFromDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace tft;

namespace {

constexpr uint32_t kTemplateId = 131;
constexpr unsigned kStrName = 63012;
constexpr unsigned kStrData = 62996;

bool IsThreeByteJ1850(const QString &protocol)
{
    return protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)");
}

QLineEdit *ReadOnlyEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// A repetition rate as ten significant digits in the shortest form; a whole number keeps a trailing point.
QString RateText(double rate)
{
    QString t = QString::number(rate, 'g', 10);
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
        t += QLatin1Char('.');
    return t;
}

} // namespace

CDbEdit::CDbEdit(const RowTexts &row, int rowIndex, QWidget *parent)
    : COzmDialog(kTemplateId, parent), m_nTftRow(rowIndex), m_row(row)
{
    m_fontSans = QFont(QStringLiteral("MS Sans Serif"));
    m_fontSans.setPixelSize(9);
    m_fontGothic = QFont(QStringLiteral("MS UI Gothic"));
    m_fontGothic.setPixelSize(11);
    BuildControls();
    // Enter, the list's mouse presses while a panel is open: looked at before any control of the dialog.
    qApp->installEventFilter(this);
}

CDbEdit::~CDbEdit()
{
    qApp->removeEventFilter(this);
}

void CDbEdit::BuildControls()
{
    setWindowTitle(tr("Edit W/Database"));
    m_pLayout = new QVBoxLayout(this);
    auto *fixed = new QGroupBox(this);
    auto *grid = new QGridLayout(fixed);
    m_edFrameId = ReadOnlyEdit(fixed);
    m_edFrameName = ReadOnlyEdit(fixed);
    m_edAcronym = ReadOnlyEdit(fixed);
    m_edTxRate = ReadOnlyEdit(fixed);
    m_edComment = ReadOnlyEdit(fixed);
    m_edChannel = ReadOnlyEdit(fixed);
    m_edChannel->setEnabled(false);
    grid->addWidget(new QLabel(tr("Frame  ID"), fixed), 0, 0);
    grid->addWidget(m_edFrameId, 0, 1);
    grid->addWidget(new QLabel(tr("Frame \nName"), fixed), 0, 2);
    grid->addWidget(m_edFrameName, 0, 3);
    grid->addWidget(new QLabel(tr("Acronym"), fixed), 1, 0);
    grid->addWidget(m_edAcronym, 1, 1);
    grid->addWidget(new QLabel(tr("Transmit \nRate"), fixed), 1, 2);
    grid->addWidget(m_edTxRate, 1, 3);
    grid->addWidget(new QLabel(tr("Comment"), fixed), 2, 0);
    grid->addWidget(m_edComment, 2, 1, 1, 3);
    grid->addWidget(new QLabel(tr("Channel"), fixed), 3, 0);
    grid->addWidget(m_edChannel, 3, 1);
    m_stEmbIdLabel = new QLabel(tr("Embedded Id"), fixed);
    m_cbEmbeddedId = new QComboBox(fixed);
    grid->addWidget(m_stEmbIdLabel, 3, 2);
    grid->addWidget(m_cbEmbeddedId, 3, 3);

    m_lcParams = new QTreeWidget(fixed);
    m_lcParams->setColumnCount(2);
    m_lcParams->setRootIsDecorated(false);
    m_lcParams->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lcParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lcParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lcParams->setAllColumnsShowFocus(true);
    grid->addWidget(m_lcParams, 4, 0, 1, 4);

    auto *typeBox = new QGroupBox(tr("Frame Type"), fixed);
    m_cbFrameType = new QComboBox(typeBox);
    (new QHBoxLayout(typeBox))->addWidget(m_cbFrameType);
    m_btnClose = new QPushButton(tr("&Close"), fixed);
    m_btnClose->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(typeBox);
    bottom->addStretch(1);
    bottom->addWidget(m_btnClose);
    grid->addLayout(bottom, 5, 0, 1, 4);
    m_pLayout->addWidget(fixed);

    connect(m_lcParams, &QTreeWidget::itemDoubleClicked, this, [this] { OnDblclkParamList(); });
    connect(m_cbEmbeddedId, &QComboBox::activated, this, [this] { OnSelchangeEmbeddedId(); });
    connect(m_btnClose, &QPushButton::clicked, this, [this] { OnCloseButton(); });
}

bool CDbEdit::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    m_bProceed = 1;
    m_lcParams->setHeaderLabels({platform::ResString(kStrName), platform::ResString(kStrData)});
    m_lcParams->setColumnWidth(0, 250);
    m_lcParams->setColumnWidth(1, 160);

    const CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const QString channel = m_row[kColChannel];
    m_strProtocol = m_row[kColProtocol];
    QString data = m_row[kColData];
    const uint32_t flag = uint32_t(DecimalPrefix(m_row[kColFlag]));

    int number = 0;
    for (int i = 0; i < std::clamp<int>(app.m_nChannelCount, 0, 12); ++i)
        if (g_astrChannelNames[i] == channel) {
            number = i + 1;
            m_nDbSlot = i;
            break;
        }
    FillFrameTypes(number);
    if (IsThreeByteJ1850(m_strProtocol))
        m_stEmbIdLabel->setText(tr("Secondary Id"));
    m_nByteOrder = ByteOrderOfProtocol(m_strProtocol, int(app.m_anDbByteOrder[m_nDbSlot]));
    const int typeIndex = framework::FindName(m_cbFrameType, FrameTypeOfFlag(flag, [this] {
        QStringList offered;
        for (int i = 0; i < m_cbFrameType->count(); ++i)
            offered << framework::NameOfItem(m_cbFrameType, i);
        return offered;
    }()));
    m_cbFrameType->setCurrentIndex(std::max(typeIndex, 0));
    m_edChannel->setText(channel);
    m_edFrameId->setText(m_row[kColFrameId]);

    if (g->m_abChannelDbAssociated[m_nDbSlot] != 0) {
        const CDbMgr *db = CDbMgr::GetInstance();
        const QString dsn = db->m_apCmdIdGen[m_nDbSlot] != nullptr ? db->m_apCmdIdGen[m_nDbSlot]->m_strDSN
                                                                   : db->m_astrDsnNames.value(m_nDbSlot);
        try {
            m_tables.Load(dsn);
        } catch (const CDBException &e) {
            // Nothing of the row is touched: the dialog does not open.
            platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
            m_bProceed = 0;
            return false;
        }
    }
    const uint32_t id = m_row[kColFrameId].trimmed().toUInt(nullptr, 16);
    const int code = COzmSFPMgr::GetInstance()->GetProtocolCode(m_strProtocol);
    const bool remote = (flag & 0x40) != 0;
    m_frame.Open(&m_tables, id, code, remote, data, m_nByteOrder);
    const DbEditTables::Frame *frame = m_frame.Frame();
    if (frame != nullptr) {
        m_edFrameName->setText(frame->strName);
        m_edTxRate->setText(RateText(frame->nRepetitionRate));
        m_edAcronym->setText(frame->strAcronym);
        m_edComment->setText(frame->strComment);
        if (!frame->bEmbedded)
            m_cbEmbeddedId->setEnabled(false);
        if (frame->bDiag)
            m_stEmbIdLabel->setText(tr("DPID"));
        m_nDataCount = std::clamp(frame->nDataCount, 0, kMaxFrameBytes);
    }
    m_strData = QString(2 * m_nDataCount, QLatin1Char('0'));

    // The embedded id of the data, looked for among the frame's; on the three-byte-header J1850 protocols one
    // that is not there gives way to the first in the data too.
    const QStringList ids = [&] {
        QStringList l = m_frame.EmbeddedIds();
        l.sort();
        return l;
    }();
    m_cbEmbeddedId->addItems(ids);
    if (!ids.isEmpty()) {
        if (IsThreeByteJ1850(m_strProtocol))
            m_stEmbIdLabel->setText(tr("Secondary Id"));
        const MuxPlace place = m_frame.Frame() != nullptr ? m_frame.Frame()->muxPlace : MuxPlace();
        const EmbeddedIdOfData e = EmbeddedIdInData(m_strProtocol, data, place);
        int index = 0;
        if (e.nValue != 0) {
            // A page at a multiplexor's place is listed with its whole value: only that text names it.
            const int found = m_cbEmbeddedId->findText(
                e.strText, place.IsFirstByte() ? Qt::MatchStartsWith : Qt::MatchFixedString);
            if (found >= 0) {
                index = found;
            } else if (IsThreeByteJ1850(m_strProtocol) && data.size() >= 2) {
                data.replace(0, 2, ids.first().left(2));
                m_frame.Open(&m_tables, id, code, remote, data, m_nByteOrder);
            }
        }
        m_cbEmbeddedId->setCurrentIndex(index);
        m_strEmbeddedId = m_cbEmbeddedId->currentText();
    } else if (m_cbEmbeddedId->isEnabled()) {
        m_cbEmbeddedId->setEnabled(false);
    }
    // The page as its whole 32-bit hexadecimal text; a text that is no such number opens as no page named.
    bool whole = false;
    const uint32_t page = m_strEmbeddedId.toUInt(&whole, 16);
    const std::optional<uint32_t> embedded = ids.isEmpty() || !whole ? std::nullopt : std::optional<uint32_t>(page);
    m_frame.LoadMap(m_frame.MapForOpening(embedded));
    ShowParams();
    return true;
}

namespace {

// The frame types' names, for the translation files.
[[maybe_unused]] const char *const kFrameTypeTexts[] = {
    QT_TRANSLATE_NOOP("CDbEdit", "Normal"), QT_TRANSLATE_NOOP("CDbEdit", "Remote Request"),
    QT_TRANSLATE_NOOP("CDbEdit", "Remote Response"), QT_TRANSLATE_NOOP("CDbEdit", "WakeUp")};

} // namespace

void CDbEdit::FillFrameTypes(int channelNumber)
{
    const COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    const bool found = channelNumber >= 1;
    const int subType = found ? g->m_aChannelTable[channelNumber - 1].SubType() : 0;
    bool onlyNormal = false;
    const QStringList types =
        FrameTypesForSubType(subType, m_strProtocol, found, g->m_LoginState.bChannelTableValid != 0, &onlyNormal);
    m_cbFrameType->clear();
    // Shown in the running language; the row's flag is rebuilt from the English name each item keeps.
    for (const QString &type : types)
        framework::AddNamedItem(m_cbFrameType, type, tr(type.toUtf8().constData()));
    m_cbFrameType->setCurrentIndex(types.isEmpty() ? -1 : 0);
    m_cbFrameType->setEnabled(!onlyNormal);
}

void CDbEdit::ShowParams()
{
    m_lcParams->clear();
    for (const DbEditFrame::Param &p : m_frame.Params())
        new QTreeWidgetItem(m_lcParams, {p.strName, p.strValue});
}

int CDbEdit::CurrentListRow() const
{
    const QModelIndex current = m_lcParams->currentIndex();
    return current.isValid() ? current.row() : -1;
}

DbEditResult CDbEdit::Result() const
{
    DbEditResult r;
    r.bProceed = m_bProceed != 0;
    r.bClosed = m_bClosed;
    r.strData = m_strData;
    r.nDataCount = m_nDataCount;
    r.strFrameType = m_strFrameType;
    r.strEmbeddedId = m_strEmbeddedId;
    r.bEmbedded = m_frame.Frame() != nullptr && m_frame.Frame()->bEmbedded;
    if (m_frame.Frame() != nullptr)
        r.muxPlace = m_frame.Frame()->muxPlace;
    return r;
}
