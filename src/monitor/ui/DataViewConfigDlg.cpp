#include "monitor/ui/DataViewConfigDlg.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ui/controls/ColorComboBox.h"
#include "platform/ProgramGlobals.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

uint32_t g_bDataViewHexOnOpen = 0;

namespace {

void ResetDataViewGlobals()
{
    g_bDataViewHexOnOpen = 0;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetDataViewGlobals);

DataViewSettings &Settings()
{
    return COzmGlobalsMgr::GetInstance()->m_DataViewSettings;
}

constexpr int kHelpTopic = 125;

} // namespace

CDataViewConfigDlg::CDataViewConfigDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Configure Data View"));
    for (QLineEdit *&e : m_apEdits) {
        e = new QLineEdit(this);
        e->installEventFilter(this);
    }
    for (CColorComboBox *&c : m_apCombos)
        c = new CColorComboBox(this);
    for (Edit e : {kFastStart, kMediumStart, kSlowStart})
        m_apEdits[e]->setEnabled(false);
    for (Edit e : {kUpperHigh, kMiddleUpperHigh, kMiddleLowerHigh, kLowerLow})
        m_apEdits[e]->setReadOnly(true);
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (Edit e : {kFastEnd, kMediumEnd, kSlowEnd})
        m_apEdits[e]->setValidator(digits);

    auto *outer = new QVBoxLayout(this);
    auto *time = new QGroupBox(tr("Data Byte Value Change with respect to Time"), this);
    auto *tg = new QGridLayout(time);
    tg->addWidget(new QLabel(tr("Time"), time), 0, 1);
    tg->addWidget(new QLabel(tr("Time"), time), 0, 3);
    tg->addWidget(new QLabel(tr("Color"), time), 0, 5);
    const char *timeRows[3] = {QT_TR_NOOP("Fast"), QT_TR_NOOP("Medium"), QT_TR_NOOP("Slow")};
    for (int r = 0; r < 3; ++r) {
        tg->addWidget(new QLabel(tr(timeRows[r]), time), r + 1, 0);
        tg->addWidget(m_apEdits[kFastStart + 2 * r], r + 1, 1);
        tg->addWidget(new QLabel(tr("ms"), time), r + 1, 2);
        tg->addWidget(m_apEdits[kFastEnd + 2 * r], r + 1, 3);
        tg->addWidget(new QLabel(r == 2 ? tr("sec") : tr("ms"), time), r + 1, 4);
        tg->addWidget(m_apCombos[kFastColour + r], r + 1, 5);
    }
    outer->addWidget(time);

    auto *range = new QGroupBox(tr("Data Byte Value Change with respect to Control Limits"), this);
    auto *rg = new QGridLayout(range);
    rg->addWidget(new QLabel(tr("Byte"), range), 0, 1);
    rg->addWidget(new QLabel(tr("Byte"), range), 0, 2);
    rg->addWidget(new QLabel(tr("Color"), range), 0, 3);
    const char *rangeRows[4] = {QT_TR_NOOP("Upper Range"), QT_TR_NOOP("Middle-Upper Range"),
                                QT_TR_NOOP("Middle-Lower Range"), QT_TR_NOOP("Lower Range")};
    const Edit highs[4] = {kUpperHigh, kMiddleUpperHigh, kMiddleLowerHigh, kLowerEnd};
    const Edit lows[4] = {kUpperStart, kMiddleUpperStart, kMiddleLowerStart, kLowerLow};
    for (int r = 0; r < 4; ++r) {
        rg->addWidget(new QLabel(tr(rangeRows[r]), range), r + 1, 0);
        rg->addWidget(m_apEdits[highs[r]], r + 1, 1);
        rg->addWidget(m_apEdits[lows[r]], r + 1, 2);
        rg->addWidget(m_apCombos[kUpperColour + r], r + 1, 3);
    }
    outer->addWidget(range);

    auto *type = new QGroupBox(tr("Data Type"), this);
    auto *th = new QHBoxLayout(type);
    m_pHex = new QRadioButton(tr("Hex"), type);
    m_pDec = new QRadioButton(tr("Dec"), type);
    th->addWidget(m_pHex);
    th->addWidget(m_pDec);
    outer->addWidget(type);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);

    // The opening.
    const DataViewSettings &s = Settings();
    for (CColorComboBox *c : m_apCombos)
        c->FillColors();
    SetText(kFastStart, QStringLiteral("0"));
    SetText(kFastEnd, QString::asprintf("%d", int(s.nFast)));
    SetText(kMediumStart, QString::asprintf("%d", int(s.nFast) + 1));
    SetText(kMediumEnd, QString::asprintf("%d", int(s.nMedium)));
    SetText(kSlowStart, QString::asprintf("%d", int(s.nMedium) + 1));
    SetText(kSlowEnd, QString::asprintf("%d", int(s.nSlow)));
    SetText(kUpperHigh, QStringLiteral("255"));
    SetText(kUpperStart, QString::asprintf("%d", int(s.nUpperRange)));
    SetText(kMiddleUpperHigh, QString::asprintf("%d", int(s.nUpperRange) - 1));
    SetText(kMiddleUpperStart, QString::asprintf("%d", int(s.nMiddleUpperRange)));
    SetText(kMiddleLowerHigh, QString::asprintf("%d", int(s.nMiddleUpperRange) - 1));
    SetText(kMiddleLowerStart, QString::asprintf("%d", int(s.nMiddleLowerRange)));
    SetText(kLowerEnd, QString::asprintf("%d", int(s.nLowerRange)));
    SetText(kLowerLow, QStringLiteral("0"));
    m_apCombos[kFastColour]->SelectColor(s.crSlow);
    m_apCombos[kMediumColour]->SelectColor(s.crMedium);
    m_apCombos[kSlowColour]->SelectColor(s.crFast);
    m_apCombos[kUpperColour]->SelectColor(s.crUpperRange);
    m_apCombos[kMiddleUpperColour]->SelectColor(s.crMiddleUpperRange);
    m_apCombos[kMiddleLowerColour]->SelectColor(s.crMiddleLowerRange);
    m_apCombos[kLowerColour]->SelectColor(s.crLowerRange);
    g_bDataViewHexOnOpen = s.bDataViewMode;
    (s.bDataViewMode != 0 ? m_pHex : m_pDec)->setChecked(true);
    ConvertRangeEdits(10);
    connect(m_pHex, &QRadioButton::clicked, this, &CDataViewConfigDlg::OnHex);
    connect(m_pDec, &QRadioButton::clicked, this, &CDataViewConfigDlg::OnDec);
}

