#include "database/ui/StateEncodedEditors.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/AddParamNames.h"
#include "database/ParamEditorGlobals.h"
#include "database/Recordset.h"
#include "database/ui/AddEditInt.h"
#include "database/ui/AddParamDlg.h"
#include "database/ui/BitMappedEditor.h"
#include "database/ui/TypingLimit.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

StateEncodedClassState s_enm;
StateEncodedClassState s_bln;

void ResetStates()
{
    s_enm = StateEncodedClassState();
    s_bln = StateEncodedClassState();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetStates);

const QString kTrue = QStringLiteral("True");

} // namespace

StateEncodedClassState &EnmEditorState()
{
    return s_enm;
}

StateEncodedClassState &BlnEditorState()
{
    return s_bln;
}

// ---- the shared part

CStateEncodedEditor::CStateEncodedEditor(const QString &className, const QString &caption, QWidget *parent)
    : CTypeEditorFrame(className, caption, QString(), parent)
{
}

void CStateEncodedEditor::AddInterpretationsButton(int id)
{
    m_btnInterpretations = new QPushButton(tr("&Add/Edit Interpretations"), this);
    framework::SetControlId(m_btnInterpretations, id);
    m_btnInterpretations->setAutoDefault(false);
    TypeLayout()->addWidget(m_btnInterpretations);
    WatchField(m_btnInterpretations);
    connect(m_btnInterpretations, &QPushButton::clicked, this, [this] { OnAddEditInterpretations(); });
}

void CStateEncodedEditor::EnableInterpretations(bool enable)
{
    // A signal without its own list never reaches another signal's list.
    m_btnInterpretations->setEnabled(enable && m_bHasList);
}

void CStateEncodedEditor::OnChangeField()
{
    m_btnSave->setEnabled(true);
    if (ChangeDisablesInterpretations())
        m_btnInterpretations->setEnabled(false);
}

void CStateEncodedEditor::OnChangeName()
{
    State().strNameChanged = kTrue;
    OnChangeField();
}

void CStateEncodedEditor::OnChangeAcronym()
{
    State().strAcronymChanged = kTrue;
    OnChangeField();
}

void CStateEncodedEditor::OnChangeStartByte()
{
    State().strStartByteChanged = kTrue;
    OnChangeField();
}

void CStateEncodedEditor::OnChangeStartBit()
{
    State().strStartBitChanged = kTrue;
    OnChangeField();
}

void CStateEncodedEditor::OnChangeLength()
{
    State().strLengthChanged = kTrue;
    OnChangeField();
}

bool CStateEncodedEditor::AnyPositionChanged()
{
    return State().strLengthChanged == kTrue || State().strStartByteChanged == kTrue ||
           State().strStartBitChanged == kTrue;
}

void CStateEncodedEditor::OnKillfocusStartBit()
{
    // Corrected without a word: outside 0 to 7 by the numbering (an empty text counts as 0).
    const int v = platform::AtoI(m_edtStartBit->text());
    const int numbering = Signal().Numbering();
    if ((v < 0 || v > 7) && numbering != 0)
        m_edtStartBit->setText(numbering == 1 ? QStringLiteral("7") : QStringLiteral("0"));
}

void CStateEncodedEditor::StartByteRule()
{
    const QString t = m_edtStartByte->text();
    const int v = platform::AtoI(t);
    if (m_bEmbeddedId != 0) {
        unsigned message = 0;
        if (t.isEmpty())
            message = 63128;
        else if (v < 1)
            message = g_bDiagFrameMode != 0 ? 63127 : 63126;
        else if (v > 7)
            message = Signal().Numbering() != 0 ? 63727 : 0;
        else
            return;
        if (message != 0)
            Show(message);
        m_edtStartByte->setText(QStringLiteral("1"));
        return;
    }
    if (t.isEmpty()) {
        Show(63128);
        m_edtStartByte->setText(QStringLiteral("0"));
        return;
    }
    const int highest = m_nProtocolId == 3 && m_nDataCount == 10 ? 9 : m_nProtocolId == 3 && m_nDataCount == 9 ? 8 : 7;
    if (v < 0 || v > highest) {
        Show(highest == 9 ? 63129 : highest == 8 ? 63130 : 63131);
        m_edtStartByte->setText(QStringLiteral("0"));
    }
}

