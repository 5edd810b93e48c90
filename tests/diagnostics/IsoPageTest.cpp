// What every ISO 14229 setup page shares: the layout check of hexadecimal text, the keyboard hand-over to the
// setup dialog, the refusal of a box and the tester-present option on a store.
#include "IsoPageSupport.h"

#include "TestMain.h"
#include "diagnostics/iso/IsoHexText.h"
#include "diagnostics/iso/ui/IsoReadPages.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/Serv3BEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(IsoHexText, LayoutOfGroupsBlanksAndLineBreaks)
{
    struct Case {
        const char *text;
        int width;
        bool accepted;
        int start, length; // the selection of a refusal
    };
    const Case cases[] = {
        {"01 02 03", 2, true, 0, 0},
        {"AB", 2, true, 0, 0},
        {"01 02\r\n03", 2, true, 0, 0},
        {"01 02\n03", 2, true, 0, 0},
        {"", 2, true, 0, 0},
        {"01 ", 2, true, 0, 0},      // a blank after a complete group
        {" 01", 2, false, 0, 1},     // a leading blank
        {"  01", 2, false, 0, 2},    // the whole run of leading blanks
        {"01  02", 2, false, 2, 2},  // both blanks
        {"1 02", 2, false, 1, 1},    // a group of one
        {"012", 2, false, 2, 1},     // no blank after a group
        {"01 0", 2, false, 4, 0},    // ends inside a group: nothing selected
        {"0\r\n1", 2, false, 1, 2},  // a line break after a group of one
        {"0\n1", 2, false, 1, 1},
        {"01 \n02", 2, false, 3, 1}, // a line break after a blank
        {"01\n 02", 2, false, 3, 1}, // a blank at the start of a line
        {"0101 1100", 4, true, 0, 0},
        {"0101 11", 4, false, 7, 0},
        {"01 0101", 4, false, 2, 1},
        {"010101", 4, false, 4, 1},
        {"A B C", 1, true, 0, 0},
        {"AB", 1, false, 1, 1},
        {"A  B", 1, false, 1, 2},
    };
    for (const Case &c : cases) {
        const HexTextCheck r = ValidateHexData(QString::fromLatin1(c.text), c.width);
        EXPECT_EQ(r.accepted, c.accepted) << c.text << " / " << c.width;
        if (!c.accepted) {
            EXPECT_EQ(r.start, c.start) << c.text;
            EXPECT_EQ(r.length, c.length) << c.text;
        }
    }
}

namespace {
class IsoPageShapeTest : public diag_test::IsoPageTest {};
} // namespace

