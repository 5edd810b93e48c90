#include "framework/ui/idcomposers/AdvancedConfigGMLAN.h"

#include "database/Recordset.h"
#include "filters/FrameIdNumbers.h"
#include "framework/ui/idcomposers/HeaderValueLists.h"
#include "framework/OzmGlobalsMgr.h"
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
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using filters::IdNumberText;
using filters::ReadIdNumber;

namespace {

constexpr uint32_t kTemplateId = 274;
// The protocol code of "CAN - EXT" in HeaderDetails.
constexpr int32_t kGmlanProtocolId = 2;
// The first field is a list of all its values.
constexpr uint32_t kLongestListedField = 16;

QComboBox *MakeEditableList(QComboBox *box)
{
    box->setEditable(true);
    // Entry i of a value list and of its description list belong together: nothing may add or sort entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

} // namespace

AdvancedConfigGMLAN::AdvancedConfigGMLAN(QWidget *parent) : CFrameIdComposer(kTemplateId, parent)
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(MakeHeaderGroup());
    top->addWidget(MakeBaseGroup());
    outer->addLayout(top);

    auto *details = new QGroupBox(tr("Frame Details"), this);
    auto *grid = new QGridLayout(details);
    const QString captions[4] = {tr("Priority"), tr("Parameter ID"), tr("Source Address"), tr("Target Address")};
    for (int k = 0; k < 4; ++k) {
        m_alblCaption[k] = new QLabel(captions[k], details);
        grid->addWidget(m_alblCaption[k], k, 0);
        if (k == 0) {
            m_cboField1 = new QComboBox(details);
            grid->addWidget(m_cboField1, k, 1);
            connect(m_cboField1, &QComboBox::activated, this, [this] { UpdateComputedId(); });
            continue;
        }
        // The fourth field's boxes only turn what is typed into upper case.
        if (k < 3) {
            m_aedtValue[k] = new CFilterEdit(details);
            m_acboValue[k] = MakeEditableList(new CComboNotifyEdit(details));
        } else {
            m_aedtValue[k] = new QLineEdit(details);
            m_acboValue[k] = MakeEditableList(new QComboBox(details));
            QLineEdit *edits[2] = {m_aedtValue[k], m_acboValue[k]->lineEdit()};
            for (QLineEdit *e : edits)
                connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                    if (t != t.toUpper()) {
                        const int at = e->cursorPosition();
                        e->setText(t.toUpper());
                        e->setCursorPosition(at);
                    }
                });
        }
        m_alblDescription[k] = new QLabel(tr("Description"), details);
        m_acboDescription[k] = MakeEditableList(new QComboBox(details));
        grid->addWidget(m_aedtValue[k], k, 1);
        grid->addWidget(m_acboValue[k], k, 2);
        grid->addWidget(m_alblDescription[k], k, 3);
        grid->addWidget(m_acboDescription[k], k, 4);
        connect(m_aedtValue[k], &QLineEdit::textChanged, this, [this] { UpdateComputedId(); });
        connect(m_acboValue[k]->lineEdit(), &QLineEdit::textEdited, this, [this] { UpdateComputedId(); });
        connect(m_acboValue[k], &QComboBox::activated, this, [this, k] { OnSelchangeValue(k); });
    }
    connect(m_acboDescription[2], &QComboBox::activated, this, [this] { UpdateComputedId(); });
    outer->addWidget(details);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AdvancedConfigGMLAN::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AdvancedConfigGMLAN::reject);
    outer->addWidget(buttons);
}

AdvancedConfigGMLAN::~AdvancedConfigGMLAN() = default;

uint32_t &AdvancedConfigGMLAN::DigitsOf(int k)
{
    return k == 1 ? nDigitsField2 : (k == 2 ? nDigitsField3 : nDigitsField4);
}

QWidget *AdvancedConfigGMLAN::ValueBox(int k) const
{
    return InDatabaseMode() ? static_cast<QWidget *>(m_acboValue[k]) : m_aedtValue[k];
}

QString AdvancedConfigGMLAN::ValueText(int k) const
{
    return InDatabaseMode() ? m_acboValue[k]->currentText() : m_aedtValue[k]->text();
}

void AdvancedConfigGMLAN::SetValueText(int k, const QString &text)
{
    if (InDatabaseMode())
        m_acboValue[k]->setEditText(text);
    else
        m_aedtValue[k]->setText(text);
}

void AdvancedConfigGMLAN::SetValueLimit(int k)
{
    // The field's whole range in the shown base, and at least the padding of the opening's base.
    const int limit = std::max(m_fields.field[k].Digits(bHex != 0), int(DigitsOf(k)));
    if (InDatabaseMode())
        m_acboValue[k]->lineEdit()->setMaxLength(limit);
    else
        m_aedtValue[k]->setMaxLength(limit);
}

void AdvancedConfigGMLAN::FillField1List()
{
    const int selected = m_cboField1->currentIndex();
    m_cboField1->clear();
    if (Shows(0)) {
        for (uint32_t v = 0; v <= m_fields.field[0].mask; ++v)
            m_cboField1->addItem(IdNumberText(v, bHex != 0));
    }
    m_cboField1->setCurrentIndex(selected < m_cboField1->count() ? selected : -1);
}

