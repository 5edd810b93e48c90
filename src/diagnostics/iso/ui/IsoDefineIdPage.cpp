#include "diagnostics/iso/ui/IsoDefineIdPage.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/iso/IsoServices.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/Serv3BEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <climits>

namespace {
CISODiagSID2C *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2C;
}

// A box's text read as a hexadecimal number; 0 when empty or unreadable.
uint32_t HexOf(const QString &text)
{
    uint32_t v = 0;
    return platform::ScanHexX(text.trimmed(), &v) ? v : 0;
}

QTreeWidget *MakeRowList(QWidget *parent, const QStringList &columns, const std::vector<int> &widths)
{
    auto *list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(columns);
    list->header()->setStretchLastSection(false);
    for (size_t i = 0; i < widths.size(); ++i)
        list->header()->resizeSection(int(i), widths[i]);
    return list;
}

// The length rule of one entry box.
void ApplyLength(const CNotifyEdit *lengthBox, CServ3BEdit *box)
{
    uint32_t n = 1;
    if (!platform::ScanHexX(lengthBox->text().trimmed(), &n))
        n = 1;
    if (n == 0) {
        box->clear();
        CIsoSetupPage::SetTextLimit(box, INT_MAX);
        return;
    }
    const int limit = int(3 * n - 1);
    const QString text = box->toPlainText();
    if (text.size() > limit)
        box->setPlainText(text.right(limit).trimmed());
    CIsoSetupPage::SetTextLimit(box, limit);
}
} // namespace