TEST_F(IsoPageShapeTest, ShiftTabAndTabLeaveThePageEscapeDoesNothingEnterRunsOk)
{
    struct Case {
        const char *row;
    };
    const Case pages[] = {{"14 - "}, {"19 - "}, {"22 - "}, {"23 - "}, {"24 - "}, {"2A - "}, {"2C - "}, {"2F - "},
                          {"34 - "}, {"35 - "}, {"36 - "}, {"37 - "}, {"3D - "}, {"85 - "}, {"86 - "},
                          {"27 - "}, {"28 - "}, {"2E - "}, {"31 - "}, {"83 - "}, {"84 - "}, {"87 - "},
                          {"10 - "}, {"11 - "}, {"3E - "}};
    for (const Case c : pages) {
        auto *page = PageOf<CIsoSetupPage>(c.row);
        ASSERT_NE(page, nullptr) << c.row;
        EXPECT_TRUE(page->isVisible()) << c.row;
        QWidget *first = page->FirstInputControl();
        QWidget *last = page->LastInputControl();
        // An editable list takes the keys in its edit field.
        if (auto *combo = qobject_cast<QComboBox *>(first); combo != nullptr && combo->lineEdit() != nullptr)
            first = combo->lineEdit();
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(dlg->focusWidget(), dlg->m_lbServices) << c.row;
        last->setFocus();
        QTest::keyClick(last, Qt::Key_Tab);
        EXPECT_EQ(dlg->focusWidget(), dlg->m_btnOk) << c.row;
        // Tab on the first control stays inside the page.
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Tab);
        EXPECT_NE(dlg->focusWidget(), dlg->m_btnOk) << c.row;
        EXPECT_NE(dlg->focusWidget(), dlg->m_lbServices) << c.row;
        QTest::keyClick(first, Qt::Key_Escape);
        QTest::keyClick(last, Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << c.row;
        EXPECT_EQ(dlg->result(), 0) << c.row;
    }
    auto *page = PageOf<CISODiagSID24DLG>("24 - ");
    QTest::keyClick(page->m_edRecordDataId, Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
}

TEST_F(IsoPageShapeTest, EnterInARecordBoxStartsANewLine)
{
    auto *page = PageOf<CISODiagSID22DLG>("22 - ");
    page->m_edRecordData->setFocus();
    QTest::keyClicks(page->m_edRecordData, QStringLiteral("F190"));
    QTest::keyClick(page->m_edRecordData, Qt::Key_Return);
    QTest::keyClicks(page->m_edRecordData, QStringLiteral("f18c"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(page->m_edRecordData->toPlainText(), QStringLiteral("F1 90\nF1 8C"));
    EXPECT_TRUE(page->StoreToService());
    EXPECT_EQ(d->m_pISODiagSID22->m_abPhysReqBytes, (std::vector<uint8_t>{0x22, 0xF1, 0x90, 0xF1, 0x8C}));
}

TEST_F(IsoPageShapeTest, ARefusedBoxIsFocusedWithTheOffendingCharactersSelected)
{
    auto *page = PageOf<CISODiagSID22DLG>("22 - ");
    page->m_edRecordData->setPlainText(QStringLiteral("01  02"));
    dlg->m_btnOk->setFocus();
    EXPECT_FALSE(page->StoreToService());
    EXPECT_EQ(testing_support::Messages().Ids(), QList<unsigned>{63318});
    EXPECT_EQ(testing_support::Messages().LastText(), QStringLiteral("Invalid data entry"));
    EXPECT_EQ(dlg->focusWidget(), page->m_edRecordData);
    EXPECT_EQ(page->m_edRecordData->textCursor().selectionStart(), 2);
    EXPECT_EQ(page->m_edRecordData->textCursor().selectionEnd(), 4);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(IsoPageShapeTest, TheTesterPresentBoxShowsTheServiceAndSitsAtThePagesFoot)
{
    const char *rows[] = {"14 - ", "19 - ", "22 - ", "23 - ", "24 - ", "2A - ", "2F - ", "34 - ", "35 - ", "36 - ",
                          "37 - ", "3D - ", "85 - ", "86 - ", "2C - "};
    for (uint32_t on : {1u, 0u}) {
        CIsoDiagService *services[] = {d->m_pISOClearDiagInfo, d->m_pISODiagSID19, d->m_pISODiagSID22,
                                       d->m_pISODiagSID23,     d->m_pISODiagSID24, d->m_pISODiagSID2F,
                                       d->m_pISODiagSID34,     d->m_pISODiagSID35, d->m_pISODiagSID36,
                                       d->m_pISODiagSID37,     d->m_pISODiagSID3D, d->m_pISODiagSID85,
                                       d->m_pISODiagSID2A,     d->m_pISODiagSID86, d->m_pISODiagSID2C};
        for (CIsoDiagService *s : services)
            s->m_bTesterPresent = on;
        dlg.reset();
        for (const char *row : rows) {
            auto *page = PageOf<CIsoSetupPage>(row);
            auto *box = qobject_cast<QCheckBox *>(page->LastInputControl());
            ASSERT_NE(box, nullptr) << row;
            EXPECT_EQ(box->isChecked(), on == 1u) << row;
            // Placed in dialog units: below the page's middle, inside it, left-aligned.
            EXPECT_GT(box->geometry().top(), page->height() / 2) << row;
            EXPECT_LT(box->geometry().bottom(), page->height()) << row;
            EXPECT_LT(box->geometry().left(), page->width() / 10) << row;
            QWidget *first = page->FirstInputControl();
            EXPECT_LT(first->geometry().top(), box->geometry().top()) << row;
            // Made on its own, before the dialog's page stack sizes it, a page is 228 x 161 dialog units.
            const QStringList texts = DiagServiceRowTexts(DiagServiceList::Iso);
            for (int r = 0; r < texts.size(); ++r) {
                if (!texts[r].startsWith(QLatin1String(row)))
                    continue;
                std::unique_ptr<CDiagSetupPage> alone(DiagSetupPageMakerOf(DiagServiceList::Iso, r)());
                const QSize units = framework::DialogBaseUnitsOfFont(alone->font());
                EXPECT_EQ(alone->size(), QSize(framework::DluToPixel(228, units.width(), 4),
                                               framework::DluToPixel(161, units.height(), 8)))
                    << row;
                EXPECT_FALSE(alone->isVisible());
            }
        }
    }
}

TEST_F(IsoPageShapeTest, UntickedTesterPresentTurnsTheOptionOffAndLeavesTheRegistrationSlots)
{
    // Each page's last control is its "&Send Tester Present" box.
    for (const char *row : {"14 - ", "19 - ", "22 - ", "23 - ", "24 - ", "2A - ", "2F - ", "34 - ", "35 - ", "36 - ",
                            "37 - ", "3D - ", "85 - ", "86 - ", "27 - ", "28 - ", "2E - ", "31 - ", "83 - ", "84 - ",
                            "87 - ", "2C - "}) {
        for (bool ticked : {false, true}) {
            for (uint32_t i = 0; i < CDiagGlobalsMgr::kUsdtChannelSlots; ++i)
                d->m_abUsdtRegistered[i] = i % 2;
            d->m_bEnableTesterPresent = 1;
            auto *page = PageOf<CIsoSetupPage>(row);
            auto *box = qobject_cast<QCheckBox *>(page->LastInputControl());
            ASSERT_NE(box, nullptr) << row;
            EXPECT_EQ(box->text(), QStringLiteral("&Send Tester Present"));
            box->setChecked(ticked);
            EXPECT_TRUE(page->StoreToService()) << row;
            EXPECT_EQ(d->m_bEnableTesterPresent, ticked ? 1u : 0u) << row;
            // The service keeps the box's state: the next opening shows it.
            dlg.reset();
            EXPECT_EQ(qobject_cast<QCheckBox *>(PageOf<CIsoSetupPage>(row)->LastInputControl())->isChecked(), ticked)
                << row;
            for (uint32_t i = 0; i < CDiagGlobalsMgr::kUsdtChannelSlots; ++i)
                EXPECT_EQ(d->m_abUsdtRegistered[i], i % 2) << row << " slot " << i;
        }
    }
}

TEST_F(IsoPageShapeTest, PagesThatSetTheHexadecimalEntryModeThemselves)
{
    // The others rely on the setup dialog's opening and on the clear page made before them.
    struct Case {
        const char *row;
        uint32_t after;
    };
    const Case cases[] = {{"14 - ", 1}, {"22 - ", 1}, {"36 - ", 1}, {"37 - ", 1}, {"19 - ", 0}, {"23 - ", 0},
                          {"24 - ", 0}, {"2F - ", 0}, {"34 - ", 0}, {"35 - ", 0}, {"3D - ", 0}, {"85 - ", 0},
                          {"2A - ", 0}, {"86 - ", 1}, {"2C - ", 0}};
    const QStringList texts = DiagServiceRowTexts(DiagServiceList::Iso);
    for (const Case &c : cases) {
        for (int r = 0; r < texts.size(); ++r) {
            if (!texts[r].startsWith(QLatin1String(c.row)))
                continue;
            g_bHexEntryMode = 0;
            std::unique_ptr<CDiagSetupPage> page(DiagSetupPageMakerOf(DiagServiceList::Iso, r)());
            EXPECT_EQ(g_bHexEntryMode, c.after) << c.row;
        }
    }
}
