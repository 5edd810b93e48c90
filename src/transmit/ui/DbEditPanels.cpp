// The database frame editor's value panels: the one a parameter's data type takes, opened by a double click below
// the parameter list (the window grows by the panel's height and shrinks back when it goes), and the sub-signal
// states of the bit-mapped panel.
#include "framework/OzmGlobalsMgr.h"
#include "platform/ResString.h"
#include "transmit/ui/DbEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace tft;

namespace {

constexpr unsigned kStrValue = 62193;
constexpr unsigned kStrCancel = 86;
constexpr unsigned kStrLowerLimit = 62850;
constexpr unsigned kStrUpperLimit = 62851;
constexpr unsigned kStrUnit = 62854;
constexpr unsigned kStrInterpretations = 11;
constexpr unsigned kStrBitValue = 12;
constexpr unsigned kStrBitName = 13;

bool Japanese()
{
    return COzmGlobalsMgr::GetInstance()->m_nLanguage == 2;
}

// The shown value up to its first blank (the unit follows it).
QString ValueBeforeBlank(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QLineEdit *DisplayEdit(QWidget *parent, const QString &text)
{
    auto *e = new QLineEdit(text, parent);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QLineEdit *InputEdit(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

} // namespace

int CDbEdit::PanelHeightDlu(Panel panel, bool japanese)
{
    switch (panel) {
    case Panel::kAscii: return japanese ? 48 : 24;
    case Panel::kBcd: return japanese ? 48 : 29;
    case Panel::kScaled: return japanese ? 108 : 69;
    case Panel::kEnum: return japanese ? 102 : 72;
    case Panel::kSfp: return japanese ? 66 : 48;
    case Panel::kBitmap: return japanese ? 112 : 81;
    case Panel::kNone: break;
    }
    return 0;
}

void CDbEdit::OnDblclkParamList()
{
    CloseEditor();
    const int r = CurrentListRow();
    if (r < 0 || size_t(r) >= m_frame.Params().size())
        return;
    m_nSelRow = r;
    switch (m_frame.Params()[size_t(r)].kind) {
    case DbValueKind::kAscii: ShowTextEditor(false); break;
    case DbValueKind::kBcd: ShowTextEditor(true); break;
    case DbValueKind::kScaled: ShowScaledEditor(); break;
    case DbValueKind::kEnumerated: ShowEnumEditor(); break;
    case DbValueKind::kSfp: ShowSfpEditor(); break;
    case DbValueKind::kBitmapped: ShowBitmapEditor(); break;
    case DbValueKind::kNone: break; // a parameter of no known type has no panel
    }
}

void CDbEdit::BeginPanel(Panel panel)
{
    m_panel = panel;
    m_nEditorHeight = DluToPixelY(PanelHeightDlu(panel, Japanese()));
    m_grpEditor = new QGroupBox(this);
    m_grpEditor->setFixedHeight(m_nEditorHeight);
    m_grpEditor->setFont(Japanese() ? m_fontGothic : m_fontSans);
    m_pLayout->addWidget(m_grpEditor);
    resize(width(), height() + m_nEditorHeight);
}

void CDbEdit::AddPanelButtons(QLayout *layout)
{
    m_btnOk = new QPushButton(tr("OK"), m_grpEditor);
    m_btnCancel = new QPushButton(platform::ResString(kStrCancel), m_grpEditor);
    for (QPushButton *b : {m_btnOk, m_btnCancel}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(m_btnOk, &QPushButton::clicked, this, [this] { OnEditorOk(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { OnEditorCancel(); });
}

void CDbEdit::ShowTextEditor(bool bcd)
{
    const DbEditFrame::Param &p = m_frame.Params()[size_t(m_nSelRow)];
    BeginPanel(bcd ? Panel::kBcd : Panel::kAscii);
    auto *row = new QHBoxLayout(m_grpEditor);
    m_stTextLabel = new QLabel(
        (bcd ? QStringLiteral("BCD ") : QStringLiteral("ASCII ")) + platform::ResString(kStrValue), m_grpEditor);
    m_edText = InputEdit(m_grpEditor);
    // One character per byte or one digit per four bits of the field; a field too short for one is not limited.
    const int limit = bcd ? p.nLength / 4 : p.nLength / 8;
    if (limit > 0)
        m_edText->setMaxLength(limit);
    m_edText->setText(p.strValue);
    row->addWidget(m_stTextLabel);
    row->addWidget(m_edText);
    row->addStretch(1);
    AddPanelButtons(row);
    m_edText->setFocus();
}

void CDbEdit::ShowScaledEditor()
{
    const DbEditFrame::Param &p = m_frame.Params()[size_t(m_nSelRow)];
    BeginPanel(Panel::kScaled);
    auto *grid = new QGridLayout(m_grpEditor);
    const DbEditTables::Scaled *s = m_frame.ScalingOf(m_nSelRow);
    const auto limit = [s](double v) { return s == nullptr ? QString() : QString::asprintf("%.8lf", v); };
    m_edValue = InputEdit(m_grpEditor);
    m_edLowerLimit = DisplayEdit(m_grpEditor, limit(s == nullptr ? 0 : s->dLowerLimit));
    m_edUpperLimit = DisplayEdit(m_grpEditor, limit(s == nullptr ? 0 : s->dUpperLimit));
    m_edUnit = DisplayEdit(m_grpEditor, m_frame.UnitOf(m_nSelRow));
    const unsigned labels[] = {kStrValue, kStrLowerLimit, kStrUpperLimit, kStrUnit};
    QLineEdit *edits[] = {m_edValue, m_edLowerLimit, m_edUpperLimit, m_edUnit};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(new QLabel(platform::ResString(labels[i]), m_grpEditor), i, 0);
        grid->addWidget(edits[i], i, 1);
    }
    auto *buttons = new QVBoxLayout;
    AddPanelButtons(buttons);
    grid->addLayout(buttons, 1, 2, 3, 1);
    m_edValue->setText(ValueBeforeBlank(p.strValue));
    m_edValue->setFocus();
}

void CDbEdit::ShowEnumEditor()
{
    BeginPanel(Panel::kEnum);
    auto *grid = new QGridLayout(m_grpEditor);
    grid->addWidget(new QLabel(platform::ResString(kStrInterpretations), m_grpEditor), 0, 0);
    m_lbInterpretations = new QListWidget(m_grpEditor);
    m_lbInterpretations->addItems(m_frame.InterpretationTexts(m_nSelRow));
    m_lbInterpretations->setCurrentRow(-1);
    grid->addWidget(m_lbInterpretations, 1, 0);
    auto *buttons = new QVBoxLayout;
    AddPanelButtons(buttons);
    grid->addLayout(buttons, 1, 1);
}

void CDbEdit::ShowSfpEditor()
{
    const DbEditFrame::Param &p = m_frame.Params()[size_t(m_nSelRow)];
    BeginPanel(Panel::kSfp);
    auto *grid = new QGridLayout(m_grpEditor);
    m_edValue = InputEdit(m_grpEditor);
    m_edValue->setMaxLength(10);
    m_edValue->setFont(m_fontSans);
    m_edUnit = DisplayEdit(m_grpEditor, m_frame.UnitOf(m_nSelRow));
    grid->addWidget(new QLabel(platform::ResString(kStrValue), m_grpEditor), 0, 0);
    grid->addWidget(m_edValue, 0, 1);
    grid->addWidget(new QLabel(platform::ResString(kStrUnit), m_grpEditor), 1, 0);
    grid->addWidget(m_edUnit, 1, 1);
    auto *buttons = new QVBoxLayout;
    AddPanelButtons(buttons);
    grid->addLayout(buttons, 0, 2, 2, 1);
    m_edValue->setText(ValueBeforeBlank(p.strValue));
    m_edValue->setFocus();
}

void CDbEdit::ShowBitmapEditor()
{
    BeginPanel(Panel::kBitmap);
    auto *grid = new QGridLayout(m_grpEditor);
    grid->addWidget(new QLabel(platform::ResString(kStrBitName), m_grpEditor), 0, 0);
    grid->addWidget(new QLabel(platform::ResString(kStrBitValue), m_grpEditor), 0, 1);
    m_lbBitNames = new QListWidget(m_grpEditor);
    m_lbBitStates = new QListWidget(m_grpEditor);
    // Each sub-signal by the name of its interpretation list (its own name when it has none); the list is
    // sorted, so each entry keeps the sub-signal it stands for.
    const DbEditFrame::Param &p = m_frame.Params()[size_t(m_nSelRow)];
    const QStringList listNames = m_frame.SubSignalListNames(m_nSelRow);
    for (int k = 0; k < listNames.size(); ++k) {
        const QString name = listNames[k].isEmpty() ? p.subs[size_t(k)].strName : listNames[k];
        auto *item = new QListWidgetItem(name);
        item->setData(Qt::UserRole, k);
        m_lbBitNames->addItem(item);
    }
    m_lbBitNames->setSortingEnabled(true);
    m_lbBitNames->sortItems();
    grid->addWidget(m_lbBitNames, 1, 0);
    grid->addWidget(m_lbBitStates, 1, 1);
    auto *buttons = new QVBoxLayout;
    AddPanelButtons(buttons);
    grid->addLayout(buttons, 1, 2);
    connect(m_lbBitNames, &QListWidget::itemSelectionChanged, this, [this] { OnSelchangeBitNames(); });
}

void CDbEdit::OnSelchangeBitNames()
{
    if (m_panel != Panel::kBitmap)
        return;
    m_lbBitStates->clear();
    const QList<QListWidgetItem *> selected = m_lbBitNames->selectedItems();
    if (selected.isEmpty())
        return;
    m_lbBitStates->addItems(m_frame.StatesOfSubSignal(m_nSelRow, selected.first()->data(Qt::UserRole).toInt()));
}

void CDbEdit::CloseEditor()
{
    if (m_panel == Panel::kNone)
        return;
    // The panel may be closed from one of its own controls' handlers: it goes once they are done.
    m_pLayout->removeWidget(m_grpEditor);
    m_grpEditor->hide();
    m_grpEditor->deleteLater();
    m_grpEditor = nullptr;
    m_stTextLabel = nullptr;
    m_edText = m_edValue = m_edLowerLimit = m_edUpperLimit = m_edUnit = nullptr;
    m_lbInterpretations = m_lbBitNames = m_lbBitStates = nullptr;
    m_btnOk = m_btnCancel = nullptr;
    m_panel = Panel::kNone;
    resize(width(), height() - m_nEditorHeight);
}
