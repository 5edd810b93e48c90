#include "diagnostics/ui/ISO29BitAdvancedConfig.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdEntry.h"
#include "diagnostics/DiagIdFields.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
QString Hex(uint32_t v)
{
    return QString::asprintf("%X", v);
}
} // namespace

CISO29BitAdvancedConfig::CISO29BitAdvancedConfig(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CISO29BitAdvancedConfig"));
    setWindowTitle(tr("Advanced Configuration 29 Bit Identifier Viewer"));
    auto *grid = new QGridLayout(this);
    auto *computed = new QGroupBox(tr("Computed ID"), this);
    auto *computedLayout = new QGridLayout(computed);
    m_edComputedId = new CNotifyEdit(computed);
    m_edComputedId->setObjectName(QStringLiteral("editComputedId"));
    computedLayout->addWidget(m_edComputedId, 0, 0);
    auto *type = new QGroupBox(tr("Diagnostic Type"), this);
    auto *typeLayout = new QGridLayout(type);
    m_rbLegislated = new QRadioButton(tr("Legislated"), type);
    m_rbEnhanced = new QRadioButton(tr("Enhanced"), type);
    typeLayout->addWidget(m_rbLegislated, 0, 0);
    typeLayout->addWidget(m_rbEnhanced, 1, 0);
    auto *settings = new QGroupBox(tr("ID Settings"), this);
    auto *rows = new QGridLayout(settings);
    m_edPriority = new CNotifyEdit(settings);
    m_edPriority->setObjectName(QStringLiteral("editPriority"));
    m_stSourceAddress = new QLabel(tr("Source Address"), settings);
    m_edSourceAddress = new CNotifyEdit(settings);
    m_edSourceAddress->setObjectName(QStringLiteral("editSecondRow"));
    m_stDestinationAddress = new QLabel(tr("Destination Address"), settings);
    m_edDestinationAddress = new CNotifyEdit(settings);
    m_edDestinationAddress->setObjectName(QStringLiteral("editThirdRow"));
    rows->addWidget(new QLabel(tr("Priority"), settings), 0, 0);
    rows->addWidget(m_edPriority, 0, 1);
    rows->addWidget(m_stSourceAddress, 1, 0);
    rows->addWidget(m_edSourceAddress, 1, 1);
    rows->addWidget(m_stDestinationAddress, 2, 0);
    rows->addWidget(m_edDestinationAddress, 2, 1);
    for (CNotifyEdit *box : {m_edComputedId, m_edPriority, m_edSourceAddress, m_edDestinationAddress})
        box->setReadOnly(true);
    for (CNotifyEdit *box : {m_edPriority, m_edSourceAddress, m_edDestinationAddress})
        box->m_bUpperCase = true;
    auto *ok = new QPushButton(tr("OK"), this);
    grid->addWidget(computed, 0, 0);
    grid->addWidget(type, 0, 1);
    grid->addWidget(settings, 1, 0, 1, 2);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignCenter);
    connect(ok, &QPushButton::clicked, this, &CISO29BitAdvancedConfig::OnOK);
    connect(m_rbLegislated, &QRadioButton::clicked, this, &CISO29BitAdvancedConfig::OnLegislated);
    connect(m_rbEnhanced, &QRadioButton::clicked, this, &CISO29BitAdvancedConfig::OnEnhanced);
    connect(m_edPriority, &QLineEdit::textChanged, this,
            [this] { CheckRow(m_edPriority, 7, tr("Priority cannot be less than 0 and greater that 7")); });
    connect(m_edSourceAddress, &QLineEdit::textChanged, this, [this] {
        CheckRow(m_edSourceAddress, 0x7FF, tr("Source Address cannot be less than 0 and greater that 7FF"));
    });
    connect(m_edDestinationAddress, &QLineEdit::textChanged, this, [this] {
        CheckRow(m_edDestinationAddress, 0x7FF, tr("Destination Address cannot be less than 0 and greater that 7FF"));
    });
}

int CISO29BitAdvancedConfig::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

bool CISO29BitAdvancedConfig::IsJ1850() const
{
    return m_strProtocol == QLatin1String("J1850 - 3H (PWM)") || m_strProtocol == QLatin1String("J1850 - 3H (VPWM)");
}

void CISO29BitAdvancedConfig::OnInitDialog()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_nEnhancedKeepBits = m_nLegislatedKeepBits = 0;
    m_edComputedId->setText(m_strIdentifier);
    const uint32_t v = HexIdOf(m_strIdentifier);
    m_nEnhancedKeepBits = v & kEnhancedKeepMask;
    m_nLegislatedKeepBits = v & kLegislatedKeepMask;
    if (IsJ1850()) {
        setWindowTitle(tr("Advanced Configuration J1850 Identifier Viewer"));
        m_rbLegislated->setEnabled(false);
        m_rbEnhanced->setEnabled(false);
        m_rbLegislated->setChecked(true);
        m_nIdValue = v;
        FillRows(int(DiagIdLayout::J1850));
    } else if (m_strProtocol == QLatin1String("CAN - EXT")) {
        setWindowTitle(tr("Advanced Configuration 29 Bit Identifier Viewer"));
        m_nIdValue = v;
        const uint32_t type = CDiagGlobalsMgr::GetInstance()->m_nDiagType;
        if (type == 1)
            ShowLayout(false);
        else if (type == 2)
            ShowLayout(true);
    }
}

