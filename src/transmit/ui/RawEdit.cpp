// The Edit Manually dialog of the transmit frame table: its controls and how it fills itself when it opens.
#include "transmit/ui/RawEdit.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "app/VXDevice.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NamedItems.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "app/MonitoringFlags.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"
#include "transmit/ui/RawEditSupport.h"
#include "transmit/ui/TransmitView.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tft;
using namespace rawedit;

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

} // namespace

namespace rawedit {

int ChannelIndexOfName(const QString &name)
{
    const int count = std::clamp<int>(TheApp().m_nChannelCount, 0, 12);
    for (int i = 0; i < count; ++i)
        if (g_astrChannelNames[i] == name)
            return i;
    return -1;
}

uint8_t SubTypeOfChannel(int index)
{
    if (g_pVXDevice == nullptr || index < 0 || index >= 12)
        return 0;
    return g_pVXDevice->GetChannelSubType(COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[index]);
}

} // namespace rawedit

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
    BuildControls();

    connect(m_editFrameId, &QLineEdit::textChanged, this, &CRawEdit::OnChangeFrameId);
    connect(m_cbDataCount, &QComboBox::textActivated, this, &CRawEdit::OnSelChangeDataCount);
    connect(m_cbProtocol, &QComboBox::textActivated, this, &CRawEdit::OnSelChangeProtocol);
    connect(m_cbFrameType, &QComboBox::textActivated, this, &CRawEdit::OnSelChangeFrameType);
    connect(m_rbDec, &QRadioButton::clicked, this, &CRawEdit::OnDec);
    connect(m_rbHex, &QRadioButton::clicked, this, &CRawEdit::OnHex);
    connect(m_rbMaster, &QRadioButton::clicked, this, &CRawEdit::OnMaster);
    connect(m_rbMasterData, &QRadioButton::clicked, this, &CRawEdit::OnMasterData);
    connect(m_rbSlave, &QRadioButton::clicked, this, &CRawEdit::OnSlave);
    connect(m_btnAdvanced, &QPushButton::clicked, this, &CRawEdit::OnAdvanced);
    for (int k = 0; k < kBitCount; ++k)
        connect(m_ledIdBit[size_t(k)], &QAbstractButton::clicked, this, [this, k] { OnCommand(kFirstBitId + k); });

    OnInitDialog();
}