void CStateEncodedEditor::CheckFlaggedUnique(bool name, const std::function<bool(const QString &)> &taken)
{
    QLineEdit *field = name ? m_edtName : m_edtAcronym;
    QString &changed = name ? State().strNameChanged : State().strAcronymChanged;
    if (changed == kTrue) {
        try {
            if (taken(field->text())) {
                Show(63863);
                field->clear();
                field->setFocus();
            }
        } catch (const CDBException &e) {
            platform::MessageService::Show(e.m_strError);
        }
    }
    changed = QStringLiteral("False");
}

void CStateEncodedEditor::CheckChangedNameUnique(bool name)
{
    CheckFlaggedUnique(name, [this, name](const QString &text) {
        TypeEditorSignal s = Signal();
        s.nParamId = State().nOpenParamId;
        return TypeEditorNameTaken(s, text, name);
    });
}

void CStateEncodedEditor::TakeList(int32_t listId)
{
    m_bHasList = true;
    g_nIntpListId = listId;
    g_strIntpListId = QString::number(listId);
}

bool CStateEncodedEditor::PositionChangeRefused(const TypeEditorSignal &signal)
{
    const int numbering = signal.Numbering();
    if (!AnyPositionChanged() || numbering == 0)
        return false;
    const OccupancyMap map = BuildTypeEditorOccupancy(signal);
    if (StartByteRefused(signal, map, numbering))
        return true;
    // Every position of the signal, not the first alone.
    const int64_t p = OccupancyPosition(numbering, m_nStartByte, m_nStartBit);
    if (map.Overlaps(p, m_nLength)) {
        Show(63200);
        return true;
    }
    if (ExceedsDataCount(p, m_nLength, m_nDataCount)) {
        Show(63202);
        return true;
    }
    return false;
}

bool CStateEncodedEditor::TakeWrite(const StateEncodedWrite &w, bool recordsOpenLength)
{
    if (w.bFailed) {
        platform::MessageService::Show(w.strError);
        return false;
    }
    if (w.bPositionWritten)
        TakeWrittenPosition();
    if (w.bParametersWritten) {
        g_nIntpSignalLength = m_nLength;
        if (recordsOpenLength)
            State().nOpenLength = m_nLength;
        // Only a Save that wrote the signal counts as one.
        m_bSaved = 1;
    }
    if (w.bListFound)
        TakeList(w.nListId);
    if (w.Complete())
        RefreshBitLayout(m_nPrmMapId);
    return true;
}

bool CStateEncodedEditor::OkCancelled(bool unsaved)
{
    return unsaved && platform::MessageService::ShowId(63644, platform::MsgOkCancel) != platform::AnswerOk;
}

void CStateEncodedEditor::EndOk(bool unsaved)
{
    const int result = !unsaved && m_bSaved != 0 ? 1 : 0;
    m_bSaved = 0;
    g_strStateEditorMode.clear();
    End(result);
}

