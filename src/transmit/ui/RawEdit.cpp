// The Edit Manually dialog of the transmit frame table.
#include "transmit/ui/RawEdit.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "mainframe/MainFrameState.h"
#include "monitoring/MonitoringFlags.h"
#include "platform/HexDigits.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/TftFrameNode.h"
#include "transmit/TransmitTableState.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tft;

QString g_strTftEditFrameId;
QString g_strTftEditChannel;
uint32_t g_bRawEditCountKept = 0;
uint32_t g_bRawEditForUpdate = 0;
uint32_t g_bRawEditReady = 0;

namespace {

RawEditRunner s_runner;

void ResetRawEditGlobals()
{
    g_strTftEditFrameId.clear();
    g_strTftEditChannel.clear();
    g_bRawEditCountKept = 0;
    g_bRawEditForUpdate = 0;
    g_bRawEditReady = 0;
    s_runner = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetRawEditGlobals);

const QStringList kCanCards = {"VX-CAN-82527SW",   "VX-CAN-82527",      "VX-CAN-82527FT", "VX-CAN-SJA1000",
                               "VX-CAN-SJA1000SW", "VX-CAN-SJA1000FT",  "Dual Wire CAN",  "CAN-FD",
                               "Single Wire CAN",  "Fault Tolerant CAN"};
const QStringList kRemoteCards = {"VX-CAN-SJA1000SW",  "VX-CAN-SJA1000",  "CAN-FD",
                                  "VX-CAN-SJA1000FT",  "Single Wire CAN", "Dual Wire CAN",
                                  "Fault Tolerant CAN"};
const QStringList kNormalCanCards = {"VX-CAN-82527",    "VX-CAN-82527SW",   "VX-CAN-SJA1000SW",
                                     "VX-CAN-SJA1000",  "VX-CAN-SJA1000FT", "CAN-FD",
                                     "Single Wire CAN", "Dual Wire CAN",    "Fault Tolerant CAN"};
const QStringList kWakeUpCards = {"VX-CAN-82527SW", "VX-CAN-SJA1000SW", "Single Wire CAN"};

bool IsLin(const QString &p)
{
    return p == QLatin1String("LIN_1x") || p == QLatin1String("LIN_2x");
}
bool IsCan(const QString &p)
{
    return p == QLatin1String("CAN - STD") || p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939");
}

// Limits and forms of the identifier per protocol.
struct IdForm {
    const char *protocol;
    int hexDigits;
    int decLimit;
    uint32_t highest; // 0: no range test
};
constexpr IdForm kIdForms[] = {
    {"CAN - STD", 3, 4, 0x7FF},    {"CAN - EXT", 8, 9, 0x1FFFFFFF}, {"J1939", 8, 9, 0x1FFFFFFF},
    {"J1850 - 3H (PWM)", 6, 9, 0}, {"J1850 - 3H (VPWM)", 6, 9, 0},  {"J1850 - 1H (VPWM)", 2, 3, 0},
    {"LIN_1x", 2, 2, 0x3F},        {"LIN_2x", 2, 2, 0x3F},
};
const IdForm *FormOf(const QString &p)
{
    for (const IdForm &f : kIdForms)
        if (p == QLatin1String(f.protocol))
            return &f;
    return nullptr;
}

// The leading number of a text (as scanf reads it: blanks, then digits); ok false when none.
uint32_t ReadNumber(const QString &text, bool hex, bool *ok)
{
    const QString t = text.trimmed();
    int end = 0;
    while (end < t.size() && (hex ? platform::HexDigitValue(t[end]) >= 0 : t[end].isDigit()))
        ++end;
    *ok = end > 0;
    return end > 0 ? uint32_t(t.left(end).toULongLong(nullptr, hex ? 16 : 10) & 0xFFFFFFFFu) : 0;
}

bool IsLabelledCount(int n)
{
    return (n >= 1 && n <= 10) || n == 12 || n == 16 || n == 20 || n == 24 || n == 32 || n == 48 || n == 64;
}

int ChannelIndexOfName(const QString &name)
{
    const int count = std::min<int>(TheApp().m_nChannelCount, 12);
    for (int i = 0; i < count; ++i)
        if (g_astrChannelNames[i] == name)
            return i;
    return -1;
}

QString HeaderText(const QString &p, uint32_t id)
{
    COzmSFPMgr *sfp = COzmSFPMgr::GetInstance();
    if (p == QLatin1String("CAN - EXT"))
        return COzmGlobalsMgr::GetInstance()->m_bGmMode != 0 ? sfp->FormatGmlanIdFields(id) : QString();
    if (p == QLatin1String("J1939"))
        return sfp->FormatJ1939IdFields(id);
    if (p == QLatin1String("J1850 - 3H (VPWM)") || p == QLatin1String("J1850 - 3H (PWM)"))
        return sfp->FormatJ1850IdFields(id);
    return {};
}

// The channel an added row goes to: the first enabled channel whose card carries the protocol (and frame type).
int ChannelForAddedRow(const QString &p, const QString &frameType)
{
    CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr &hw = *COzmGlobalsMgr::GetInstance();
    const int count = std::min<int>(app.m_nChannelCount, 12);
    auto first = [&](const std::function<bool(int)> &fits) {
        for (int i = 0; i < count; ++i)
            if ((app.m_nChannelMask & (1u << i)) != 0 && fits(i))
                return i;
        return -1;
    };
    auto card = [&](int i) { return app.m_astrCardTypeName[i]; };
    if (IsCan(p)) {
        const QStringList &cards = frameType == QLatin1String("WakeUp")   ? kWakeUpCards
                                   : frameType == QLatin1String("Normal") ? kNormalCanCards
                                                                          : kRemoteCards;
        return first([&](int i) { return cards.contains(card(i)); });
    }
    if (p == QLatin1String("J1850 - 3H (PWM)"))
        return first([&](int i) { return card(i) == QLatin1String("VX-HBCC"); });
    if (p == QLatin1String("LIN_1x"))
        return first([&](int i) { return card(i) == QLatin1String("VX-LIN-08"); });
    if (p == QLatin1String("LIN_2x"))
        return first([&](int i) { return card(i) == QLatin1String("VX-LIN-02") || card(i) == QLatin1String("LIN"); });
    const uint32_t mode = p == QLatin1String("J1850 - 3H (VPWM)") ? 3 : 1;
    auto search = [&](const char *name, bool dcx) {
        return first([&](int i) {
            return card(i) == QLatin1String(name) && (dcx ? hw.m_anDcxHeaderMode[i] : hw.m_anVpwmHeaderMode[i]) == mode;
        });
    };
    // Each search that finds a channel replaces the result of the earlier ones.
    const std::array<std::pair<const char *, bool>, 3> order =
        mode == 3
            ? std::array<std::pair<const char *, bool>, 3>{{{"VX-DLC", false}, {"VX-DCX", true}, {"VN-BDLC", false}}}
            : std::array<std::pair<const char *, bool>, 3>{{{"VX-DLC", false}, {"VN-BDLC", false}, {"VX-DCX", true}}};
    int found = -1;
    for (const auto &[name, dcx] : order)
        if (const int i = search(name, dcx); i >= 0)
            found = i;
    return found;
}

} // namespace