void CRawEdit::BuildControls()
{
    auto *top = new QVBoxLayout(this);
    auto *row1 = new QHBoxLayout;
    auto group = [this](QBoxLayout *row, const QString &title, QWidget *w) {
        auto *g = new QGroupBox(title, this);
        (new QVBoxLayout(g))->addWidget(w);
        row->addWidget(g);
        return g;
    };
    m_editFrameName = new QLineEdit(this);
    m_editFrameName->setReadOnly(true);
    group(row1, tr("Frame Name"), m_editFrameName);
    m_cbFrameType = new QComboBox(this);
    group(row1, tr("Frame Type"), m_cbFrameType);
    m_cbProtocol = new QComboBox(this);
    group(row1, tr("Protocol"), m_cbProtocol);
    auto *base = new QWidget(this);
    auto *baseLayout = new QVBoxLayout(base);
    m_rbHex = new QRadioButton(tr("&Hex"), base);
    m_rbDec = new QRadioButton(tr("&Dec"), base);
    baseLayout->addWidget(m_rbHex);
    baseLayout->addWidget(m_rbDec);
    group(row1, tr("Base"), base);
    auto *colours = new QWidget(this);
    auto *colourLayout = new QVBoxLayout(colours);
    colourLayout->addWidget(new QLabel(tr("Red - Zero"), colours));
    colourLayout->addWidget(new QLabel(tr("Green - One"), colours));
    group(row1, tr("Color Reference"), colours);
    top->addLayout(row1);

    auto *row2 = new QHBoxLayout;
    m_cbDataCount = new QComboBox(this);
    group(row2, tr("Data Count"), m_cbDataCount);
    m_grpMasterSlave = new QGroupBox(tr("Master / Slave"), this);
    auto *roleLayout = new QVBoxLayout(m_grpMasterSlave);
    m_rbMaster = new QRadioButton(tr("&Master"), m_grpMasterSlave);
    m_rbMasterData = new QRadioButton(tr("M&aster - Data"), m_grpMasterSlave);
    m_rbSlave = new QRadioButton(tr("&Slave"), m_grpMasterSlave);
    roleLayout->addWidget(m_rbMaster);
    roleLayout->addWidget(m_rbMasterData);
    roleLayout->addWidget(m_rbSlave);
    row2->addWidget(m_grpMasterSlave);
    m_editIdField = new QLineEdit(this);
    m_editIdField->setReadOnly(true);
    m_grpIdField = group(row2, tr("ID - Field"), m_editIdField);
    row2->addStretch();
    top->addLayout(row2);

    // The identifier: its text, "&Advanced", and one lamp per bit (bit 28 at the left) under the bit numbers.
    auto *idBox = new QGroupBox(tr("Frame  ID"), this);
    auto *idGrid = new QGridLayout(idBox);
    idGrid->setHorizontalSpacing(2);
    m_editFrameId = new CNotifyEdit(idBox);
    m_editFrameId->m_bUpperCase = true;
    idGrid->addWidget(m_editFrameId, 1, 0);
    m_btnAdvanced = new QPushButton(tr("&Advanced"), idBox);
    idGrid->addWidget(m_btnAdvanced, 1, 1);
    for (int k = 0; k < kBitCount; ++k) {
        auto *led = new CLEDButton(idBox);
        led->setFixedSize(9, 18);
        m_ledIdBit[size_t(k)] = led;
        idGrid->addWidget(led, 1, 2 + k);
    }
    QLabel **labels[] = {&m_stBit1, &m_stBit5, &m_stBit9, &m_stBit13, &m_stBit17, &m_stBit21, &m_stBit25};
    for (int i = 0; i < 7; ++i) {
        const int bit = 4 * i; // "1" names bit 0, "5" bit 4, ...
        *labels[i] = new QLabel(QString::number(bit + 1), idBox);
        idGrid->addWidget(*labels[i], 0, 2 + (28 - bit));
    }
    top->addWidget(idBox);

    auto *dataGrid = new QGridLayout;
    dataGrid->addWidget(new QLabel(tr("Data Bytes"), this), 0, 0);
    for (int i = 0; i < 70; ++i) {
        auto *edit = new CNotifyEdit(this);
        edit->m_bUpperCase = true;
        edit->setMaxLength(2);
        m_editData[size_t(i)] = edit;
        dataGrid->addWidget(edit, 2 * (i / 10), 1 + i % 10);
        m_stByteNo[size_t(i)] = new QLabel(QString::number(i), this);
        dataGrid->addWidget(m_stByteNo[size_t(i)], 2 * (i / 10) + 1, 1 + i % 10, Qt::AlignRight);
    }
    top->addLayout(dataGrid);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    top->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRawEdit::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRawEdit::reject);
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
    for (int n = 0; n <= last; ++n)
        m_cbDataCount->addItem(QString::asprintf("%02d", n));
    if (last == 8)
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            m_cbDataCount->addItem(QString::number(n));
}

void CRawEdit::FillFrameTypes(const QString &protocol)
{
    m_cbFrameType->clear();
    AddFrameType(QStringLiteral("Normal"));
    if (!IsCanProtocol(protocol)) {
        m_cbFrameType->setCurrentIndex(0);
        m_cbFrameType->setEnabled(false);
        return;
    }
    m_cbFrameType->setEnabled(true);
    if (m_bAdding) {
        const CTavorlinApp &app = TheApp();
        for (int i = 0; i < 12; ++i) {
            if ((app.m_nChannelMask & (1u << i)) == 0)
                continue;
            if (RemoteCapableCards().contains(app.m_astrCardTypeName[i]) &&
                FindFrameType(QStringLiteral("Remote Request")) < 0) {
                AddFrameType(QStringLiteral("Remote Request"));
                AddFrameType(QStringLiteral("Remote Response"));
            }
            // Wake-up frames go by the device channel's sub type, whatever the card.
            if (IsWakeUpSubType(SubTypeOfChannel(i)) && FindFrameType(QStringLiteral("WakeUp")) < 0)
                AddFrameType(QStringLiteral("WakeUp"));
        }
    }
    m_cbFrameType->setCurrentIndex(0);
}