CISODiagSID2CDLG::CISODiagSID2CDLG(QWidget *parent) : CIsoSetupPage(parent)
{
    auto *subLabel = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Sub-&Function"), this);
    Place(subLabel, 4, 7, 44, 8);
    m_cbSubFunction = new QComboBox(this);
    Place(m_cbSubFunction, 52, 5, 120, 12);
    subLabel->setBuddy(m_cbSubFunction);
    auto *idLabel =
        new QLabel(QCoreApplication::translate("CIsoSetupPage", "&Dynamically Defined Data Identifier"), this);
    Place(idLabel, 4, 22, 118, 8);
    m_edDynamicDataId = MakeByteBox(4);
    Place(m_edDynamicDataId, 124, 20, 30, 12);
    idLabel->setBuddy(m_edDynamicDataId);

    m_grpById = new QGroupBox(this);
    Place(m_grpById, 3, 36, 222, 88);
    m_lblSourceDataId = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Source Data Id"), this);
    Place(m_lblSourceDataId, 8, 46, 48, 8);
    m_edSourceDataId = MakeByteBox(4);
    Place(m_edSourceDataId, 56, 44, 26, 12);
    m_lblPosition = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Position"), this);
    Place(m_lblPosition, 88, 46, 28, 8);
    m_edPosition = MakeByteBox(2);
    Place(m_edPosition, 118, 44, 18, 12);
    m_lblIdMemorySize = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Memory Size"), this);
    Place(m_lblIdMemorySize, 142, 46, 42, 8);
    m_edIdMemorySize = MakeByteBox(2);
    Place(m_edIdMemorySize, 186, 44, 18, 12);
    m_lcIdRows = MakeRowList(this,
                             {QCoreApplication::translate("CIsoSetupPage", "Source Data"),
                              QCoreApplication::translate("CIsoSetupPage", "Position"),
                              QCoreApplication::translate("CIsoSetupPage", "Memory Size")},
                             {120, 85, 120});
    m_lcIdRows->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    Place(m_lcIdRows, 8, 62, 212, 58);

    m_grpByMemory = new QGroupBox(this);
    Place(m_grpByMemory, 3, 36, 222, 88);
    m_lblMemorySizeLength = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Length of Memory Size"), this);
    Place(m_lblMemorySizeLength, 8, 46, 72, 8);
    m_edMemorySizeLength = MakeByteBox(1);
    Place(m_edMemorySizeLength, 82, 44, 12, 12);
    m_lblMemoryAddressLength =
        new QLabel(QCoreApplication::translate("CIsoSetupPage", "Length of Memory Address"), this);
    Place(m_lblMemoryAddressLength, 104, 46, 84, 8);
    m_edMemoryAddressLength = MakeByteBox(1);
    Place(m_edMemoryAddressLength, 190, 44, 12, 12);
    m_lblMemorySize = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Memory Size"), this);
    Place(m_lblMemorySize, 8, 62, 48, 8);
    m_edMemorySize = MakeRecordBox();
    Place(m_edMemorySize, 60, 60, 160, 12);
    m_lblMemoryAddress = new QLabel(QCoreApplication::translate("CIsoSetupPage", "Memory Address"), this);
    Place(m_lblMemoryAddress, 8, 77, 50, 8);
    m_edMemoryAddress = MakeRecordBox();
    Place(m_edMemoryAddress, 60, 75, 160, 12);
    for (CServ3BEdit *box : {m_edMemorySize, m_edMemoryAddress}) {
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        SetTextLimit(box, 2);
    }
    m_lcMemRows = MakeRowList(this,
                              {QCoreApplication::translate("CIsoSetupPage", "Memory Address"),
                               QCoreApplication::translate("CIsoSetupPage", "Memory Size")},
                              {150, 150});
    Place(m_lcMemRows, 8, 91, 212, 29);

    m_btnAdd = new QPushButton(QCoreApplication::translate("CIsoSetupPage", "&Add"), this);
    Place(m_btnAdd, 8, 128, 30, 14);
    m_btnDelete = new QPushButton(QCoreApplication::translate("CIsoSetupPage", "&Delete"), this);
    Place(m_btnDelete, 42, 128, 30, 14);
    m_chkTesterPresent = MakeCheck(QStringLiteral("&Send Tester Present"));
    Place(m_chkTesterPresent, 4, 148, 81, 10);

    QWidget *order[] = {m_cbSubFunction,  m_edDynamicDataId, m_edSourceDataId,     m_edPosition,
                        m_edIdMemorySize, m_lcIdRows,        m_edMemorySizeLength, m_edMemoryAddressLength,
                        m_edMemorySize,   m_edMemoryAddress, m_lcMemRows,          m_btnAdd,
                        m_btnDelete,      m_chkTesterPresent};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    SetInputRange(m_cbSubFunction, m_chkTesterPresent);
    FillFromService();
    connect(m_edMemoryAddressLength, &QLineEdit::textChanged, this, [this] { OnChangeMemoryAddressLength(); });
    connect(m_edMemorySizeLength, &QLineEdit::textChanged, this, [this] { OnChangeMemorySizeLength(); });
    connect(m_btnAdd, &QPushButton::clicked, this, &CISODiagSID2CDLG::OnAdd);
    connect(m_btnDelete, &QPushButton::clicked, this, &CISODiagSID2CDLG::OnDelete);
    connect(m_cbSubFunction, &QComboBox::currentIndexChanged, this, [this](int) { OnSelchangeSubFunction(); });
}

QList<QWidget *> CISODiagSID2CDLG::GroupControls(int group) const
{
    if (group == 1)
        return {m_grpById,    m_lblSourceDataId, m_edSourceDataId, m_lblPosition,
                m_edPosition, m_lblIdMemorySize, m_edIdMemorySize, m_lcIdRows};
    if (group == 2)
        return {m_grpByMemory,           m_lblMemorySizeLength,
                m_edMemorySizeLength,    m_lblMemoryAddressLength,
                m_edMemoryAddressLength, m_lblMemorySize,
                m_edMemorySize,          m_lblMemoryAddress,
                m_edMemoryAddress,       m_lcMemRows};
    return {};
}

void CISODiagSID2CDLG::ShowDefinitionGroup(int group, bool show)
{
    for (QWidget *w : GroupControls(group))
        w->setVisible(show);
    m_btnAdd->setVisible(show);
    m_btnDelete->setVisible(show);
}