uint32_t ComputeProtectedId(uint32_t id)
{
    if (id > 0x3F)
        return 0;
    auto bit = [id](int b) { return (id >> b) & 1u; };
    const uint32_t p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
    const uint32_t p1 = (bit(1) ^ bit(3) ^ bit(4) ^ bit(5)) ^ 1u;
    return id | (p0 << 6) | (p1 << 7);
}

QStringList ProtocolsOfCard(const QString &card, bool addMode, uint32_t vpwmMode, uint32_t dcxMode)
{
    if (kCanCards.contains(card))
        return {"CAN - STD", "CAN - EXT", "J1939"};
    if (card == QLatin1String("VX-HBCC"))
        return {"J1850 - 3H (PWM)"};
    if (card == QLatin1String("VX-DLC") || card == QLatin1String("VN-BDLC") || card == QLatin1String("VX-DCX")) {
        if (!addMode)
            return {"J1850 - 3H (VPWM)", "J1850 - 1H (VPWM)"};
        const uint32_t mode = card == QLatin1String("VX-DCX") ? dcxMode : vpwmMode;
        return mode == 1   ? QStringList{"J1850 - 1H (VPWM)"}
               : mode == 3 ? QStringList{"J1850 - 3H (VPWM)"}
                           : QStringList{};
    }
    if (card == QLatin1String("VX-LIN-08"))
        return {"LIN_1x"};
    if (card == QLatin1String("VX-LIN-02") || card == QLatin1String("LIN"))
        return {"LIN_2x"};
    return {};
}

