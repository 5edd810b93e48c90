// The identifier controls both identifier pages share (read and write by identifier): the configured entry of a
// typed identifier, what the "Configured" choice and a typed identifier enable, the tab order and a saved entry.
#include "DiagTestSupport.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/gmlan/GmlanServices.h"
#include "diagnostics/gmlan/ui/ReadDtByIdDlg.h"
#include "diagnostics/gmlan/ui/WrtDtByIdDlg.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "platform/PrivateProfile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The controls of either page.
struct Controls {
    std::unique_ptr<CGmlanSetupPage> page;
    QRadioButton *configured, *experimental;
    QComboBox *did;
    CNotifyEdit *id;
    QLineEdit *description;
    QPushButton *save;
    std::function<void()> onConfigured, onTyped, onSave;
    std::function<int(const QString &)> find;
};

Controls ReadPage()
{
    auto *p = new CReadDtByIdDlg;
    return {std::unique_ptr<CGmlanSetupPage>(p), p->m_rbConfigured, p->m_rbExperimental, p->m_cbDid, p->m_editId,
            p->m_editDescription, p->m_btnSave, [p] { p->OnConfigured(); }, [p] { p->OnDidTextChange(); },
            [p] { p->OnSave(); }, [p](const QString &t) { return p->FindDidEntry(t); }};
}

Controls WritePage()
{
    auto *p = new CWrtDtByIdDlg;
    return {std::unique_ptr<CGmlanSetupPage>(p), p->m_rbConfigured, p->m_rbExperimental, p->m_cbDid, p->m_editId,
            p->m_editDescription, p->m_btnSave, [p] { p->OnConfigured(); }, [p] { p->OnDidTextChange(); },
            [p] { p->OnSave(); }, [p](const QString &t) { return p->FindDidEntry(t); }};
}

// The next control of the tab order after w.
QWidget *NextTabStop(QWidget *w)
{
    QWidget *n = w->nextInFocusChain();
    while (n != w && (n->focusPolicy() & Qt::TabFocus) == 0)
        n = n->nextInFocusChain();
    return n;
}

class GmlanDidControlsTest : public diag_test::DiagTest {
protected:
    void SetUp() override
    {
        DiagTest::SetUp();
        g_bHexEntryMode = 1;
        ConfigureThree();
    }
    void ConfigureThree()
    {
        WriteFile(QStringLiteral("VXDiagConfig.ini"), "[DIDList]\nNoOfDIDs=3\nDID0=50 : Fifty\nDID1=05 : Five\n"
                                                      "DID2=A1 : Pressure\n");
        platform::PrivateProfile::ClearCache();
        d->m_pReadDtById->m_astrDids = gmlandid::ReadDidList();
        d->m_pWrtDtById->m_astrDids = gmlandid::ReadDidList();
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

} // namespace

TEST_F(GmlanDidControlsTest, BothPagesFindAndShowTheirIdentifiersAlike)
{
    for (Controls (*make)() : {&ReadPage, &WritePage}) {
        ConfigureThree();
        Controls c = make();
        SCOPED_TRACE(c.page->metaObject()->className());
        // The list is sorted: 05, 50, A1.
        const struct {
            const char *text;
            int entry;
        } finds[] = {{"", -1}, {"5", 0}, {"05", 0}, {"50", 1}, {"a1", 2}, {"A1 : x", 2}, {"99", -1}, {"zz", -1}};
        for (const auto &f : finds)
            EXPECT_EQ(c.find(QString::fromLatin1(f.text)), f.entry) << f.text;
        // A typed identifier of the list shows its description; another one asks for one.
        const struct {
            const char *id;
            const char *description;
            bool editable;
        } typed[] = {{"50", "Fifty", false}, {"77", "", true}, {"A1", "Pressure", false}};
        for (const auto &t : typed) {
            SCOPED_TRACE(t.id);
            c.description->setText(QStringLiteral("old"));
            c.description->setEnabled(!t.editable);
            c.save->setEnabled(!t.editable);
            c.id->setText(QString::fromLatin1(t.id));
            c.onTyped();
            EXPECT_EQ(c.description->text(), QString::fromLatin1(t.description));
            EXPECT_EQ(c.description->isEnabled(), t.editable);
            EXPECT_EQ(c.save->isEnabled(), t.editable);
        }
        // "Configured": the list takes over, on the typed identifier's entry, else on the remembered one.
        const struct {
            const char *id;
            int selected;
        } configured[] = {{"A1", 2}, {"77", 1}};
        for (const auto &k : configured) {
            SCOPED_TRACE(k.id);
            c.did->setCurrentIndex(1);
            c.did->setEnabled(false);
            c.id->setEnabled(true);
            c.description->setEnabled(true);
            c.save->setEnabled(true);
            c.id->setText(QString::fromLatin1(k.id));
            c.onConfigured();
            EXPECT_TRUE(c.did->isEnabled());
            EXPECT_FALSE(c.id->isEnabled());
            EXPECT_FALSE(c.description->isEnabled());
            EXPECT_FALSE(c.save->isEnabled());
            EXPECT_EQ(c.did->currentIndex(), k.selected);
        }
        // A saved identifier is selected and nothing is left to save.
        c.id->setText(QStringLiteral("77"));
        c.description->setText(QStringLiteral("Seventy-seven"));
        c.description->setEnabled(true);
        c.save->setEnabled(true);
        c.onSave();
        EXPECT_EQ(c.did->currentText(), QStringLiteral("77 : Seventy-seven"));
        EXPECT_FALSE(c.description->isEnabled());
        EXPECT_FALSE(c.save->isEnabled());
        // The tab order runs through the identifier controls.
        EXPECT_EQ(NextTabStop(c.configured), c.experimental);
        EXPECT_EQ(NextTabStop(c.experimental), c.did);
        EXPECT_EQ(NextTabStop(c.did), c.id);
        EXPECT_EQ(NextTabStop(c.id), c.description);
        EXPECT_EQ(NextTabStop(c.description), c.save);
    }
}
