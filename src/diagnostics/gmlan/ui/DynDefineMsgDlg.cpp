#include "diagnostics/gmlan/ui/DynDefineMsgDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace {
CDynDefineMsg *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pDynDefineMsg;
}
const char *const kDataKeys[CDynDefineMsgDlg::kDataEdits] = {
    "DynData1", "DynData2",  "DynData3",  "DynData4",  "DynData5",  "DynData6",  "DynData7",
    "DynData8", "DynData9", "DynData10", "DynData11", "DynData12", "DynData13", "DynData14"};
} // namespace

CDynDefineMsgDlg::CDynDefineMsgDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CDynDefineMsgDlg"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    m_editDpid = MakeHexEdit(this, 2, "edit1003");
    grid->addWidget(new QLabel(tr("DPID ID"), this), 0, 0);
    grid->addWidget(m_editDpid, 0, 1);
    m_cbDataSize = new QComboBox(this);
    m_cbDataSize->setObjectName(QStringLiteral("combo2308"));
    for (int row = 1; row <= 7; ++row)
        m_cbDataSize->addItem(QString::number(row));
    grid->addWidget(new QLabel(tr("Size of PID Data"), this), 1, 0);
    grid->addWidget(m_cbDataSize, 1, 1);
    auto *box = new QGroupBox(tr("PID Data"), this);
    auto *rows = new QGridLayout(box);
    QWidget *previous = m_cbDataSize;
    setTabOrder(m_editDpid, m_cbDataSize);
    for (int i = 0; i < kDataEdits; ++i) {
        m_aeditData[i] = MakeHexEdit(box, 2, QString::asprintf("edit%d", 1011 + i).toLatin1().constData());
        if (i % 2 == 0)
            rows->addWidget(new QLabel(QString::number(i / 2 + 1), box), i / 2, 0);
        rows->addWidget(m_aeditData[i], i / 2, 1 + i % 2);
        setTabOrder(previous, m_aeditData[i]);
        previous = m_aeditData[i];
    }
    grid->addWidget(box, 2, 0, 1, 2);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    setTabOrder(previous, m_chkTesterPresent);
    connect(m_cbDataSize, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeDataSize(); });
    WatchHandOverControls();
    FillFromService();
    OnSelChangeDataSize();
}

QWidget *CDynDefineMsgDlg::FirstInputControl() const
{
    return m_editDpid;
}

QWidget *CDynDefineMsgDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CDynDefineMsgDlg::FillFromService()
{
    CDynDefineMsg *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
    const DiagSettings &settings = s->Settings();
    m_editDpid->setText(QString::asprintf("%02X", settings.Value("DPID") & 0xFF));
    // Two bytes a row: a count of 0 or 1 selects no size.
    const int rows = int(s->DataByteCount() / 2);
    m_cbDataSize->setCurrentIndex(rows >= 1 ? std::min(rows, m_cbDataSize->count()) - 1 : -1);
    for (int i = 0; i < kDataEdits; ++i)
        m_aeditData[i]->setText(QString::asprintf("%02X", settings.Value(kDataKeys[i]) & 0xFF));
}

void CDynDefineMsgDlg::OnSelChangeDataSize()
{
    const int enabled = 2 * (m_cbDataSize->currentIndex() + 1);
    for (int i = 0; i < kDataEdits; ++i)
        m_aeditData[i]->setEnabled(i < enabled);
}

bool CDynDefineMsgDlg::StoreToService()
{
    CDynDefineMsg *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    s->Settings().SetValue("DPID", HexValue(m_editDpid) & 0xFF);
    const int index = m_cbDataSize->currentIndex();
    std::vector<uint8_t> bytes;
    for (QLineEdit *edit : m_aeditData)
        bytes.push_back(uint8_t(HexValue(edit)));
    s->SetDataBytes(index >= 0 ? uint32_t(2 * index + 2) : 0, bytes);
    return true;
}