void SetRawEditRunner(RawEditRunner runner)
{
    s_runner = std::move(runner);
}

int RunRawEdit(CRawEdit &dialog)
{
    return s_runner ? s_runner(dialog) : dialog.exec();
}

CRawEdit::CRawEdit(CTransmitView *view, QWidget *parent) : QDialog(parent), m_pView(view)
{
    m_bAdding = view != nullptr && view->m_bAddingFrame != 0;
    setWindowTitle(platform::ResString(64956));
    auto *top = new QVBoxLayout(this);
    auto *row1 = new QHBoxLayout;
    auto group = [&](const QString &title, QWidget *w) {
        auto *g = new QGroupBox(title, this);
        auto *l = new QVBoxLayout(g);
        l->addWidget(w);
        row1->addWidget(g);
        return g;
    };
    m_editFrameName = new QLineEdit(this);
    m_editFrameName->setReadOnly(true);
    group(tr("Frame Name"), m_editFrameName);
    m_cbFrameType = new QComboBox(this);
    group(tr("Frame Type"), m_cbFrameType);
    m_cbProtocol = new QComboBox(this);
    group(tr("Protocol"), m_cbProtocol);
    auto *base = new QWidget(this);
    auto *baseLayout = new QVBoxLayout(base);
    m_rbHex = new QRadioButton(tr("&Hex"), base);
    m_rbDec = new QRadioButton(tr("&Dec"), base);
    baseLayout->addWidget(m_rbHex);
    baseLayout->addWidget(m_rbDec);
    group(tr("Base"), base);
    top->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    auto *countBox = new QGroupBox(tr("Data Count"), this);
    m_cbDataCount = new QComboBox(countBox);
    (new QVBoxLayout(countBox))->addWidget(m_cbDataCount);
    row2->addWidget(countBox);
    auto *roleBox = new QGroupBox(tr("Master / Slave"), this);
    auto *roleLayout = new QVBoxLayout(roleBox);
    m_rbMaster = new QRadioButton(tr("&Master"), roleBox);
    m_rbMasterData = new QRadioButton(tr("M&aster - Data"), roleBox);
    m_rbSlave = new QRadioButton(tr("&Slave"), roleBox);
    roleLayout->addWidget(m_rbMaster);
    roleLayout->addWidget(m_rbMasterData);
    roleLayout->addWidget(m_rbSlave);
    row2->addWidget(roleBox);
    auto *idFieldBox = new QGroupBox(tr("ID - Field"), this);
    m_editIdField = new QLineEdit(idFieldBox);
    m_editIdField->setReadOnly(true);
    (new QVBoxLayout(idFieldBox))->addWidget(m_editIdField);
    row2->addWidget(idFieldBox);
    auto *idBox = new QGroupBox(tr("Frame  ID"), this);
    m_editFrameId = new QLineEdit(idBox);
    (new QVBoxLayout(idBox))->addWidget(m_editFrameId);
    row2->addWidget(idBox);
    top->addLayout(row2);

    auto *dataGrid = new QGridLayout;
    dataGrid->addWidget(new QLabel(tr("Data Bytes"), this), 0, 0);
    for (int i = 0; i < 70; ++i) {
        m_editData[size_t(i)] = new QLineEdit(this);
        m_editData[size_t(i)]->setMaxLength(2);
        dataGrid->addWidget(m_editData[size_t(i)], i / 10, 1 + i % 10);
    }
    top->addLayout(dataGrid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRawEdit::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRawEdit::reject);

    OnInitDialog();

    connect(m_editFrameId, &QLineEdit::textChanged, this, &CRawEdit::OnChangeFrameId);
    connect(m_cbDataCount, &QComboBox::textActivated, this, &CRawEdit::OnSelChangeDataCount);
    connect(m_cbProtocol, &QComboBox::textActivated, this, &CRawEdit::OnSelChangeProtocol);
    connect(m_rbDec, &QRadioButton::clicked, this, &CRawEdit::OnDec);
    connect(m_rbHex, &QRadioButton::clicked, this, &CRawEdit::OnHex);
    connect(m_rbMaster, &QRadioButton::clicked, this, &CRawEdit::OnMaster);
    connect(m_rbMasterData, &QRadioButton::clicked, this, &CRawEdit::OnMasterData);
    connect(m_rbSlave, &QRadioButton::clicked, this, &CRawEdit::OnSlave);
}

