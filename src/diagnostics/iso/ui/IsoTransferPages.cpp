#include "diagnostics/iso/ui/IsoTransferPages.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace {
CDiagGlobalsMgr *Diag()
{
    return CDiagGlobalsMgr::GetInstance();
}
constexpr unsigned kInvalidDataEntry = 63318;
} // namespace

// ---- TransferData

CISODiagSID36DLG::CISODiagSID36DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *label = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Block Sequence Counter"), this);
    Place(label, 8, 13, 79, 8);
    m_edBlockSequenceCounter = MakeByteBox(2);
    Place(m_edBlockSequenceCounter, 92, 11, 16, 13);
    auto *group =
        new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "Transfer Request Parameter Record"), this);
    Place(group, 5, 32, 218, 110);
    m_edParameterRecord = MakeRecordBox();
    Place(m_edParameterRecord, 10, 47, 208, 88);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 147, 81, 10);
    setTabOrder(m_edBlockSequenceCounter, m_edParameterRecord);
    setTabOrder(m_edParameterRecord, m_chkTesterPresent);
    SetInputRange(m_edBlockSequenceCounter, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID36DLG::FillFromService()
{
    CISODiagSID36 *s = Diag()->m_pISODiagSID36;
    if (s == nullptr)
        return;
    SetBoxText(m_edParameterRecord, s->Settings().Find("ParameterRecord")->text);
    m_edBlockSequenceCounter->setText(QString::asprintf("%02X", s->Settings().Value("BlockSequenceCounter") & 0xFF));
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

bool CISODiagSID36DLG::StoreToService()
{
    CISODiagSID36 *s = Diag()->m_pISODiagSID36;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    uint32_t counter = 0;
    if (!platform::ScanHexX(m_edBlockSequenceCounter->text(), &counter))
        counter = 0;
    s->SetRequestCounter(uint8_t(counter));
    if (!CheckHexBox(m_edParameterRecord))
        return false;
    const QString text = BoxText(m_edParameterRecord);
    if (!CheckRequestLength(m_edParameterRecord, 2 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("ParameterRecord")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- RequestTransferExit

CISODiagSID37DLG::CISODiagSID37DLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *group =
        new QGroupBox(QCoreApplication::translate("CIsoSetupPage", "&Transfer Request Parameter Record"), this);
    Place(group, 4, 10, 220, 129);
    m_edParameterRecord = MakeRecordBox();
    Place(m_edParameterRecord, 10, 24, 208, 108);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 5, 148, 81, 10);
    setTabOrder(m_edParameterRecord, m_chkTesterPresent);
    SetInputRange(m_edParameterRecord, m_chkTesterPresent);
    g_bHexEntryMode = 1;
    FillFromService();
}

void CISODiagSID37DLG::FillFromService()
{
    CISODiagSID37 *s = Diag()->m_pISODiagSID37;
    if (s == nullptr)
        return;
    SetBoxText(m_edParameterRecord, s->Settings().Find("TransferRequestParameterRecord")->text);
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
}

bool CISODiagSID37DLG::StoreToService()
{
    CISODiagSID37 *s = Diag()->m_pISODiagSID37;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    ApplyTesterPresentOption(m_chkTesterPresent);
    if (!CheckHexBox(m_edParameterRecord))
        return false;
    const QString text = BoxText(m_edParameterRecord);
    if (!CheckRequestLength(m_edParameterRecord, 1 + diagtext::ParseHexByteText(text).size()))
        return false;
    s->Settings().Find("TransferRequestParameterRecord")->text = text;
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

// ---- InputOutputControlByIdentifier

CISODiagSID2FDLG::CISODiagSID2FDLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *idLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Input Output Identifier"), this);
    Place(idLabel, 3, 6, 69, 8);
    m_cbInputOutputId = new QComboBox(this);
    m_cbInputOutputId->setEditable(true);
    m_cbInputOutputId->setInsertPolicy(QComboBox::NoInsert);
    m_cbInputOutputId->lineEdit()->setMaxLength(4);
    Place(m_cbInputOutputId, 77, 4, 48, 12);
    idLabel->setBuddy(m_cbInputOutputId);
    auto *optionLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Control Option Record"), this);
    Place(optionLabel, 4, 22, 71, 8);
    m_edControlOptionRecord = MakeRecordBox();
    m_edControlOptionRecord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edControlOptionRecord->setLineWrapMode(QPlainTextEdit::NoWrap);
    Place(m_edControlOptionRecord, 4, 33, 220, 12);
    optionLabel->setBuddy(m_edControlOptionRecord);
    auto *maskLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Control Enable &Mask Record"), this);
    Place(maskLabel, 3, 48, 92, 8);
    m_edControlEnableMaskRecord = MakeRecordBox();
    m_edControlEnableMaskRecord->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edControlEnableMaskRecord->setLineWrapMode(QPlainTextEdit::NoWrap);
    Place(m_edControlEnableMaskRecord, 4, 59, 220, 12);
    maskLabel->setBuddy(m_edControlEnableMaskRecord);
    m_btnAdd = new QPushButton(QCoreApplication::translate("CIsoSetupPage", "&Add"), this);
    Place(m_btnAdd, 4, 75, 30, 14);
    m_btnDelete = new QPushButton(QCoreApplication::translate("CIsoSetupPage", "&Delete"), this);
    Place(m_btnDelete, 38, 75, 30, 14);
    m_lcEntries = new QTreeWidget(this);
    m_lcEntries->setRootIsDecorated(false);
    m_lcEntries->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lcEntries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lcEntries->setHeaderLabels({QCoreApplication::translate("CIsoSetupPage", "Input Output ID"),
                                  QCoreApplication::translate("CIsoSetupPage", "Control Option"),
                                  QCoreApplication::translate("CIsoSetupPage", "Control Enable Mask")});
    m_lcEntries->header()->setStretchLastSection(false);
    // The given widths, or what a heading's text and the header's margins on both sides take where that is more.
    const int widths[] = {90, 110, 130};
    QHeaderView *header = m_lcEntries->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < 3; ++c) {
        const QString title = m_lcEntries->headerItem()->text(c);
        header->resizeSection(c, std::max(widths[c], header->fontMetrics().horizontalAdvance(title) + 2 * margin));
    }
    Place(m_lcEntries, 4, 92, 220, 53);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 151, 81, 8);
    QWidget *order[] = {m_cbInputOutputId, m_edControlOptionRecord, m_edControlEnableMaskRecord, m_btnAdd, m_btnDelete,
                        m_lcEntries,       m_chkTesterPresent};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    SetInputRange(m_cbInputOutputId, m_chkTesterPresent);
    FillFromService();
    connect(m_btnAdd, &QPushButton::clicked, this, &CISODiagSID2FDLG::OnAdd);
    connect(m_btnDelete, &QPushButton::clicked, this, &CISODiagSID2FDLG::OnDelete);
    connect(m_cbInputOutputId, &QComboBox::editTextChanged, this,
            [this](const QString &) { OnEditChangeInputOutputId(); });
}

void CISODiagSID2FDLG::FillFromService()
{
    CISODiagSID2F *s = Diag()->m_pISODiagSID2F;
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    {
        const QSignalBlocker block(m_cbInputOutputId);
        m_cbInputOutputId->setEditText(s->m_strInputOutputId);
    }
    SetBoxText(m_edControlOptionRecord, s->m_strControlOptionRecord);
    SetBoxText(m_edControlEnableMaskRecord, s->m_strControlEnableMaskRecord);
    m_lcEntries->clear();
    for (const IoControlEntry &e : s->m_entries)
        m_lcEntries->addTopLevelItem(
            new QTreeWidgetItem({e.strInputOutputId, e.strControlOptionRecord, e.strControlEnableMaskRecord}));
}

bool CISODiagSID2FDLG::StoreToService()
{
    CISODiagSID2F *s = Diag()->m_pISODiagSID2F;
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    s->m_strInputOutputId = m_cbInputOutputId->currentText().trimmed();
    s->m_strControlOptionRecord = BoxText(m_edControlOptionRecord).trimmed();
    s->m_strControlEnableMaskRecord = BoxText(m_edControlEnableMaskRecord).trimmed();
    s->m_entries.clear();
    for (int i = 0; i < m_lcEntries->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lcEntries->topLevelItem(i);
        s->m_entries.push_back({row->text(0), row->text(1), row->text(2)});
    }
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->m_bRecordsInRequest = true;
    s->RebuildRequest();
    return true;
}

void CISODiagSID2FDLG::OnAdd()
{
    const QString idText = m_cbInputOutputId->currentText().trimmed();
    if (idText.isEmpty())
        return;
    uint32_t id = 0;
    if (!platform::ScanHexX(idText, &id))
        id = 0;
    const QString id4 = QString::asprintf("%04X", id & 0xFFFF);
    {
        const QSignalBlocker block(m_cbInputOutputId);
        m_cbInputOutputId->setEditText(id4);
    }
    if (!CheckHexBox(m_edControlOptionRecord))
        return;
    const QString option = BoxText(m_edControlOptionRecord).trimmed();
    if (!CheckHexBox(m_edControlEnableMaskRecord))
        return;
    const QString mask = BoxText(m_edControlEnableMaskRecord).trimmed();
    if (m_lcEntries->topLevelItemCount() >= kMaxRows)
        return;
    m_lcEntries->addTopLevelItem(new QTreeWidgetItem({id4, option, mask}));
}

void CISODiagSID2FDLG::OnDelete()
{
    QTreeWidgetItem *marked = m_lcEntries->currentItem();
    if (marked != nullptr)
        delete marked;
}

void CISODiagSID2FDLG::OnEditChangeInputOutputId()
{
    const QString text = m_cbInputOutputId->currentText();
    const QString upper = text.toUpper();
    int cut = -1;
    for (int i = 0; i < upper.size() && cut < 0; ++i) {
        const QChar c = upper[i];
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            cut = i;
    }
    if (cut < 0) {
        if (upper != text) {
            const QSignalBlocker block(m_cbInputOutputId);
            m_cbInputOutputId->setEditText(upper);
        }
        return;
    }
    {
        const QSignalBlocker block(m_cbInputOutputId);
        m_cbInputOutputId->setEditText(upper.left(cut));
    }
    platform::MessageService::ShowId(kInvalidDataEntry, platform::MsgOk);
    m_cbInputOutputId->setFocus(Qt::OtherFocusReason);
}
