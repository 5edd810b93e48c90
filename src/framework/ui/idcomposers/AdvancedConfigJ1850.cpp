#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"

#include "database/Recordset.h"
#include "filters/FrameIdNumbers.h"
#include "framework/ui/idcomposers/HeaderValueLists.h"
#include "framework/ui/controls/ComboNotifyEdit.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using filters::IdNumberText;
using filters::ReadIdNumber;

namespace {

constexpr uint32_t kTemplateId = 284;
constexpr int32_t kVpwmProtocolId = 4;
constexpr int32_t kPwmProtocolId = 5;
constexpr int32_t kTargetStartBit = 15;
constexpr int32_t kSourceStartBit = 7;
constexpr int32_t kAddressBits = 8;
constexpr uint32_t kAddressMax = 0xFF;

const QString kPwm = QStringLiteral("J1850 - 3H (PWM)");

QComboBox *MakeEditableList(QComboBox *box)
{
    box->setEditable(true);
    // Entry i of a value list and of its description list belong together: nothing may add or sort entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

QComboBox *MakeDropList(QWidget *parent, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

} // namespace

CAdvancedConfigJ1850::CAdvancedConfigJ1850(QWidget *parent) : CFrameIdComposer(kTemplateId, parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(MakeHeaderGroup());
    top->addWidget(MakeBaseGroup());
    outer->addLayout(top);

    auto *details = new QGroupBox(tr("Frame Details"), this);
    auto *grid = new QGridLayout(details);
    m_cboPriority = MakeDropList(details, {"0", "1", "2", "3", "4", "5", "6", "7"});
    m_cboIfr = MakeDropList(details, {tr("Required"), tr("Not Required")});
    m_cboMsgType = MakeDropList(details, {"ZZ = 00", "ZZ = 01", "ZZ = 10", "ZZ = 11"});
    m_cboAddressing = MakeDropList(details, {tr("Functional"), tr("Physical")});
    m_edtSource = new CFilterEdit(details);
    m_edtTarget = new CFilterEdit(details);
    m_cboSourceValue = MakeEditableList(new CComboNotifyEdit(details));
    m_cboTargetValue = MakeEditableList(new CComboNotifyEdit(details));
    m_cboSourceDesc = MakeEditableList(new QComboBox(details));
    m_cboTargetDesc = MakeEditableList(new QComboBox(details));
    m_lblSourceDesc = new QLabel(tr("Description"), details);
    m_lblTargetDesc = new QLabel(tr("Description"), details);

    grid->addWidget(new QLabel(tr("Priority"), details), 0, 0);
    grid->addWidget(m_cboPriority, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("IFR (Bit K)"), details), 0, 3);
    grid->addWidget(m_cboIfr, 0, 4);
    grid->addWidget(new QLabel(tr("Msg Type (Bit = ZZ)"), details), 1, 0);
    grid->addWidget(m_cboMsgType, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Addressing (Bit Y)"), details), 1, 3);
    grid->addWidget(m_cboAddressing, 1, 4);
    grid->addWidget(new QLabel(tr("Source Address"), details), 2, 0);
    grid->addWidget(m_edtSource, 2, 1);
    grid->addWidget(m_cboSourceValue, 2, 2);
    grid->addWidget(m_lblSourceDesc, 2, 3);
    grid->addWidget(m_cboSourceDesc, 2, 4);
    grid->addWidget(new QLabel(tr("Target Address"), details), 3, 0);
    grid->addWidget(m_edtTarget, 3, 1);
    grid->addWidget(m_cboTargetValue, 3, 2);
    grid->addWidget(m_lblTargetDesc, 3, 3);
    grid->addWidget(m_cboTargetDesc, 3, 4);
    outer->addWidget(details);

    connect(m_cboPriority, &QComboBox::activated, this, [this] { UpdateComputedId(); });
    connect(m_cboIfr, &QComboBox::activated, this, &CAdvancedConfigJ1850::OnSelchangeIfr);
    connect(m_cboMsgType, &QComboBox::activated, this, &CAdvancedConfigJ1850::OnSelchangeMsgType);
    connect(m_cboAddressing, &QComboBox::activated, this, &CAdvancedConfigJ1850::OnSelchangeAddressing);
    connect(m_cboTargetValue, &QComboBox::activated, this, &CAdvancedConfigJ1850::OnSelchangeTargetAddress);
    connect(m_cboSourceValue, &QComboBox::activated, this, &CAdvancedConfigJ1850::OnSelchangeSourceAddress);
    for (QComboBox *list : {m_cboTargetValue, m_cboSourceValue})
        connect(list->lineEdit(), &QLineEdit::textEdited, this, [this] { UpdateComputedId(); });
    for (QLineEdit *edit : {m_edtTarget, m_edtSource})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateComputedId(); });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAdvancedConfigJ1850::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAdvancedConfigJ1850::reject);
    outer->addWidget(buttons);
}

