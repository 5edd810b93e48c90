#include "diagnostics/gmlan/ui/ReadDiagInfoDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {
CReadDiagInfo *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadDiagInfo;
}
} // namespace

CReadDiagInfoDlg::CReadDiagInfoDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadDiagInfoDlg"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Sub Parameter"), this), 0, 0);
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("comboSubFunction"));
    grid->addWidget(m_cbSubFunction, 0, 1, 1, 3);

    m_grpMask = new QGroupBox(tr("DTC Status Mask in Hex"), this);
    auto *mask = new QHBoxLayout(m_grpMask);
    m_editMask = MakeHexEdit(m_grpMask, 2, "editMask");
    mask->addWidget(m_editMask);
    for (int i = 0; i < 8; ++i) {
        m_abtnBits[i] = new CLEDButton(m_grpMask);
        m_abtnBits[i]->setObjectName(QStringLiteral("bit%1").arg(7 - i));
        m_abtnBits[i]->SetColors(framework::kLedRed, framework::kLedRed);
        m_abtnBits[i]->m_nState = 1;
        m_abtnBits[i]->m_nValue = 0;
        mask->addWidget(m_abtnBits[i]);
        connect(m_abtnBits[i], &QAbstractButton::clicked, this, [this, i] { OnBitClicked(i); });
    }
    grid->addWidget(m_grpMask, 1, 0, 1, 4);
    m_grpLegend = new QGroupBox(tr("Color Reference"), this);
    auto *legend = new QHBoxLayout(m_grpLegend);
    m_btnLegendRed = new CLEDButton(m_grpLegend);
    m_btnLegendRed->SetColors(framework::kLedRed, framework::kLedRed);
    m_btnLegendGreen = new CLEDButton(m_grpLegend);
    m_btnLegendGreen->SetColors(framework::kLedGreen, framework::kLedGreen);
    legend->addWidget(m_btnLegendRed);
    legend->addWidget(new QLabel(QStringLiteral("0"), m_grpLegend));
    legend->addWidget(m_btnLegendGreen);
    legend->addWidget(new QLabel(QStringLiteral("1"), m_grpLegend));
    grid->addWidget(m_grpLegend, 2, 0, 1, 4);

    const QString labels[3] = {tr("DTC High Byte in Hex"), tr("DTC Low Byte in Hex"),
                               tr("DTC Failure Type Byte in Hex")};
    m_editDtcHigh = MakeHexEdit(this, 2, "editDtcHigh");
    m_editDtcLow = MakeHexEdit(this, 2, "editDtcLow");
    m_editDtcFail = MakeHexEdit(this, 2, "editDtcFail");
    CNotifyEdit *const dtc[3] = {m_editDtcHigh, m_editDtcLow, m_editDtcFail};
    for (int i = 0; i < 3; ++i) {
        m_astDtc[i] = new QLabel(labels[i], this);
        grid->addWidget(m_astDtc[i], 3 + i, 0);
        grid->addWidget(dtc[i], 3 + i, 1);
    }
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    setTabOrder(m_cbSubFunction, m_editMask);
    setTabOrder(m_editMask, m_editDtcHigh);
    setTabOrder(m_editDtcHigh, m_editDtcLow);
    setTabOrder(m_editDtcLow, m_editDtcFail);
    setTabOrder(m_editDtcFail, m_chkTesterPresent);
    connect(m_cbSubFunction, &QComboBox::currentIndexChanged, this, [this] { ShowSubFunctionControls(); });
    connect(m_editMask, &QLineEdit::textChanged, this, [this] {
        if (!m_bUpdatingMask)
            MaskToBits();
    });
    WatchHandOverControls();
    FillFromService();
    ShowSubFunctionControls();
}

QWidget *CReadDiagInfoDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CReadDiagInfoDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

uint8_t CReadDiagInfoDlg::SelectedSubFunction() const
{
    if (m_cbSubFunction->currentIndex() < 0)
        return 0;
    const QString text = m_cbSubFunction->currentText();
    const int colon = text.indexOf(QLatin1Char(':'));
    uint32_t v = 0;
    if (!platform::ScanHexX(colon < 0 ? QStringView(text) : QStringView(text).left(colon), &v))
        v = 0;
    return uint8_t(v);
}

void CReadDiagInfoDlg::FillFromService()
{
    CReadDiagInfo *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(s->m_astrSubFunctions);
    SelectSubFunction(m_cbSubFunction, s->SubFunction());
    const DiagSettings &v = s->Settings();
    m_editMask->setText(QString::asprintf("%02X", v.Value("StatusMask") & 0xFF));
    m_editDtcHigh->setText(QString::asprintf("%02X", v.Value("DTCHighByte") & 0xFF));
    m_editDtcLow->setText(QString::asprintf("%02X", v.Value("DTCLowByte") & 0xFF));
    m_editDtcFail->setText(QString::asprintf("%02X", v.Value("DTCFailByte") & 0xFF));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CReadDiagInfoDlg::HideAllControls()
{
    for (QLabel *l : m_astDtc)
        l->hide();
    m_editDtcHigh->hide();
    m_editDtcLow->hide();
    m_editDtcFail->hide();
    m_grpMask->hide();
    m_grpLegend->hide();
}

void CReadDiagInfoDlg::ShowMaskControls()
{
    HideAllControls();
    m_grpMask->show();
    m_grpLegend->show();
}

void CReadDiagInfoDlg::ShowDtcControls()
{
    HideAllControls();
    for (QLabel *l : m_astDtc)
        l->show();
    m_editDtcHigh->show();
    m_editDtcLow->show();
    m_editDtcFail->show();
}

void CReadDiagInfoDlg::ShowSubFunctionControls()
{
    if (SelectedSubFunction() == 0x80)
        ShowDtcControls();
    else
        ShowMaskControls();
}

void CReadDiagInfoDlg::MaskToBits()
{
    const uint32_t mask = HexValue(m_editMask);
    for (int position = 7; position >= 0; --position) {
        CLEDButton *bit = m_abtnBits[position];
        const uint32_t weight = 1u << (7 - position);
        const bool set = (mask & weight) != 0;
        bit->m_nState = set ? 2 : 1;
        bit->SetColor(set ? framework::kLedGreen : framework::kLedRed);
        bit->m_nValue = set ? weight : 0;
        bit->update();
    }
}

void CReadDiagInfoDlg::OnBitClicked(int position)
{
    CLEDButton *bit = m_abtnBits[position];
    const int state = bit->CycleState();
    bit->m_nValue = state == 2 ? 1u << (7 - position) : 0;
    bit->update();
    uint32_t mask = 0;
    for (CLEDButton *b : m_abtnBits)
        mask += b->m_nValue;
    m_bUpdatingMask = true;
    m_editMask->setText(QString::asprintf("%02X", mask));
    m_bUpdatingMask = false;
}

bool CReadDiagInfoDlg::StoreToService()
{
    CReadDiagInfo *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &v = s->Settings();
    if (m_cbSubFunction->currentIndex() >= 0)
        v.Find("DefaSubFunc")->text = m_cbSubFunction->currentText();
    // Each edit gives its own value: an empty one gives 00, never the value read before it.
    if (s->SubFunction() == 0x80)
        v.SetValue("DTCHighByte", HexValue(m_editDtcHigh) & 0xFF);
    else
        v.SetValue("StatusMask", HexValue(m_editMask) & 0xFF);
    v.SetValue("DTCLowByte", HexValue(m_editDtcLow) & 0xFF);
    v.SetValue("DTCFailByte", HexValue(m_editDtcFail) & 0xFF);
    s->RebuildRequest();
    return true;
}
