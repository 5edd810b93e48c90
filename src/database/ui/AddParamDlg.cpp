#include "database/ui/AddParamDlg.h"

#include "app/AppCoreGlobals.h"
#include "app/TavorlinApp.h"
#include "database/AddSignalDataTypes.h"
#include "database/DbMgr.h"
#include "database/ParamEditorGlobals.h"
#include "database/SignalEditorFrames.h"
#include "database/ui/TypeEditorDialogs.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ControlId.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/ValidateEdit.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/ResString.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>

CAddParamDlg *g_pAddSignalDialog = nullptr;
int g_bAscFieldsShown = 0;
int g_bBcdFieldsShown = 0;
int g_bBlnFieldsShown = 0;
int g_bBmpFieldsShown = 0;
int g_bEnmFieldsShown = 0;
int g_bSfpFieldsShown = 0;
int g_bScaledFieldsShown = 0;

namespace {

enum Type { kAsc = 0, kBcd, kBln, kBmp, kEnm, kSfp, kSnm, kUnm };

void ClearShownMarks()
{
    g_bAscFieldsShown = g_bBcdFieldsShown = g_bBlnFieldsShown = g_bBmpFieldsShown = g_bEnmFieldsShown =
        g_bSfpFieldsShown = g_bScaledFieldsShown = 0;
}

void ResetAddSignalGlobals()
{
    g_pAddSignalDialog = nullptr;
    ClearShownMarks();
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetAddSignalGlobals);

QString Tr(const char *text)
{
    return QCoreApplication::translate("CAddParamDlg", text);
}

// A copy list that is filled when it drops down.
class CDropdownCombo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropdown;
    void showPopup() override
    {
        if (onDropdown)
            onDropdown();
        QComboBox::showPopup();
    }
};

bool IsJapanese()
{
    return COzmGlobalsMgr::GetInstance()->m_nLanguage == 2;
}

} // namespace

CAddParamDlg::CAddParamDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddParam"));
    setWindowTitle(Tr("Add Signal"));
    ClearShownMarks();
    BuildTemplate();
}

CAddParamDlg::~CAddParamDlg()
{
    if (g_pAddSignalDialog == this) {
        g_pAddSignalDialog = nullptr;
        if (g_strStateEditorSource == QLatin1String("AddPrm"))
            g_strStateEditorSource.clear();
    }
}

void CAddParamDlg::BuildTemplate()
{
    m_pLayout = new QVBoxLayout(this);
    auto *group = new QGroupBox(this);
    framework::SetControlId(group, 1005);
    auto *grid = new QGridLayout(group);
    m_stcEmbeddedIdLabel = new QLabel(Tr("Use Embedded Id"), group);
    m_edtEmbeddedId = new QLineEdit(group);
    m_edtEmbeddedId->setReadOnly(true);
    m_edtName = new QLineEdit(group);
    m_edtAcronym = new QLineEdit(group);
    m_edtStartByte = new CNotifyEdit(group);
    m_edtStartBit = new CNotifyEdit(group);
    m_edtLength = new CNotifyEdit(group);
    m_cmbDataType = new QComboBox(group);
    m_edtComment = new QLineEdit(group);
    const struct {
        int label;
        const char *text;
        QWidget *field;
        int id;
    } rows[] = {{1265, nullptr, m_edtEmbeddedId, 1214},
                {1023, "Signal Name", m_edtName, 1253},
                {1024, "Signal Acronym", m_edtAcronym, 1254},
                {1094, "Start Byte", m_edtStartByte, 1255},
                {1095, "Start Bit", m_edtStartBit, 1256},
                {1096, "Length of signal (bits)", m_edtLength, 1257},
                {1097, "Data Type Description", m_cmbDataType, 1007},
                {1098, "Comment", m_edtComment, 1247}};
    int r = 0;
    for (const auto &row : rows) {
        QLabel *label = row.text != nullptr ? new QLabel(Tr(row.text), group) : m_stcEmbeddedIdLabel;
        framework::SetControlId(label, row.label);
        framework::SetControlId(row.field, row.id);
        grid->addWidget(label, r, 0);
        grid->addWidget(row.field, r, 1);
        ++r;
    }
    m_pLayout->addWidget(group);
    for (QLineEdit *e :
         {m_edtName, m_edtAcronym, static_cast<QLineEdit *>(m_edtStartByte), static_cast<QLineEdit *>(m_edtStartBit),
          static_cast<QLineEdit *>(m_edtLength), m_edtComment}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { OnFieldChanged(e); });
        e->installEventFilter(this);
    }
    connect(m_cmbDataType, &QComboBox::activated, this, [this] { OnSelchangeDataType(); });
}

