// "Add Interpretations": Save's checks (duplicate by number, the bound of the length up to 64 bits), the proposed
// next value, the Delete key, OK rebuilding the scratch list from the numbers, Cancel and an empty list.
#include "signals/ui/AddInterpretations.h"
#include "TestMain.h"
#include "app/TavorlinApp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using testing_support::Messages;
using Scratch = std::vector<std::pair<int64_t, QString>>;

QStringList Rows(const CAddInterpretations &d)
{
    QStringList rows;
    for (int i = 0; i < d.m_pList->topLevelItemCount(); ++i)
        rows << d.m_pList->topLevelItem(i)->text(0) + QLatin1Char(' ') + d.m_pList->topLevelItem(i)->text(1);
    return rows;
}

void Save(CAddInterpretations &d, const char *value, const char *text)
{
    d.m_pValue->setText(QLatin1String(value));
    d.m_pText->setText(QLatin1String(text));
    d.OnSave();
}

TEST(AddInterpretations, SaveChecksTheValueAndProposesTheNext)
{
    struct Row {
        uint32_t length;
        Scratch start;
        const char *value;
        const char *message;  // empty: added
        const char *proposed; // the Value field afterwards
    };
    const Row rows[] = {
        {1, {{0, "FALSE"}, {1, "TRUE"}}, "1", "Value already exists.", "1"},
        {1, {{0, "FALSE"}, {1, "TRUE"}}, "2", "Value should not exceed 1", "2"},
        {8, {}, "FE", "", "FF"},
        {8, {}, "FF", "", "FF"},
        {8, {{7, "seven"}}, "\t6 ", "", "7"}, // the row shows the value trimmed
        {8, {{10, "ten"}}, " a ", "Value already exists.", " a "},
        {6, {}, "40", "Value should not exceed 3F", "40"},
        {32, {}, "FFFFFFFF", "", "FFFFFFFF"},
        {32, {}, "100000000", "Value should not exceed FFFFFFFF", "100000000"},
        {33, {}, "FFFFFFFF", "", "100000000"},
        {64, {}, "FFFFFFFFFFFFFFFF", "", "FFFFFFFFFFFFFFFF"},
        {64, {}, "1FFFFFFFFFFFFFFFF", "Value should be a hexadecimal number.", "1FFFFFFFFFFFFFFFF"},
        {8, {}, "XY", "Value should be a hexadecimal number.", "XY"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.value) + " at length " + std::to_string(r.length));
        Messages().Clear();
        TheApp().m_aScratchInterpretations = r.start;
        CAddInterpretations d;
        d.m_nLength = r.length;
        d.OnInitDialog();
        EXPECT_EQ(d.m_pValue->text(), QStringLiteral("0"));
        const int before = d.m_pList->topLevelItemCount();
        Save(d, r.value, " text ");
        EXPECT_EQ(d.m_pValue->text(), QLatin1String(r.proposed));
        if (*r.message) {
            EXPECT_EQ(Messages().Texts(), QStringList({r.message}));
            EXPECT_EQ(d.m_pList->topLevelItemCount(), before);
            EXPECT_EQ(d.m_pText->text(), QStringLiteral(" text ")) << "the fields stay as they are";
        } else {
            EXPECT_EQ(Messages().Count(), 0);
            EXPECT_EQ(Rows(d).last(), QString::fromLatin1(r.value).trimmed() + QStringLiteral(" text"));
            EXPECT_TRUE(d.m_pText->text().isEmpty());
            EXPECT_EQ(d.focusWidget(), d.m_pText);
        }
    }
}

TEST(AddInterpretations, EmptyFieldsSaveNothing)
{
    CAddInterpretations d;
    d.m_nLength = 8;
    d.OnInitDialog();
    Save(d, " ", "x");
    Save(d, "5", "  ");
    EXPECT_EQ(d.m_pList->topLevelItemCount(), 0);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST(AddInterpretations, TheListStandsAboveTheFieldsAndOkAndCancelBelowSave)
{
    CAddInterpretations d;
    d.m_nLength = 8;
    d.OnInitDialog();
    d.show();
    d.layout()->activate();
    auto *save = d.findChild<QPushButton *>(QStringLiteral("save"));
    auto *box = d.findChild<QDialogButtonBox *>();
    ASSERT_NE(save, nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_LT(d.m_pList->geometry().bottom(), d.m_pValue->geometry().top());
    EXPECT_LT(d.m_pValue->geometry().bottom(), d.m_pText->geometry().top());
    EXPECT_LT(d.m_pText->geometry().bottom(), save->geometry().top());
    EXPECT_LT(save->geometry().bottom(), box->geometry().top());
    EXPECT_EQ(d.findChild<QLineEdit *>(QStringLiteral("value")), d.m_pValue);
}

TEST(AddInterpretations, OkRebuildsTheListFromTheNumbers)
{
    TheApp().m_aScratchInterpretations = {{1, QStringLiteral("one")}};
    CAddInterpretations d;
    d.m_nLength = 8;
    d.OnInitDialog();
    Save(d, "0A", "ten");
    Save(d, "ff", "top");
    EXPECT_EQ(Rows(d), QStringList({"1 one", "0A ten", "ff top"})) << "rows show the value as typed";
    d.OnOK();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    const Scratch expected = {{1, "one"}, {10, "ten"}, {255, "top"}};
    EXPECT_EQ(TheApp().m_aScratchInterpretations, expected);
    CAddInterpretations again;
    again.m_nLength = 8;
    again.OnInitDialog();
    EXPECT_EQ(Rows(again), QStringList({"1 one", "A ten", "FF top"}));
}

TEST(AddInterpretations, DeleteKeyRemovesTheSelectedRowsCancelKeepsTheList)
{
    const Scratch start = {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}};
    TheApp().m_aScratchInterpretations = start;
    CAddInterpretations d;
    d.m_nLength = 8;
    d.OnInitDialog();
    d.m_pList->topLevelItem(1)->setSelected(true);
    d.m_pList->topLevelItem(3)->setSelected(true);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(d.m_pList, &del);
    EXPECT_EQ(Rows(d), QStringList({"0 a", "2 c"}));
    d.reject();
    EXPECT_EQ(TheApp().m_aScratchInterpretations, start);
}

TEST(AddInterpretations, OkOnAnEmptyListEmptiesTheScratchList)
{
    TheApp().m_aScratchInterpretations = {{0, "FALSE"}, {1, "TRUE"}};
    CAddInterpretations d;
    d.m_nLength = 1;
    d.OnInitDialog();
    d.m_pList->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(d.m_pValue, &del);
    EXPECT_EQ(d.m_pList->topLevelItemCount(), 0) << "the key works wherever the focus is";
    d.OnOK();
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
}

} // namespace
