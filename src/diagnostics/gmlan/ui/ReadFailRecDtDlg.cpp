#include "diagnostics/gmlan/ui/ReadFailRecDtDlg.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {
CReadFailRecDt *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pReadFailRecDt;
}
const char *const kByteKeys[4] = {"FailRecNo", "DTCHighByte", "DTCLowByte", "DTCFailTypeByte"};
} // namespace

CReadFailRecDtDlg::CReadFailRecDtDlg(QWidget *parent) : CGmlanSetupPage(parent)
{
    setObjectName(QStringLiteral("CReadFailRecDtDlg"));
    g_bHexEntryMode = 1;
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Sub Parameter"), this), 0, 0);
    m_cbSubFunction = new QComboBox(this);
    m_cbSubFunction->setObjectName(QStringLiteral("comboSubFunction"));
    grid->addWidget(m_cbSubFunction, 0, 1);
    const QString labels[4] = {tr("Failure Record Number"), tr("DTC High Byte"), tr("DTC Low Byte"),
                               tr("DTC Failure Type Byte")};
    QWidget *previous = m_cbSubFunction;
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(labels[i], this), 1 + i, 0);
        m_aeditBytes[i] = MakeHexEdit(this, 2, QString::asprintf("editByte%d", i + 1).toLatin1().constData());
        grid->addWidget(m_aeditBytes[i], 1 + i, 1);
        setTabOrder(previous, m_aeditBytes[i]);
        previous = m_aeditBytes[i];
    }
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    m_chkTesterPresent->setObjectName(QStringLiteral("check2298"));
    grid->addWidget(m_chkTesterPresent, 5, 0, 1, 2);
    grid->setRowStretch(6, 1);
    setTabOrder(previous, m_chkTesterPresent);
    connect(m_cbSubFunction, &QComboBox::currentIndexChanged, this, [this] { OnSubFunctionChange(); });
    WatchHandOverControls();
    FillFromService();
    OnSubFunctionChange();
}

QWidget *CReadFailRecDtDlg::FirstInputControl() const
{
    return m_cbSubFunction;
}

QWidget *CReadFailRecDtDlg::LastInputControl() const
{
    return m_chkTesterPresent;
}

void CReadFailRecDtDlg::FillFromService()
{
    CReadFailRecDt *s = Service();
    if (s == nullptr)
        return;
    m_bTesterPresent = s->m_bTesterPresent != 0 ? 1 : 0;
    m_cbSubFunction->clear();
    m_cbSubFunction->addItems(s->m_astrSubFunctions);
    // The sub-function is searched as hexadecimal, as the INI and configuration readers read it.
    SelectSubFunction(m_cbSubFunction, s->SubFunction());
    for (int i = 0; i < 4; ++i)
        m_aeditBytes[i]->setText(QString::asprintf("%02X", s->Settings().Value(kByteKeys[i]) & 0xFF));
    m_chkTesterPresent->setChecked(m_bTesterPresent != 0);
}

void CReadFailRecDtDlg::OnSubFunctionChange()
{
    const QString text = m_cbSubFunction->currentText();
    if (text.contains(QLatin1String("01:"))) {
        for (QLineEdit *e : m_aeditBytes)
            e->setEnabled(false);
    } else if (text.contains(QLatin1String("02:"))) {
        for (QLineEdit *e : m_aeditBytes)
            e->setEnabled(true);
    }
}

bool CReadFailRecDtDlg::StoreToService()
{
    CReadFailRecDt *s = Service();
    if (s == nullptr)
        return true;
    m_bTesterPresent = m_chkTesterPresent->isChecked() ? 1 : 0;
    s->StorePageCommon(uint32_t(m_bTesterPresent));
    DiagSettings &v = s->Settings();
    if (m_cbSubFunction->currentIndex() >= 0)
        v.Find("DefaSubFunc")->text = m_cbSubFunction->currentText();
    for (int i = 0; i < 4; ++i)
        v.SetValue(kByteKeys[i], HexValue(m_aeditBytes[i]) & 0xFF);
    // The lengths follow the stored sub-function: 2 and 3 for 01, 6 and 7 for a record read.
    s->RebuildRequest();
    return true;
}