bool CStateEncodedEditor::LoadSignal()
{
    TypeEditorCommon common;
    try {
        common = LoadTypeEditorSignal(m_nSlot, m_nParamId);
        if (common.bFound) {
            TakeLoaded(common);
            g_nIntpSignalLength = m_nLength;
            State().nOpenParamId = m_nParamId;
            State().nOpenLength = m_nLength;
            State().nOpenStartBit = m_nStartBit;
        }
        int32_t list = 0;
        if (StateEncodedListOf(m_nSlot, m_nParamId, &list))
            TakeList(list);
        else
            m_bHasList = false;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    return common.bFound;
}

// ---- ENM

CSED::CSED(QWidget *parent) : CStateEncodedEditor(QStringLiteral("CSED"), tr("Edit: ENM"), parent)
{
    m_nLength = 1;
    BuildFrame({1029, 1030, 1031, 2082, 1033, 1034, 1035, 1997, 1019});
    AddInterpretationsButton(2083);
    InstallTypingLimit(m_edtComment, 50);
}

CSED::~CSED() = default;

bool CSED::BitMode() const
{
    return m_strMode == QLatin1String("Insert") || m_strMode == QLatin1String("Edit");
}

void CSED::OnInitDialog()
{
    m_strMode = g_strStateEditorMode;
    ExchangeToControls();
    if (BitMode())
        InstallTypingLimit(m_edtStartBit, 2); // the offset inside the parent
    m_strDataType = QStringLiteral("ENM");
    if (m_strMode == QLatin1String("Insert")) {
        m_stcStartBit->setText(platform::ResString(62849));
        m_edtStartByte->setEnabled(false);
        setWindowTitle(platform::ResString(63589));
        m_bHasList = false;
    } else if (m_strMode == QLatin1String("Edit")) {
        m_stcStartBit->setText(platform::ResString(62849));
        State().nOpenParamId = m_nParamId;
        LoadSignal();
        m_edtStartByte->setEnabled(false);
    } else {
        m_stcStartBit->setText(platform::ResString(62832));
        m_edtStartByte->setEnabled(true);
        LoadSignal();
    }
    ExchangeToControls();
    EnableInterpretations(!m_edtName->text().isEmpty());
    g_bHexEntryMode = 0;
    m_btnSave->setEnabled(false);
    m_edtName->setFocus();
}

void CSED::OnKillfocusStartByte()
{
    if (!BitMode())
        StartByteRule();
}

void CSED::OnKillfocusStartBit()
{
    if (!BitMode())
        CStateEncodedEditor::OnKillfocusStartBit();
}

void CSED::OnKillfocusName()
{
    if (BitMode())
        CheckBitNameUnique(true);
    else
        CheckChangedNameUnique(true);
}

void CSED::CheckBitNameUnique(bool name)
{
    CheckFlaggedUnique(name, [this, name](const QString &text) {
        const int32_t own = m_strMode == QLatin1String("Edit") ? State().nOpenParamId : 0;
        return BitSignalNameTaken(m_nSlot, text, name, g_strBitMapParamId.toInt(), own);
    });
}

void CSED::OnKillfocusAcronym()
{
    if (BitMode())
        CheckBitNameUnique(false);
    else
        CheckChangedNameUnique(false);
}

void CSED::OnSave()
{
    m_strName = m_edtName->text();
    m_strAcronym = m_edtAcronym->text();
    m_strComment = m_edtComment->text();
    if (m_edtStartByte->text().trimmed().isEmpty()) {
        Show(63148);
        m_edtStartByte->setFocus();
        return;
    }
    m_nStartByte = platform::AtoI(m_edtStartByte->text());
    if (m_edtStartBit->text().trimmed().isEmpty()) {
        Show(63980);
        m_edtStartBit->setFocus();
        return;
    }
    m_nStartBit = platform::AtoI(m_edtStartBit->text());
    const QString length = m_edtLength->text().trimmed();
    if (length.isEmpty()) {
        Show(63981);
        m_edtLength->setFocus();
        return;
    }
    if (length == QLatin1String("0") || length == QLatin1String("00")) {
        Show(63982);
        m_edtLength->setFocus();
        return;
    }
    m_nLength = platform::AtoI(length);
    if (InvalidNamesRefused(63726, 63643))
        return;
    // A refused Save keeps Save enabled: OK still asks before the typed values are dropped.
    bool done = false;
    try {
        done = m_strMode == QLatin1String("Insert") ? SaveInsert()
               : m_strMode == QLatin1String("Edit") ? SaveEdit()
                                                    : SaveMain();
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    if (!done)
        return;
    ExchangeToControls();
    m_btnSave->setEnabled(false);
    EnableInterpretations(true);
    m_btnOk->setFocus();
}

bool CSED::RefuseShorterLength(int32_t paramId)
{
    if (m_nLength >= State().nOpenLength || !InterpretationsExceedLength(m_nSlot, paramId, m_nLength))
        return false;
    Show(63365);
    m_nStartBit = State().nOpenStartBit;
    m_nLength = State().nOpenLength;
    m_edtStartBit->setFocus();
    ExchangeToControls();
    return true;
}

bool CSED::SaveMain()
{
    const TypeEditorSignal signal = Signal();
    if (PositionChangeRefused(signal) || EmptyNamesRefused(63864, 63147) || RefuseShorterLength(State().nOpenParamId))
        return false;
    return TakeWrite(WriteStateEncodedSignal(signal, FieldsToWrite(), m_nOrigStartByte, m_nOrigStartBit), true);
}

bool CSED::BitPositionRefused(int32_t exclude, bool insert)
{
    const OccupancyMap map = BitSignalOccupancy(m_nSlot, g_nBitMapParamId, exclude);
    if (m_nStartBit + m_nLength > g_nBitMapLength) {
        Show(63204);
        RecoverBitPosition(insert);
        return true;
    }
    if (map.Overlaps(m_nStartBit, m_nLength)) {
        Show(63200);
        RecoverBitPosition(insert);
        return true;
    }
    return false;
}

void CSED::RecoverBitPosition(bool insert)
{
    if (insert) {
        m_nLength = 1;
    } else {
        m_nStartBit = State().nOpenStartBit;
        m_nLength = State().nOpenLength;
    }
    ExchangeToControls();
    m_edtStartBit->setFocus();
}

bool CSED::SaveInsert()
{
    if (g_nSavedParamId == 0)
        g_nSavedParamId = m_nParamId;
    if (EmptyNamesRefused(63864, 63147) || BitPositionRefused(0, true))
        return false;
    // The bit signal's own row takes its offset; the position fields are not written.
    const BitSignalWrite w = InsertBitSignal(m_nSlot, m_nParamId, m_nStartBit, FieldsToWrite());
    if (w.bFailed) {
        platform::MessageService::Show(w.strError);
        return false;
    }
    g_nIntpSignalLength = m_nLength;
    State().nOpenLength = m_nLength;
    TakeList(w.nListId);
    EnableFields();
    UpdateHostListRow();
    ExchangeToControls();
    // The new bit signal now only takes its interpretations, or the dialog is closed.
    for (QWidget *f : std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtComment, m_edtStartByte,
                                                       m_edtStartBit, m_edtLength})
        f->setEnabled(false);
    return true;
}

bool CSED::SaveEdit()
{
    if (EmptyNamesRefused(63119, 63147) || BitPositionRefused(m_nParamId, false) ||
        RefuseShorterLength(State().nOpenParamId))
        return false;
    const BitSignalWrite w =
        EditBitSignal(m_nSlot, g_nBitMapParamId, m_nParamId, m_nOrigOffset, m_nStartBit, FieldsToWrite());
    if (w.bFailed) {
        platform::MessageService::Show(w.strError);
        return false;
    }
    if (w.bBitRowWritten)
        m_nOrigOffset = m_nStartBit;
    if (w.bParametersWritten) {
        g_nIntpSignalLength = m_nLength;
        State().nOpenLength = m_nLength;
    }
    if (w.bListFound)
        TakeList(w.nListId);
    // The host row is rewritten after the commit, and only when the signal's list row was there.
    if (w.bDescriptionWritten)
        UpdateHostListRow();
    EnableFields();
    return true;
}

void CSED::EnableFields()
{
    for (QWidget *f :
         std::initializer_list<QWidget *>{m_edtName, m_edtAcronym, m_edtComment, m_edtStartBit, m_edtLength})
        f->setEnabled(true);
    m_edtStartByte->setEnabled(!BitMode());
}

void CSED::UpdateHostListRow()
{
    QTableWidget *list = nullptr;
    if (g_strStateEditorSource == QLatin1String("AddPrm") && g_pAddSignalDialog != nullptr)
        list = g_pAddSignalDialog->m_lstBitEntries;
    else if (g_strStateEditorSource == QLatin1String("BitMap") && g_pBitMapDlg != nullptr)
        list = g_pBitMapDlg->m_lstBits;
    if (list == nullptr)
        return;
    if (m_nHostRow >= 0 && m_nHostRow < list->rowCount())
        list->removeRow(m_nHostRow);
    const int row = std::min(std::max(m_nHostRow, 0), list->rowCount());
    list->insertRow(row);
    const QString texts[5] = {m_strName, m_strAcronym, m_edtStartBit->text(), m_edtLength->text(),
                              QStringLiteral("ENM")};
    for (int c = 0; c < 5; ++c)
        list->setItem(row, c, new QTableWidgetItem(texts[c]));
}

void CSED::OnAddEditInterpretations()
{
    if (!m_bHasList)
        return;
    CAddEditInt dlg;
    dlg.m_nDbSlot = m_nSlot;
    dlg.DoModal();
}

void CSED::OnOk()
{
    const bool unsaved = m_btnSave->isEnabled();
    if (!OkCancelled(unsaved))
        EndOk(unsaved);
}

// ---- BLN

CBOOLEAN::CBOOLEAN(QWidget *parent) : CStateEncodedEditor(QStringLiteral("CBOOLEAN"), tr("Edit: BLN"), parent)
{
    BuildFrame({1429, 1430, 1431, 1432, 1433, 1434, 1435, 1436, 1438});
    AddInterpretationsButton(1437);
    InstallTypingLimit(m_edtComment, 50);
}

void CBOOLEAN::OnInitDialog()
{
    ExchangeToControls();
    m_nSavedHexEntryMode = g_bHexEntryMode;
    g_bHexEntryMode = 0;
    m_strDataType = QStringLiteral("BLN");
    m_stcStartBit->setText(platform::ResString(62832));
    m_edtStartByte->setEnabled(true);
    const bool loaded = LoadSignal();
    if (loaded)
        m_edtLength->setEnabled(false);
    const QString name = m_strOrigName.toUpper();
    if (loaded && m_nJ1850Protocol >= 3 && m_nJ1850Protocol <= 5 && m_nOrigStartByte == 0 &&
        (m_nOrigStartBit == 7 || m_nOrigStartBit == 6) && m_nLength == 1 &&
        (name.contains(QLatin1String("C BIT")) || name.contains(QLatin1String("Q BIT")))) {
        // The J1850 status bits are only looked at; their interpretations stay editable.
        for (QWidget *f : std::initializer_list<QWidget *>{m_edtStartByte, m_edtName, m_edtAcronym, m_edtLength,
                                                           m_edtComment, m_edtStartBit, m_edtDataType})
            f->setEnabled(false);
    }
    ExchangeToControls();
    EnableInterpretations(true);
    m_btnSave->setEnabled(false);
    m_edtName->setFocus();
}

void CBOOLEAN::OnKillfocusStartByte()
{
    StartByteRule();
}

void CBOOLEAN::OnKillfocusLength()
{
    const QString t = m_edtLength->text();
    if (t.isEmpty()) {
        Show(63141);
        return;
    }
    const int v = platform::AtoI(t);
    const int highest = m_nProtocolId == 3 && m_nDataCount == 10 ? 80 : 64;
    if (v < 1 || v > highest) {
        Show(highest == 80 ? 63138 : 63140);
        m_edtLength->setText(QStringLiteral("8"));
        return;
    }
    if (g_nBitMapLength != 0 && v > g_nBitMapLength) {
        Show(63205);
        m_edtLength->setText(QStringLiteral("8"));
        m_edtLength->setFocus();
    }
}

void CBOOLEAN::OnKillfocusName()
{
    CheckChangedNameUnique(true);
}

void CBOOLEAN::OnKillfocusAcronym()
{
    CheckChangedNameUnique(false);
}

void CBOOLEAN::OnSave()
{
    m_strName = m_edtName->text().trimmed();
    m_strAcronym = m_edtAcronym->text().trimmed();
    m_strComment = m_edtComment->text();
    m_nStartByte = platform::AtoI(m_edtStartByte->text());
    m_nStartBit = platform::AtoI(m_edtStartBit->text());
    m_nLength = platform::AtoI(m_edtLength->text());
    if (InvalidNamesRefused(63120, 63857))
        return;
    try {
        const TypeEditorSignal signal = Signal();
        if (PositionChangeRefused(signal))
            return;
        if (m_strName.isEmpty()) {
            Show(63864);
            return;
        }
        if (m_strAcronym.isEmpty()) {
            Show(41713);
            return;
        }
        if (m_nLength < State().nOpenLength && InterpretationsExceedLength(m_nSlot, State().nOpenParamId, m_nLength)) {
            platform::MessageService::Show(platform::ResString(63203).arg(LargestValueHex(m_nLength)));
            m_nStartBit = State().nOpenStartBit;
            m_nLength = State().nOpenLength;
            m_edtStartBit->setFocus();
            ExchangeToControls();
            return;
        }
        if (!TakeWrite(WriteStateEncodedSignal(signal, FieldsToWrite(), m_nOrigStartByte, m_nOrigStartBit), false))
            return;
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        return;
    }
    ExchangeToControls();
    m_btnSave->setEnabled(false);
    EnableInterpretations(true);
}

void CBOOLEAN::OnAddEditInterpretations()
{
    if (!m_bHasList)
        return;
    CAddEditInt dlg;
    dlg.m_nDbSlot = m_nSlot;
    if (m_nJ1850Protocol >= 3 && m_nJ1850Protocol <= 5)
        dlg.m_nProtocolId = m_nJ1850Protocol;
    dlg.m_strSignalName = m_edtName->text();
    dlg.DoModal();
}

void CBOOLEAN::OnOk()
{
    const bool unsaved = m_btnSave->isEnabled();
    if (OkCancelled(unsaved))
        return;
    g_bHexEntryMode = m_nSavedHexEntryMode;
    EndOk(unsaved);
}
