#include "signals/ui/DisplayFormat.h"

#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "database/DbMgr.h"
#include "database/TableQuery.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "app/MonitoringFlags.h"
#include "platform/MessageService.h"
#include "signals/SignalStore.h"
#include "signals/ui/SignalMonitorDialogs.h"
#include "signals/ui/SignalView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const char *const kRadioTexts[6] = {
    QT_TRANSLATE_NOOP("CDisplayFormat", "&Hexadecimal"),     QT_TRANSLATE_NOOP("CDisplayFormat", "&Decimal"),
    QT_TRANSLATE_NOOP("CDisplayFormat", "&Binary"),          QT_TRANSLATE_NOOP("CDisplayFormat", "&Engineering Units"),
    QT_TRANSLATE_NOOP("CDisplayFormat", "&Interpretations"), QT_TRANSLATE_NOOP("CDisplayFormat", "&String")};

// The formats (codes) each data type offers and whether it uses the digit list; false: a type without formats.
bool FormatsOfType(uint32_t type, std::vector<int> &codes, bool &digits)
{
    switch (type) {
    case 2:
    case 7:
        codes = {1, 6};
        digits = false;
        return true;
    case 3:
    case 8:
        codes = {1, 2, 3, 4};
        digits = true;
        return true;
    case 4:
        codes = {1, 2};
        digits = true;
        return true;
    case 5:
        codes = {1, 2, 3, 5};
        digits = false;
        return true;
    case 6:
    case 9:
        codes = {3, 5};
        digits = false;
        return true;
    default: return false;
    }
}

QString ManualLabel(const ManualSignalRecord &r)
{
    return r.strSignalAcronym + QStringLiteral("<>") + r.strFrameAcronym;
}
} // namespace