int CRawEdit::DataCountText() const
{
    return m_cbDataCount->currentText().toInt();
}

void CRawEdit::FillDataCountList(const QString &protocol)
{
    m_cbDataCount->clear();
    const int last = protocol == QLatin1String("J1850 - 1H (VPWM)")  ? 10
                     : protocol == QLatin1String("J1850 - 3H (PWM)") ? 7
                                                                     : 8;
    for (int i = 0; i <= last; ++i)
        m_cbDataCount->addItem(QString::asprintf("%02d", i));
    if (last == 8)
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            m_cbDataCount->addItem(QString::number(n));
    m_cbDataCount->setCurrentIndex(0);
}

void CRawEdit::FillFrameTypes(const QString &protocol)
{
    m_cbFrameType->clear();
    m_cbFrameType->addItem(QStringLiteral("Normal"));
    m_cbFrameType->setEnabled(IsCan(protocol));
    if (IsCan(protocol) && m_bAdding) {
        CTavorlinApp &app = TheApp();
        for (int i = 0; i < 12; ++i) {
            if ((app.m_nChannelMask & (1u << i)) == 0)
                continue;
            if (kRemoteCards.contains(app.m_astrCardTypeName[i]) && m_cbFrameType->findText("Remote Request") < 0) {
                m_cbFrameType->addItem(QStringLiteral("Remote Request"));
                m_cbFrameType->addItem(QStringLiteral("Remote Response"));
            }
            if (kWakeUpCards.contains(app.m_astrCardTypeName[i]) && m_cbFrameType->findText("WakeUp") < 0)
                m_cbFrameType->addItem(QStringLiteral("WakeUp"));
        }
    }
    m_cbFrameType->setCurrentIndex(0);
}

