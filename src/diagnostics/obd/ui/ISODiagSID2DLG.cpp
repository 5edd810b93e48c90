/*
 * Edits the two mode 02 requests, each made of up to three pairs of a PID and a freeze-frame
 * number. Both tabs share one set of widgets, while the rows of each tab live in a text list and a
 * frame array of their own. LoadSelections decodes the service's request bytes into these rows,
 * ShowRows writes them to the widgets, OnApply reads the widgets back and Rebuild encodes the rows
 * again. Rows set to "None" take no bytes in a request, so separate flags for each row remember
 * where they stood.
 */
#include "diagnostics/obd/ui/ISODiagSID2DLG.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/obd/ObdServices.h"
#include "diagnostics/obd/ui/ObdPageParts.h"
#include "framework/ui/controls/NamedItems.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/CLocaleNumbers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The row without a pair: shown in the running language, read back as "None".
const QString kNone = QStringLiteral("None");
void AddNoneItem(QComboBox *combo)
{
    framework::AddNamedItem(combo, kNone, QCoreApplication::translate("CISODiagSID2DLG", "None"));
}

CISODiagSID2 *Service()
{
    return CDiagGlobalsMgr::GetInstance()->m_pISODiagSID2;
}

using obdpage::OverJ1850;

QString GroupName(int g)
{
    return obdpage::GroupLabel(obdpage::IsoIni(), "PID ", "PID", g);
}

bool IsO2In00(int b)
{
    return b >= 0x14 && b <= 0x1B;
}

bool IsO2In20(int b)
{
    // The argument is the offset in the group: 0x04 to 0x0B are PIDs 0x24 to 0x2B, and 0x14 to
    // 0x1B are PIDs 0x34 to 0x3B.
    return (b >= 0x04 && b <= 0x0B) || (b >= 0x14 && b <= 0x1B);
}

// The name of PID base + b from a section; default its number in "%2X".
QString PidName(const QString &section, int base, int b)
{
    // The number is padded with a blank to two characters: PID 0x05 falls back to " 5", PID 0x2C
    // to "2C".
    const QByteArray fallback = QString::asprintf("%2X", base + b).toLatin1();
    return diagtext::ReadText(obdpage::IsoIni(), section, QString::asprintf("BIT%02d", b), fallback.constData());
}

// The sections that name PID base + b: the plain group section, or both oxygen-sensor sections.
QStringList NameSections(int base, int b)
{
    // Which layout an ECU uses is not known here, so both names are returned and the combo boxes
    // offer both.
    if (base == 0x00 && IsO2In00(b))
        return {QStringLiteral("For PID00 - If PID $13 supported"), QStringLiteral("For PID00 - If PID $1D supported")};
    if (base == 0x20 && IsO2In20(b))
        return {QStringLiteral("For PID20 - If PID $13 supported"), QStringLiteral("For PID20 - If PID $1D supported")};
    return {QString::asprintf("PID %02X", base)};
}

// The name a stored PID is shown under: an oxygen-sensor PID by its "$1D" section.
QString StoredPidName(uint8_t pid)
{
    const int base = pid & 0xE0;
    const int b = pid & 0x1F;
    // PID 0x34 is group 0x20 with offset 0x14, so its name is entry "BIT20" of the second
    // oxygen-sensor section. A plain PID has a single section, which is then also the last.
    return PidName(NameSections(base, b).last(), base, b);
}

} // namespace