void CRawEdit::SelectFrameType(const QString &type)
{
    const int i = FindFrameType(type);
    m_cbFrameType->setCurrentIndex(i >= 0 ? i : (m_cbFrameType->count() > 0 ? 0 : -1));
}

namespace {

// The frame types' names, for the translation files.
[[maybe_unused]] const char *const kFrameTypeTexts[] = {
    QT_TRANSLATE_NOOP("CRawEdit", "Normal"), QT_TRANSLATE_NOOP("CRawEdit", "Remote Request"),
    QT_TRANSLATE_NOOP("CRawEdit", "Remote Response"), QT_TRANSLATE_NOOP("CRawEdit", "WakeUp")};

} // namespace

void CRawEdit::AddFrameType(const QString &type)
{
    InsertFrameType(m_cbFrameType->count(), type);
}

void CRawEdit::InsertFrameType(int index, const QString &type)
{
    framework::InsertNamedItem(m_cbFrameType, index, type, tr(type.toUtf8().constData()));
}

int CRawEdit::FindFrameType(const QString &type) const
{
    return framework::FindName(m_cbFrameType, type);
}

QString CRawEdit::FrameType() const
{
    return framework::CurrentName(m_cbFrameType);
}

void CRawEdit::OnInitDialog()
{
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 1;
    g_bRawEditReady = 0;
    CTavorlinApp &app = TheApp();
    const COzmGlobalsMgr &hw = *COzmGlobalsMgr::GetInstance();
    for (CLEDButton *led : m_ledIdBit) {
        led->SetColors(framework::kLedRed, framework::kLedRed);
        led->m_nState = 1;
        led->m_nValue = 0;
        led->show();
    }
    m_stBit13->show();
    m_stBit17->show();
    m_stBit21->show();
    m_stBit25->show();
    if (m_pView != nullptr)
        m_pView->RenewDatabaseRecordsets();

    // The protocols: of every enabled channel's card when adding, of the row's card when editing.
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
        m_cbDataCount->setCurrentIndex(0);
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
        m_cbDataCount->setCurrentIndex(0);
        const int ch = ChannelIndexOfName(row[kColChannel]);
        if (ch >= 0 && RemoteCapableCards().contains(app.m_astrCardTypeName[ch])) {
            m_cbFrameType->clear();
            for (const char *t : {"Normal", "Remote Response", "Remote Request"})
                AddFrameType(QLatin1String(t));
            const QString &card = app.m_astrCardTypeName[ch];
            if (card == QLatin1String("VX-CAN-SJA1000SW") || card == QLatin1String("Single Wire CAN"))
                AddFrameType(QStringLiteral("WakeUp"));
        }
        const int pos = m_cbProtocol->findText(row[kColProtocol]);
        if (pos != 0)
            m_cbProtocol->setCurrentIndex(pos); // a protocol the card does not offer leaves no selection
        if (ch >= 0 && IsWakeUpSubType(SubTypeOfChannel(ch)))
            for (const char *t : {"Normal", "WakeUp"})
                if (FindFrameType(QLatin1String(t)) < 0)
                    AddFrameType(QLatin1String(t));
        m_editFrameId->setMaxLength(32767);
        m_editFrameId->setText(row[kColFrameId]);
    }
    if (flag & 0x4)
        SelectFrameType(QStringLiteral("WakeUp"));
    else if (flag & 0x40)
        SelectFrameType((flag & 0x8000) ? QStringLiteral("Remote Request") : QStringLiteral("Remote Response"));
    else
        SelectFrameType(QString());
    if (IsLinProtocol(row[kColProtocol])) {
        m_nLinNodeRole = (flag & 0x300) >> 8;
        (m_nLinNodeRole == 0 ? m_rbMaster : m_nLinNodeRole == 1 ? m_rbMasterData : m_rbSlave)->setChecked(true);
    }
    bool ok = false;
    g_strTftEditFrameId = QString::number(ReadNumber(g_strTftEditFrameId, true, &ok));
    m_strFrameName = m_bAdding ? QString() : row[kColFrameId];
    m_editFrameName->setText(m_strFrameName);
    m_cbDataCount->setCurrentIndex(0);

    const QString data = row[kColData].trimmed();
    if (data.isEmpty()) {
        HideDataFields();
    } else {
        const int n = std::min(((2 * int(data.size())) / 3) / 2 + 1, 70);
        const int at = m_cbDataCount->findText(QString::asprintf("%02d", n));
        m_cbDataCount->setCurrentIndex(at); // a count the list does not hold leaves no selection
        if (!m_bAdding)
            for (QLabel *l : m_stByteNo)
                l->hide();
        for (int i = 0; i < 70; ++i) {
            m_editData[size_t(i)]->setVisible(i < n);
            m_editData[size_t(i)]->setMaxLength(2);
            m_editData[size_t(i)]->setText(i < n ? data.mid(3 * i, 2) : QString());
            m_stByteNo[size_t(i)]->setVisible(i < n && IsLabelledCount(n));
        }
        m_nDataCount = n;
    }
    // The bit buttons from the row's identifier (the layout below keeps them; the identifier is rewritten from
    // them).
    const uint32_t value = g_strTftEditFrameId.toUInt();
    for (int b = 0; b < kBitCount; ++b)
        SetBit(b, ((value >> b) & 1u) != 0, false);
    g_bRawEditReady = 1;
    m_bHexMode = 1;
    g_bRawEditCountKept = 1;
    if (m_bAdding) {
        setWindowTitle(platform::ResString(95));
        m_cbDataCount->setCurrentIndex(0);
        m_strFrameName = QStringLiteral("000");
        m_editFrameId->setText(QStringLiteral("000"));
        HideDataFields();
        m_editFrameName->setText(m_strFrameName);
    }

    m_btnAdvanced->hide();
    const QString p = m_cbProtocol->currentText();
    if (p == QLatin1String("CAN - STD")) {
        ApplyCanStdLayout();
    } else if (p == QLatin1String("CAN - EXT")) {
        m_btnAdvanced->setVisible(COzmGlobalsMgr::GetInstance()->m_bGmMode != 0);
        ApplyCanExtLayout();
    } else if (p == QLatin1String("J1939")) {
        ApplyJ1939Layout();
    } else if (p == QLatin1String("J1850 - 3H (PWM)") || p == QLatin1String("J1850 - 3H (VPWM)")) {
        ApplyJ1850ThreeByteLayout();
    } else if (p == QLatin1String("J1850 - 1H (VPWM)")) {
        ApplyJ1850OneByteLayout();
    } else if (IsLinProtocol(p)) {
        ApplyLinLayout();
        if (m_bAdding) {
            m_nLinNodeRole = 0;
            m_rbMaster->setChecked(true);
            OnMaster();
        } else if (m_nLinNodeRole == 1 || m_nLinNodeRole == 2) {
            ApplyLinIdLength(ReadNumber(m_editFrameId->text(), true), row[kColData]);
        }
    }
    if (FrameType() == QLatin1String("Remote Request")) {
        const int at = m_cbDataCount->findText(QString::asprintf("%02d", row[kColDataCount].toInt()));
        m_cbDataCount->setCurrentIndex(at);
        HideDataFields();
    }
}

QString CRawEdit::HelpDestination() const
{
    // Adding (caption "Add New Frame"): the mode, not the caption's text, which a translation changes.
    if (m_bAdding)
        return QStringLiteral("23");
    return g_bOffline != 0 ? QStringLiteral("26") : QStringLiteral("93");
}

void CRawEdit::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(HelpDestination());
}

void CRawEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CRawEdit::reject()
{
    // Cancel and closing the window end the hot keys' suspension with the dialog.
    CDiagGlobalsMgr::GetInstance()->m_bHotKeysSuspended = 0;
    QDialog::reject();
}
