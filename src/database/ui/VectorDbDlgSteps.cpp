// The wizard's steps: storing the shown page into the model, Next, Back, a signal picked in the list, Finish
// (duplicate frames removed) and termination (the model freed).
#include "app/TavorlinApp.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorTxtImporter.h"
#include "database/import/WizardRules.h"
#include "database/ui/VectorDbDlg.h"
#include "platform/MessageService.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

using platform::MessageService;
using platform::ResString;

namespace {

// The limit itself is still accepted: 30000 passes the check and 30001 is refused.
constexpr uint32_t kMaxRepetitionRate = 30000;

// The integer value of the leading digits of a text, as the frame takes it without a check (12 for "12a", 0 for
// an empty text); capped at the largest rate a frame may hold.
uint32_t LeadingRate(const QString &text)
{
    uint64_t value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        // The cap is applied at each digit, so the 64-bit product cannot overflow and a long
        // number cannot wrap into the valid range: "4294967396" gives 4294967295, not 100.
        value = std::min<uint64_t>(value * 10 + uint64_t(c.unicode() - '0'), 0xFFFFFFFFu);
    }
    return uint32_t(value);
}

} // namespace

// An empty text passes, since it has no character that could fail, so ValidateRepetitionRate tests
// for an empty field itself.
int CVectorDbDlg::IsAllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    return 1;
}

// Returns 1 only for a field of digits alone with a value from 0 to 30000. Otherwise it shows a
// message, puts the focus in the field and returns 0, which StoreCurrentSignal passes on so that
// the page stays up.
int CVectorDbDlg::ValidateRepetitionRate()
{
    const QString text = m_pRepetitionRate->text();
    if (!IsAllDigits(text)) {
        MessageService::ShowId(63895);
        m_pRepetitionRate->setFocus();
        m_pRepetitionRate->selectAll();
        return 0;
    }
    if (text.isEmpty()) {
        MessageService::ShowId(63893);
        m_pRepetitionRate->setFocus();
        return 0;
    }
    if (LeadingRate(text) > kMaxRepetitionRate) {
        MessageService::ShowId(63894);
        m_pRepetitionRate->setFocus();
        m_pRepetitionRate->selectAll();
        return 0;
    }
    return 1;
}

// A unit made of blanks counts as missing. On refusal the signal keeps its old unit; otherwise the
// trimmed text is stored, so " km " becomes "km".
int CVectorDbDlg::CheckUnitEntered(VectorSignalNode *signal)
{
    const QString unit = m_pUnit->text().trimmed();
    if (unit.isEmpty()) {
        MessageService::ShowId(63897);
        m_pUnit->setFocus();
        // The list shows the signal whose page is still up.
        const QSignalBlocker block(m_pSignalList);
        m_pSignalList->setCurrentRow(m_nListSelection);
        return 0;
    }
    signal->szUnit = unit;
    return 1;
}

// Writes the shown page into pCurSignal, which must still be the signal the fields belong to. It
// returns 0 only when the rate or the unit is refused; having no frame, no signal or no chosen
// type counts as done. Whatever was written before a refusal stays in the model.
int CVectorDbDlg::StoreCurrentSignal()
{
    VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr)
        return 1;
    ReadIdTypeFromRadios(frame);
    // OnNext sets m_bForward to 1, while a list selection and Back clear it, so a wrong rate holds
    // up neither of those two.
    if (m_bForward == 1 && !ValidateRepetitionRate())
        return 0;
    VectorSignalNode *signal = m_model.pCurSignal;
    if (frame->pSignals == nullptr || signal == nullptr)
        return 1;
    signal->szAcronym = m_pSignalAcronym->text();
    const QString type = m_pDataType->currentText();
    const int32_t code = WizardDataTypeCode(type);
    if (code == 0)
        return 1; // an empty list: nothing chosen
    signal->iDataType = code;
    signal->szComment = m_pSignalComment->text();
    if (type == QLatin1String("SNM") || type == QLatin1String("UNM")) {
        m_pUnit->setEnabled(true);
        // The fields show eight decimals, so that is what the model keeps; an empty field gives 0.
        m_dUpperLimit = m_pUpper->text().toDouble();
        m_dLowerLimit = m_pLower->text().toDouble();
        m_dResolution = m_pResolution->text().toDouble();
        m_dDefaultValue = m_pDefault->text().toDouble();
        m_dOffset = m_pOffset->text().toDouble();
        signal->dMaximum = m_dUpperLimit;
        signal->dMinimum = m_dLowerLimit;
        signal->dFactor = m_dResolution;
        signal->dDefaultValue = m_dDefaultValue;
        signal->dOffset = m_dOffset;
        return CheckUnitEntered(signal);
    }
    // SFP needs a unit, but its numeric fields are not read. A type other than these three leaves
    // the signal's unit, limits, factor, offset and default as they were.
    if (type == QLatin1String("SFP"))
        return CheckUnitEntered(signal);
    return 1;
}