void CRawEdit::OnInitDialog()
{
    g_bRawEditReady = 0;
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 1;
    CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr &hw = *COzmGlobalsMgr::GetInstance();
    if (m_bAdding) {
        for (int i = 0; i < 12; ++i)
            if ((app.m_nChannelMask & (1u << i)) != 0)
                for (const QString &p : ProtocolsOfCard(app.m_astrCardTypeName[i], true, hw.m_anVpwmHeaderMode[i],
                                                        hw.m_anDcxHeaderMode[i]))
                    if (m_cbProtocol->findText(p) < 0)
                        m_cbProtocol->addItem(p);
    } else if (m_pView != nullptr) {
        m_cbProtocol->addItems(ProtocolsOfCard(m_pView->m_strRowCardName, false, 0, 0));
    }
    if (app.m_nChannelMask != 0 && m_cbProtocol->count() > 0) {
        m_cbProtocol->setCurrentIndex(0);
        m_strProtocol = m_cbProtocol->currentText();
        FillDataCountList(m_strProtocol);
        FillFrameTypes(m_strProtocol);
    } else {
        m_cbProtocol->setCurrentIndex(-1);
    }
    m_rbHex->setChecked(true);
    g_bHexEntryMode = 1;

    RowTexts row;
    uint32_t flag = 0;
    const int r = m_pView != nullptr && !m_bAdding ? m_pView->FirstSelectedRowIndex() : -1;
    if (r >= 0) {
        row = m_pView->ViewRows()[size_t(r)];
        flag = uint32_t(row[kColFlag].toLongLong());
        FillDataCountList(row[kColProtocol]);
        const int ch = ChannelIndexOfName(row[kColChannel]);
        if (ch >= 0 && IsCan(row[kColProtocol])) {
            const QString card = app.m_astrCardTypeName[ch];
            if (kRemoteCards.contains(card)) {
                m_cbFrameType->clear();
                m_cbFrameType->addItems({"Normal", "Remote Response", "Remote Request"});
                if (card == QLatin1String("VX-CAN-SJA1000SW") || card == QLatin1String("Single Wire CAN"))
                    m_cbFrameType->addItem(QStringLiteral("WakeUp"));
            }
        }
        const int pos = m_cbProtocol->findText(row[kColProtocol]);
        m_cbProtocol->setCurrentIndex(pos);
        if (pos >= 0)
            FillFrameTypes(row[kColProtocol]), m_cbFrameType->setEnabled(IsCan(row[kColProtocol]));
        if (ch >= 0 && kRemoteCards.contains(app.m_astrCardTypeName[ch]) && IsCan(row[kColProtocol])) {
            m_cbFrameType->clear();
            m_cbFrameType->addItems({"Normal", "Remote Response", "Remote Request"});
            const QString card = app.m_astrCardTypeName[ch];
            if (card == QLatin1String("VX-CAN-SJA1000SW") || card == QLatin1String("Single Wire CAN"))
                m_cbFrameType->addItem(QStringLiteral("WakeUp"));
        }
        m_editFrameId->setText(row[kColFrameId].toUpper());
    }
    const auto selectType = [this](const char *t) {
        const int i = m_cbFrameType->findText(QLatin1String(t));
        m_cbFrameType->setCurrentIndex(i >= 0 ? i : 0);
    };
    if (flag & 0x4)
        selectType("WakeUp");
    else if (flag & 0x40)
        selectType((flag & 0x8000) ? "Remote Request" : "Remote Response");
    else
        selectType("Normal");
    if (IsLin(row[kColProtocol])) {
        m_nLinNodeRole = (flag & 0x300) >> 8;
        (m_nLinNodeRole == 0 ? m_rbMaster : m_nLinNodeRole == 1 ? m_rbMasterData : m_rbSlave)->setChecked(true);
    }
    m_strFrameName = m_bAdding ? QString() : row[kColFrameId];
    m_editFrameName->setText(m_strFrameName);
    m_cbDataCount->setCurrentIndex(0);

    const QString data = row[kColData].trimmed();
    if (data.isEmpty()) {
        HideDataFields();
    } else {
        const int n = std::min(((2 * int(data.size())) / 3) / 2 + 1, 70);
        const int at = m_cbDataCount->findText(QString::asprintf("%02d", n));
        if (at >= 0)
            m_cbDataCount->setCurrentIndex(at);
        for (int i = 0; i < 70; ++i) {
            m_editData[size_t(i)]->setVisible(i < n);
            m_editData[size_t(i)]->setMaxLength(2);
            m_editData[size_t(i)]->setText(i < n ? data.mid(3 * i, 2) : QString());
        }
        m_nDataCount = n;
    }
    g_bRawEditReady = 1;
    m_bHexMode = 1;
    g_bRawEditCountKept = 1;
    if (m_bAdding) {
        setWindowTitle(platform::ResString(95));
        m_cbDataCount->setCurrentIndex(0);
        m_editFrameId->setText(QStringLiteral("000"));
        HideDataFields();
        if (IsLin(m_cbProtocol->currentText())) {
            m_rbMaster->setChecked(true);
            OnMaster();
        }
    }
    OnChangeFrameId();
    if (m_cbFrameType->currentText() == QLatin1String("Remote Request")) {
        const int at = m_cbDataCount->findText(QString::asprintf("%02d", row[kColDataCount].toInt()));
        if (at >= 0)
            m_cbDataCount->setCurrentIndex(at);
        HideDataFields();
    }
}