void CISODiagSID2CDLG::ShowGroupsOf(int type)
{
    switch (CISODiagSID2C::DefinitionList(type)) {
    case 1:
        ShowDefinitionGroup(2, false);
        ShowDefinitionGroup(1, true);
        break;
    case 2:
        ShowDefinitionGroup(1, false);
        ShowDefinitionGroup(2, true);
        break;
    default:
        ShowDefinitionGroup(1, false);
        ShowDefinitionGroup(2, false);
        break;
    }
}

int CISODiagSID2CDLG::ChosenType() const
{
    if (m_cbSubFunction->currentIndex() < 0)
        return 0;
    const QString line = m_cbSubFunction->currentText();
    return int(HexOf(line.left(line.indexOf(QLatin1Char(':')))) & 0xFF);
}

void CISODiagSID2CDLG::FillFromService()
{
    CISODiagSID2C *s = Service();
    if (s == nullptr)
        return;
    m_chkTesterPresent->setChecked(s->m_bTesterPresent != 0);
    const int type = s->m_bySubFunction & 0x7F;
    {
        const QSignalBlocker block(m_cbSubFunction);
        QStringList lines = s->m_astrSubFunctions;
        lines.sort(Qt::CaseInsensitive);
        m_cbSubFunction->clear();
        m_cbSubFunction->addItems(lines);
        SelectLine(m_cbSubFunction, uint32_t(type));
    }
    m_edDynamicDataId->setText(QString::asprintf("%04X", HexOf(s->Settings().Find("DynamicallyDefinedDataId")->text)));
    m_edSourceDataId->setText(s->m_strSourceDataIdEntry);
    m_edPosition->setText(QString::asprintf("%02X", s->m_byPositionEntry));
    m_edIdMemorySize->setText(QString::asprintf("%02X", s->m_byMemorySizeEntry));
    m_lcIdRows->clear();
    for (const DefineByIdRow &r : s->m_idRows) {
        auto *item = new QTreeWidgetItem(
            {r.strSourceDataId, QString::asprintf("%1X", r.byPosition), QString::asprintf("%1X", r.byMemorySize)});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        m_lcIdRows->addTopLevelItem(item);
    }
    m_lcMemRows->clear();
    for (const DefineByMemoryRow &r : s->m_memRows)
        m_lcMemRows->addTopLevelItem(new QTreeWidgetItem({r.strMemoryAddress, r.strMemorySize}));
    {
        const QSignalBlocker sizeBlock(m_edMemorySizeLength), addressBlock(m_edMemoryAddressLength);
        m_edMemorySizeLength->setText(QString::asprintf("%1X", s->Settings().Value("SUB02_MemorySizeLength")));
        m_edMemoryAddressLength->setText(QString::asprintf("%1X", s->Settings().Value("SUB02_MemoryAddressLength")));
    }
    SetBoxText(m_edMemoryAddress, s->m_strMemoryAddressEntry);
    SetBoxText(m_edMemorySize, s->m_strMemorySizeEntry);
    OnChangeMemoryAddressLength();
    OnChangeMemorySizeLength();
    ShowGroupsOf(type);
}

void CISODiagSID2CDLG::OnChangeMemoryAddressLength()
{
    ApplyLength(m_edMemoryAddressLength, m_edMemoryAddress);
}

void CISODiagSID2CDLG::OnChangeMemorySizeLength()
{
    ApplyLength(m_edMemorySizeLength, m_edMemorySize);
}