CDisplayFormat::CDisplayFormat(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CDisplayFormat"));
    setWindowTitle(tr("Signal Display Format"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(tr("Select the Display Format"), this);
    auto *boxLayout = new QVBoxLayout(box);
    m_pGroup = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        m_apRadios[i] = new QRadioButton(tr(kRadioTexts[i]), box);
        m_apRadios[i]->setObjectName(QStringLiteral("format%1").arg(i + 1));
        m_apRadios[i]->setEnabled(false);
        m_pGroup->addButton(m_apRadios[i], i + 1);
        boxLayout->addWidget(m_apRadios[i]);
    }
    connect(m_pGroup, &QButtonGroup::idClicked, this, [this](int id) { OnFormat(id); });
    layout->addWidget(box);
    layout->addWidget(new QLabel(tr("Number of fractional digits to display"), this));
    m_pDigits = new QComboBox(this);
    m_pDigits->setObjectName(QStringLiteral("digits"));
    for (int d = 1; d <= 8; ++d)
        m_pDigits->addItem(QString::number(d));
    m_pDigits->setCurrentIndex(-1);
    layout->addWidget(m_pDigits);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int CDisplayFormat::Run()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? signal_dialogs::IDOK : signal_dialogs::IDCANCEL;
}

int CDisplayFormat::CheckedCode() const
{
    const int id = m_pGroup->checkedId();
    return id >= 1 && id <= 6 ? id : 0;
}

void CDisplayFormat::OnInitDialog()
{
    m_nFormatCode = 0;
    m_nDataType = 0;
    CSignalView *view = g_pSignalView;
    if (view == nullptr)
        return;
    const int row = g_nSignalViewSelRow;
    const QString channelText = view->Cell(row, CSignalView::Channel);
    m_bManual = !view->Cell(row, CSignalView::Manual).isEmpty();
    // A database signal's channel is one with a database; a signal added by hand may live on any of the twelve.
    m_nChannel = 0;
    for (uint32_t c = 0; c < 12; ++c)
        if (g_astrChannelNames[c] == channelText &&
            (m_bManual || COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[c] != 0))
            m_nChannel = c + 1;
    if (m_nChannel != 0) {
        const int c = int(m_nChannel) - 1;
        if (!m_bManual) {
            try {
                CTableQuery q(QString::fromLatin1(CDbMgr::kSlotDsnNames[c]), QStringLiteral("Parameters"),
                              {QStringLiteral("DataTypeId")});
                q.m_strFilter = QStringLiteral("[ParamId] = ?");
                q.m_filterParams = {qlonglong(g_nDisplayFormatParamId)};
                q.ReadAll();
                if (!q.m_aRows.empty())
                    m_nDataType = uint32_t(q.m_aRows[0][0].toLongLong());
            } catch (const CDBException &e) {
                platform::MessageService::Show(e.m_strError, platform::MsgOk | platform::MsgIconError);
            }
        } else {
            const QString label = view->Cell(row, CSignalView::Signal);
            for (const ManualSignalRecord *r = TheApp().m_apManualSignalHead[c]; r != nullptr; r = r->pNext)
                if (ManualLabel(*r) == label && r->nRowNo == row) {
                    m_nDataType = r->nDataType;
                    break;
                }
        }
    }
    const QString df = view->Cell(row, CSignalView::DF);
    int digits = DfDigitsPart(df).toInt();
    if (!df.contains(QLatin1Char(':')) || digits < 1 || digits > 8)
        digits = 6;
    std::vector<int> codes;
    bool useDigits = false;
    if (FormatsOfType(m_nDataType, codes, useDigits)) {
        for (int code : codes)
            m_apRadios[code - 1]->setEnabled(true);
        m_pDigits->setEnabled(useDigits);
        m_pDigits->setCurrentIndex(digits - 1);
    }
    if (g_nSignalClickedColumn == 0) {
        QString code;
        bool found = false;
        if (!m_bManual && m_nChannel != 0)
            for (const DbSignalRecord *r = g_apDbSignalHead[m_nChannel - 1]; r != nullptr && r->pNext != nullptr;
                 r = r->pNext)
                if (r->strFrameSignalAcronym == g_strSignalClickedText && r->nRowNo == row) {
                    code = r->strDispFormat;
                    found = true;
                    break;
                }
        if (!found)
            code = DfFormatPart(df);
        m_nFormatCode = code.toUInt();
        if (m_nFormatCode >= 1 && m_nFormatCode <= 6) {
            m_apRadios[m_nFormatCode - 1]->setChecked(true);
            OnFormat(int(m_nFormatCode));
        }
    }
    if (g_bOffline == 0)
        for (QRadioButton *r : m_apRadios)
            r->setEnabled(false);
}

void CDisplayFormat::OnFormat(int code)
{
    if (code == 2)
        m_pDigits->setEnabled(m_nDataType == 4);
    else if (code == 4) {
        if (m_nDataType == 3 || m_nDataType == 8)
            m_pDigits->setEnabled(true);
    } else if (code >= 1 && code <= 6)
        m_pDigits->setEnabled(false);
}

void CDisplayFormat::OnOK()
{
    CSignalView *view = g_pSignalView;
    if (view != nullptr) {
        const int row = g_nSignalViewSelRow;
        const QString digits = m_pDigits->currentIndex() >= 0 ? m_pDigits->currentText() : QString();
        const int code = CheckedCode();
        if (view->Cell(row, CSignalView::Signal) == g_strSignalClickedText && code != 0)
            view->SetCell(row, CSignalView::DF, QString::number(code) + QLatin1Char(':') + digits);
        const QString df = view->Cell(row, CSignalView::DF);
        const QString format = df.section(QLatin1Char(':'), 0, 0);
        const QString fraction = df.contains(QLatin1Char(':')) ? df.section(QLatin1Char(':'), -1) : QString();
        view->SetCell(row, CSignalView::Data, QString());
        view->SetCell(row, CSignalView::LivingSign, QString());
        if (m_bManual && m_nChannel != 0) {
            const QString label = view->Cell(row, CSignalView::Signal);
            for (ManualSignalRecord *r = TheApp().m_apManualSignalHead[m_nChannel - 1]; r != nullptr; r = r->pNext)
                if (ManualLabel(*r) == label && r->nRowNo == row) {
                    r->nDataFormat = format.toUInt();
                    r->strFractDisplay = fraction;
                    break;
                }
        }
    }
    accept();
}

void CDisplayFormat::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QStringLiteral("8"));
        return;
    }
    QDialog::keyPressEvent(e);
}
