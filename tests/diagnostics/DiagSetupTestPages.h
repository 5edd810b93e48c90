#pragma once
// Setup pages for the setup dialog's tests: each records what the dialog asked of it, and counts the pages made
// and freed.
#include "diagnostics/ui/DiagSetupPage.h"

#include <QLineEdit>

namespace diag_test {

class TestSetupPage : public CDiagSetupPage {
public:
    TestSetupPage()
    {
        m_pFirst = new QLineEdit(this);
        m_pLast = new QLineEdit(this);
        ++s_nMade;
    }
    ~TestSetupPage() override { ++s_nFreed; }
    bool StoreToService() override
    {
        ++m_nStores;
        ++s_nStores;
        return true;
    }
    void FillFromService() override { ++m_nFills; }
    void FillPacketIdList() override { ++m_nPacketFills; }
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

    static inline int s_nMade = 0;
    static inline int s_nFreed = 0;
    static inline int s_nStores = 0;
};

// A test page for every row of the three lists, except the rows named.
inline void InstallTestSetupPages(std::initializer_list<int> gmlanRowsWithout = {})
{
    TestSetupPage::s_nMade = TestSetupPage::s_nFreed = TestSetupPage::s_nStores = 0;
    for (DiagServiceList list : {DiagServiceList::Gmlan, DiagServiceList::Iso, DiagServiceList::J1850}) {
        for (int r = 0; r < DiagServiceRowCount(list); ++r) {
            bool skip = false;
            for (int w : gmlanRowsWithout)
                skip = skip || (list == DiagServiceList::Gmlan && w == r);
            SetDiagSetupPageMaker(list, r, skip ? DiagSetupPageMaker() : DiagSetupPageMaker([] {
                                      return static_cast<CDiagSetupPage *>(new TestSetupPage);
                                  }));
        }
    }
}

} // namespace diag_test