bool AdvancedConfigGMLAN::OnInitDialog()
{
    CFrameIdComposer::OnInitDialog();
    BeginOpening();
    const bool hex = bHex != 0;
    const bool db = InDatabaseMode();
    m_fields = filters::FieldsOfLayout(COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout, kLongestListedField);

    for (int k = 0; k < 4; ++k) {
        const bool shown = Shows(k);
        m_alblCaption[k]->setVisible(shown);
        if (shown)
            m_alblCaption[k]->setText(m_fields.field[k].name);
        if (k == 0) {
            m_cboField1->setVisible(shown);
            continue;
        }
        m_aedtValue[k]->setVisible(shown && !db);
        m_acboValue[k]->setVisible(shown && db);
        m_alblDescription[k]->setVisible(shown && db);
        m_acboDescription[k]->setVisible(shown && db);
    }

    m_cboField1->setCurrentIndex(-1);
    FillField1List();
    for (int k = 1; k < 4; ++k) {
        if (!Shows(k))
            continue;
        DigitsOf(k) = uint32_t(m_fields.field[k].Digits(hex));
        SetValueLimit(k);
        if (db) {
            const filters::IdLayoutField &f = m_fields.field[k];
            m_apLists[k] = std::make_unique<CHeaderValueLists>(
                m_acboValue[k], m_acboDescription[k],
                filters::HeaderField{kGmlanProtocolId, int32_t(f.startBit), int32_t(f.length)});
        }
    }
    if (db) {
        try {
            for (int k = 1; k < 4; ++k)
                if (m_apLists[k])
                    m_apLists[k]->Fill(HeaderSet(), hex, int(DigitsOf(k)));
        } catch (const CDBException &e) {
            // The lists keep what was read; the dialog stays usable.
            ReportDatabaseError(e);
        }
    }

    m_edtComputedId->setText(strFrameId);
    // An identifier that holds no number splits as 0.
    const uint32_t id = ReadIdNumber(strFrameId, hex);
    if (Shows(0))
        m_cboField1->setCurrentIndex(int(m_fields.field[0].ValueOf(id)));
    for (int k = 1; k < 4; ++k) {
        if (!Shows(k))
            continue;
        const QString text = IdNumberText(m_fields.field[k].ValueOf(id), hex, int(DigitsOf(k)));
        if (db)
            m_apLists[k]->SelectOrAppend(text, hex);
        else
            m_aedtValue[k]->setText(text); // recomposes
    }
    return true;
}

void AdvancedConfigGMLAN::ShowComposed(uint32_t id)
{
    m_edtComputedId->setText(bHex != 0 ? QString::asprintf("%08X", id) : QString::asprintf("%u", id));
}

void AdvancedConfigGMLAN::UpdateComputedId()
{
    const bool hex = bHex != 0;
    // Bits that no field covers are not kept.
    uint32_t id = 0;
    if (Shows(0))
        id |= m_fields.field[0].BitsOf(ReadIdNumber(m_cboField1->currentText(), hex));
    for (int k = 1; k < 4; ++k)
        if (Shows(k))
            id |= m_fields.field[k].BitsOf(ReadIdNumber(ValueText(k), hex));
    ShowComposed(id);
}

void AdvancedConfigGMLAN::UpdateComputedIdFromLists()
{
    const bool hex = bHex != 0;
    uint32_t id = 0;
    if (Shows(0))
        id |= m_fields.field[0].BitsOf(ReadIdNumber(m_cboField1->currentText(), hex));
    for (int k = 1; k < 4; ++k)
        if (Shows(k))
            id |= m_fields.field[k].BitsOf(ReadIdNumber(m_apLists[k]->SelectedText(), hex));
    ShowComposed(id);
}

void AdvancedConfigGMLAN::OnSelchangeValue(int k)
{
    if (!InDatabaseMode() || !Shows(k))
        return;
    try {
        m_apLists[k]->SelectStoredDescription(HeaderSet(), bHex != 0);
    } catch (const CDBException &e) {
        ReportDatabaseError(e);
    }
    UpdateComputedIdFromLists();
}

void AdvancedConfigGMLAN::OnHex()
{
    Switch(true);
}

void AdvancedConfigGMLAN::OnDec()
{
    Switch(false);
}

void AdvancedConfigGMLAN::Switch(bool hex)
{
    if ((bHex != 0) == hex) {
        ShowBase(hex);
        return;
    }
    bHex = hex ? 1 : 0;
    ShowBase(hex);
    FillField1List();
    // Whatever the field count, so that OK's conversion back starts from a text in the shown base.
    ShowComposed(ReadIdNumber(m_edtComputedId->text(), !hex));
    for (int k = 1; k < 4; ++k) {
        if (!Shows(k))
            continue;
        // The text is read before the new limit cuts it, and the limit set before the new text, which it would cut.
        const QString before = ValueText(k);
        SetValueLimit(k);
        const int width = hex ? int(DigitsOf(k)) : 0;
        if (InDatabaseMode())
            m_apLists[k]->Rewrite(hex, width, before);
        else
            m_aedtValue[k]->setText(IdNumberText(ReadIdNumber(before, !hex), hex, width));
    }
}

void AdvancedConfigGMLAN::accept()
{
    const bool hex = bHex != 0;
    for (int k = 1; k < 4; ++k) {
        if (!Shows(k))
            continue;
        // An empty box counts as 0 and passes.
        const uint32_t mask = m_fields.field[k].mask;
        if (ReadIdNumber(ValueText(k), hex) > mask) {
            platform::MessageService::Show(tr("Entered value is out of Range. Valid range is ") +
                                           IdNumberText(mask, true) + QStringLiteral("(Hex)."));
            ValueBox(k)->setFocus();
            return;
        }
    }
    const QString shown = m_edtComputedId->text();
    if (InDatabaseMode()) {
        try {
            for (int k = 1; k < 4; ++k)
                if (Shows(k))
                    m_apLists[k]->StoreDescription(HeaderSet(), hex);
        } catch (const CDBException &e) {
            // Nothing is returned; the user may correct the description or cancel.
            ReportDatabaseError(e);
            return;
        }
    }
    strFrameId = ReturnResult(shown, "%08x");
    CFrameIdComposer::accept();
}
