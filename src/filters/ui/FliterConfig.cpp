// The filter configuration dialog's controls, their layout and connections, the exchange of the three texts with
// their controls, the help key, Cancel and the end of the dialog.
#include "filters/ui/FliterConfig.h"

#include "app/AppCoreGlobals.h"
#include "automation/FrRespEditState.h"
#include "filters/ui/ResponderLineTable.h"
#include "filters/ui/RxFrmFltTable.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValidator>

// The dialog's constructor and the registered reset below both set this to 0, so neither a new
// dialog nor a reset program starts with an expanded data area left over from before.
uint8_t g_bDataAreaShown = 0;

namespace {

void ResetFilterConfigGlobals()
{
    g_bDataAreaShown = 0;
}
// The constant is there for its initializer: the reset function is registered while the program's
// static objects are built, with no call needed from elsewhere.
const bool s_reg = platform::RegisterGlobalsReset(&ResetFilterConfigGlobals);

constexpr uint32_t kTemplateId = 159;

QString Tr(const char *text)
{
    return QCoreApplication::translate("CFliterConfig", text);
}

// A limit on what the user types into an edit, as an edit control's text limit: a key that would make the text
// longer than the limit is refused. Texts the program writes are never cut (a decimal LIN identifier is shown
// with three digits where two may be typed); pasted text is held to the limit as well.
class TypingLimit : public QValidator {
public:
    explicit TypingLimit(QObject *parent) : QValidator(parent) {}
    // The limit is inclusive: with a limit of 2, "12" is acceptable and "123" is invalid. The
    // cursor position plays no part, and the input is never altered.
    State validate(QString &input, int &) const override { return input.size() <= m_nLimit ? Acceptable : Invalid; }
    int m_nLimit = 32767;
};

// Lets SetTypingLimit reach the limit of an edit through a plain QLineEdit pointer, whichever edit
// class the template below was built on.
class ITypingLimited {
public:
    virtual ~ITypingLimited() = default;
    virtual void SetLimit(int characters) = 0;
};

template <class Edit>
class LimitedEdit : public Edit, public ITypingLimited {
public:
    // The validator is a child of the edit and is deleted with it; setValidator alone would not
    // take ownership.
    explicit LimitedEdit(QWidget *parent) : Edit(parent), m_pLimit(new TypingLimit(this))
    {
        this->setValidator(m_pLimit);
    }
    void SetLimit(int characters) override { m_pLimit->m_nLimit = characters; }

protected:
    // Counts the characters that would remain after the selection is replaced, so a full edit
    // still accepts a key that overwrites something. With limit 2 and "045" written by the
    // program, 3 - 0 >= 2 refuses a digit; with two of the three selected, 3 - 2 = 1 lets it
    // through. Backspace, the arrows and Ctrl or Alt combinations are not counted as typing and go
    // straight to the base edit.
    void keyPressEvent(QKeyEvent *e) override
    {
        const QString typed = e->text();
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                               (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (printable && this->text().size() - this->selectedText().size() >= m_pLimit->m_nLimit) {
            // Accepting the event ends it here; an ignored key would travel on to the parent
            // widgets.
            e->accept();
            return;
        }
        Edit::keyPressEvent(e);
    }

private:
    TypingLimit *m_pLimit;
};
using CLimitedFilterEdit = LimitedEdit<CFilterEdit>;

// Adding the content to the box's layout also makes it a child of the box, so hiding, disabling or
// deleting the box takes the content along, whatever parent it was created with.
QGroupBox *Group(const QString &title, QWidget *parent, QWidget *content)
{
    auto *box = new QGroupBox(title, parent);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

} // namespace

// Only builds and connects the controls. Their opening contents belong to OnInitDialog, which
// DoModal calls before the dialog is shown.
CFliterConfig::CFliterConfig(QWidget *parent) : COzmDialog(kTemplateId, parent)
{
    g_bDataAreaShown = 0;
    setWindowTitle(Tr("Filter Configuration"));
    BuildControls();
}

// m_bEnded starts false and is set by EndDialog, so the flag is also cleared for a dialog that was
// constructed but never run.
CFliterConfig::~CFliterConfig()
{
    // A dialog that goes without closing must not leave the bit buttons calling back into it.
    if (!m_bEnded)
        COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive = 0;
}

void CFliterConfig::BuildControls()
{
    auto *outer = new QVBoxLayout(this);
    // Ties the window to the layout's size hint: when the data area is shown or hidden, the dialog
    // grows or shrinks by itself and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Number, name, protocol and channel.
    auto *top = new QHBoxLayout;
    m_edtFilterNo = new QLineEdit(this);
    m_edtFilterNo->setReadOnly(true);
    m_edtFilterNo->setFixedWidth(40);
    m_grpFilterNo = Group(Tr("Filter No "), this, m_edtFilterNo);
    top->addWidget(m_grpFilterNo);
    m_edtFilterName = new LimitedEdit<QLineEdit>(this);
    m_grpFilterName = Group(Tr("Filter Name"), this, m_edtFilterName);
    top->addWidget(m_grpFilterName, 1);
    m_cboProtocol = new QComboBox(this);
    top->addWidget(Group(Tr("Protocol"), this, m_cboProtocol));
    m_cboChannel = new QComboBox(this);
    top->addWidget(Group(Tr("Channel"), this, m_cboChannel));
    outer->addLayout(top);

    // The frame box, the base, the level and the colour legend.
    auto *middle = new QHBoxLayout;
    m_cboFrame = new QComboBox(this);
    m_cboFrame->setEditable(true);
    // Enter in the box must not add the typed text as an entry, and with the completer removed
    // below, typing is not completed to an existing entry. The list changes only where the program
    // changes it.
    m_cboFrame->setInsertPolicy(QComboBox::NoInsert);
    m_cboFrame->setCompleter(nullptr);
    m_cboFrame->setMinimumWidth(160);
    middle->addWidget(Group(Tr("Frame ID/ Name"), this, m_cboFrame), 1);
    auto *baseBox = new QGroupBox(Tr("Base Type"), this);
    auto *baseLayout = new QVBoxLayout(baseBox);
    m_rdoHex = new QRadioButton(Tr("H&ex"), baseBox);
    m_rdoDec = new QRadioButton(Tr("&Dec"), baseBox);
    baseLayout->addWidget(m_rdoHex);
    baseLayout->addWidget(m_rdoDec);
    middle->addWidget(baseBox);
    auto *levelBox = new QGroupBox(Tr("Selection Level"), this);
    auto *levelLayout = new QVBoxLayout(levelBox);
    m_rdoNibble = new QRadioButton(Tr("&Nibble"), levelBox);
    m_rdoBit = new QRadioButton(Tr("&Bit "), levelBox);
    levelLayout->addWidget(m_rdoNibble);
    levelLayout->addWidget(m_rdoBit);
    middle->addWidget(levelBox);
    auto *legendBox = new QGroupBox(Tr("Color Reference"), this);
    auto *legend = new QGridLayout(legendBox);
    m_ledLegendYellow = new CLEDButton(legendBox);
    m_ledLegendRed = new CLEDButton(legendBox);
    m_ledLegendGreen = new CLEDButton(legendBox);
    const QString legendTexts[3] = {Tr("Don't Care"), QStringLiteral("0"), QStringLiteral("1")};
    CLEDButton *legendLeds[3] = {m_ledLegendYellow, m_ledLegendRed, m_ledLegendGreen};
    for (int i = 0; i < 3; ++i) {
        legendLeds[i]->setFixedSize(12, 12);
        legend->addWidget(legendLeds[i], i, 0);
        legend->addWidget(new QLabel(legendTexts[i], legendBox), i, 1);
    }
    middle->addWidget(legendBox);
    outer->addLayout(middle);

    // The identifier: its edit, the composer button, the LIN protected identifier and the 29 bit buttons, bit 0
    // on the right.
    auto *idBox = new QGroupBox(Tr("Frame ID"), this);
    auto *idLayout = new QGridLayout(idBox);
    auto *idRow = new QHBoxLayout;
    m_edtId = new CLimitedFilterEdit(idBox);
    m_edtId->setFixedWidth(110);
    idRow->addWidget(m_edtId);
    m_btnAdvanced = new QPushButton(Tr("&Advanced"), idBox);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever one has the
    // focus. Switching this off here and for the lower buttons leaves Enter to OK.
    m_btnAdvanced->setAutoDefault(false);
    idRow->addWidget(m_btnAdvanced);
    m_stcIdField = new QLabel(Tr("ID - Field"), idBox);
    idRow->addWidget(m_stcIdField);
    m_edtLinProtectedId = new CNotifyEdit(idBox);
    m_edtLinProtectedId->setReadOnly(true);
    m_edtLinProtectedId->setFixedWidth(40);
    idRow->addWidget(m_edtLinProtectedId);
    idRow->addStretch(1);
    idLayout->addLayout(idRow, 0, 0, 1, filters::kIdButtons);
    for (int i = 0; i < filters::kIdStates; ++i) {
        m_aIdBitLeds[i] = new COzmFindLedBtn(idBox);
        m_aIdBitLeds[i]->m_bIdBit = 1;
        if (i >= filters::kIdButtons) {
            m_aIdBitLeds[i]->hide(); // identifier bits 29..31 keep a state but have no button to click
            continue;
        }
        m_aIdBitLeds[i]->setFixedSize(9, 20);
        m_aIdBitLeds[i]->setToolTip(QString::number(i));
        // Reverses the order so that bit 0 stands in the rightmost column: with 29 buttons, bit 0
        // goes to column 28 and bit 28 to column 0. Number labels stand above every fourth bit
        // from 4 on.
        const int column = filters::kIdButtons - 1 - i;
        if (i % 4 == 0 && i > 0)
            idLayout->addWidget(new QLabel(QString::number(i), idBox), 1, column);
        idLayout->addWidget(m_aIdBitLeds[i], 2, column);
    }
    outer->addWidget(idBox);

    auto *buttons = new QHBoxLayout;
    m_btnOK = new QPushButton(Tr("OK"), this);
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton(Tr("Cancel"), this);
    m_btnClearFields = new QPushButton(Tr("C&lear Fields"), this);
    m_btnShowData = new QPushButton(Tr("&Show Data"), this);
    for (QPushButton *b : {m_btnCancel, m_btnClearFields, m_btnShowData})
        b->setAutoDefault(false);
    buttons->addWidget(m_btnOK);
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnClearFields);
    buttons->addWidget(m_btnShowData);
    buttons->addStretch(1);
    outer->addLayout(buttons);