// The frame is not tested for null, so the caller must have one. OnNext calls this after the rate
// was accepted, so LeadingRate takes the whole number here.
int CVectorDbDlg::StoreFrameFields()
{
    VectorFrameNode *frame = CurrentFrame();
    frame->uiRepetitionRate = LeadingRate(m_pRepetitionRate->text());
    frame->szComment = m_pFrameComment->text();
    ReadIdTypeFromRadios(frame);
    return 1;
}

// The first call for a signal records szAcronym as it stands then. Later calls build from that
// record, whatever szAcronym holds by now, so the result may be assigned straight back to it.
QString CVectorDbDlg::SignalAcronym(const VectorSignalNode *signal, int idType, int number, uint32_t frameId)
{
    auto base = m_baseAcronyms.constFind(signal);
    if (base == m_baseAcronyms.cend())
        base = m_baseAcronyms.insert(signal, signal->szAcronym.Text());
    return MakeSignalAcronym(*base, idType, number, frameId);
}

// The old signal is stored while pCurSignal still points at it, and only then does the selection
// move. m_nListSelection changes last, so a refused store can put the list back on the old row.
void CVectorDbDlg::OnSelchangeSignalList(int index)
{
    if (CurrentFrame() == nullptr)
        return;
    m_bForward = 0;
    m_nReturnSelection = index;
    if (!StoreCurrentSignal()) {
        const QSignalBlocker block(m_pSignalList);
        m_pSignalList->setCurrentRow(m_nListSelection);
        return;
    }
    VectorSignalNode *signal = SignalAt(index);
    if (signal == nullptr)
        return;
    const VectorFrameNode *frame = CurrentFrame();
    m_model.pCurSignal = signal;
    // The number is the row plus one: row 2 gives 3, the same number OnNext's walk gives the third
    // signal.
    signal->szAcronym = SignalAcronym(signal, int(frame->uiIdType), index + 1, frame->uiFrameId);
    m_pSignalAcronym->setText(signal->szAcronym);
    ShowSignalFields(signal);
    m_nListSelection = index;
}

// Stores and checks the page, rebuilds the acronyms of the frame's signals, then finishes or moves
// one frame on. A refusal returns before the position in the chain changes.
void CVectorDbDlg::OnNext()
{
    VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr)
        return;
    m_bForward = 1;
    if (!StoreCurrentSignal()) {
        const QSignalBlocker block(m_pSignalList);
        m_pSignalList->setCurrentRow(m_nListSelection);
        return;
    }
    StoreFrameFields();
    // Each signal of the frame needs a type, not just the shown one. The page is already stored,
    // so a type chosen a moment ago counts.
    for (const VectorSignalNode *s = frame->pSignals; s; s = s->pNext) {
        if (s->iDataType == kTypeNone) {
            MessageService::ShowId(63899);
            m_pSignalList->setFocus();
            return;
        }
    }
    int number = 1;
    for (VectorSignalNode *s = frame->pSignals; s; s = s->pNext, ++number)
        s->szAcronym = SignalAcronym(s, int(frame->uiIdType), number, frame->uiFrameId);
    // The field keeps the shown signal's own acronym, so that storing the page again writes no other's.
    if (m_model.pCurSignal != nullptr)
        m_pSignalAcronym->setText(m_model.pCurSignal->szAcronym);

    // On the last frame the page is stored once more, and a refusal keeps the wizard open.
    if (frame->pNext == nullptr) {
        if (StoreCurrentSignal())
            FinishWizard();
        return;
    }
    m_pBack->setEnabled(true);
    m_model.pFrameTail = frame = frame->pNext;
    m_pRepetitionRate->setFocus();
    ApplyIdTypeDisplay(frame, Moment::Next);
    // Both acronyms below are built from uiIdType, so it has to be brought in line with the radios
    // first.
    ReadIdTypeFromRadios(frame);
    frame->szAcronym = MakeFrameAcronym(frame->szFrameName, int(frame->uiIdType), frame->uiFrameId);
    m_pFrameAcronym->setText(frame->szAcronym);
    if (VectorSignalNode *first = frame->pSignals) {
        first->szAcronym = SignalAcronym(first, int(frame->uiIdType), 1, frame->uiFrameId);
        m_pSignalAcronym->setText(first->szAcronym);
    }
    ++m_nFrameNumber;
    UpdateStatusLine();
    ShowFrame();
    UpdateNextLabel();
}

