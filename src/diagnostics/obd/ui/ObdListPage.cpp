#include "diagnostics/obd/ui/ObdListPage.h"

#include "diagnostics/obd/ui/ObdPageParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

CObdListPage::CObdListPage(const Texts &texts, QWidget *parent) : CObdSetupPage(parent)
{
    QGroupBox *launch = obdpage::MakeStepBox(this, texts.launch, texts.step1, texts.step2, &m_rbStep1, &m_rbStep2);

    m_tab = new QTabBar(this);
    m_stRange = new QLabel(texts.range, this);
    m_cbRange = new QComboBox(this);
    m_stRange->setBuddy(m_cbRange);
    m_stSupported = new QLabel(texts.supported, this);
    m_lbSupported = new QListWidget(this);
    m_lbSupported->setSortingEnabled(true);
    m_btnAdd = new QPushButton(texts.add, this);
    m_stSelected = new QLabel(texts.selected, this);
    m_lbSelected = new QListWidget(this);
    if (texts.listBuddies) {
        m_stSupported->setBuddy(m_lbSupported);
        m_stSelected->setBuddy(m_lbSelected);
    }
    m_btnRemove = new QPushButton(texts.remove, this);
    m_chkTesterPresent = new QCheckBox(texts.testerPresent, this);

    auto *grid = new QGridLayout(this);
    grid->addWidget(launch, 0, 0, 1, 3);
    grid->addWidget(m_tab, 1, 0, 1, 3);
    grid->addWidget(m_stRange, 2, 0);
    grid->addWidget(m_cbRange, 2, 1, 1, 2);
    grid->addWidget(m_stSupported, 3, 0);
    grid->addWidget(m_stSelected, 3, 2);
    grid->addWidget(m_lbSupported, 4, 0, 2, 1);
    grid->addWidget(m_btnAdd, 4, 1);
    grid->addWidget(m_btnRemove, 5, 1);
    grid->addWidget(m_lbSelected, 4, 2, 2, 1);
    grid->addWidget(m_chkTesterPresent, 6, 0, 1, 3);

    for (QWidget *w : std::initializer_list<QWidget *>{m_rbStep1, m_rbStep2, m_tab, m_cbRange, m_lbSupported, m_btnAdd,
                                                       m_lbSelected, m_btnRemove, m_chkTesterPresent})
        WatchKeys(w);
    connect(m_cbRange, &QComboBox::currentIndexChanged, this, [this] { OnRangeSelChange(); });
    connect(m_btnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_btnRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
}

void CObdListPage::FillRangeCombo()
{
    const QSignalBlocker block(m_cbRange);
    // In the context of the pages' common class, so that a language switch finds it for every page.
    m_cbRange->addItem(QCoreApplication::translate("CObdSetupPage", "ALL"));
    for (int g = 0; g < 8; ++g)
        m_cbRange->addItem(GroupText(g));
}

void CObdListPage::OpenFirstTab()
{
    {
        const QSignalBlocker block(m_tab);
        m_tab->setCurrentIndex(0);
    }
    m_tab->setFocus();
    ShowGroupTab();
}

void CObdListPage::ShowGroupTab()
{
    m_stRange->hide();
    m_cbRange->hide();
    m_lbSupported->clear();
    for (int g = 0; g < 8; ++g)
        m_lbSupported->addItem(GroupText(g));
    m_lbSelected->clear();
    m_lbSelected->addItems(StepOneTexts());
    m_btnRemove->setEnabled(!StepOneTexts().isEmpty());
    m_btnAdd->setEnabled(StepOneTexts().size() < StepOneLimit());
}

void CObdListPage::EnableByCount()
{
    const int n = m_lbSelected->count();
    if (n == 0)
        m_btnRemove->setEnabled(false);
    if (n >= StepOneLimit())
        m_btnAdd->setEnabled(false);
}

void CObdListPage::EnableAfterRemoval(bool room)
{
    if (m_lbSelected->count() == 0) {
        m_btnRemove->setEnabled(false);
        m_lbSupported->setFocus();
    }
    if (!m_btnAdd->isEnabled() && room) {
        m_btnAdd->setEnabled(true);
        m_lbSupported->setFocus();
    }
}

void CObdListPage::OnTabSelChange()
{
    if (m_tab->currentIndex() == 1)
        ShowValueTab();
    else
        ShowGroupTab();
}

void CObdListPage::OnRangeSelChange()
{
    m_lbSupported->clear();
    const int sel = m_cbRange->currentIndex();
    if (sel == 0) {
        for (int g = 0; g < 8; ++g)
            FillGroup(uint8_t(g * 0x20));
    } else if (sel >= 1 && sel <= 8) {
        FillGroup(uint8_t((sel - 1) * 0x20));
    }
}

QWidget *CObdListPage::FirstInputControl() const
{
    return m_rbStep1;
}

QWidget *CObdListPage::LastInputControl() const
{
    if (WideSelection())
        return m_chkTesterPresent;
    return m_btnRemove->isEnabled() ? static_cast<QWidget *>(m_btnRemove) : m_lbSelected;
}

void CObdListPage::SetListExtents()
{
    // The longest entry is carried from the supported list into the selected list's measure.
    int longest = 0;
    auto extentOf = [&longest](const QListWidget *list) {
        for (int i = 0; i < list->count(); ++i) {
            const int len = int(list->item(i)->text().size());
            if (len > 15 && len > longest)
                longest = len;
        }
        return list->count() == 0 || longest < 16 ? 0 : longest * 10;
    };
    m_nSupportedExtent = extentOf(m_lbSupported);
    m_nSelectedExtent = extentOf(m_lbSelected);
}

int CObdListPage::ListExtent(const QListWidget *list) const
{
    return list == m_lbSupported ? m_nSupportedExtent : list == m_lbSelected ? m_nSelectedExtent : 0;
}
