/*
 * Shows the application's IO settings and writes them back on OK. DoModal loads the controls from
 * the application object and the two pin globals, then runs the dialog; accept checks the interval
 * first and stores the text, the pin flags and the two card bytes together. The dialog works on
 * that shared state directly, so the opener has nothing to copy.
 */
#include "channels/ui/IOAdvConfig.h"

#include "app/AppSettings.h"
#include "app/TavorlinApp.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CIOAdvConfig::CIOAdvConfig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CIOAdvConfig"));
    setWindowTitle(tr("Advanced Configuration"));
    m_pDigital = new QRadioButton(tr("Digital"), this);
    m_pAnalog = new QRadioButton(tr("Analog"), this);
    auto *kind = new QHBoxLayout;
    kind->addWidget(m_pDigital);
    kind->addWidget(m_pAnalog);

    auto *digitalBox = new QGroupBox(tr("Digital Inputs"), this);
    auto *pins = new QGridLayout(digitalBox);
    pins->addWidget(new QLabel(tr("Pin"), digitalBox), 1, 0);
    for (int k = 0; k < kPins; ++k) {
        pins->addWidget(new QLabel(QString::number(k + 1), digitalBox), 0, k + 1, Qt::AlignHCenter);
        m_apPin[k] = new QCheckBox(digitalBox);
        pins->addWidget(m_apPin[k], 1, k + 1, Qt::AlignHCenter);
    }
    auto *analogBox = new QGroupBox(tr("Analog Inputs"), this);
    analogBox->setEnabled(false);

    auto *intervalBox = new QGroupBox(tr("Interval"), this);
    m_pInterval = new QLineEdit(intervalBox);
    // Five characters are enough for the largest interval, 65535.
    m_pInterval->setMaxLength(5);
    auto *intervalLayout = new QHBoxLayout(intervalBox);
    intervalLayout->addWidget(m_pInterval);
    intervalLayout->addWidget(new QLabel(tr("1 - 65535 msecs"), intervalBox));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CIOAdvConfig::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CIOAdvConfig::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(kind);
    layout->addWidget(digitalBox);
    layout->addWidget(analogBox);
    layout->addWidget(intervalBox);
    layout->addWidget(buttons);
}

int CIOAdvConfig::DoModal()
{
    // Loading on each run, not in the constructor, makes a reused dialog show the current
    // settings.
    OnInitDialog();
    return exec();
}

void CIOAdvConfig::DisableUnusedInputs()
{
    m_pAnalog->setEnabled(false);
    for (int k = 2; k < kPins; ++k)
        m_apPin[k]->setEnabled(false);
}

void CIOAdvConfig::OnInitDialog()
{
    CTavorlinApp &app = TheApp();
    DisableUnusedInputs();
    // With Analog disabled, this choice cannot be changed by the user.
    m_pDigital->setChecked(true);
    m_strInterval = app.m_strIoCardBytes.isEmpty() ? QStringLiteral("1") : app.m_strIoCardBytes;
    m_pInterval->setText(m_strInterval);
    // This runs before the user answers, so a default of "1" stays stored even after Cancel.
    app.m_strIoCardBytes = m_strInterval;
    m_apPin[0]->setChecked(g_bDig1Checked != 0);
    m_apPin[1]->setChecked(g_bDig2Checked != 0);
}

void CIOAdvConfig::accept()
{
    m_strInterval = m_pInterval->text();
    const int value = DecimalPrefix(m_strInterval);
    // A refusal returns before any application setting is touched, and the dialog stays open with
    // the typed text for correction.
    if (value < 1 || value > 65535) {
        platform::MessageService::Show(tr("Enter the Interval time within the range"));
        return;
    }
    CTavorlinApp &app = TheApp();
    app.m_strIoCardBytes = m_strInterval;
    g_bDig1Checked = m_apPin[0]->isChecked() ? 1 : 0;
    g_bDig2Checked = m_apPin[1]->isChecked() ? 1 : 0;
    // The card's two setting bytes: the interval, low byte first.
    app.m_abIoCardBytes[0] = uint8_t(value & 0xFF);
    // For example, 1000 is 0x03E8, so byte 0 becomes E8 and byte 1 becomes 03. The range check
    // above guarantees that the value fits in these two bytes.
    app.m_abIoCardBytes[1] = uint8_t((value >> 8) & 0xFF);
    QDialog::accept();
}