int CAddParamDlg::DoModal()
{
    OnInitDialog();
    if (m_bEnded)
        return 0;
    exec();
    return 0;
}

QString CAddParamDlg::DefaultStartBitText() const
{
    return m_add.Numbering() == 1 ? QStringLiteral("7") : QStringLiteral("0");
}

void CAddParamDlg::OnInitDialog()
{
    const QStringList types = AddSignalDataTypeList();
    m_edtStartBit->setMaxLength(1);
    m_edtStartByte->setMaxLength(1);
    m_edtLength->setMaxLength(2);
    if (g_bDiagFrameMode != 0)
        m_stcEmbeddedIdLabel->setText(Tr("Use DPID"));
    else
        m_stcEmbeddedIdLabel->setText(
            platform::ResString(m_add.m_nProtocolId >= 3 && m_add.m_nProtocolId <= 5 ? 63711 : 62036));
    m_add.m_nSavedHexMode = g_bHexEntryMode;
    g_bHexEntryMode = 0;
    m_edtComment->setMaxLength(50);
    m_edtAcronym->setMaxLength(25);
    m_edtName->setMaxLength(50);
    m_edtName->setFocus();
    try {
        CDbMgr *db = CDbMgr::GetInstance();
        const int slot = m_add.m_nDbSlot;
        if (slot >= 0 && slot < CDbMgr::kSlotCount) {
            if (db->m_apTypStateEncoGen[slot] != nullptr) {
                db->m_apTypStateEncoGen[slot]->m_strFilter.clear();
                db->m_apTypStateEncoGen[slot]->m_filterParams.clear();
                RequerySet(*db->m_apTypStateEncoGen[slot]);
            }
            if (db->m_apDataTypesGen[slot] != nullptr) {
                db->m_apDataTypesGen[slot]->m_strFilter.clear();
                db->m_apDataTypesGen[slot]->m_filterParams.clear();
                RequerySet(*db->m_apDataTypesGen[slot]);
            }
        }
        if (m_add.m_nDataCount * 8 <= m_add.GetUsedBits()) {
            platform::MessageService::ShowId(41691);
            EndDialog();
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        EndDialog();
    }
    g_strInitialFill = QStringLiteral("True");
    m_edtLength->setText(QStringLiteral("8"));
    m_edtStartBit->setText(DefaultStartBitText());
    m_add.m_strLengthText = m_edtLength->text();
    m_edtStartByte->setText(m_add.m_bEmbeddedId != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    m_cmbDataType->clear();
    m_cmbDataType->addItems(types);
    m_cmbDataType->setCurrentIndex(0);
    m_add.m_nDataTypeId = 0;
    g_bAscFieldsShown = 1;
    ShowTypeFields(kAsc);
    m_btnSave->setEnabled(false);
    if (!m_bEnded)
        g_pAddSignalDialog = this;
}

int CAddParamDlg::ShownType() const
{
    return AddSignalFullPosition(m_cmbDataType->currentIndex());
}

void CAddParamDlg::SetBlockFont(QWidget *w, bool japanese)
{
    // Japanese texts take a font that holds their characters; edits and unit boxes keep the latin font.
    if (japanese) {
        QFont f = w->font();
        f.setFamilies({QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"), QStringLiteral("VL Gothic")});
        w->setFont(f);
    }
}

void CAddParamDlg::FillUnitList(QComboBox *list, bool selectEach)
{
    // The first row at position 0, every later row at position 1: first, then the rest from the last back.
    CUnitsGen *units = m_add.m_nDbSlot >= 0 && m_add.m_nDbSlot < CDbMgr::kSlotCount
                           ? CDbMgr::GetInstance()->m_apUnitsGen[m_add.m_nDbSlot]
                           : nullptr;
    if (units == nullptr)
        return;
    try {
        units->m_strFilter.clear();
        units->m_filterParams.clear();
        RequerySet(*units);
        for (int n = 0; !units->IsEOF(); units->MoveNext(), ++n) {
            const int at = n == 0 ? 0 : 1;
            list->insertItem(at, units->m_UnitDescript);
            if (selectEach)
                list->setCurrentIndex(at);
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void CAddParamDlg::RemoveTypeFields()
{
    if (m_pTypeBlock == nullptr)
        return;
    m_pTypeBlock->hide();
    m_pLayout->removeWidget(m_pTypeBlock);
    m_pTypeBlock->deleteLater();
    m_pTypeBlock = nullptr;
    m_cmbSfpUnit = m_cmbSignedFlag = m_cmbUnit = m_cmbCopySignal = nullptr;
    m_edtResolution = m_edtOffset = m_edtLowerLimit = m_edtUpperLimit = m_edtDefaultValue = nullptr;
    m_btnInsert = m_btnDelete = m_btnInterpretations = m_btnSave = m_btnOk = nullptr;
    m_lstBitEntries = nullptr;
    m_grpCopySignal = nullptr;
    m_stcCopySignalHint = nullptr;
    adjustSize();
}

void CAddParamDlg::ShowTypeFields(int type)
{
    const bool japanese = IsJapanese();
    m_pTypeBlock = new QWidget(this);
    auto *block = new QVBoxLayout(m_pTypeBlock);
    block->setContentsMargins(0, 0, 0, 0);
    const auto label = [&](unsigned id, int controlId, QWidget *parent) {
        auto *l = new QLabel(platform::ResString(id), parent);
        framework::SetControlId(l, controlId);
        SetBlockFont(l, japanese);
        return l;
    };
    const auto numberEdit = [&](const char *text, int id, QWidget *parent) {
        auto *e = new CSignalDataEdit(parent);
        e->setText(QLatin1String(text));
        framework::SetControlId(e, id);
        e->installEventFilter(this);
        return e;
    };
    switch (type) {
    case kSfp: {
        auto *group = new QGroupBox(m_pTypeBlock);
        framework::SetControlId(group, 190);
        auto *row = new QHBoxLayout(group);
        row->addWidget(label(63076, 6, group));
        m_cmbSfpUnit = new QComboBox(group);
        m_cmbSfpUnit->setEditable(true);
        m_cmbSfpUnit->lineEdit()->setMaxLength(40);
        framework::SetControlId(m_cmbSfpUnit, 2001);
        row->addWidget(m_cmbSfpUnit);
        block->addWidget(group);
        break;
    }
    case kSnm:
    case kUnm: {
        auto *group = new QGroupBox(m_pTypeBlock);
        framework::SetControlId(group, 190);
        auto *grid = new QGridLayout(group);
        grid->addWidget(label(62207, 20, group), 0, 0);
        m_edtResolution = numberEdit("1.00000000", 1000, group);
        grid->addWidget(m_edtResolution, 0, 1);
        grid->addWidget(label(62206, 21, group), 1, 0);
        m_edtOffset = numberEdit("0.00000000", 1001, group);
        grid->addWidget(m_edtOffset, 1, 1);
        grid->addWidget(label(62209, 22, group), 2, 0);
        m_edtLowerLimit = numberEdit("0.00000000", 1002, group);
        grid->addWidget(m_edtLowerLimit, 2, 1);
        grid->addWidget(label(62208, 23, group), 0, 2);
        m_edtUpperLimit = numberEdit("0.00000000", 1003, group);
        grid->addWidget(m_edtUpperLimit, 0, 3);
        grid->addWidget(label(153, 27, group), 1, 2);
        m_cmbSignedFlag = new QComboBox(group);
        m_cmbSignedFlag->setEditable(true);
        m_cmbSignedFlag->setEditText(platform::ResString(type == kSnm ? 62852 : 63677));
        m_cmbSignedFlag->setEnabled(false);
        framework::SetControlId(m_cmbSignedFlag, 10005);
        grid->addWidget(m_cmbSignedFlag, 1, 3);
        grid->addWidget(label(62853, 28, group), 2, 2);
        m_edtDefaultValue = numberEdit("0.00000000", 10005, group);
        grid->addWidget(m_edtDefaultValue, 2, 3);
        grid->addWidget(label(62854, 24, group), 3, 0);
        m_cmbUnit = new QComboBox(group);
        m_cmbUnit->setEditable(true);
        m_cmbUnit->lineEdit()->setMaxLength(40);
        framework::SetControlId(m_cmbUnit, 1006);
        grid->addWidget(m_cmbUnit, 3, 1, 1, 2);
        block->addWidget(group);
        break;
    }
    case kBmp: {
        auto *group = new QGroupBox(m_pTypeBlock);
        framework::SetControlId(group, 190);
        auto *v = new QVBoxLayout(group);
        m_lstBitEntries = new QTableWidget(0, 5, group);
        framework::SetControlId(m_lstBitEntries, 4001);
        const unsigned heads[5] = {63520, 63011, 63568, 63515, 62205};
        for (int c = 0; c < 5; ++c) {
            auto *head = new QTableWidgetItem(platform::ResString(heads[c]));
            head->setTextAlignment(Qt::AlignCenter);
            m_lstBitEntries->setHorizontalHeaderItem(c, head);
            m_lstBitEntries->setColumnWidth(c, 75);
        }
        m_lstBitEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_lstBitEntries->setShowGrid(true);
        m_lstBitEntries->verticalHeader()->hide();
        m_lstBitEntries->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        SetBlockFont(m_lstBitEntries, japanese);
        v->addWidget(m_lstBitEntries);
        auto *buttons = new QHBoxLayout;
        m_btnInsert = new QPushButton(platform::ResString(62864), group);
        m_btnDelete = new QPushButton(platform::ResString(63061), group);
        framework::SetControlId(m_btnInsert, 1111);
        framework::SetControlId(m_btnDelete, 1112);
        for (QPushButton *b : {m_btnInsert, m_btnDelete}) {
            b->setEnabled(false);
            SetBlockFont(b, japanese);
            buttons->addWidget(b);
        }
        v->addLayout(buttons);
        connect(m_btnInsert, &QPushButton::clicked, this, [this] { OnInsertBitSignal(); });
        connect(m_btnDelete, &QPushButton::clicked, this, [this] { OnDeleteBitSignal(); });
        connect(m_lstBitEntries, &QTableWidget::itemSelectionChanged, this, [this] { OnClickBitSignalList(); });
        block->addWidget(group);
        break;
    }
    case kEnm: {
        m_grpCopySignal = new QGroupBox(platform::ResString(93), m_pTypeBlock);
        framework::SetControlId(m_grpCopySignal, 180);
        SetBlockFont(m_grpCopySignal, japanese);
        auto *v = new QVBoxLayout(m_grpCopySignal);
        m_stcCopySignalHint = label(64038, 180, m_grpCopySignal);
        m_stcCopySignalHint->setAlignment(Qt::AlignCenter);
        v->addWidget(m_stcCopySignalHint);
        auto *copy = new CDropdownCombo(m_grpCopySignal);
        copy->onDropdown = [this] { OnDropdownCopySignal(); };
        m_cmbCopySignal = copy;
        m_cmbCopySignal->setEnabled(false);
        framework::SetControlId(m_cmbCopySignal, 911);
        SetBlockFont(m_cmbCopySignal, japanese);
        connect(m_cmbCopySignal, &QComboBox::activated, this, [this] { OnSelchangeCopySignal(); });
        v->addWidget(m_cmbCopySignal);
        block->addWidget(m_grpCopySignal);
        [[fallthrough]];
    }
    case kBln: {
        m_btnInterpretations = new QPushButton(platform::ResString(62057), m_pTypeBlock);
        m_btnInterpretations->setEnabled(false);
        framework::SetControlId(m_btnInterpretations, 2083);
        connect(m_btnInterpretations, &QPushButton::clicked, this, [this] { OnAddEditInterpretations(); });
        SetBlockFont(m_btnInterpretations, japanese);
        block->addWidget(m_btnInterpretations);
        break;
    }
    default: break;
    }
    // The button row: "&Save" (130) and "Ok" (140), Ok the default button.
    auto *rowBox = new QGroupBox(m_pTypeBlock);
    framework::SetControlId(rowBox, 180);
    auto *row = new QHBoxLayout(rowBox);
    m_btnSave = new QPushButton(platform::ResString(42003), rowBox);
    m_btnSave->setEnabled(false);
    m_btnOk = new QPushButton(platform::ResString(85), rowBox);
    framework::SetControlId(m_btnSave, 130);
    framework::SetControlId(m_btnOk, 140);
    SetBlockFont(m_btnSave, japanese);
    SetBlockFont(m_btnOk, japanese);
    m_btnSave->setAutoDefault(false);
    m_btnOk->setDefault(true);
    row->addWidget(m_btnSave);
    row->addWidget(m_btnOk);
    block->addWidget(rowBox);
    m_btnSave->setEnabled(true);
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnCancel(); });
    g_strInitialFill.clear();
    m_pLayout->addWidget(m_pTypeBlock);
    if (type == kSfp)
        FillUnitList(m_cmbSfpUnit, false);
    else if (type == kSnm || type == kUnm)
        FillUnitList(m_cmbUnit, true);
    if (type == kEnm)
        m_btnInterpretations->setFocus();
    adjustSize();
}

void CAddParamDlg::OnSelchangeDataType()
{
    m_add.m_nDataTypeId = m_cmbDataType->currentIndex();
    m_edtLength->setText(m_add.m_strLengthText);
    m_add.m_nDataTypeId = AddSignalFullPosition(m_add.m_nDataTypeId);
    RemoveTypeFields();
    ClearShownMarks();
    const int type = m_add.m_nDataTypeId;
    int *marks[8] = {&g_bAscFieldsShown, &g_bBcdFieldsShown, &g_bBlnFieldsShown,    &g_bBmpFieldsShown,
                     &g_bEnmFieldsShown, &g_bSfpFieldsShown, &g_bScaledFieldsShown, &g_bScaledFieldsShown};
    if (type < 0 || type > 7)
        return;
    *marks[type] = 1;
    if (type == kSfp)
        m_add.m_bPlacementChecked = 0;
    ShowTypeFields(type);
    switch (type) {
    case kBln:
        m_edtLength->setText(QStringLiteral("1"));
        m_edtLength->setEnabled(false);
        m_add.m_bPlacementChecked = 0;
        break;
    case kBmp: m_edtLength->setEnabled(true); break;
    case kSfp:
        m_add.m_strLengthText = m_edtLength->text();
        m_edtLength->setText(QStringLiteral("32"));
        m_edtLength->setEnabled(false);
        break;
    default:
        m_add.m_strLengthText = m_edtLength->text();
        m_edtLength->setEnabled(true);
        break;
    }
}

void CAddParamDlg::OnFieldChanged(QLineEdit *field)
{
    if (g_strInitialFill != QLatin1String("True") && m_btnSave != nullptr)
        m_btnSave->setEnabled(true);
    (void)field;
    if (g_bEnmFieldsShown != 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{m_edtStartBit, m_edtLength, m_edtComment, m_edtStartByte,
                                                           m_edtAcronym, m_edtName})
            w->setEnabled(true);
        if (m_btnInterpretations != nullptr)
            m_btnInterpretations->setEnabled(false);
    }
}

void CAddParamDlg::OnKillfocusSignalName()
{
    const int32_t keptMap = m_add.m_nPrmMapId;
    try {
        switch (m_add.CheckNameUnique(m_edtName->text(), true)) {
        case CAddParam::NameCheck::Invalid:
            platform::MessageService::ShowId(63120);
            m_edtName->setFocus();
            break;
        case CAddParam::NameCheck::Taken:
            platform::MessageService::ShowId(63863);
            m_edtName->clear();
            m_edtName->setFocus();
            break;
        case CAddParam::NameCheck::Passed: break;
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    m_add.m_nPrmMapId = keptMap;
}

void CAddParamDlg::OnKillfocusSignalAcronym()
{
    const int32_t keptMap = m_add.m_nPrmMapId;
    try {
        switch (m_add.CheckNameUnique(m_edtAcronym->text(), false)) {
        case CAddParam::NameCheck::Invalid:
            platform::MessageService::ShowId(63121);
            m_edtAcronym->setFocus();
            break;
        case CAddParam::NameCheck::Taken:
            platform::MessageService::ShowId(63863);
            m_edtAcronym->clear();
            m_edtAcronym->setFocus();
            break;
        case CAddParam::NameCheck::Passed: break;
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    m_add.m_nPrmMapId = keptMap;
}

void CAddParamDlg::OnKillfocusStartByte()
{
    const QString text = m_edtStartByte->text();
    const int v = text.toInt();
    if (m_add.m_bEmbeddedId != 0) {
        // Data byte 0 holds the embedded identifier.
        if (text.isEmpty()) {
            m_edtStartByte->setText(QStringLiteral("0"));
            m_add.m_bStartByteEntered = 1;
        } else if (v < 1) {
            platform::MessageService::ShowId(g_bDiagFrameMode != 0 ? 63127 : 63126);
        } else if (v > 7) {
            platform::MessageService::ShowId(63727);
        } else {
            m_add.m_bStartByteEntered = 1;
        }
        return;
    }
    const int highest = m_add.m_nProtocolId == 3 ? 9 : 7;
    if (text.isEmpty() || v < 0 || v > highest) {
        platform::MessageService::ShowId(text.isEmpty() ? 63184 : 63859);
        m_edtStartByte->setText(QStringLiteral("0"));
        m_edtStartByte->setFocus();
        return;
    }
    m_add.m_bStartByteEntered = 1;
}

void CAddParamDlg::OnKillfocusStartBit()
{
    const QString text = m_edtStartBit->text();
    const int v = text.toInt();
    if (text.isEmpty() || v < 0 || v > 7) {
        platform::MessageService::ShowId(text.isEmpty() ? 63185 : 63860);
        if (m_add.Numbering() != 0)
            m_edtStartBit->setText(DefaultStartBitText());
        m_edtStartBit->setFocus();
        return;
    }
    m_add.m_bStartBitEntered = 1;
}

void CAddParamDlg::OnKillfocusLength()
{
    m_add.m_nDataTypeId = ShownType();
    const QString text = m_edtLength->text();
    m_add.m_nLength = text.toInt();
    if (text.isEmpty()) {
        platform::MessageService::ShowId(63183);
        m_edtLength->setText(QStringLiteral("8"));
        m_edtLength->setFocus();
        return;
    }
    const int highest = m_add.m_nProtocolId == 3 ? 80 : 64;
    if (m_add.m_nLength < 1 || m_add.m_nLength > highest) {
        platform::MessageService::ShowId(highest == 80 ? 63138 : 63140);
        m_edtLength->setText(QStringLiteral("8"));
        m_add.m_nLength = 8;
        m_edtLength->setFocus();
        return;
    }
    m_add.m_strLengthText = text;
    m_add.m_bLengthEntered = 1;
    if (m_add.m_bStartBitEntered == 0 || m_add.m_bStartByteEntered == 0)
        return;
    m_add.m_nStartByte = m_edtStartByte->text().toInt();
    m_add.m_nStartBit = m_edtStartBit->text().toInt();
    m_add.m_nLength = m_edtLength->text().toInt();
    if (g_bEnmFieldsShown != 0)
        return;
    m_add.m_bPlacementChecked = 1;
    try {
        const CAddParam::Placement placement = m_add.CheckPlacement();
        if (placement == CAddParam::Placement::ExceedsDataCount || placement == CAddParam::Placement::Overlaps) {
            if (placement == CAddParam::Placement::Overlaps)
                platform::MessageService::ShowId(63200);
            else
                platform::MessageService::ShowId(m_add.Numbering() == 1 ? 41651 : 63202);
            m_cmbDataType->setFocus();
            m_add.m_bPlacementChecked = 0;
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
        m_add.m_bPlacementChecked = 0;
    }
}

void CAddParamDlg::OnKillfocusResolution()
{
    if (m_edtResolution == nullptr)
        return;
    const QString text = m_edtResolution->text();
    // The value is read as far as it is a number ("2x" is 2), an empty text as 0.
    if (std::strtod(text.toLatin1().constData(), nullptr) == 0.0) {
        platform::MessageService::ShowId(63445);
        m_edtResolution->setFocus();
        return;
    }
    if (text.contains(QLatin1Char('-'))) {
        platform::MessageService::ShowId(63420);
        m_edtResolution->setFocus();
        return;
    }
    CheckNumberChars(m_edtResolution);
}

void CAddParamDlg::OnKillfocusNumberField(QLineEdit *field)
{
    CheckNumberChars(field);
}

bool CAddParamDlg::CheckNumberChars(QLineEdit *field)
{
    if (field == nullptr || CAddParam::CheckNumberChars(field->text()))
        return true;
    platform::MessageService::ShowId(64069);
    field->clear();
    field->setFocus();
    return false;
}

bool CAddParamDlg::CheckScaledFieldChars()
{
    for (QLineEdit *field : {static_cast<QLineEdit *>(m_edtOffset), static_cast<QLineEdit *>(m_edtLowerLimit),
                             static_cast<QLineEdit *>(m_edtUpperLimit), static_cast<QLineEdit *>(m_edtDefaultValue)}) {
        if (field == nullptr || CAddParam::CheckScaledFieldChars(field->text()))
            continue;
        platform::MessageService::ShowId(64069);
        field->clear();
        field->setFocus();
        if (m_btnSave != nullptr)
            m_btnSave->setEnabled(true);
        return false;
    }
    return true;
}

void CAddParamDlg::OnInsertBitSignal()
{
    m_add.m_strName = m_edtName->text();
    m_add.m_strAcronym = m_edtAcronym->text();
    m_add.m_nStartByte = m_edtStartByte->text().toInt();
    m_add.m_nStartBit = m_edtStartBit->text().toInt();
    m_add.m_nLength = m_edtLength->text().toInt();
    m_add.m_strComment = m_edtComment->text();
    if (m_add.m_strName.isEmpty()) {
        platform::MessageService::ShowId(63864);
        return;
    }
    if (m_add.m_strAcronym.isEmpty()) {
        platform::MessageService::ShowId(63147);
        return;
    }
    if (m_btnInsert == nullptr || m_lstBitEntries == nullptr)
        return;
    m_btnInsert->setEnabled(false);
    const int n = m_lstBitEntries->rowCount();
    if (n >= m_add.m_nLength) {
        platform::MessageService::ShowId(63182);
        return;
    }
    g_strStateEditorMode = QStringLiteral("Insert");
    g_strStateEditorSource = QStringLiteral("AddPrm");
    g_strBitMapParamId = QString::number(m_add.m_nNewParamId);
    g_nBitMapLength = m_add.m_nLength;
    g_nBitMapParamId = m_add.m_nNewParamId;
    CSED editor;
    editor.m_nHostRow = n;
    editor.m_nParamId = m_add.m_nNewParamId;
    editor.m_nPrmMapId = m_add.m_nPrmMapId;
    editor.m_bEmbeddedId = m_add.m_bEmbeddedId;
    editor.m_nStartByte = m_add.m_nStartByte;
    editor.m_nStartBit = 0;
    editor.m_nOrigStartBit = 0;
    editor.m_nSlot = m_add.m_nDbSlot;
    editor.m_nProtocolId = m_add.m_nProtocolId;
    editor.DoModal();
    if (m_btnInsert != nullptr)
        m_btnInsert->setEnabled(true);
}

void CAddParamDlg::OnDropdownCopySignal()
{
    if (m_add.m_bCopyListStale == 0 || m_cmbCopySignal == nullptr)
        return;
    CDbMgr *db = CDbMgr::GetInstance();
    const int slot = m_add.m_nDbSlot;
    if (slot < 0 || slot >= CDbMgr::kSlotCount || db->m_apParametersGen[slot] == nullptr)
        return;
    CParametersGen &params = *db->m_apParametersGen[slot];
    CParamMapDetGen &map = *db->m_apParamMapDetGen[slot];
    CCmdIdGen &frames = *db->m_apCmdIdGen[slot];
    CEmbIdGen &embedded = *db->m_apEmbIdGen[slot];
    CTypBitMapGen &bitMapped = *db->m_apTypBitMapGen[slot];
    const auto query = [](CRecordset &set, const QString &filter, const QVariantList &values, const QString &sort) {
        set.m_strFilter = filter;
        set.m_filterParams = values;
        set.m_strSort = sort;
        RequerySet(set);
    };
    // The frame of a map: its CommandId row, or the frame of the embedded identifier the map belongs to.
    const auto frameOfMap = [&](int32_t mapId) {
        query(frames, QStringLiteral("[PrmMapID] = ?"), {mapId}, QStringLiteral("[PrmMapID]"));
        if (!frames.IsEOF())
            return true;
        query(embedded, QStringLiteral("[PrmMapId] = ?"), {mapId}, QStringLiteral("[PrmMapId]"));
        if (embedded.IsEOF())
            return false;
        query(frames, QStringLiteral("[MsgId] = ? AND [ProtocolId] = ?"), {embedded.m_MsgId, embedded.m_ProtocolId},
              QStringLiteral("[PrmMapID]"));
        return !frames.IsEOF();
    };
    const QVariantList lengthAndType = {m_edtLength->text().toInt(), 6};
    const QString sameKind = QStringLiteral("[LengthInBits] = ? AND [DataTypeId] = ?");
    try {
        bool full = false;
        const auto add = [&](const QString &acronym, int32_t paramId) {
            if (m_cmbCopySignal->count() >= 499) {
                full = true;
                return;
            }
            const QString text = frames.m_Acronym + QStringLiteral(" - ") + acronym;
            m_cmbCopySignal->addItem(text);
            m_add.m_astrCopySourceNames << text;
            m_add.m_astrCopySourceParamIds << QString::number(paramId);
        };
        // Direct signals of the same length.
        query(params, sameKind, lengthAndType, QStringLiteral("[ParamId]"));
        std::vector<std::pair<int32_t, QString>> candidates;
        for (; !params.IsEOF(); params.MoveNext())
            if (params.m_ParamId != g_nSavedParamId)
                candidates.emplace_back(params.m_ParamId, params.m_ParameterAcronym);
        for (const auto &[paramId, acronym] : candidates) {
            if (full)
                break;
            query(map, QStringLiteral("[ParamId] = ?"), {paramId}, QStringLiteral("[ParamId]"));
            if (map.IsEOF() || !frameOfMap(map.m_PrmMapId))
                continue;
            add(acronym, paramId);
        }
        // The entries of bit-mapped signals: the frame of their parent's map.
        for (const auto &[paramId, acronym] : candidates) {
            if (full)
                break;
            query(bitMapped, QStringLiteral("[ParamIdStateEncoded] = ?"), {paramId},
                  QStringLiteral("[ParamIdStateEncoded]"));
            if (bitMapped.IsEOF())
                continue;
            query(map, QStringLiteral("[ParamId] = ?"), {bitMapped.m_ParamId}, QStringLiteral("[ParamId]"));
            if (map.IsEOF() || !frameOfMap(map.m_PrmMapId))
                continue;
            add(acronym, paramId);
        }
    } catch (const CDBException &e) {
        platform::MessageService::Show(e.m_strError);
    }
    m_add.m_bCopyListStale = 0;
}

void CAddParamDlg::OnSelchangeCopySignal()
{
    m_add.m_bPlacementChecked = 0;
    if (m_cmbCopySignal == nullptr || m_cmbCopySignal->currentIndex() < 0)
        return;
    const bool none = m_cmbCopySignal->currentIndex() == 0;
    m_add.m_bCopyInterpretations = none ? 0 : 1;
    if (m_btnSave != nullptr)
        m_btnSave->setEnabled(!none);
    if (m_btnInterpretations != nullptr)
        m_btnInterpretations->setEnabled(none);
}

void CAddParamDlg::EndDialog()
{
    g_bHexEntryMode = m_add.m_nSavedHexMode;
    if (g_pAddSignalDialog == this)
        g_pAddSignalDialog = nullptr;
    if (g_strStateEditorSource == QLatin1String("AddPrm"))
        g_strStateEditorSource.clear();
    m_bEnded = true;
    done(0);
}

void CAddParamDlg::OnCancel()
{
    m_add.m_bCancelling = 1;
    if (m_cmbDataType->currentIndex() < 0) {
        EndDialog();
        return;
    }
    if (m_btnSave != nullptr && m_btnSave->isEnabled()) {
        if (platform::MessageService::ShowId(63644, platform::MsgOkCancel) != platform::AnswerOk) {
            m_add.m_bCancelling = 0;
            return;
        }
        g_strInPlaceEditLock.clear();
    } else {
        g_strInPlaceEditLock = QStringLiteral("False");
    }
    EndDialog();
}

void CAddParamDlg::reject()
{
    OnCancel();
}

void CAddParamDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    OnCancel();
}

bool CAddParamDlg::OnHelpInfo()
{
    COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("73"));
    return false;
}

void CAddParamDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        OnHelpInfo();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter neither saves nor closes while there is unsaved input and "Ok" has not the focus.
        if (m_btnSave != nullptr && m_btnSave->isEnabled() && (m_btnOk == nullptr || !m_btnOk->hasFocus())) {
            event->accept();
            return;
        }
        g_bHexEntryMode = m_add.m_nSavedHexMode;
    }
    QDialog::keyPressEvent(event);
}

bool CAddParamDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_bEnded) {
        if (watched == m_edtName)
            OnKillfocusSignalName();
        else if (watched == m_edtAcronym)
            OnKillfocusSignalAcronym();
        else if (watched == m_edtStartByte)
            OnKillfocusStartByte();
        else if (watched == m_edtStartBit)
            OnKillfocusStartBit();
        else if (watched == m_edtLength)
            OnKillfocusLength();
        else if (watched == m_edtResolution)
            OnKillfocusResolution();
        else if (watched == m_edtOffset || watched == m_edtLowerLimit || watched == m_edtUpperLimit ||
                 watched == m_edtDefaultValue)
            OnKillfocusNumberField(static_cast<QLineEdit *>(watched));
    }
    return QDialog::eventFilter(watched, event);
}
