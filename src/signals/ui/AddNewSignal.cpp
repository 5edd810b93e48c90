/*
 * Runs the dialog that adds a signal by hand or edits one. The selection handlers keep dependent
 * fields in step: the channel decides the protocols, the protocol decides the Frame ID limit, byte
 * order and "Advanced", and the data type decides the length and scaling fields. The text handlers
 * correct input as it changes. OK and "Add Interpretations" collect the raw texts with ReadEntry,
 * pass them to the add_signal checks and show a failure at its field. Interpretations travel
 * through the application's scratch list.
 */
#include "signals/ui/AddNewSignal.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1850.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/FloatEdit.h"
#include "platform/MessageService.h"
#include "signals/AddNewSignalChecks.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"
#include "signals/ui/AddInterpretations.h"
#include "signals/ui/SignalMonitorDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void Say(const QString &text)
{
    platform::MessageService::Show(text, platform::MsgOk | platform::MsgIconWarning);
}

// The Frame ID limit, the byte order it forces (0: free), whether "Advanced" shows and the cut of the text
// (0: not cut), per protocol.
struct ProtocolRule {
    // Has to equal the text in the protocol combo exactly, since RuleOf looks rules up by name.
    const char *name;
    int limit;
    // Counted from 1, while the combo index counts from 0: order 2 selects index 1.
    uint32_t byteOrder;
    bool advanced;
    int cut;
};
// J1939, for example, allows 8 characters, fixes byte order 2 and needs no cut, because no rule
// has a limit above 8. The "Advanced" entry of CAN - EXT is replaced in OnSelChangeProtocol by a
// test of the GM mode.
const ProtocolRule kRules[8] = {
    {"CAN - STD", 3, 0, false, 3},        {"CAN - EXT", 8, 0, true, 0},        {"J1939", 8, 2, true, 0},
    {"J1850 - 3H (VPWM)", 6, 1, true, 6}, {"J1850 - 3H (PWM)", 6, 1, true, 6}, {"J1850 - 1H (VPWM)", 2, 1, false, 2},
    {"LIN_1x", 2, 2, false, 2},           {"LIN_2x", 2, 2, false, 2},
};

const ProtocolRule *RuleOf(const QString &name)
{
    for (const ProtocolRule &r : kRules)
        if (name == QLatin1String(r.name))
            return &r;
    return nullptr;
}

// Per data type: scaling fields, unit, default length, length field, "Add Interpretations".
struct TypeRule {
    const char *name;
    bool scaling;
    bool unit;
    // Kept as text because it goes straight into the length field as the type's default.
    const char *length;
    bool lengthOn;
    bool interpretations;
};
// SFP and BLN have a fixed length, 32 and 1, so their length field is locked; the other types
// start at 8 and can be changed. Only ENM and BLN take interpretations.
const TypeRule kTypes[7] = {
    {"ASC", false, false, "8", true, false}, {"UNM", true, true, "8", true, false},
    {"SNM", true, true, "8", true, false},   {"SFP", false, true, "32", false, false},
    {"ENM", false, false, "8", true, true},  {"BLN", false, false, "1", false, true},
    {"BCD", false, false, "8", true, false},
};

// The pattern also matches an empty text, so the field can be cleared while typing. The validator
// is a child of the edit and is deleted with it.
QLineEdit *DigitsEdit(QWidget *parent, int id, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    framework::SetControlId(e, id);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

CFloatEdit *NumberEdit(QWidget *parent, int id, const char *name)
{
    auto *e = new CFloatEdit(parent);
    e->setObjectName(QLatin1String(name));
    framework::SetControlId(e, id);
    e->SetInputOptions(false, true, false);
    return e;
}

} // namespace