CAdvancedConfigJ1850::~CAdvancedConfigJ1850() = default;

int32_t CAdvancedConfigJ1850::ProtocolId() const
{
    return strProtocol == kPwm ? kPwmProtocolId : kVpwmProtocolId;
}

QString CAdvancedConfigJ1850::AddressText(Row r) const
{
    return InDatabaseMode() ? AddressList(r)->currentText() : AddressEdit(r)->text();
}

QWidget *CAdvancedConfigJ1850::AddressBox(Row r) const
{
    return InDatabaseMode() ? static_cast<QWidget *>(AddressList(r)) : AddressEdit(r);
}

void CAdvancedConfigJ1850::SetAddressLimit(Row r, int limit)
{
    if (InDatabaseMode())
        AddressList(r)->lineEdit()->setMaxLength(limit);
    else
        AddressEdit(r)->setMaxLength(limit);
}

bool CAdvancedConfigJ1850::OnInitDialog()
{
    CFrameIdComposer::OnInitDialog();
    BeginOpening();
    const bool hex = bHex != 0;
    const bool db = InDatabaseMode();
    m_edtSource->setVisible(!db);
    m_edtTarget->setVisible(!db);
    for (QWidget *w : std::initializer_list<QWidget *>{m_cboSourceValue, m_cboTargetValue, m_cboSourceDesc,
                                                       m_cboTargetDesc, m_lblSourceDesc, m_lblTargetDesc})
        w->setVisible(db);
    if (db) {
        m_apLists[kTarget] = std::make_unique<CHeaderValueLists>(
            m_cboTargetValue, m_cboTargetDesc, filters::HeaderField{ProtocolId(), kTargetStartBit, kAddressBits});
        m_apLists[kSource] = std::make_unique<CHeaderValueLists>(
            m_cboSourceValue, m_cboSourceDesc, filters::HeaderField{ProtocolId(), kSourceStartBit, kAddressBits});
        try {
            for (const auto &lists : m_apLists)
                lists->Fill(HeaderSet(), hex, hex ? 2 : 3);
        } catch (const CDBException &e) {
            // The lists keep what was read; the dialog stays usable.
            ReportDatabaseError(e);
        }
    }
    m_edtComputedId->setText(strFrameId);
    Split();
    if (strProtocol == kPwm) {
        // PWM frames always ask for an in-frame response.
        m_cboIfr->setCurrentIndex(0);
        OnSelchangeIfr();
        m_cboIfr->setEnabled(false);
    }
    for (Row r : {kTarget, kSource})
        SetAddressLimit(r, hex ? 2 : 3);
    return true;
}

void CAdvancedConfigJ1850::Split()
{
    const bool hex = bHex != 0;
    // Only the three header bytes: the bits above them belong to no field.
    const uint32_t id = ReadIdNumber(strFrameId, hex) & 0xFFFFFFu;
    nHeaderByte = id >> 16;
    nPriorityBits = nHeaderByte & 0xE0;
    m_cboPriority->setCurrentIndex(int(nPriorityBits / 32));
    nIfrBit = nHeaderByte & 8;
    m_cboIfr->setCurrentIndex(nIfrBit == 0 ? 0 : 1);
    nMsgType = nHeaderByte & 3;
    m_cboMsgType->setCurrentIndex(int(nMsgType));
    nAddressingBit = nHeaderByte & 4;
    m_cboAddressing->setCurrentIndex(nAddressingBit == 0 ? 0 : 1);
    const uint32_t address[2] = {(id >> 8) & 0xFF, id & 0xFF};
    for (Row r : {kTarget, kSource}) {
        const QString text = IdNumberText(address[r], hex, hex ? 2 : 0);
        if (InDatabaseMode())
            m_apLists[r]->SelectOrAppend(text, hex);
        else
            AddressEdit(r)->setText(text); // recomposes
    }
}