CISODiagSID2DLG::CISODiagSID2DLG(QWidget *parent) : CObdSetupPage(parent)
{
    QGroupBox *launch = obdpage::MakeStepBox(this, tr("Launch Selected Request"), tr("Step1 : Supported PT&FF PIDs"),
                                             tr("Step2 :  &DTC Caused FF"), &m_rbStep1, &m_rbStep2);
    m_tab = new QTabBar(this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(launch, 0, 0, 1, 4);
    grid->addWidget(m_tab, 1, 0, 1, 4);
    const QString pidLabels[kRows] = {tr("PID #&1"), tr("PID #&2"), tr("PID #&3")};
    const QString frameLabels[kRows] = {tr("&FRAME #1"), tr("F&RAME #2"), tr("FRA&ME #3")};
    for (int i = 0; i < kRows; ++i) {
        auto *pidLabel = new QLabel(pidLabels[i], this);
        m_acbPid[i] = new QComboBox(this);
        pidLabel->setBuddy(m_acbPid[i]);
        auto *frameLabel = new QLabel(frameLabels[i], this);
        m_aedFrame[i] = new CNotifyEdit(this);
        // Two hexadecimal digits, upper case, refused keys dropped without a message.
        m_aedFrame[i]->setMaxLength(2);
        m_aedFrame[i]->SetShowErrors(false);
        m_aedFrame[i]->m_bUpperCase = true;
        frameLabel->setBuddy(m_aedFrame[i]);
        grid->addWidget(pidLabel, 2 + i, 0);
        grid->addWidget(m_acbPid[i], 2 + i, 1);
        grid->addWidget(frameLabel, 2 + i, 2);
        grid->addWidget(m_aedFrame[i], 2 + i, 3);
    }
    m_btnApply = new QPushButton(tr("&Apply"), this);
    m_chkTesterPresent = new QCheckBox(tr("&Send Tester Present"), this);
    grid->addWidget(m_btnApply, 5, 3);
    grid->addWidget(m_chkTesterPresent, 6, 0, 1, 4);

    for (QWidget *w : std::initializer_list<QWidget *>{m_rbStep1, m_rbStep2, m_tab, m_btnApply, m_chkTesterPresent})
        WatchKeys(w);
    for (int i = 0; i < kRows; ++i) {
        WatchKeys(m_acbPid[i]);
        WatchKeys(m_aedFrame[i]);
    }
    connect(m_btnApply, &QPushButton::clicked, this, [this] { OnApply(); });

    InsertTabs();
    LoadSelections();
    FillFromService();
    // Connected last, so that adding the tabs does not run the handler before the rows are loaded;
    // FillFromService has already shown the first tab itself.
    connect(m_tab, &QTabBar::currentChanged, this, [this] { OnSelChangeTab(); });
}

void CISODiagSID2DLG::InsertTabs()
{
    m_tab->addTab(tr("Read PTFF IDs"));
    m_tab->addTab(tr("DTC Caused FF"));
    m_tab->show();
}

void CISODiagSID2DLG::LoadSelections()
{
    const CISODiagSID2 *s = Service();
    // The rows are emptied before the service is checked, so without a service the page shows
    // "None" and "00" everywhere.
    m_astrSupportedRows.clear();
    m_astrValueRows.clear();
    std::fill(std::begin(m_abSupportedFrames), std::end(m_abSupportedFrames), uint8_t(0));
    std::fill(std::begin(m_abValueFrames), std::end(m_abValueFrames), uint8_t(0));
    if (s == nullptr)
        return;
    auto load = [](const std::vector<uint8_t> &request, const uint32_t *rowNone, bool groups, QStringList &rows,
                   uint8_t *frames) {
        // Byte 0 is the mode, so the first pair starts at index 1.
        size_t at = 1;
        for (int row = 0; row < kRows; ++row) {
            // A pair is consumed just for rows not flagged as "None", which keeps gaps in place.
            // Request 02 00 00 40 01 with flags 0, 1, 0 gives group 0 with frame 0, then "None",
            // then group 2 with frame 1. When the bytes run out, the remaining rows become "None".
            if (rowNone[row] == 0 && at + 2 <= request.size()) {
                const uint8_t pid = request[at];
                rows.append(groups ? GroupName(pid / 0x20) : StoredPidName(pid));
                frames[row] = request[at + 1];
                at += 2;
            } else {
                rows.append(kNone);
                frames[row] = 0;
            }
        }
    };
    load(s->m_abSupReq, s->m_abSupRowNone, true, m_astrSupportedRows, m_abSupportedFrames);
    load(s->m_abPidReq, s->m_abPidRowNone, false, m_astrValueRows, m_abValueFrames);
}

void CISODiagSID2DLG::FillFromService()
{
    {
        // The first tab is shown by the direct call below, so a signal from the tab bar would fill
        // the rows a second time.
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    // Shows the rows the page holds; the service's request bytes are read by LoadSelections in the
    // constructor, not here.
    ShowSupportedIdsTab();
    UpdateControls();
}

void CISODiagSID2DLG::UpdateControls()
{
    const CISODiagSID2 *s = Service();
    const bool step2 = s != nullptr && s->m_nRequestKind != 0;
    m_rbStep2->setChecked(step2);
    m_rbStep1->setChecked(!step2);
    const bool j1850 = OverJ1850();
    m_chkTesterPresent->setChecked(!j1850 && s != nullptr && s->m_bTesterPresent != 0);
    m_chkTesterPresent->setEnabled(!j1850);
    // Has to come after the rows are shown, because showing them would put stored pairs back into
    // rows 2 and 3.
    LockJ1850Rows();
}

void CISODiagSID2DLG::LockJ1850Rows()
{
    const bool j1850 = OverJ1850();
    // A J1850 request holds one pair.
    for (int i = 1; i < kRows; ++i) {
        if (j1850) {
            // Changes the widgets alone. The stored rows of the tab keep their pairs until OnApply
            // reads the widgets.
            m_acbPid[i]->setCurrentIndex(framework::FindName(m_acbPid[i], kNone));
            m_aedFrame[i]->setText(QStringLiteral("00"));
        }
        m_acbPid[i]->setEnabled(!j1850);
        m_aedFrame[i]->setEnabled(!j1850);
    }
}

void CISODiagSID2DLG::OnSelChangeTab()
{
    // Showing a tab overwrites the shared widgets from its stored rows, so edits that OnApply has
    // not taken are dropped by a tab change.
    if (m_tab->currentIndex() == 1)
        ShowPidValueTab();
    else
        ShowSupportedIdsTab();
    // Only the rows: the step and tester-present choices on the page stay as the user left them.
    if (OverJ1850())
        LockJ1850Rows();
}

void CISODiagSID2DLG::ShowRows(const QStringList &rows, const uint8_t *frames)
{
    for (int i = 0; i < kRows; ++i) {
        m_acbPid[i]->setCurrentIndex(framework::FindName(m_acbPid[i], kNone));
        m_aedFrame[i]->setText(QStringLiteral("00"));
        // The frame number is written just for a row that holds a pair; the others keep the "None"
        // and "00" set above, not the values of the tab shown before.
        if (i < rows.size() && rows[i] != kNone && !rows[i].isEmpty()) {
            obdpage::SelectBeginning(m_acbPid[i], rows[i]);
            m_aedFrame[i]->setText(QString::asprintf("%02X", frames[i]));
        }
    }
}

void CISODiagSID2DLG::ShowSupportedIdsTab()
{
    for (QComboBox *combo : m_acbPid) {
        combo->clear();
        AddNoneItem(combo);
        for (int g = 0; g < 8; ++g)
            combo->addItem(GroupName(g));
    }
    ShowRows(m_astrSupportedRows, m_abSupportedFrames);
}

void CISODiagSID2DLG::FillPidCombos()
{
    // The names are collected once and then copied into the three combo boxes, since each name
    // costs an INI lookup: 248 PIDs, 24 of them with two names, make 272 lookups.
    QStringList names;
    for (int base = 0x00; base <= 0xE0; base += 0x20) {
        // Offset 0 is the group PID itself, which belongs to the first tab. The last PID reached
        // is 0xE0 + 31 = 0xFF, so the number still fits in a byte.
        for (int b = 1; b <= 31; ++b) {
            for (const QString &section : NameSections(base, b)) {
                const QString name = PidName(section, base, b);
                // An INI entry that reads as empty takes its PID out of the choice.
                if (!name.isEmpty())
                    names.append(name);
            }
        }
    }
    for (QComboBox *combo : m_acbPid) {
        combo->clear();
        AddNoneItem(combo);
        combo->addItems(names);
    }
}

void CISODiagSID2DLG::ShowPidValueTab()
{
    FillPidCombos();
    ShowRows(m_astrValueRows, m_abValueFrames);
}

void CISODiagSID2DLG::OnApply()
{
    const bool values = m_tab->currentIndex() == 1;
    QStringList &rows = values ? m_astrValueRows : m_astrSupportedRows;
    uint8_t *frames = values ? m_abValueFrames : m_abSupportedFrames;
    // The shown rows replace the tab's rows: a tab never holds more than three.
    rows.clear();
    std::fill(frames, frames + kRows, uint8_t(0));
    for (int i = 0; i < kRows; ++i) {
        // A combo box without a selection gives no row, and later rows move up.
        if (m_acbPid[i]->currentIndex() < 0)
            continue;
        // The frame goes to the index of the row just added, not to the widget's index. If the
        // second combo box has no selection, the third row's text and frame are both stored at
        // index 1.
        const int at = int(rows.size());
        rows.append(framework::CurrentName(m_acbPid[i]));
        uint32_t frame = 0;
        // An empty or unreadable frame text leaves the 0 set above. The edit field takes two
        // hexadecimal digits at most, so the value fits in a byte.
        if (!m_aedFrame[i]->text().isEmpty() && platform::ScanHexX(m_aedFrame[i]->text(), &frame))
            frames[at] = uint8_t(frame);
    }
}

void CISODiagSID2DLG::Rebuild(const QStringList &rows, const uint8_t *frames, std::vector<uint8_t> &request,
                              uint32_t *rowNone)
{
    // The reverse of the decoding in LoadSelections, starting again from the mode byte alone.
    request.assign(1, 0x02);
    for (int i = 0; i < kRows; ++i) {
        rowNone[i] = 0;
        // A row that does not exist is not flagged. Such rows come last, so on loading the request
        // has no bytes left for them and they read as "None".
        if (i >= rows.size())
            continue;
        uint32_t pid = 0;
        // "None", and a text that does not begin with a hexadecimal PID, hold no pair.
        if (rows[i] == kNone || !platform::ScanHexX(QStringView(rows[i]).left(2), &pid)) {
            // The flag marks the gap that the request bytes cannot show. Rows "None" and "0C" with
            // frame 01 give the request 02 0C 01 and the flags 1, 0, 0.
            rowNone[i] = 1;
            continue;
        }
        request.push_back(uint8_t(pid));
        request.push_back(frames[i]);
    }
}

bool CISODiagSID2DLG::StoreToService()
{
    CISODiagSID2 *s = Service();
    if (s == nullptr)
        return true;
    obdpage::StoreAddressing(s);
    obdpage::StoreStep(s, m_rbStep1, m_rbStep2);
    obdpage::StoreTesterPresent(s, m_chkTesterPresent);
    // Takes the widgets of the shown tab first, so edits there are stored without pressing Apply.
    // The other tab is stored with the rows it last held.
    OnApply();
    Rebuild(m_astrSupportedRows, m_abSupportedFrames, s->m_abSupReq, s->m_abSupRowNone);
    Rebuild(m_astrValueRows, m_abValueFrames, s->m_abPidReq, s->m_abPidRowNone);
    return true;
}

QWidget *CISODiagSID2DLG::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CISODiagSID2DLG::LastInputControl() const
{
    // Over J1850 the tester-present box is disabled and cannot take the focus, so the Apply button
    // is the last control.
    return OverJ1850() ? static_cast<QWidget *>(m_btnApply) : m_chkTesterPresent;
}