    // The data area: ten bytes, each with its Bit view (two nibble edits and eight bit buttons, the most
    // significant bit on the left), its Nibble view (two labelled nibble edits) and its decimal byte edit.
    m_pDataArea = new QWidget(this);
    auto *dataLayout = new QGridLayout(m_pDataArea);
    dataLayout->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < filters::kDataBytes; ++k) {
        QGroupBox *g = m_apByteGroups[k] = new QGroupBox(Tr("Data Byte %1").arg(k), m_pDataArea);
        auto *grid = new QGridLayout(g);
        for (int half = 0; half < 2; ++half) {
            // Even indexes are high nibbles and odd ones low nibbles: the low nibble of byte 2 is
            // 2 * 2 + 1 = 5. OnChangeNibbleEdit divides by 2 to get the byte back, so this
            // numbering and that method must change together.
            const int nibble = 2 * k + half;
            CFilterEdit *bitEdit = m_aBitViewNibbleEdits[nibble] = new CLimitedFilterEdit(g);
            CFilterEdit *nibEdit = m_aNibbleViewEdits[nibble] = new CLimitedFilterEdit(g);
            bitEdit->setFixedWidth(24);
            nibEdit->setFixedWidth(24);
            grid->addWidget(bitEdit, 1, half);
            m_apNibbleLabels[nibble] = new QLabel(half == 0 ? Tr("High Nibble") : Tr("Low Nibble"), g);
            grid->addWidget(m_apNibbleLabels[nibble], 2, 3 + 5 * half, 1, 4);
            grid->addWidget(nibEdit, 2, 2 + 5 * half);
            m_apBitLabels[nibble] = new QLabel(half == 0 ? QStringLiteral("4") : QStringLiteral("0"), g);
            // Column 5 for the "4" and column 10 for the "0", which are the columns of buttons j =
            // 3 and j = 7 below: the lowest bit of each nibble.
            grid->addWidget(m_apBitLabels[nibble], 0, 2 + 4 * half + 3 + half);
        }
        for (int j = 0; j < 8; ++j) {
            // Data elements run from the most significant bit: 8 * k is bit 7 of byte k and 8 * k
            // + 7 is its bit 0. Identifier elements run the other way, element i being bit i.
            COzmFindLedBtn *b = m_aDataBitLeds[8 * k + j] = new COzmFindLedBtn(g);
            b->setFixedSize(9, 20);
            // From j = 4 on, one column is skipped to set the two nibbles apart: j = 3 is in
            // column 5, j = 4 in column 7.
            grid->addWidget(b, 1, 2 + j + (j >= 4 ? 1 : 0));
        }
        m_aDecByteEdits[k] = new CLimitedFilterEdit(g);
        m_aDecByteEdits[k]->setFixedWidth(40);
        grid->addWidget(m_aDecByteEdits[k], 1, 12);
        dataLayout->addWidget(g, k / 2, k % 2);
    }
    m_aDataBitLeds[filters::kDataButtons] = new COzmFindLedBtn(m_pDataArea);
    m_aDataBitLeds[filters::kDataButtons]->hide(); // the 81st state has no button
    outer->addWidget(m_pDataArea);

