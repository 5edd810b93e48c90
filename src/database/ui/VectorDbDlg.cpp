// The wizard's controls, its opening and how it shows a frame and a signal.
#include "database/ui/VectorDbDlg.h"

#include "database/import/VectorTxtImporter.h"
#include "database/import/WizardRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "platform/ResString.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using platform::ResString;

namespace {

QLineEdit *ReadOnlyEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

// setMaxLength also cuts text set by the program: a stored comment of 60 characters shows only its
// first 50 in a field limited to 50.
QLineEdit *LimitedEdit(QWidget *parent, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

// The value of the leading decimal digits of a text (0 when it does not begin with a digit).
int LeadingNumber(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // Once the value exceeds 100000000, further digits are ignored, which keeps it within int:
        // the largest step is 100000000 * 10 + 9 = 1000000009. "12ab" gives 12.
        value = value > 100000000 ? value : value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

// The controls must exist before OnInitDialog fills them. With an empty model that call only sets
// m_bClosedAtOnce, which DoModal tests later.
CVectorDbDlg::CVectorDbDlg(CVectorTxtImporter &model, CDbcImporter *dbcOwner, QWidget *parent)
    : COzmDialog(248, parent), m_model(model), m_pDbcOwner(dbcOwner)
{
    setWindowTitle(tr("Parameters Information For Vector Database"));
    setModal(true);
    BuildControls();
    OnInitDialog();
}

CVectorDbDlg::~CVectorDbDlg() = default;

// Creates and connects the controls only; their contents and most enabled states depend on the
// model and are set by OnInitDialog and the Show methods.
void CVectorDbDlg::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    layout->addLayout(top);

    auto *frameGroup = new QGroupBox(tr("Frame Information"), this);
    auto *frameForm = new QFormLayout(frameGroup);
    m_pFrameId = ReadOnlyEdit(frameGroup);
    m_pFrameName = ReadOnlyEdit(frameGroup);
    m_pFrameAcronym = ReadOnlyEdit(frameGroup);
    // Five characters allow a rate of up to 99999 ms.
    m_pRepetitionRate = LimitedEdit(frameGroup, 5);
    m_pByteCount = ReadOnlyEdit(frameGroup);
    m_pFrameComment = LimitedEdit(frameGroup, 50);
    m_pStatus = ReadOnlyEdit(frameGroup);
    m_pStatus->setAlignment(Qt::AlignCenter);
    frameForm->addRow(tr("Frame Id"), m_pFrameId);
    frameForm->addRow(tr("Frame Name"), m_pFrameName);
    frameForm->addRow(tr("Acronym"), m_pFrameAcronym);
    auto *rate = new QHBoxLayout;
    rate->addWidget(m_pRepetitionRate);
    rate->addWidget(new QLabel(tr("ms"), frameGroup));
    frameForm->addRow(tr("Repetition Rate"), rate);
    frameForm->addRow(tr("Byte Count"), m_pByteCount);
    frameForm->addRow(tr("Comment"), m_pFrameComment);
    frameForm->addRow(m_pStatus);
    top->addWidget(frameGroup);

    auto *side = new QVBoxLayout;
    auto *protocol = new QGroupBox(tr("Protocol "), this);
    auto *protocolLayout = new QVBoxLayout(protocol);
    m_pStd = new QRadioButton(tr("CAN - &STD"), protocol);
    m_pExt = new QRadioButton(tr("CAN - &EXT"), protocol);
    m_pJ1939 = new QRadioButton(tr("&J1939"), protocol);
    auto *format = new QGroupBox(tr("Motorola Format"), this);
    auto *formatLayout = new QVBoxLayout(format);
    m_pBackward = new QRadioButton(tr("back&ward"), format);
    m_pForward = new QRadioButton(tr("&forward"), format);
    // The wizard sets these radios itself: neither of a pair may be checked.
    for (QRadioButton *r : {m_pStd, m_pExt, m_pJ1939, m_pBackward, m_pForward})
        r->setAutoExclusive(false);
    protocolLayout->addWidget(m_pStd);
    protocolLayout->addWidget(m_pExt);
    protocolLayout->addWidget(m_pJ1939);
    formatLayout->addWidget(m_pBackward);
    formatLayout->addWidget(m_pForward);
    side->addWidget(protocol);
    side->addWidget(format);
    top->addLayout(side);

    auto *bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto *listGroup = new QGroupBox(tr("Signals List"), this);
    auto *listLayout = new QVBoxLayout(listGroup);
    m_pSignalList = new QListWidget(listGroup);
    listLayout->addWidget(m_pSignalList);
    bottom->addWidget(listGroup);

    auto *params = new QGroupBox(tr("Parameters Information"), this);
    auto *grid = new QGridLayout(params);
    m_pSignalName = ReadOnlyEdit(params);
    m_pSignalAcronym = ReadOnlyEdit(params);
    m_pStartBit = ReadOnlyEdit(params);
    m_pLength = ReadOnlyEdit(params);
    m_pDataType = new QComboBox(params);
    m_pUnit = LimitedEdit(params, 20);
    m_pOffset = ReadOnlyEdit(params);
    m_pResolution = ReadOnlyEdit(params);
    m_pUpper = ReadOnlyEdit(params);
    m_pLower = ReadOnlyEdit(params);
    m_pDefault = ReadOnlyEdit(params);
    m_pSigned = ReadOnlyEdit(params);
    m_pSignalComment = LimitedEdit(params, 50);
    // QT_TR_NOOP only marks the labels for translation; the tr call in the loop below translates
    // them.
    const std::pair<const char *, QWidget *> rows[] = {
        {QT_TR_NOOP("Signal Name"), m_pSignalName}, {QT_TR_NOOP("Signal Acronym"), m_pSignalAcronym},
        {QT_TR_NOOP("Start Bit"), m_pStartBit},     {QT_TR_NOOP("Signal Length"), m_pLength},
        {QT_TR_NOOP("Data Type"), m_pDataType},     {QT_TR_NOOP("Unit"), m_pUnit},
        {QT_TR_NOOP("Offset"), m_pOffset},          {QT_TR_NOOP("Resolution"), m_pResolution},
        {QT_TR_NOOP("Upper Limit"), m_pUpper},      {QT_TR_NOOP("Lower Limit"), m_pLower},
        {QT_TR_NOOP("Default Value"), m_pDefault},  {QT_TR_NOOP("Signed"), m_pSigned},
        {QT_TR_NOOP("Comment"), m_pSignalComment},
    };
    int row = 0;
    for (const auto &[label, widget] : rows) {
        // Two label and field pairs share a grid row. Entry 5 ("Unit") lands in grid row 5 / 2 =
        // 2, with its label in column 2 and its field in column 3.
        grid->addWidget(new QLabel(tr(label), params), row / 2, (row % 2) * 2);
        grid->addWidget(widget, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    bottom->addWidget(params, 1);

    auto *buttons = new QHBoxLayout;
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setDefault(true);
    m_pBack = new QPushButton(tr("<<  &Back"), this);
    m_pNext = new QPushButton(ResString(63898), this);
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pBack);
    buttons->addWidget(m_pNext);
    layout->addLayout(buttons);

    connect(m_pCancel, &QPushButton::clicked, this, &CVectorDbDlg::OnCancelButton);
    connect(m_pBack, &QPushButton::clicked, this, &CVectorDbDlg::OnBack);
    connect(m_pNext, &QPushButton::clicked, this, &CVectorDbDlg::OnNext);
    // Without auto-exclusion a click toggles just the radio itself. The handlers restore the pair
    // through SetRadios, so clicking a checked radio does not leave it off.
    connect(m_pStd, &QRadioButton::clicked, this, &CVectorDbDlg::OnRadioCanStd);
    connect(m_pExt, &QRadioButton::clicked, this, &CVectorDbDlg::OnRadioCanExt);
    connect(m_pDataType, &QComboBox::activated, this, &CVectorDbDlg::OnSelchangeDataType);
    // currentRowChanged also fires when the program changes the list, unlike clicked and activated
    // above, which report user actions only. Code that refills the list must therefore block its
    // signals.
    connect(m_pSignalList, &QListWidget::currentRowChanged, this, &CVectorDbDlg::OnSelchangeSignalList);
}

// Call this and not exec() directly: a model without frames is answered with Accepted, and no
// window appears.
int CVectorDbDlg::DoModal()
{
    if (m_bClosedAtOnce)
        return QDialog::Accepted;
    return exec();
}

// The kind of import comes from a global flag, not from whether m_pDbcOwner is set.
bool CVectorDbDlg::IsDbcImport() const
{
    return COzmGlobalsMgr::GetInstance()->m_bVectorImportIsDbc != 0;
}

// During the wizard pFrameTail is the cursor to the frame on show, not the end of the list.
// OnInitDialog puts it on the first frame; it is null when it points to no frame, which callers
// must allow for.
VectorFrameNode *CVectorDbDlg::CurrentFrame() const
{
    return m_model.pFrameTail;
}

// Walks the linked list from the frame's first signal. Index 0 is that signal; a negative index,
// one past the end or a missing frame gives null.
VectorSignalNode *CVectorDbDlg::SignalAt(int index) const
{
    const VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr || index < 0)
        return nullptr;
    VectorSignalNode *signal = frame->pSignals;
    for (int i = 0; signal != nullptr && i < index; ++i)
        signal = signal->pNext;
    return signal;
}

// Settles the first frame's id type, builds the acronyms that depend on it and then shows the
// frame with its first signal. It writes into the model as well as the controls: the frame's id
// type may change, and both acronyms are stored.
bool CVectorDbDlg::OnInitDialog()
{
    COzmDialog::OnInitDialog();
    m_pJ1939->setChecked(false);
    m_pJ1939->setEnabled(false);
    m_strByteOrder = g_strDbByteOrder;
    // These two radios only display the byte order, hence disabled below. Any other text leaves
    // both unchecked.
    m_pBackward->setChecked(g_strDbByteOrder == QLatin1String("Motorola"));
    m_pForward->setChecked(g_strDbByteOrder == QLatin1String("DU-Vavezar"));
    m_pBackward->setEnabled(false);
    m_pForward->setEnabled(false);
    // Must come before the frame is used: everything below dereferences it.
    if (m_model.pFrameHead == nullptr) {
        m_bClosedAtOnce = true;
        return true;
    }

    m_model.pFrameTail = m_model.pFrameHead;
    VectorFrameNode *frame = CurrentFrame();
    // The id type goes into the acronym made next, so it has to be decided first.
    ApplyIdTypeDisplay(frame, Moment::Opening);
    frame->szAcronym = MakeFrameAcronym(frame->szFrameName, int(frame->uiIdType), frame->uiFrameId);
    ShowFrameFields(frame, true);
    m_pUnit->setEnabled(false);
    {
        // Clearing and filling would otherwise run OnSelchangeSignalList while m_model.pCurSignal
        // is not yet set for this frame.
        const QSignalBlocker block(m_pSignalList);
        m_pSignalList->clear();
        for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
            m_pSignalList->addItem(s->szSignalName.Text());
    }
    m_nReturnSelection = 0;
    m_nListSelection = 0;
    if (VectorSignalNode *signal = frame->pSignals) {
        m_pDataType->setEnabled(true);
        m_pSignalComment->setEnabled(true);
        m_pUnit->setEnabled(true);
        m_pSignalAcronym->setEnabled(true);
        {
            // The row is selected for display only; the fields are filled by hand below, after
            // pCurSignal is set.
            const QSignalBlocker block(m_pSignalList);
            m_pSignalList->setCurrentRow(0);
        }
        m_model.pCurSignal = signal;
        m_pSignalName->setText(signal->szSignalName);
        // Taken from the old acronym before the next line overwrites it. An acronym starting with
        // "12" gives 12, one without leading digits gives 0. The radio handlers number by list row
        // instead.
        m_nOpeningNumber = LeadingNumber(signal->szAcronym);
        signal->szAcronym = SignalAcronym(signal, int(frame->uiIdType), m_nOpeningNumber, frame->uiFrameId);
        m_pSignalAcronym->setText(signal->szAcronym);
        m_pLength->setText(QString::number(signal->iLength));
        m_pStartBit->setText(QString::number(signal->iStartBit));
        m_pSignalComment->setText(signal->szComment);
        // The first signal shows the proposed type; a code the parser stored is not shown for it.
        FillDataTypeChoices(signal->bSigned, signal->iLength);
    } else {
        // Null marks a frame without signals. The type and radio handlers test it and then leave
        // the signal part alone.
        m_model.pCurSignal = nullptr;
        m_pDataType->setEnabled(false);
        m_pSignalComment->setEnabled(false);
        m_pUnit->setEnabled(false);
        m_pUnit->clear();
    }
    // Counted from 1, as the status line shows it.
    m_nFrameNumber = 1;
    UpdateStatusLine();
    m_pBack->setEnabled(false);
    UpdateNextLabel();
    return true;
}

// Fills the frame part only and changes nothing in the model. The frame must not be null. With
// storedAcronym false the acronym field keeps the text it has.
void CVectorDbDlg::ShowFrameFields(const VectorFrameNode *frame, bool storedAcronym)
{
    // Hexadecimal without a prefix or leading zeros: 2047 appears as 7FF.
    m_pFrameId->setText(QString::asprintf("%X", frame->uiFrameId));
    m_pFrameName->setText(frame->szFrameName);
    if (storedAcronym)
        m_pFrameAcronym->setText(frame->szAcronym);
    m_pByteCount->setText(QString::number(frame->iByteCount));
    m_pFrameComment->setText(frame->szComment);
    m_pRepetitionRate->setText(QString::number(frame->uiRepetitionRate));
}

// Expects a current frame; neither of the two methods it calls checks for null.
void CVectorDbDlg::ShowFrame()
{
    ShowFrameFields(CurrentFrame(), true);
    ShowFrameSignals();
}

// Differs from the opening in two ways: a data type code stored in the signal is shown through
// ShowSignalFields, and the stored acronym is displayed as it is, not built again.
void CVectorDbDlg::ShowFrameSignals()
{
    VectorFrameNode *frame = CurrentFrame();
    {
        // Covers setCurrentRow too, so the selection handler does not run while the current signal
        // is still that of the previous frame.
        const QSignalBlocker block(m_pSignalList);
        m_pSignalList->clear();
        for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext)
            m_pSignalList->addItem(s->szSignalName.Text());
        if (m_pSignalList->count() > 0)
            m_pSignalList->setCurrentRow(0);
    }
    m_nReturnSelection = 0;
    m_nListSelection = 0;
    if (VectorSignalNode *signal = frame->pSignals) {
        // Must be set before ShowSignalFields, because FillDataTypeChoices takes the signal from
        // here and not from its caller.
        m_model.pCurSignal = signal;
        m_pDataType->setEnabled(true);
        m_pSignalComment->setEnabled(true);
        m_pSignalAcronym->setEnabled(true);
        ShowSignalFields(signal);
        m_pSignalAcronym->setText(signal->szAcronym);
    } else {
        m_model.pCurSignal = nullptr;
        m_pDataType->clear();
        m_pDataType->setEnabled(false);
        // Without this the values of the previous frame's signal would stay on show beside an
        // empty list.
        for (QLineEdit *e : {m_pLength, m_pSigned, m_pSignalName, m_pSignalAcronym, m_pStartBit, m_pDefault, m_pUpper,
                             m_pSignalComment, m_pResolution, m_pOffset, m_pLower, m_pUnit})
            e->clear();
        m_pUnit->setEnabled(false);
        m_pSignalComment->setEnabled(false);
        m_pSignalAcronym->setEnabled(false);
    }
}

// The acronym is not shown here; the caller sets it, as ShowFrameSignals does.
void CVectorDbDlg::ShowSignalFields(const VectorSignalNode *signal)
{
    m_pSignalName->setText(signal->szSignalName);
    m_pLength->setText(QString::number(signal->iLength));
    m_pStartBit->setText(QString::number(signal->iStartBit));
    m_pSignalComment->setText(signal->szComment);
    // Last, because it clears the comment and value fields and fills them again to suit the data
    // type.
    ShowStoredCode(signal);
}

void CVectorDbDlg::ApplyFields(const WizardParameterFields &fields)
{
    m_pUnit->setText(fields.strUnit);
    m_pUpper->setText(fields.strUpperLimit);
    m_pLower->setText(fields.strLowerLimit);
    m_pResolution->setText(fields.strResolution);
    m_pOffset->setText(fields.strOffset);
    m_pDefault->setText(fields.strDefaultValue);
    m_pSignalComment->setText(fields.strComment);
    // Whether a unit may be typed depends on the data type, so the unit field is switched here and
    // the callers need not do it.
    m_pUnit->setEnabled(fields.bUnitEnabled);
    if (!fields.strUpperLimit.isEmpty()) {
        m_dUpperLimit = fields.strUpperLimit.toDouble();
        m_dLowerLimit = fields.strLowerLimit.toDouble();
        m_dResolution = fields.strResolution.toDouble();
        m_dOffset = fields.strOffset.toDouble();
        m_dDefaultValue = fields.strDefaultValue.toDouble();
    }
}

// Proposes data types for the current signal and shows the values of the first one. The fields are
// cleared at the start, so they end up empty when there is no signal or the choice does not apply.
void CVectorDbDlg::FillDataTypeChoices(int32_t bSigned, int32_t iLength)
{
    for (QLineEdit *e : {m_pUpper, m_pSignalComment, m_pResolution, m_pOffset, m_pLower, m_pUnit, m_pDefault})
        e->clear();
    const VectorSignalNode *signal = m_model.pCurSignal;
    if (signal == nullptr)
        return;
    // The proposal rests on four facts: sign, length, whether the signal has a value list and
    // whether its unit is empty.
    const WizardTypeChoice choice =
        ChooseWizardDataTypes(bSigned, iLength, signal->pValues != nullptr, signal->szUnit.IsEmpty());
    if (!choice.bApplies)
        return; // the list of the signal shown before stays
    m_pDataType->clear();
    m_pDataType->addItems(choice.astrTypes);
    m_pDataType->setCurrentIndex(0);
    m_pSigned->setText(choice.bSigned ? tr("Yes") : tr("No"));
    // setCurrentIndex does not raise activated, so OnSelchangeDataType does not run and the values
    // must be applied here.
    ApplyFields(WizardFieldsOfChoice(choice, *signal));
}

// Starts from the proposal and replaces it where the signal holds a code that has a text, so a
// choice already stored in the signal is shown again.
void CVectorDbDlg::ShowStoredCode(const VectorSignalNode *signal)
{
    FillDataTypeChoices(signal->bSigned, signal->iLength);
    const WizardSignalView view = WizardViewOfSignal(*signal);
    const QString stored = WizardDataTypeText(signal->iDataType);
    if (stored.isEmpty())
        return; // code 0 or a code without text: the proposal stays
    const int at = m_pDataType->findText(stored);
    // findText gives -1 when the stored type is not among those proposed. The first entry then
    // stays selected, while the values still come from the stored code.
    if (at >= 0)
        m_pDataType->setCurrentIndex(at);
    ApplyFields(view.fields);
    m_pSignalAcronym->setEnabled(true);
}

// Runs only when the user picks an entry. It refills the fields and the numeric members; the
// signal node itself is only read, so the pick is not stored here.
void CVectorDbDlg::OnSelchangeDataType()
{
    const VectorSignalNode *signal = m_model.pCurSignal;
    if (signal == nullptr)
        return;
    const QString chosen = m_pDataType->currentText();
    const WizardParameterFields fields = WizardFieldsOfType(chosen, *signal);
    ApplyFields(fields);
    m_pSignalComment->setEnabled(true);
    m_pSignalAcronym->setEnabled(true);
}

// setChecked does not raise clicked, so calling this from the radio handlers does not start them
// again. Both arguments may be false.
void CVectorDbDlg::SetRadios(bool std, bool ext)
{
    m_pStd->setChecked(std);
    m_pExt->setChecked(ext);
}

// Sets the radios to suit the frame and, outside a DBC import, may also change the frame's id
// type. The moment matters: Opening presets a type, while Back keeps the one already stored. The
// frame must not be null.
void CVectorDbDlg::ApplyIdTypeDisplay(VectorFrameNode *frame, Moment moment)
{
    m_pJ1939->setChecked(false);
    m_pJ1939->setEnabled(false);
    if (IsDbcImport()) {
        // The file decides the type; only a frame that is not standard may be set to extended again.
        const bool standard = frame->uiIdType == kIdTypeStandard;
        SetRadios(standard, !standard);
        m_pStd->setEnabled(false);
        m_pExt->setEnabled(moment != Moment::Opening && !standard);
        return;
    }
    // A standard CAN id has 11 bits, so 0x7FF is the last one that can be standard; 0x800 and
    // above must be extended, and STD is disabled.
    if (frame->uiFrameId >= 0x800) {
        if (moment != Moment::Back)
            frame->uiIdType = kIdTypeExtended;
        SetRadios(false, true);
        m_pStd->setEnabled(false);
        m_pExt->setEnabled(true);
        return;
    }
    // A small id starts as standard. At later moments the type in the frame is kept, since the
    // user may have chosen extended for it.
    if (moment == Moment::Opening)
        frame->uiIdType = kIdTypeStandard;
    // A type that is neither of the two leaves both radios unchecked.
    SetRadios(frame->uiIdType == kIdTypeStandard, frame->uiIdType == kIdTypeExtended);
    m_pStd->setEnabled(true);
    m_pExt->setEnabled(true);
}

// With neither radio checked the frame keeps the type it has.
void CVectorDbDlg::ReadIdTypeFromRadios(VectorFrameNode *frame) const
{
    if (m_pStd->isChecked())
        frame->uiIdType = kIdTypeStandard;
    else if (m_pExt->isChecked())
        frame->uiIdType = kIdTypeExtended;
}

void CVectorDbDlg::UpdateStatusLine()
{
    // The total is the model's own count, which can be smaller than the list is long, so the frame
    // number may run past it.
    m_pStatus->setText(ResString(63890) + QLatin1Char(' ') + QString::number(m_nFrameNumber) + QLatin1Char(' ') +
                       ResString(63891) + QLatin1Char(' ') + QString::number(m_model.iFrameCount));
}

void CVectorDbDlg::UpdateNextLabel()
{
    // The button finishes on the frame that has no next one, whatever the count says: a list longer than the
    // count (node-status frames, transmitter copies) is walked to its end, a shorter one never past it.
    const VectorFrameNode *frame = CurrentFrame();
    m_pNext->setText(frame != nullptr && frame->pNext == nullptr ? ResString(63892) : ResString(63898));
}

// Stores the type first, since both acronyms are built from it. Only the current signal's acronym
// is renewed here; the frame's other signals keep theirs.
void CVectorDbDlg::OnRadioCanStd()
{
    VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr)
        return;
    frame->uiIdType = kIdTypeStandard;
    SetRadios(true, false);
    frame->szAcronym = MakeFrameAcronym(frame->szFrameName, int(frame->uiIdType), frame->uiFrameId);
    m_pFrameAcronym->setText(frame->szAcronym);
    if (VectorSignalNode *signal = m_model.pCurSignal) {
        // List rows count from 0 and acronym numbers from 1, so row 0 gives number 1.
        signal->szAcronym = SignalAcronym(signal, int(frame->uiIdType), m_nListSelection + 1, frame->uiFrameId);
        m_pSignalAcronym->setText(signal->szAcronym);
    }
}