void CRawEdit::OnSelChangeProtocol()
{
    m_strProtocol = m_cbProtocol->currentText();
    FillDataCountList(m_strProtocol);
    FillFrameTypes(m_strProtocol);
    HideDataFields();
    m_nDataCount = 0;
    if (IsLin(m_strProtocol)) {
        m_rbMaster->setChecked(true);
        OnMaster();
    }
    OnChangeFrameId();
}

void CRawEdit::OnChangeFrameId()
{
    const QString p = m_cbProtocol->currentText();
    const bool hex = m_rbHex->isChecked();
    if (const IdForm *f = FormOf(p))
        m_editFrameId->setMaxLength(hex ? f->hexDigits : f->decLimit);
    g_bHexEntryMode = hex ? 1 : 0;
    bool ok = false;
    const uint32_t value = ReadNumber(m_editFrameId->text(), hex, &ok);
    if (IsLin(p)) {
        const uint32_t pid = ComputeProtectedId(value);
        if (pid != 0)
            m_editIdField->setText(hex ? QString::number(pid, 16) : QString::number(pid));
    }
    // Without a database lookup the frame name is the identifier text.
    m_strFrameName = m_editFrameId->text();
    m_strAcronym = m_strFrameName;
    m_editFrameName->setText(m_strFrameName);
}

void CRawEdit::HideDataFields()
{
    for (QLineEdit *e : m_editData)
        e->setVisible(false);
}

void CRawEdit::ShowDataFields(int n)
{
    for (int i = 0; i < 70; ++i)
        m_editData[size_t(i)]->setVisible(i < n && IsLabelledCount(n));
}

void CRawEdit::OnSelChangeDataCount()
{
    if (m_rbMaster->isChecked() && m_rbMaster->isVisible()) {
        HideDataFields();
        return;
    }
    if (m_cbProtocol->currentText() == QLatin1String("LIN_2x") && m_nLinNodeRole == 0)
        return;
    const int n = DataCountText();
    m_nDataCount = n;
    g_bRawEditCountKept = 0;
    if (m_cbFrameType->currentText() == QLatin1String("Remote Request"))
        return;
    ShowDataFields(n);
    for (int i = std::max(n, 0); i < 70; ++i) {
        m_editData[size_t(i)]->clear();
        m_editData[size_t(i)]->setVisible(false);
    }
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i)
            m_editData[size_t(i)]->setMaxLength(m_rbDec->isChecked() ? 3 : 2);
}

void CRawEdit::OnDec()
{
    if (!m_rbDec->isChecked() || m_bHexMode != 1)
        return;
    bool ok = false;
    const uint32_t id = ReadNumber(m_editFrameId->text(), true, &ok);
    m_bHexMode = 0;
    g_bHexEntryMode = 0;
    if (ok)
        m_editFrameId->setText(QString::number(id));
    const int n = DataCountText();
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i) {
            QLineEdit *e = m_editData[size_t(i)];
            e->setMaxLength(3);
            if (!e->text().isEmpty())
                e->setText(QString::asprintf("%03u", ReadNumber(e->text(), true, &ok) & 0xFF));
        }
}