QString CDataViewConfigDlg::Text(Edit e) const
{
    return m_apEdits[e]->text();
}

void CDataViewConfigDlg::SetText(Edit e, const QString &text)
{
    m_apEdits[e]->setText(text);
}

int CDataViewConfigDlg::ParseValue(const QString &text, int base) const
{
    if (text.trimmed().isEmpty())
        return -1;
    if (base == 0)
        base = m_pDec->isChecked() ? 10 : 16;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, base);
    return ok ? v : -1;
}

QString CDataViewConfigDlg::FormatValue(int value) const
{
    if (value == -1)
        return QString();
    return m_pDec->isChecked() ? QString::asprintf("%d", value) : QString::asprintf("%X", unsigned(value));
}

void CDataViewConfigDlg::ConvertRangeEdits(int fromBase)
{
    for (Edit e : {kUpperHigh, kUpperStart, kMiddleUpperHigh, kMiddleUpperStart, kMiddleLowerHigh, kMiddleLowerStart,
                   kLowerLow, kLowerEnd})
        SetText(e, FormatValue(Value(e, fromBase)));
}

void CDataViewConfigDlg::OnKillFocusFastTime()
{
    const int a = Value(kFastStart, 10), b = Value(kFastEnd, 10), c = Value(kMediumEnd, 10);
    if (a < b && b < c) {
        Settings().nFast = uint32_t(b);
        SetText(kMediumStart, QString::asprintf("%d", b + 1));
    } else {
        SetText(kFastEnd, QString::asprintf("%d", int(Settings().nFast)));
    }
}

void CDataViewConfigDlg::OnKillFocusMediumTime()
{
    const int a = Value(kMediumStart, 10), b = Value(kMediumEnd, 10);
    const int slow = Value(kSlowEnd, 10);
    const int64_t c = int64_t(slow) * 1000;
    if (a <= b && b < c) {
        Settings().nMedium = uint32_t(b);
        SetText(kSlowStart, QString::asprintf("%d", b + 1));
    } else {
        SetText(kMediumEnd, QString::asprintf("%d", int(Settings().nMedium)));
    }
}

void CDataViewConfigDlg::OnKillFocusSlowTime()
{
    const int a = Value(kSlowStart, 10);
    const int slow = Value(kSlowEnd, 10);
    const int64_t b = int64_t(slow) * 1000;
    if (slow >= 0 && a <= b && b <= 100000) {
        Settings().nSlow = uint32_t(b / 1000);
    } else {
        SetText(kSlowEnd, QString::asprintf("%d", int(Settings().nSlow)));
    }
}