    // The signals clicked, activated and textEdited come from user actions only. Setting a radio
    // button, combo index or edit text from the program therefore does not run these handlers.
    connect(m_btnShowData, &QPushButton::clicked, this, [this] { OnShowData(); });
    connect(m_rdoBit, &QRadioButton::clicked, this, [this] { OnBit(); });
    connect(m_rdoNibble, &QRadioButton::clicked, this, [this] { OnNibble(); });
    connect(m_rdoDec, &QRadioButton::clicked, this, [this] { OnDec(); });
    connect(m_rdoHex, &QRadioButton::clicked, this, [this] { OnHex(); });
    connect(m_btnClearFields, &QPushButton::clicked, this, [this] { OnClearFields(); });
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_btnAdvanced, &QPushButton::clicked, this, [this] { OnAdvanced(); });
    connect(m_cboFrame, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelchangeFrame(); });
    connect(m_cboFrame->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &) { OnEditupdateFrame(); });
    connect(m_cboProtocol, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelchangeProtocol(); });
    connect(m_cboChannel, qOverload<int>(&QComboBox::activated), this, [this](int) { OnSelchangeChannel(); });
    // Unlike the signals above, textChanged also fires when the program changes the text.
    // WriteEdit blocks it for that reason and calls the handler itself.
    connect(m_edtId, &QLineEdit::textChanged, this, [this](const QString &) { OnChangeIdEdit(); });
    for (int i = 0; i < 2 * filters::kDataBytes; ++i) {
        // Each edit is known to the shared handler by its control id, the first id of its view
        // plus the index: index 5 is 2180 in the Nibble view and 2220 in the Bit view. The two
        // ranges of 20 ids do not overlap.
        connect(m_aNibbleViewEdits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &) { OnChangeNibbleEdit(kFirstNibbleViewId + i); });
        connect(m_aBitViewNibbleEdits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &) { OnChangeNibbleEdit(kFirstBitViewNibbleId + i); });
    }
    for (int k = 0; k < filters::kDataBytes; ++k)
        connect(m_aDecByteEdits[k], &QLineEdit::textChanged, this,
                [this, k](const QString &) { OnChangeDecByteEdit(k); });
}