void CVectorDbDlg::OnBack()
{
    VectorFrameNode *frame = CurrentFrame();
    if (frame == nullptr || frame->pPrev == nullptr)
        return;
    m_bForward = 0;
    // The rate is taken without a check: "12a" leaves 12 and an empty field 0. It is written
    // before the store, so it stays even when a missing unit keeps the page up.
    frame->uiRepetitionRate = LeadingRate(m_pRepetitionRate->text());
    if (!StoreCurrentSignal())
        return;
    m_nListSelection = 0;
    --m_nFrameNumber;
    UpdateStatusLine();
    // Next and Back use pFrameTail as the page position, so it is not the end of the chain while
    // the wizard runs; FinishWizard sets it to the real last frame.
    m_model.pFrameTail = frame = frame->pPrev;
    ApplyIdTypeDisplay(frame, Moment::Back);
    UpdateNextLabel();
    if (frame->pPrev == nullptr) {
        m_pBack->setEnabled(false);
        m_pNext->setFocus();
    }
    ShowFrame();
}

// With neither byte order radio checked, g_strDbByteOrder keeps its former value.
void CVectorDbDlg::FinishWizard()
{
    // Only the editable fields are read back, and their edits already hold them to their limits (the rate was
    // checked by the store before): a long parsed name in a read-only field never keeps the wizard open.
    if (m_pBackward->isChecked())
        g_strDbByteOrder = QStringLiteral("Motorola");
    else if (m_pForward->isChecked())
        g_strDbByteOrder = QStringLiteral("DU-Vavezar");

    // Of the frames sharing both identifier and type, the first in the chain stays. With
    // identifiers 5, 7, 5 of one type the third frame goes; if the two 5s differ in type, both
    // stay.
    for (VectorFrameNode *frame = m_model.pFrameHead; frame; frame = frame->pNext) {
        VectorFrameNode *later = frame->pNext;
        while (later != nullptr) {
            // Read before the frame may be freed, because the walk goes on from here.
            VectorFrameNode *next = later->pNext;
            if (later->uiFrameId == frame->uiFrameId && later->uiIdType == frame->uiIdType) {
                later->pPrev->pNext = next;
                if (next != nullptr)
                    next->pPrev = later->pPrev;
                // Cut off from its successors, the copy is freed alone; otherwise FreeFrameChain
                // would take the rest of the chain with it.
                later->pNext = nullptr;
                FreeFrameChain(later);
            }
            later = next;
        }
    }
    // The shown frame may have been one of the copies: no position is left pointing at a freed frame.
    VectorFrameNode *last = m_model.pFrameHead;
    while (last != nullptr && last->pNext != nullptr)
        last = last->pNext;
    m_model.pFrameTail = last;
    m_model.pCurSignal = nullptr;
    m_bEnding = true;
    done(QDialog::Accepted);
    m_bEnding = false;
}

void CVectorDbDlg::ConfirmCancel()
{
    CTavorlinApp &app = TheApp();
    // The flag is up while the question is shown. An answer other than Yes takes it down; after a
    // termination it stays up.
    app.m_bCancelRequested = 1;
    if (MessageService::ShowId(63778, platform::MsgYesNo | platform::MsgIconQuestion, ResString(128)) !=
        platform::AnswerYes) {
        app.m_bCancelRequested = 0;
        return;
    }
    FreeParsedDatabase();
    m_bEnding = true;
    done(QDialog::Rejected);
    m_bEnding = false;
}

void CVectorDbDlg::FreeParsedDatabase()
{
    // The heads are compared before the chain is freed and cleared. A parser that holds a
    // different chain keeps its pointers.
    if (m_pDbcOwner != nullptr && m_pDbcOwner->pFrameHead == m_model.pFrameHead) {
        m_pDbcOwner->pFrameHead = nullptr;
        m_pDbcOwner->pFrameTail = nullptr;
        m_pDbcOwner->pCurSignal = nullptr;
    }
    FreeFrameChain(m_model.pFrameHead);
    m_model.pFrameHead = nullptr;
    m_model.pFrameTail = nullptr;
    m_model.pCurSignal = nullptr;
}