void CDataViewConfigDlg::OnKillFocusUpperRange()
{
    const int v = Value(kUpperStart);
    if (v >= 0 && Value(kMiddleUpperStart) + 1 <= v && v <= Value(kUpperHigh))
        SetText(kMiddleUpperHigh, FormatValue(v - 1));
    else
        SetText(kUpperStart, FormatValue(Value(kMiddleUpperHigh) + 1));
}

void CDataViewConfigDlg::OnKillFocusMiddleUpperRange()
{
    const int v = Value(kMiddleUpperStart);
    if (v >= 0 && Value(kMiddleLowerStart) + 1 <= v && v <= Value(kMiddleUpperHigh))
        SetText(kMiddleLowerHigh, FormatValue(v - 1));
    else
        SetText(kMiddleUpperStart, FormatValue(Value(kMiddleLowerHigh) + 1));
}

void CDataViewConfigDlg::OnKillFocusMiddleLowerRange()
{
    const int v = Value(kMiddleLowerStart);
    if (v >= 0 && Value(kLowerLow) + 1 <= v && v <= Value(kMiddleLowerHigh))
        SetText(kLowerEnd, FormatValue(v - 1));
    else
        SetText(kMiddleLowerStart, FormatValue(Value(kLowerEnd) + 1));
}

void CDataViewConfigDlg::OnKillFocusLowerRange()
{
    const int v = Value(kLowerEnd);
    if (v >= 0 && v <= Value(kMiddleLowerStart) - 1)
        SetText(kMiddleLowerStart, FormatValue(v + 1));
    else
        SetText(kLowerEnd, FormatValue(Value(kMiddleLowerStart) - 1));
}

void CDataViewConfigDlg::OnHex()
{
    m_pHex->setChecked(true);
    if (Settings().bDataViewMode == 0)
        ConvertRangeEdits(10);
    Settings().bDataViewMode = 1;
}

void CDataViewConfigDlg::OnDec()
{
    m_pDec->setChecked(true);
    if (Settings().bDataViewMode == 1)
        ConvertRangeEdits(16);
    Settings().bDataViewMode = 0;
}

void CDataViewConfigDlg::accept()
{
    DataViewSettings &s = Settings();
    const int values[4] = {Value(kUpperStart), Value(kMiddleUpperStart), Value(kMiddleLowerStart), Value(kLowerEnd)};
    uint32_t *fields[4] = {&s.nUpperRange, &s.nMiddleUpperRange, &s.nMiddleLowerRange, &s.nLowerRange};
    for (int i = 0; i < 4; ++i) {
        // An edit left empty or unreadable keeps its stored value.
        if (values[i] >= 0)
            *fields[i] = uint32_t(values[i]);
    }
    s.crSlow = m_apCombos[kFastColour]->GetSelectedColor();
    s.crMedium = m_apCombos[kMediumColour]->GetSelectedColor();
    s.crFast = m_apCombos[kSlowColour]->GetSelectedColor();
    s.crUpperRange = m_apCombos[kUpperColour]->GetSelectedColor();
    s.crMiddleUpperRange = m_apCombos[kMiddleUpperColour]->GetSelectedColor();
    s.crMiddleLowerRange = m_apCombos[kMiddleLowerColour]->GetSelectedColor();
    s.crLowerRange = m_apCombos[kLowerColour]->GetSelectedColor();
    QDialog::accept();
}

void CDataViewConfigDlg::reject()
{
    Settings().bDataViewMode = uint8_t(g_bDataViewHexOnOpen);
    QDialog::reject();
}

bool CDataViewConfigDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_apEdits[kFastEnd])
            OnKillFocusFastTime();
        else if (watched == m_apEdits[kMediumEnd])
            OnKillFocusMediumTime();
        else if (watched == m_apEdits[kSlowEnd])
            OnKillFocusSlowTime();
        else if (watched == m_apEdits[kUpperStart])
            OnKillFocusUpperRange();
        else if (watched == m_apEdits[kMiddleUpperStart])
            OnKillFocusMiddleUpperRange();
        else if (watched == m_apEdits[kMiddleLowerStart])
            OnKillFocusMiddleLowerRange();
        else if (watched == m_apEdits[kLowerEnd])
            OnKillFocusLowerRange();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CDataViewConfigDlg::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        return;
    if (key == Qt::Key_F1) {
        COzmSFPMgr::GetInstance()->ShowHelpTopic(QString::asprintf("%d", kHelpTopic));
        return;
    }
    QDialog::keyPressEvent(event);
}
