#include "device/ui/SerialConfigDlg.h"

#include "app/AppSettings.h"
#include "app/DeviceAndChannelState.h"
#include "device/SerialPortBridge.h"
#include "device/SerialSettings.h"
#include "framework/OzmSFPMgr.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {
QComboBox *MakeCombo(bool editable, const QStringList &items)
{
    auto *c = new QComboBox;
    c->setEditable(editable);
    c->addItems(items);
    return c;
}
// A list of named settings: each shown in the user's language, each keeping the English name that the settings
// store (the parity by its first letter, the flow control as written).
QComboBox *MakeNamedCombo(const std::initializer_list<std::pair<const char *, QString>> &items)
{
    auto *c = new QComboBox;
    c->setEditable(true);
    for (const auto &[value, shown] : items)
        c->addItem(shown, QString::fromLatin1(value));
    return c;
}
// The stored name of item i: its English name, or its text where it has none.
QString ValueOfItem(const QComboBox *c, int i)
{
    const QVariant value = c->itemData(i);
    return value.isValid() ? value.toString() : c->itemText(i);
}
// What the edit field names: the stored name of the item shown with that text, or the text as typed.
QString ValueOfText(const QComboBox *c)
{
    const QString text = c->currentText();
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == text)
            return ValueOfItem(c, i);
    return text;
}
// The first item whose stored name starts with prefix (exact when exact), or -1.
int FindItem(const QComboBox *c, const QString &text, bool exact)
{
    for (int i = 0; i < c->count(); ++i) {
        if (exact ? ValueOfItem(c, i) == text : ValueOfItem(c, i).startsWith(text))
            return i;
    }
    return -1;
}
void Select(QComboBox *c, int index)
{
    if (index >= 0)
        c->setCurrentIndex(index);
}
} // namespace

CSerialConfigDlg::CSerialConfigDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Serial Port Configuration"));
    m_pComPort = MakeCombo(false, {"COM1", "COM2", "COM3", "COM4"});
    m_pStopBits = MakeCombo(true, {"1", "1.5", "2"});
    m_pParity = MakeNamedCombo(
        {{"Even", tr("Even")}, {"Odd", tr("Odd")}, {"None", tr("None")}, {"Mark", tr("Mark")}, {"Space", tr("Space")}});
    m_pFlowControl = MakeNamedCombo({{"Hardware", tr("Hardware")}, {"Xon/Xoff", tr("Xon/Xoff")}, {"None", tr("None")}});
    m_pDataBits = MakeCombo(true, {"4", "5", "6", "7", "8"});
    m_pBaudRate = MakeCombo(true, {"9600", "19200", "38400", "57600", "115200"});
    auto *group = new QGroupBox;
    auto *form = new QFormLayout(group);
    form->addRow(tr("&COM Port"), m_pComPort);
    form->addRow(tr("&Bits per Second"), m_pBaudRate);
    form->addRow(tr("&Data Bits"), m_pDataBits);
    form->addRow(tr("&Parity"), m_pParity);
    form->addRow(tr("&Stop Bits"), m_pStopBits);
    form->addRow(tr("&Flow Control"), m_pFlowControl);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSerialConfigDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    OnInitDialog();
}

void CSerialConfigDlg::OnInitDialog()
{
    // The probe uses the program's port: a running reader ends, and the last port that opened stays open.
    SerialSettings probe;
    probe.nBaudRate = 19200;
    probe.cParity = 'N';
    probe.nDataBits = 8;
    probe.fStopBits = 1.0f;
    for (uint32_t port = 1; port <= 4; ++port) {
        probe.nPort = port;
        if (TheSerialPort().OpenPort(probe, 9, 512) == 0) {
            const int i = FindItem(m_pComPort, QStringLiteral("COM%1").arg(port), true);
            if (i >= 0)
                m_pComPort->removeItem(i);
        }
    }
    const SerialSettings &s = g_SerialSettings;
    const uint32_t port = (s.nPort >= 1 && s.nPort <= 3) ? s.nPort : 4;
    Select(m_pComPort, FindItem(m_pComPort, QStringLiteral("COM%1").arg(port), true));
    Select(m_pBaudRate, FindItem(m_pBaudRate, QString::asprintf("%u", s.nBaudRate), true));
    Select(m_pDataBits, FindItem(m_pDataBits, QString::asprintf("%u", s.nDataBits), true));
    int stop = FindItem(m_pStopBits, QString::asprintf("%2.1f", double(s.fStopBits)), true);
    if (stop < 0)
        stop = FindItem(m_pStopBits, QString::asprintf("%d", int(s.fStopBits)), true);
    Select(m_pStopBits, stop);
    Select(m_pParity, FindItem(m_pParity, QString(QChar::fromLatin1(s.cParity)), false));
    Select(m_pFlowControl, FindItem(m_pFlowControl, s.strFlowControl, true));
}

void CSerialConfigDlg::OnOK()
{
    SerialSettings &s = g_SerialSettings;
    s.nPort = SerialPortOfComText(m_pComPort->currentText());
    // Read as the C library reads them: the leading number of the text.
    s.nBaudRate = uint32_t(DecimalPrefix(m_pBaudRate->currentText()));
    s.nDataBits = uint32_t(DecimalPrefix(m_pDataBits->currentText()));
    s.fStopBits = float(std::atof(m_pStopBits->currentText().toLatin1().constData()));
    const QString parity = ValueOfText(m_pParity);
    if (!parity.isEmpty())
        s.cParity = parity.at(0).toLatin1();
    s.strFlowControl = ValueOfText(m_pFlowControl);
    g_bConfigModified = 1;
    accept();
}

void CSerialConfigDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", 56));
        return;
    }
    QDialog::keyPressEvent(event);
}