CAddNewSignal::CAddNewSignal(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddNewSignal"));
    setWindowTitle(tr("Add New Signal"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    auto named = [this](QWidget *w, int id, const char *name) {
        w->setObjectName(QLatin1String(name));
        framework::SetControlId(w, id);
    };
    m_pFrameId = new QLineEdit(this);
    named(m_pFrameId, 2045, "frameId");
    m_pAdvanced = new QPushButton(tr("Advanced"), this);
    named(m_pAdvanced, 2046, "advanced");
    auto *idRow = new QHBoxLayout;
    idRow->addWidget(m_pFrameId);
    idRow->addWidget(m_pAdvanced);
    form->addRow(tr("Frame ID"), idRow);
    m_pFrameAcronym = new QLineEdit(this);
    named(m_pFrameAcronym, 2047, "frameAcronym");
    form->addRow(tr("Frame Acronym"), m_pFrameAcronym);
    m_pSignalAcronym = new QLineEdit(this);
    named(m_pSignalAcronym, 2040, "signalAcronym");
    form->addRow(tr("Signal Acronym"), m_pSignalAcronym);
    m_pChannel = new QComboBox(this);
    named(m_pChannel, 2041, "channel");
    form->addRow(tr("Channel"), m_pChannel);
    m_pProtocol = new QComboBox(this);
    named(m_pProtocol, 1986, "protocol");
    form->addRow(tr("Protocol"), m_pProtocol);
    m_pDataType = new QComboBox(this);
    named(m_pDataType, 2042, "dataType");
    form->addRow(tr("Data Type"), m_pDataType);
    m_pLength = DigitsEdit(this, 2051, "length");
    form->addRow(tr("Length in Bits"), m_pLength);
    m_pStartByte = DigitsEdit(this, 2048, "startByte");
    form->addRow(tr("Start Byte"), m_pStartByte);
    m_pStartBit = DigitsEdit(this, 2044, "startBit");
    form->addRow(tr("Start Bit"), m_pStartBit);
    m_pResolution = NumberEdit(this, 2054, "resolution");
    form->addRow(tr("Resolution"), m_pResolution);
    m_pOffset = NumberEdit(this, 2053, "offset");
    form->addRow(tr("Offset"), m_pOffset);
    m_pUpperLimit = NumberEdit(this, 2055, "upperLimit");
    form->addRow(tr("Upper Limit"), m_pUpperLimit);
    m_pLowerLimit = NumberEdit(this, 2056, "lowerLimit");
    form->addRow(tr("Lower Limit"), m_pLowerLimit);
    m_pUnit = new QLineEdit(this);
    named(m_pUnit, 2052, "unit");
    form->addRow(tr("Unit Description"), m_pUnit);
    m_pByteOrder = new QComboBox(this);
    named(m_pByteOrder, 2043, "byteOrder");
    form->addRow(tr("Data Format"), m_pByteOrder);
    m_pAddInterpretations = new QPushButton(tr("Add Interpretations"), this);
    named(m_pAddInterpretations, 2063, "addInterpretations");
    layout->addWidget(m_pAddInterpretations);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Push buttons in a dialog are auto-default; these two are taken out so that Enter goes to OK
    // and does not open another dialog.
    m_pAdvanced->setAutoDefault(false);
    m_pAddInterpretations->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // activated comes only from a choice by the user, not from setCurrentIndex. Code that sets a
    // combo therefore has to call the matching handler itself, as OnInitDialog and
    // LoadSignalForEdit do.
    connect(m_pChannel, &QComboBox::activated, this, [this] { OnSelChangeChannel(); });
    connect(m_pProtocol, &QComboBox::activated, this, [this] { OnSelChangeProtocol(); });
    connect(m_pDataType, &QComboBox::activated, this, [this] { OnSelChangeDataType(); });
    // textChanged, unlike activated, also fires for setText, so texts set by code pass through the
    // same corrections as typed ones.
    connect(m_pFrameId, &QLineEdit::textChanged, this, [this] { OnChangeFrameId(); });
    connect(m_pLength, &QLineEdit::textChanged, this, [this] { OnChangeLength(); });
    connect(m_pStartBit, &QLineEdit::textChanged, this, [this] { OnChangeStartBit(); });
    connect(m_pStartByte, &QLineEdit::textChanged, this, [this] { OnChangeStartByte(); });
    connect(m_pAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
    connect(m_pAddInterpretations, &QPushButton::clicked, this, [this] { OnAddInterpretations(); });
}

// Returns 0 without showing the window when no channel can be offered; otherwise IDOK or IDCANCEL.
int CAddNewSignal::Run()
{
    if (!OnInitDialog())
        return 0;
    return exec() == QDialog::Accepted ? signal_dialogs::IDOK : signal_dialogs::IDCANCEL;
}

bool CAddNewSignal::OnInitDialog()
{
    const CTavorlinApp &app = TheApp();
    m_pChannel->clear();
    // The clamp keeps the index inside the 12-entry arrays. Bit c of the mask stands for channel c
    // + 1: with 3 channels and mask 5, channels 1 and 3 are offered, unless their card type is the
    // one skipped here.
    for (int c = 0; c < std::clamp<int>(app.m_nChannelCount, 0, 12); ++c) {
        if (app.m_astrCardTypeName[c] == QLatin1String("VX_IO_DIG-PIC"))
            continue;
        if ((app.m_dwChannelMask & (1u << c)) != 0)
            m_pChannel->addItem(g_astrChannelNames[c]);
    }
    if (m_pChannel->count() == 0) {
        Say(tr("None of the channels are configured."));
        return false;
    }
    m_pChannel->setCurrentIndex(0);
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_pChannel->currentText(), m_pProtocol);
    m_pLength->setMaxLength(2);
    m_pStartBit->setMaxLength(1);
    m_pStartByte->setMaxLength(1);
    m_pByteOrder->clear();
    // Added in the order 1 to 3, so that index = byte order - 1 holds wherever the combo is set.
    for (uint32_t o = 1; o <= 3; ++o)
        m_pByteOrder->addItem(add_signal::ByteOrderName(o));
    m_pByteOrder->setCurrentIndex(0);
    m_pDataType->clear();
    QStringList types;
    for (const TypeRule &t : kTypes)
        types << QLatin1String(t.name);
    // After sorting, the combo index no longer matches kTypes, so types are looked up by text. ASC
    // comes first and is the initial choice, with length 8 and the scaling and unit fields off.
    types.sort();
    m_pDataType->addItems(types);
    m_pDataType->setCurrentIndex(0);
    m_pResolution->setText(QStringLiteral("1.000000"));
    m_pUpperLimit->setText(QStringLiteral("0.000000"));
    m_pLowerLimit->setText(QStringLiteral("0.000000"));
    m_pOffset->setText(QStringLiteral("0.000000"));
    m_pStartBit->setText(QStringLiteral("0"));
    m_pStartByte->setText(QStringLiteral("0"));
    // Both handlers run before an edited signal is loaded: they write defaults such as the length,
    // which would otherwise overwrite the loaded values.
    OnSelChangeChannel();
    OnSelChangeDataType();
    if (m.m_bEditMode == 0)
        setWindowTitle(tr("Add New Signal"));
    else
        LoadSignalForEdit();
    // Read again here because loading a signal may have changed the protocol.
    if (const ProtocolRule *r = RuleOf(m_pProtocol->currentText())) {
        m_pFrameId->setMaxLength(r->limit);
        if (r->name[0] == 'L')
            m_pAdvanced->setVisible(false);
    }
    m_pFrameAcronym->setMaxLength(12);
    m_pSignalAcronym->setMaxLength(25);
    m_pFrameId->setFocus();
    return true;
}

// Refills the protocols of the channel and goes back to the first one, so an earlier protocol
// choice is lost. LoadSignalForEdit therefore selects the protocol after this call.
void CAddNewSignal::OnSelChangeChannel()
{
    COzmSFPMgr::GetInstance()->FillProtocolCombo(m_pChannel->currentText(), m_pProtocol);
    m_pProtocol->setCurrentIndex(m_pProtocol->count() > 0 ? 0 : -1);
    OnSelChangeProtocol();
}

void CAddNewSignal::OnSelChangeProtocol()
{
    // With an empty protocol list the index is -1, and the Frame ID limit, byte order and
    // "Advanced" stay as they were.
    if (m_pProtocol->currentIndex() < 0)
        return;
    const ProtocolRule *r = RuleOf(m_pProtocol->currentText());
    if (r == nullptr)
        return;
    // A shorter limit leaves a longer text in place: the cut comes first.
    if (r->cut > 0 && m_pFrameId->text().size() > r->cut)
        m_pFrameId->setText(m_pFrameId->text().left(r->cut));
    m_pFrameId->setMaxLength(r->limit);
    if (r->byteOrder != 0) {
        // A fixed byte order is selected and locked. Going back to a protocol without one only
        // unlocks the combo; the last order stays selected.
        m_pByteOrder->setCurrentIndex(int(r->byteOrder) - 1);
        m_pByteOrder->setEnabled(false);
    } else
        m_pByteOrder->setEnabled(true);
    bool advanced = r->advanced;
    if (QLatin1String(r->name) == QLatin1String("CAN - EXT"))
        advanced = COzmGlobalsMgr::GetInstance()->m_bGmMode != 0;
    m_pAdvanced->setVisible(advanced);
}

// Sets the length back to the type's default each time, so a caller with its own length has to
// write it afterwards.
void CAddNewSignal::OnSelChangeDataType()
{
    if (m_pDataType->currentIndex() < 0)
        return;
    const QString name = m_pDataType->currentText();
    for (const TypeRule &t : kTypes) {
        if (name != QLatin1String(t.name))
            continue;
        for (QWidget *w : {static_cast<QWidget *>(m_pResolution), static_cast<QWidget *>(m_pUpperLimit),
                           static_cast<QWidget *>(m_pLowerLimit), static_cast<QWidget *>(m_pOffset)})
            w->setEnabled(t.scaling);
        m_pUnit->setEnabled(t.unit);
        m_pLength->setText(QLatin1String(t.length));
        m_pLength->setEnabled(t.lengthOn);
        m_pAddInterpretations->setEnabled(t.interpretations);
    }
}

// Puts letters in upper case and cuts the text at the first character that is not a hexadecimal
// digit: "12G4" brings the message and leaves "12". The flag stops the handler from running again
// for the changes it makes itself.
void CAddNewSignal::OnChangeFrameId()
{
    if (m_bFiltering)
        return;
    m_bFiltering = true;
    // The field takes letters in upper case.
    const QString text = m_pFrameId->text();
    if (text != text.toUpper()) {
        // setText moves the caret to the end; restoring it lets the user go on typing in the
        // middle of the id.
        const int caret = m_pFrameId->cursorPosition();
        m_pFrameId->setText(text.toUpper());
        m_pFrameId->setCursorPosition(caret);
    }
    const QString upper = m_pFrameId->text();
    for (int i = 0; i < upper.size(); ++i) {
        const QChar c = upper[i];
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            continue;
        Say(tr("Invalid Frame Id."));
        m_pFrameId->clear();
        // insert on the cleared field leaves the caret behind the kept part, where typing goes on.
        m_pFrameId->insert(upper.left(i));
        break;
    }
    m_bFiltering = false;
}

// Replaces a number above the bound by the bound itself, after showing the message: a length of 99
// becomes 64. The flag is shared with OnChangeFrameId and keeps the setText below from starting a
// second check.
void CAddNewSignal::LimitDigits(QLineEdit *edit, uint32_t bound, const QString &message)
{
    if (m_bFiltering)
        return;
    if (add_signal::DecimalPrefix(edit->text()) <= bound)
        return;
    m_bFiltering = true;
    Say(message);
    edit->setText(QString::number(bound));
    m_bFiltering = false;
}

void CAddNewSignal::OnChangeLength()
{
    const bool oneByte = m_pProtocol->currentText() == QLatin1String("J1850 - 1H (VPWM)");
    // J1850 - 1H (VPWM) allows up to 80 bits, the other protocols 64. The field takes two
    // characters, so 99 is the most that can be typed.
    LimitDigits(m_pLength, oneByte ? 80 : 64, tr("Invalid Length."));
}

void CAddNewSignal::OnChangeStartBit()
{
    LimitDigits(m_pStartBit, 7, tr("Invalid StartBit."));
}

void CAddNewSignal::OnChangeStartByte()
{
    // J1850 - 1H (VPWM) has no limit of 7 here; its start byte is bounded only by the field's
    // single character.
    if (m_pProtocol->currentText() != QLatin1String("J1850 - 1H (VPWM)"))
        LimitDigits(m_pStartByte, 7, tr("Start Byte should be between 0 and 7."));
}

// Opens the id composer that belongs to the protocol, started with the present Frame ID. The
// composed id comes back through COzmGlobalsMgr and is taken only when the composer was accepted;
// a protocol without a composer does nothing.
void CAddNewSignal::OnAdvanced()
{
    const QString protocol = m_pProtocol->currentText();
    int result = QDialog::Rejected;
    if (protocol == QLatin1String("J1850 - 3H (VPWM)") || protocol == QLatin1String("J1850 - 3H (PWM)")) {
        CAdvancedConfigJ1850 dlg(this);
        dlg.strFrameId = m_pFrameId->text();
        dlg.strProtocol = protocol;
        dlg.bHex = 1;
        result = dlg.DoModal();
    } else if (protocol == QLatin1String("CAN - EXT") && COzmGlobalsMgr::GetInstance()->m_bGmMode != 0) {
        AdvancedConfigGMLAN dlg(this);
        dlg.strFrameId = m_pFrameId->text();
        dlg.bHex = 1;
        result = dlg.DoModal();
    } else if (protocol == QLatin1String("J1939")) {
        AdvancedConfigJ1939 dlg(this);
        dlg.strFrameId = m_pFrameId->text();
        dlg.bHex = 1;
        result = dlg.DoModal();
    } else
        return;
    // The composers may answer in lower case; the field holds upper case only.
    if (result == QDialog::Accepted)
        m_pFrameId->setText(COzmGlobalsMgr::GetInstance()->m_strComposedId.toUpper());
}

// Copies the texts as they stand, without converting or checking them, so that both checks work on
// the same input. The edited record goes along as a pointer and stays owned by the application's
// manual list.
add_signal::Entry CAddNewSignal::ReadEntry() const
{
    add_signal::Entry e;
    e.strFrameId = m_pFrameId->text();
    e.strFrameAcronym = m_pFrameAcronym->text();
    e.strSignalAcronym = m_pSignalAcronym->text();
    e.strChannel = m_pChannel->currentText();
    e.strProtocol = m_pProtocol->currentText();
    e.strDataType = m_pDataType->currentText();
    e.strByteOrder = m_pByteOrder->currentText();
    e.strStartByte = m_pStartByte->text();
    e.strStartBit = m_pStartBit->text();
    e.strLength = m_pLength->text();
    e.strResolution = m_pResolution->text();
    e.strOffset = m_pOffset->text();
    e.strUpperLimit = m_pUpperLimit->text();
    e.strLowerLimit = m_pLowerLimit->text();
    e.strUnit = m_pUnit->text();
    e.bEditMode = m.m_bEditMode != 0;
    e.pEditedSignal = m_pEditedSignal;
    return e;
}

// Shows the message first and then leads the user to the field. A failure without a field ends
// after the message.
void CAddNewSignal::ShowFailure(const add_signal::Failure &f)
{
    Say(f.strMessage);
    QLineEdit *field = nullptr;
    switch (f.focus) {
    case add_signal::Field::FrameAcronym: field = m_pFrameAcronym; break;
    case add_signal::Field::SignalAcronym: field = m_pSignalAcronym; break;
    case add_signal::Field::Resolution: field = m_pResolution; break;
    case add_signal::Field::UpperLimit: field = m_pUpperLimit; break;
    case add_signal::Field::LowerLimit: field = m_pLowerLimit; break;
    case add_signal::Field::Offset: field = m_pOffset; break;
    case add_signal::Field::None: break;
    }
    if (field == nullptr)
        return;
    // An empty reset text means that the user's input stays. The text is set before selectAll,
    // because setText would clear the selection.
    if (!f.strResetText.isEmpty())
        field->setText(f.strResetText);
    field->setFocus();
    if (f.bSelectAll)
        field->selectAll();
}

// The dialog closes only when the check returns no failure; after a failure it stays open with the
// input kept.
void CAddNewSignal::OnOK()
{
    if (auto f = add_signal::CheckForOk(ReadEntry(), m)) {
        ShowFailure(*f);
        return;
    }
    done(QDialog::Accepted);
}

void CAddNewSignal::OnAddInterpretations()
{
    if (auto f = add_signal::CheckForInterpretations(ReadEntry(), m)) {
        ShowFailure(*f);
        return;
    }
    // Length and data type are taken over after the check has passed, so the new dialog never
    // opens for a refused entry.
    CAddInterpretations dlg(this);
    dlg.m_nLength = m.m_nLength;
    dlg.m_nDataType = m.m_nDataType;
    auto &scratch = TheApp().m_aScratchInterpretations;
    // A new boolean signal (type 9) starts with 0 = FALSE and 1 = TRUE. An edited signal or a list
    // that already has pairs is left alone, so the user's own texts are not replaced.
    if (m.m_bEditMode == 0 && m.m_nDataType == 9 && scratch.empty()) {
        scratch.emplace_back(0, QStringLiteral("FALSE"));
        scratch.emplace_back(1, QStringLiteral("TRUE"));
    }
    if (dlg.Run() == signal_dialogs::IDOK && !scratch.empty())
        m_bInterpretationsTaken = true;
    // Interpretations belong to one data type and length, so both are locked from the first
    // accepted, non-empty list on. A later Cancel does not unlock them.
    if (m_bInterpretationsTaken) {
        m_pLength->setEnabled(false);
        m_pDataType->setEnabled(false);
    }
}

// Finds the manual record by channel, both acronyms and protocol and puts its values into the
// fields. When the channel is out of range or no record matches, m_pEditedSignal stays null and
// the fields keep their defaults, with channel and data type locked. The order of the steps
// matters, since the selection handlers overwrite fields.
void CAddNewSignal::LoadSignalForEdit()
{
    setWindowTitle(tr("Edit Signal"));
    m_pDataType->setEnabled(false);
    m_pChannel->setEnabled(false);
    m_pEditedSignal = nullptr;
    if (m.m_nChannel < 1 || m.m_nChannel > 12)
        return;
    ManualSignalRecord *r = TheApp().m_apManualSignalHead[m.m_nChannel - 1];
    for (; r != nullptr; r = r->pNext)
        if (r->strFrameAcronym == m.m_strFrameAcronym && r->strSignalAcronym == m.m_strSignalAcronym &&
            r->nProtocol == m.m_nProtocol)
            break;
    if (r == nullptr)
        return;
    m_pEditedSignal = r;
    m_pFrameAcronym->setText(r->strFrameAcronym);
    m_pSignalAcronym->setText(r->strSignalAcronym);
    m_pUnit->setText(r->strUnit);
    // Upper-case hexadecimal without leading zeros, the form the Frame ID field accepts: 0x7E8
    // becomes "7E8".
    const QString id = QString::asprintf("%X", r->nFrameId);
    m_pFrameId->setText(id);
    m_pStartByte->setText(QString::asprintf("%d", int(r->nStartByte)));
    m_pStartBit->setText(QString::asprintf("%d", int(r->nStartBit)));
    m_pUpperLimit->setText(QString::asprintf("%f", double(r->fUpperLimit)));
    m_pLowerLimit->setText(QString::asprintf("%f", double(r->fLowerLimit)));
    m_pOffset->setText(QString::asprintf("%f", double(r->fOffset)));
    m_pResolution->setText(QString::asprintf("%f", double(r->fResolution)));
    m_pChannel->setCurrentIndex(m_pChannel->findText(g_astrChannelNames[m.m_nChannel - 1]));
    // Has to run before the stored protocol is selected, because it refills the protocol combo and
    // picks the first entry.
    OnSelChangeChannel();
    m_pProtocol->setCurrentIndex(m_pProtocol->findText(SignalProtocolName(m.m_nProtocol)));
    OnSelChangeProtocol();
    m.m_nDataType = r->nDataType;
    m_pDataType->setCurrentIndex(m_pDataType->findText(add_signal::DataTypeName(r->nDataType)));
    // Written a second time because OnSelChangeChannel may have shortened it: if the channel's
    // first protocol is CAN - STD, "18FEF100" was cut to "18F". Now the limit of the signal's own
    // protocol applies.
    m_pFrameId->setText(id);
    OnSelChangeDataType();
    // Replaces the default length that OnSelChangeDataType has just written.
    m_pLength->setText(QString::asprintf("%d", int(r->nLength)));
    // Comes after OnSelChangeProtocol so that the stored order has the last word; a value outside
    // 1 to 3 leaves the selection alone.
    if (r->nByteOrder >= 1 && r->nByteOrder <= 3)
        m_pByteOrder->setCurrentIndex(int(r->nByteOrder) - 1);
    // For types 9 (BLN) and 6 (ENM) the pairs are copied to the scratch list, where
    // CAddInterpretations edits them; the record itself is not changed by that dialog. The length
    // is locked because the pairs were made for it.
    if (!r->aInterpretations.empty() && (r->nDataType == 9 || r->nDataType == 6)) {
        m_pLength->setEnabled(false);
        CAddInterpretations::ClearInterpretationList();
        TheApp().m_aScratchInterpretations = r->aInterpretations;
    }
}

void CAddNewSignal::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("9"));
        return;
    }
    QDialog::keyPressEvent(e);
}
