#pragma once
// Setup pages for the setup dialog's tests: each records what the dialog asked of it, and counts the pages made
// and freed.
#include "diagnostics/ui/DiagSetupPage.h"

#include <QLineEdit>
#include <QSet>
#include <QStringList>

namespace diag_test {

class TestSetupPage : public CDiagSetupPage {
public:
    TestSetupPage()
    {
        m_pFirst = new QLineEdit(this);
        m_pLast = new QLineEdit(this);
        ++s_nMade;
        s_log << QStringLiteral("M");
    }
    ~TestSetupPage() override
    {
        ++s_nFreed;
        s_log << QStringLiteral("D:") + m_strTag;
    }
    bool StoreToService() override
    {
        ++m_nStores;
        ++s_nStores;
        s_log << QStringLiteral("S:") + m_strTag;
        return !s_refusing.contains(m_strTag);
    }
    void FillFromService() override { ++m_nFills; }
    void FillPacketIdList() override
    {
        ++m_nPacketFills;
        s_log << QStringLiteral("P:") + m_strTag;
    }
    QWidget *FirstInputControl() const override { return m_pFirst; }
    QWidget *LastInputControl() const override { return m_pLast; }
    void SetServiceIndex(uint32_t index) override
    {
        m_nIndex = static_cast<int>(index);
        m_bIndexBeforeHost = Host() == nullptr && parent() == nullptr;
    }

    QLineEdit *m_pFirst = nullptr;
    QLineEdit *m_pLast = nullptr;
    int m_nStores = 0;
    int m_nFills = 0;
    int m_nPacketFills = 0;
    int m_nIndex = -1;
    bool m_bIndexBeforeHost = false;
    QString m_strTag; // list letter (G, I, J) and row: "G13"

    // Every making ("M"), store ("S:G13") and freeing ("D:G13") in order, and the pages that refuse their entries.
    static inline QStringList s_log;
    static inline QSet<QString> s_refusing;

    static inline int s_nMade = 0;
    static inline int s_nFreed = 0;
    static inline int s_nStores = 0;
};

// A test page for every row of the three lists, except the rows named.
inline void InstallTestSetupPages(std::initializer_list<int> gmlanRowsWithout = {})
{
    TestSetupPage::s_nMade = TestSetupPage::s_nFreed = TestSetupPage::s_nStores = 0;
    TestSetupPage::s_log.clear();
    TestSetupPage::s_refusing.clear();
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        for (int r = 0; r < DiagServiceRowCount(list); ++r) {
            bool skip = false;
            for (int w : gmlanRowsWithout)
                skip = skip || (list == DiagServiceList::Gmlan && w == r);
            const QString tag = QStringLiteral("%1%2")
                                    .arg(list == DiagServiceList::Gmlan ? 'G' : (list == DiagServiceList::Iso ? 'I' : 'J'))
                                    .arg(r);
            SetDiagSetupPageMaker(list, r, skip ? DiagSetupPageMaker() : DiagSetupPageMaker([tag] {
                                      auto *page = new TestSetupPage;
                                      page->m_strTag = tag;
                                      return static_cast<CDiagSetupPage *>(page);
                                  }));
        }
    }
}

} // namespace diag_test