void CAdvancedConfigJ1850::Compose(const QString &target, const QString &source)
{
    const bool hex = bHex != 0;
    nPriorityBits = ReadIdNumber(m_cboPriority->currentText(), true) * 32;
    QString text = QString::asprintf("%02x", nPriorityBits | nIfrBit | nAddressingBit | nMsgType);
    for (const QString &address : {target, source}) {
        if (hex)
            text += address.size() < 2 ? QString(2 - address.size(), QLatin1Char('0')) + address : address;
        else
            text += QString::asprintf("%02x", ReadIdNumber(address, false));
    }
    if (!hex)
        text = QString::asprintf("%u", ReadIdNumber(text, true));
    m_edtComputedId->setText(text.toUpper());
}

void CAdvancedConfigJ1850::UpdateComputedId()
{
    Compose(AddressText(kTarget), AddressText(kSource));
}

void CAdvancedConfigJ1850::OnSelchangeIfr()
{
    const int i = m_cboIfr->currentIndex();
    if (i >= 0)
        nIfrBit = i == 0 ? 0 : 8;
    UpdateComputedId();
}

void CAdvancedConfigJ1850::OnSelchangeMsgType()
{
    const int i = m_cboMsgType->currentIndex();
    if (i >= 0)
        nMsgType = uint32_t(i);
    UpdateComputedId();
}

void CAdvancedConfigJ1850::OnSelchangeAddressing()
{
    const int i = m_cboAddressing->currentIndex();
    if (i >= 0)
        nAddressingBit = i == 0 ? 0 : 4;
    UpdateComputedId();
}

void CAdvancedConfigJ1850::OnSelchangeTargetAddress()
{
    OnSelchangeAddress(kTarget);
}

void CAdvancedConfigJ1850::OnSelchangeSourceAddress()
{
    OnSelchangeAddress(kSource);
}

void CAdvancedConfigJ1850::OnSelchangeAddress(Row r)
{
    if (!InDatabaseMode())
        return;
    try {
        m_apLists[r]->SelectStoredDescription(HeaderSet(), bHex != 0);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
    Compose(m_apLists[kTarget]->SelectedText(), m_apLists[kSource]->SelectedText());
}

void CAdvancedConfigJ1850::OnHex()
{
    Switch(true);
}

void CAdvancedConfigJ1850::OnDec()
{
    Switch(false);
}

void CAdvancedConfigJ1850::Switch(bool hex)
{
    if ((bHex != 0) == hex) {
        ShowBase(hex);
        return;
    }
    const uint32_t id = ReadIdNumber(m_edtComputedId->text(), !hex);
    bHex = hex ? 1 : 0;
    ShowBase(hex);
    m_edtComputedId->setText(hex ? QString::asprintf("%06X", id) : QString::asprintf("%u", id));
    for (Row r : {kTarget, kSource}) {
        const QString before = AddressText(r);
        const QString after = IdNumberText(ReadIdNumber(before, !hex), hex, hex ? 2 : 0);
        // A decimal address above 255 keeps all its digits, for OK to refuse.
        SetAddressLimit(r, std::max<int>(hex ? 2 : 3, int(after.size())));
        if (InDatabaseMode())
            m_apLists[r]->Rewrite(hex, hex ? 2 : 0, before);
        else
            AddressEdit(r)->setText(after);
    }
}

void CAdvancedConfigJ1850::accept()
{
    const bool hex = bHex != 0;
    for (Row r : {kTarget, kSource}) {
        // Each address is one byte of the identifier.
        if (ReadIdNumber(AddressText(r), hex) > kAddressMax) {
            platform::MessageService::Show(tr("Entered value is out of Range. Valid range is ") +
                                           IdNumberText(kAddressMax, true) + QStringLiteral("(Hex)."));
            AddressBox(r)->setFocus();
            return;
        }
    }
    const QString shown = m_edtComputedId->text();
    if (InDatabaseMode()) {
        try {
            for (Row r : {kTarget, kSource})
                m_apLists[r]->StoreDescription(HeaderSet(), hex);
        } catch (const CDBException &e) {
            // Nothing is returned; the user may correct the description or cancel.
            ReportDatabaseError(e);
            return;
        }
    }
    ReturnResult(shown, "%06x");
    strFrameId = shown;
    strTargetAddress = m_cboTargetValue->currentText().left(3);
    strSourceAddress = m_cboSourceValue->currentText().left(3);
    CFrameIdComposer::accept();
}