void CRawEdit::OnHex()
{
    if (!m_rbHex->isChecked() || m_bHexMode != 0)
        return;
    bool ok = false;
    const uint32_t id = ReadNumber(m_editFrameId->text(), false, &ok);
    m_bHexMode = 1;
    g_bHexEntryMode = 1;
    if (ok) {
        const IdForm *f = FormOf(m_cbProtocol->currentText());
        m_editFrameId->setText(f != nullptr ? QString::asprintf("%0*X", f->hexDigits, id) : QString::number(id, 16));
    }
    const int n = DataCountText();
    bool told = false;
    if (n > 0 && n <= 70)
        for (int i = 0; i < n; ++i) {
            QLineEdit *e = m_editData[size_t(i)];
            const QString text = e->text(); // read before the shorter limit cuts it
            e->setMaxLength(2);
            if (text.isEmpty())
                continue;
            const uint32_t v = ReadNumber(text, false, &ok);
            if (v >= 256) {
                e->setText(QStringLiteral(" "));
                if (!told)
                    platform::MessageService::ShowId(63360);
                told = true;
            } else {
                e->setText(QString::asprintf("%02X", v));
            }
        }
}

void CRawEdit::OnMaster()
{
    m_nLinNodeRole = 0;
    HideDataFields();
    OnChangeFrameId();
}

void CRawEdit::OnMasterData()
{
    m_nLinNodeRole = 1;
    OnSelChangeDataCount();
}

void CRawEdit::OnSlave()
{
    m_nLinNodeRole = 2;
    OnSelChangeDataCount();
}

void CRawEdit::reject()
{
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 0;
    QDialog::reject();
}

