#include "lin/ui/LinFrameInfo.h"

#include "channels/ChannelConfigState.h"
#include "lin/LdfParser.h"
#include "lin/LinViewState.h"
#include "lin/LinViewTree.h"
#include "platform/CLocaleNumbers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The module's converting flag: set while the panel converts between the number forms.
int s_bConverting = 0;

bool Decimal()
{
    return g_bLinViewReload == 1;
}

LDFParser *ChannelParser()
{
    return g_nLinChannel >= 0 && g_nLinChannel < 12 ? &LdfParserOfChannel(uint32_t(g_nLinChannel)) : nullptr;
}
} // namespace

bool IsLinDiagnosticFrame(const QString &name)
{
    return name == QLatin1String("MasterReq") || name == QLatin1String("SlaveResp");
}

CFrameInfo::CFrameInfo(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lin_panels::ChannelGroup(this, &m_Fields));
    auto *frame = new QGroupBox(tr("Frame Information"), this);
    m_pFrameId = lin_panels::AddField(frame, tr("Frame Id :"));
    m_pFrameName = lin_panels::AddField(frame, tr("Frame Name :"));
    m_pProtectedId = lin_panels::AddField(frame, tr("Protected Id :"));
    m_pLength = lin_panels::AddField(frame, tr("Frame Data Length :"));
    auto *bytes = new QWidget(frame);
    auto *grid = new QGridLayout(bytes);
    grid->addWidget(new QLabel(tr("Data Bytes:"), bytes), 1, 0);
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(QString::asprintf("%02d", i + 1), bytes), 0, i + 1);
        m_apBytes[i] = new QLineEdit(bytes);
        m_apBytes[i]->setObjectName(QStringLiteral("dataByte%1").arg(i + 1));
        grid->addWidget(m_apBytes[i], 1, i + 1);
    }
    static_cast<QFormLayout *>(frame->layout())->addRow(bytes);
    layout->addWidget(frame);
    layout->addStretch(1);
}

void CFrameInfo::FillChannelFields()
{
    m_Fields.Fill(g_strLinRootText);
}

void CFrameInfo::ShowFrameInfo()
{
    FillChannelFields();
    m_pFrameName->setText(g_strLinSelText);
    m_pFrameId->setText(g_strLinFrameId);
    m_pProtectedId->setText(g_strLinProtectedId);
    m_pLength->setText(g_strLinFrameLength);
    s_bConverting = 0;
    if (IsLinDiagnosticFrame(g_strLinSelText))
        FillDiagDataBytes();
    else
        FillDataBytes();
    if (g_bPublisherEmulated == 0)
        EnableDataBytes(false);
}

int CFrameInfo::ShownLength() const
{
    return std::clamp(platform::AtoI(m_pLength->text()), 0, 8);
}

void CFrameInfo::FillDataBytes()
{
    const int length = ShownLength();
    m_bFilling = true;
    for (QLineEdit *b : m_apBytes)
        b->clear();
    m_bFilling = false;
    EnableDataBytes(false);
    uint8_t data[8] = {};
    if (LDFParser *ldf = ChannelParser())
        if (const LdfFrame *f = ldf->FrameByName(g_strLinSelText))
            std::copy(std::begin(f->data), std::end(f->data), data);
    for (int i = 0; i < 8; ++i) {
        m_apBytes[i]->setEnabled(i < length);
        m_apBytes[i]->setText(lin_view::NumberText(i < length ? data[i] : 0, Decimal()));
    }
}

void CFrameInfo::FillDiagDataBytes()
{
    m_bFilling = true;
    for (QLineEdit *b : m_apBytes)
        b->clear();
    m_bFilling = false;
    EnableDataBytes(false);
    uint8_t data[8] = {};
    if (LDFParser *ldf = ChannelParser())
        if (const LdfDiagnosticFrame *d = ldf->DiagnosticByName(g_strLinSelText))
            std::copy(std::begin(d->data), std::end(d->data), data);
    if (data[0] == 0)
        return;
    for (int i = 0; i < 8; ++i) {
        m_apBytes[i]->setEnabled(true);
        m_apBytes[i]->setText(lin_view::NumberText(data[i], Decimal()));
    }
}

void CFrameInfo::ConvertBytes(bool toDecimal)
{
    const int length = ShownLength();
    for (int i = 0; i < 8; ++i) {
        if (i >= length) {
            m_apBytes[i]->setText(toDecimal ? QStringLiteral("0") : QStringLiteral("00"));
            continue;
        }
        uint32_t v = 0;
        if (lin_view::ScanNumber(m_apBytes[i]->text(), !toDecimal, &v))
            m_apBytes[i]->setText(lin_view::NumberText(v, toDecimal));
    }
}

void CFrameInfo::ShowHex()
{
    if (g_bLinViewReload != 1)
        return;
    g_bLinViewReload = 0;
    s_bConverting = 1;
    uint32_t v = 0;
    if (lin_view::ScanNumber(m_pFrameId->text(), true, &v))
        m_pFrameId->setText(lin_view::NumberText(v, false));
    if (lin_view::ScanNumber(m_pProtectedId->text(), true, &v))
        m_pProtectedId->setText(lin_view::NumberText(v, false));
    g_strLinProtectedId = m_pProtectedId->text();
    ConvertBytes(false);
    s_bConverting = 0;
}

void CFrameInfo::ShowDecimal()
{
    if (g_bLinViewReload != 0)
        return;
    g_bLinViewReload = 1;
    s_bConverting = 1;
    uint32_t v = 0;
    if (lin_view::ScanNumber(m_pFrameId->text(), false, &v))
        m_pFrameId->setText(lin_view::NumberText(v, true));
    g_strLinFrameId = m_pFrameId->text();
    if (lin_view::ScanNumber(m_pProtectedId->text(), false, &v))
        m_pProtectedId->setText(lin_view::NumberText(v, true));
    ConvertBytes(true);
    s_bConverting = 0;
}

void CFrameInfo::EnableDataBytes(bool enable)
{
    for (QLineEdit *b : m_apBytes)
        b->setEnabled(enable);
}

bool CFrameInfo::DataByteEnabled(int index) const
{
    return index >= 0 && index < 8 && m_apBytes[index]->isEnabled();
}