// An edit that was not created as a LimitedEdit, such as the read-only filter number, is left as
// it is without any report.
void CFliterConfig::SetTypingLimit(QLineEdit *edit, int characters)
{
    if (auto *limited = dynamic_cast<ITypingLimited *>(edit))
        limited->SetLimit(characters);
}

// Must call the same handlers as the textChanged connections in BuildControls; an edit gaining a
// connection there needs its branch here too. Edits without a change handler match nothing, and
// the call does nothing.
void CFliterConfig::RunChangeHandler(QLineEdit *edit)
{
    if (edit == m_edtId) {
        OnChangeIdEdit();
        return;
    }
    for (int i = 0; i < 2 * filters::kDataBytes; ++i) {
        if (edit == m_aNibbleViewEdits[i]) {
            OnChangeNibbleEdit(kFirstNibbleViewId + i);
            return;
        }
        if (edit == m_aBitViewNibbleEdits[i]) {
            OnChangeNibbleEdit(kFirstBitViewNibbleId + i);
            return;
        }
    }
    for (int k = 0; k < filters::kDataBytes; ++k) {
        if (edit == m_aDecByteEdits[k]) {
            OnChangeDecByteEdit(k);
            return;
        }
    }
}

void CFliterConfig::WriteEdit(QLineEdit *edit, const QString &text)
{
    // The change handler runs once whether the text changed or not, as after a program's write into an edit.
    {
        // Without the blocker a changed text would run the handler twice, once through textChanged
        // and once by the call below. The inner scope ends the blocking before the handler starts.
        const QSignalBlocker block(edit);
        edit->setText(text);
    }
    RunChangeHandler(edit);
}