void CRawEdit::OnOK()
{
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 0;
    g_bTftChanged = 1;
    const int n = std::clamp(DataCountText(), 0, 70);
    const bool hex = m_rbHex->isChecked();
    QString idText = m_editFrameId->text().trimmed();
    bool ok = false;
    const uint32_t v = ReadNumber(idText, hex, &ok);
    const QString p = m_cbProtocol->currentText();
    const auto refuse = [this](unsigned id) {
        platform::MessageService::ShowId(id);
        m_editFrameId->setFocus();
    };
    if (p == QLatin1String("CAN - STD") && v > 0x7FF)
        return refuse(64950);
    if ((p == QLatin1String("CAN - EXT") || p == QLatin1String("J1939")) && v > 0x1FFFFFFF)
        return refuse(64951);
    if (IsLin(p) && v > 0x3F)
        return refuse(64952);
    if (idText.isEmpty())
        return refuse(64953);
    if (p == QLatin1String("J1850 - 3H (PWM)") && v == 0) {
        refuse(64954);
        m_editFrameId->selectAll();
        return;
    }
    const IdForm *form = FormOf(p);
    if (form == nullptr)
        return refuse(64953); // no protocol chosen: nothing can be written
    idText = QString::asprintf("%0*X", form->hexDigits, v);
    if (p == QLatin1String("J1850 - 3H (PWM)") && (v & (1u << 19)) != 0) {
        platform::MessageService::ShowId(64955);
        return;
    }
    const QString frameType = m_cbFrameType->currentText();
    QString data = QStringLiteral(" ");
    if (IsLin(p) ? m_nLinNodeRole != 0 : frameType != QLatin1String("Remote Request")) {
        for (int i = 0; i < n; ++i) {
            QString t = m_editData[size_t(i)]->text();
            if (!hex) {
                const uint32_t b = ReadNumber(t, false, &ok);
                if (b >= 256) {
                    platform::MessageService::ShowId(63360);
                    m_editData[size_t(i)]->setText(QStringLiteral(" "));
                    return;
                }
                t = t.trimmed().isEmpty() ? QString() : QString::number(b, 16);
            }
            if (t.size() == 0)
                data += QStringLiteral("00 ");
            else if (t.size() == 1)
                data += QLatin1Char('0') + t + QLatin1Char(' ');
            else if (t.size() == 2)
                data += t + QLatin1Char(' ');
        }
    }
    data = data.toUpper().trimmed();

    const uint32_t flagBase = IsLin(p) ? (m_nLinNodeRole == 1   ? 0x100u
                                          : m_nLinNodeRole == 2 ? 0x200u
                                                                : 0u)
                              : (p == QLatin1String("CAN - STD") || p == QLatin1String("J1850 - 1H (VPWM)")) ? 0u
                                                                                                             : 1u;
    m_bWakeUp = frameType == QLatin1String("WakeUp") ? 1 : 0;
    uint32_t flag = flagBase & 1u;
    if (IsCan(p) || !m_bAdding) {
        if (m_bWakeUp)
            flag |= 0x4;
        if (frameType == QLatin1String("Remote Response"))
            flag |= 0x40;
        if (frameType == QLatin1String("Remote Request"))
            flag |= 0x8040;
    }
    if (IsLin(p))
        flag |= flagBase & 0x300u;

    std::vector<RowTexts> rows = m_pView != nullptr ? m_pView->ViewRows() : std::vector<RowTexts>{};
    int r = -1;
    RowTexts row;
    if (!m_bAdding) {
        r = m_pView != nullptr ? m_pView->FirstSelectedRowIndex() : -1;
        if (r >= 0) {
            row = rows[size_t(r)];
            if (IsLin(p))
                row[kColDataCount] = m_nLinNodeRole == 0 ? QStringLiteral("0") : QString::number(m_nDataCount);
            else if (g_bRawEditCountKept == 0)
                row[kColDataCount] = QString::number(m_nDataCount);
            row[kColEditedManually] = QStringLiteral("1");
            COzmGlobalsMgr::GetInstance()->m_bRowEditedManually = 1;
        }
    } else {
        r = int(rows.size());
        row[kColLineNo] = QString::number(r + 1);
        row[kColHotKey] = QStringLiteral("Ctrl F2");
        row[kColType] = QStringLiteral("One Shot");
        row[kColEditedManually] = QStringLiteral("1");
        row[kColAssociate] = QStringLiteral("0");
        if (g_bRawEditCountKept == 0)
            row[kColDataCount] = QString::number(m_nDataCount);
        const int ch = ChannelForAddedRow(p, frameType);
        if (ch >= 0)
            row[kColChannel] = g_astrChannelNames[ch];
    }
    // Frame name: without a database lookup the acronym is the identifier text.
    m_strAcronym = idText.left(39);
    if (r >= 0 && m_pView != nullptr) {
        row[kColFrameId] = idText;
        row[kColProtocol] = p;
        row[kColData] = data;
        row[kColHeaderDetails] = HeaderText(p, v);
        row[kColFlag] = QString::number(flag);
        row[kColAcronym] = m_strAcronym;
        m_pView->WriteRow(r, row);
        if (g_bOffline != 0) {
            m_pView->RebuildRowList();
        } else if (!m_bAdding) {
            for (TftFrameNode *node = COzmGlobalsMgr::GetInstance()->m_TransmitState.pTftHead;
                 node != nullptr && node->pNext != nullptr; node = node->pNext)
                if (node->nLineNo - 1 == r) {
                    FillNodeFromViewRow(node, row);
                    break;
                }
        }
    }
    TheApp().m_bTftDataSaveStatus = 1;
    TheApp().m_wChangeMask |= kTftChangeBit;
    TheApp().m_bConfigSaved = 0;
    if (g_bRawEditForUpdate != 0)
        g_bTftUpdatePending = 1;
    accept();
}