// The counterpart of OnRadioCanStd, with the same steps in the same order; a change to one belongs
// in the other.
void CVectorDbDlg::OnRadioCanExt()
{
    VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr)
        return;
    frame->uiIdType = kIdTypeExtended;
    SetRadios(false, true);
    frame->szAcronym = MakeFrameAcronym(frame->szFrameName, int(frame->uiIdType), frame->uiFrameId);
    m_pFrameAcronym->setText(frame->szAcronym);
    if (VectorSignalNode *signal = m_model.pCurSignal) {
        signal->szAcronym = SignalAcronym(signal, int(frame->uiIdType), m_nListSelection + 1, frame->uiFrameId);
        m_pSignalAcronym->setText(signal->szAcronym);
    }
}

// Escape comes here. Until m_bEnding is set the request goes to ConfirmCancel and the dialog stays
// open, so code that really wants to end the wizard must set the flag first.
void CVectorDbDlg::reject()
{
    if (m_bEnding) {
        QDialog::reject();
        return;
    }
    ConfirmCancel();
}

void CVectorDbDlg::closeEvent(QCloseEvent *event)
{
    if (m_bEnding) {
        // QDialog's handler calls the virtual reject(), which passes straight through as long as
        // m_bEnding is set.
        QDialog::closeEvent(event);
        return;
    }
    // Keeps the window's close button from ending the wizard directly; ConfirmCancel takes over,
    // as for Escape.
    event->ignore();
    ConfirmCancel();
}

void CVectorDbDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("64"));
        event->accept();
        return;
    }
    COzmDialog::keyPressEvent(event);
}

// The button, Escape and the window's close button all lead to ConfirmCancel, so they behave
// alike.
void CVectorDbDlg::OnCancelButton()
{
    ConfirmCancel();
}