void CISO29BitAdvancedConfig::FillRows(int layout)
{
    const DiagIdFields f = SplitDiagId(m_nIdValue, DiagIdLayout(layout));
    const bool enhanced = DiagIdLayout(layout) == DiagIdLayout::Enhanced;
    m_stSourceAddress->setText(enhanced ? tr("Source Address") : tr("Destination Address"));
    m_stDestinationAddress->setText(enhanced ? tr("Destination Address") : tr("Source Address"));
    m_edPriority->setText(Hex(f.priority));
    m_edSourceAddress->setText(Hex(f.second));
    m_edDestinationAddress->setText(Hex(f.third));
}

void CISO29BitAdvancedConfig::ShowLayout(bool enhanced)
{
    (enhanced ? m_rbEnhanced : m_rbLegislated)->setChecked(true); // the other one clears itself
    // The limits first: a box cuts a text longer than its limit.
    m_edPriority->setMaxLength(1);
    m_edSourceAddress->setMaxLength(enhanced ? 3 : 2);
    m_edDestinationAddress->setMaxLength(enhanced ? 3 : 2);
    FillRows(int(enhanced ? DiagIdLayout::Enhanced : DiagIdLayout::Legislated));
    m_edPriority->setEnabled(enhanced);
    m_edDestinationAddress->setEnabled(enhanced);
}

void CISO29BitAdvancedConfig::OnLegislated()
{
    CDiagGlobalsMgr::GetInstance()->m_nDiagType = 1;
    m_strIdentifier = m_edComputedId->text();
    m_nIdValue = HexIdOf(m_strIdentifier);
    ShowLayout(false);
}

void CISO29BitAdvancedConfig::OnEnhanced()
{
    CDiagGlobalsMgr::GetInstance()->m_nDiagType = 2;
    m_strIdentifier = m_edComputedId->text();
    m_nIdValue = HexIdOf(m_strIdentifier);
    ShowLayout(true);
}

void CISO29BitAdvancedConfig::CheckRow(CNotifyEdit *box, uint32_t limit, const QString &message)
{
    if (HexIdOf(box->text()) > limit) {
        platform::MessageService::Show(message, platform::MsgOk);
        box->setText(Hex(limit));
        box->setFocus();
        return;
    }
    ComposeIdentifier();
}

void CISO29BitAdvancedConfig::ComposeIdentifier()
{
    const DiagIdFields f{HexIdOf(m_edPriority->text()), HexIdOf(m_edSourceAddress->text()),
                         HexIdOf(m_edDestinationAddress->text())};
    DiagIdLayout layout;
    if (IsJ1850())
        layout = DiagIdLayout::J1850;
    else if (m_strProtocol == QLatin1String("CAN - EXT") && m_rbLegislated->isChecked())
        layout = DiagIdLayout::Legislated;
    else if (m_strProtocol == QLatin1String("CAN - EXT") && m_rbEnhanced->isChecked())
        layout = DiagIdLayout::Enhanced;
    else
        return;
    m_edComputedId->setText(Hex(ComposeDiagId(f, layout, m_nLegislatedKeepBits, m_nEnhancedKeepBits)));
}

void CISO29BitAdvancedConfig::OnOK()
{
    const bool legislated = m_rbLegislated->isChecked();
    auto refuse = [](const QString &text, CNotifyEdit *box) {
        platform::MessageService::Show(text, platform::MsgOk);
        box->setFocus();
    };
    if (m_edPriority->text().trimmed().isEmpty())
        return refuse(tr("Priority cannot be empty"), m_edPriority);
    if (m_edSourceAddress->text().trimmed().isEmpty())
        return refuse(legislated ? tr("Destination Address cannot be empty") : tr("Source Address cannot be empty"),
                      m_edSourceAddress);
    if (m_edDestinationAddress->text().trimmed().isEmpty())
        return refuse(legislated ? tr("Source Address cannot be empty") : tr("Destination Address cannot be empty"),
                      m_edDestinationAddress);
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    if (m_nIdKind == 1)
        d->m_strExtTargetAddr = m_edComputedId->text();
    else if (m_nIdKind == 2)
        d->m_strExtSourceAddr = m_edComputedId->text();
    if (legislated)
        d->m_nDiagType = 1;
    else if (m_rbEnhanced->isChecked())
        d->m_nDiagType = 2;
    accept();
}