void CISODiagSID2CDLG::OnAdd()
{
    switch (CISODiagSID2C::DefinitionList(ChosenType())) {
    case 1: {
        const QString source = m_edSourceDataId->text().trimmed();
        const QString position = m_edPosition->text().trimmed();
        const QString size = m_edIdMemorySize->text().trimmed();
        if (source.isEmpty() || position.isEmpty() || size.isEmpty())
            return;
        if (m_lcIdRows->topLevelItemCount() >= kMaxRows)
            return;
        auto *item =
            new QTreeWidgetItem({QString::asprintf("%04X", HexOf(source)), QString::asprintf("%1X", HexOf(position)),
                                 QString::asprintf("%1X", HexOf(size))});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        m_lcIdRows->addTopLevelItem(item);
        break;
    }
    case 2: {
        if (!CheckHexBox(m_edMemoryAddress) || !CheckHexBox(m_edMemorySize))
            return;
        const QString address = BoxText(m_edMemoryAddress).trimmed();
        const QString size = BoxText(m_edMemorySize).trimmed();
        if (address.isEmpty() || size.isEmpty())
            return;
        if (m_lcMemRows->topLevelItemCount() >= kMaxRows)
            return;
        m_lcMemRows->addTopLevelItem(new QTreeWidgetItem({address, size}));
        break;
    }
    default: break;
    }
}

void CISODiagSID2CDLG::OnDelete()
{
    QTreeWidget *list = nullptr;
    switch (CISODiagSID2C::DefinitionList(ChosenType())) {
    case 1: list = m_lcIdRows; break;
    case 2: list = m_lcMemRows; break;
    default: return;
    }
    // The marked row is the one selected: a list that only has the focus has none.
    const QList<QTreeWidgetItem *> marked = list->selectedItems();
    if (!marked.isEmpty())
        delete marked.first();
}

void CISODiagSID2CDLG::OnSelchangeSubFunction()
{
    ShowGroupsOf(ChosenType());
}

bool CISODiagSID2CDLG::StoreToService()
{
    CISODiagSID2C *s = Service();
    if (s == nullptr)
        return true;
    StoreAddressing(s);
    StoreTesterPresent(s, m_chkTesterPresent);
    // A line without a colon keeps the definition type.
    if (m_cbSubFunction->currentIndex() >= 0 && m_cbSubFunction->currentText().contains(QLatin1Char(':'))) {
        s->m_bySubFunction = uint8_t(ChosenType());
        s->Settings().SetValue("DefineByIdentifier", s->m_bySubFunction);
        s->SetRequestByte(1, s->m_bySubFunction);
    }
    const uint32_t id = HexOf(m_edDynamicDataId->text()) & 0xFFFF;
    s->Settings().Find("DynamicallyDefinedDataId")->text = QString::asprintf("%04X", id);
    s->SetRequestByte(2, uint8_t(id >> 8));
    s->SetRequestByte(3, uint8_t(id));
    s->ClearDefinitionList(1);
    s->ClearDefinitionList(2);
    s->m_strSourceDataIdEntry = m_edSourceDataId->text();
    s->m_byPositionEntry = uint8_t(HexOf(m_edPosition->text()));
    s->m_byMemorySizeEntry = uint8_t(HexOf(m_edIdMemorySize->text()));
    for (int i = 0; i < m_lcIdRows->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lcIdRows->topLevelItem(i);
        DefineByIdRow *r = s->AppendDefinitionNode(1).id;
        r->strSourceDataId = row->text(0);
        r->byPosition = uint8_t(HexOf(row->text(1)));
        r->byMemorySize = uint8_t(HexOf(row->text(2)));
    }
    s->Settings().SetValue("SUB02_MemorySizeLength", HexOf(m_edMemorySizeLength->text()) & 0x0F);
    s->Settings().SetValue("SUB02_MemoryAddressLength", HexOf(m_edMemoryAddressLength->text()) & 0x0F);
    s->m_strMemoryAddressEntry = BoxText(m_edMemoryAddress);
    s->m_strMemorySizeEntry = BoxText(m_edMemorySize);
    for (int i = 0; i < m_lcMemRows->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = m_lcMemRows->topLevelItem(i);
        DefineByMemoryRow *r = s->AppendDefinitionNode(2).memory;
        r->strMemoryAddress = row->text(0);
        r->strMemorySize = row->text(1);
    }
    ApplyTesterPresentOption(m_chkTesterPresent);
    s->SetRequestLength(4 + s->BuildDefinitionData(s->m_bySubFunction & 0x7F));
    return true;
}