void CFliterConfig::UpdateData(bool save)
{
    // Reading has no side effects on the controls, so change handlers may call it freely.
    if (save) {
        m_strFilterNo = m_edtFilterNo->text();
        m_strFrameText = m_cboFrame->currentText();
        m_strIdText = m_edtId->text();
        return;
    }
    // The order matters: writing the identifier may run OnChangeIdEdit, which sets the frame box
    // anew and reads all three texts back. The frame text written here can thus be replaced by one
    // matching the identifier.
    m_edtFilterNo->setText(m_strFilterNo);
    m_cboFrame->setEditText(m_strFrameText);
    // An unchanged text is not written again, so its change handler does not run.
    if (m_edtId->text() != m_strIdText)
        WriteEdit(m_edtId, m_strIdText);
}

void CFliterConfig::EndDialog(int result)
{
    // The result and the flag are set before the window is closed, because the opening can end the
    // dialog while it is not yet visible. In that case done is skipped and DoModal sees m_bEnded.
    m_nModalResult = result;
    m_bEnded = true;
    if (isVisible())
        done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

int CFliterConfig::DoModal()
{
    // Cleared for each run, so the same object can be run again without returning the previous
    // result.
    m_nModalResult = 0;
    m_bEnded = false;
    // Both conditions count: an opening that returns true but has called EndDialog must not reach
    // exec, which would show a dialog that has already ended. A result still 0 is reported as
    // IDCANCEL.
    if (!OnInitDialog() || m_bEnded)
        return m_nModalResult != 0 ? m_nModalResult : IDCANCEL;
    // The return value of exec is not used; the result comes from EndDialog.
    exec();
    return m_nModalResult != 0 ? m_nModalResult : IDCANCEL;
}

bool CFliterConfig::IsResponderMode() const
{
    return g_bFrameResponderDlgOpen == 1;
}

bool CFliterConfig::IsResponderEdit() const
{
    return IsResponderMode() && g_bFrRespEditExisting == 1;
}

// The responder takes precedence: when both dialogs' flags are set, the table mode is off.
bool CFliterConfig::IsFilterTableMode() const
{
    return !IsResponderMode() && g_pFilterTableDlg != nullptr && g_bFilterTableOpen == 1;
}

bool CFliterConfig::IsFilterEdit() const
{
    // The null check of the table pointer is inside IsFilterTableMode, so that call has to stay on
    // the left of the &&.
    return IsFilterTableMode() && g_pFilterTableDlg->m_bEditingRow == 1;
}

bool CFliterConfig::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(filters::FilterConfigHelpTopic(IsResponderMode()));
    return false;
}

void CFliterConfig::keyPressEvent(QKeyEvent *e)
{
    // F1 is handled here and goes no further; other keys, Escape among them, get the base class's
    // handling.
    if (e->key() == Qt::Key_F1) {
        OnHelpInfo();
        e->accept();
        return;
    }
    COzmDialog::keyPressEvent(e);
}

void CFliterConfig::OnCancel()
{
    m_bCancelled = 1;
    COzmGlobalsMgr::GetInstance()->m_bFilterConfigActive = 0;
    QTableWidget *list = ResponderLineTable();
    // While a line is being added, its row is already in the responder's table, so cancelling
    // takes it out again. In any other mode the row stays. A missing table or a row number outside
    // it removes nothing.
    if (g_bFrameResponderDlgOpen == 1 && g_strFrRespEditMode == QLatin1String("Add") && list != nullptr) {
        if (g_nFrRespEditRow >= 0 && g_nFrRespEditRow < list->rowCount())
            list->removeRow(g_nFrRespEditRow);
    }
    EndDialog(IDCANCEL);
}

// QDialog's own reject would close the window without recording IDCANCEL, clearing the active flag
// or removing an added row. EndDialog closes through done, so this is not entered a second time.
void CFliterConfig::reject()
{
    OnCancel();
}
