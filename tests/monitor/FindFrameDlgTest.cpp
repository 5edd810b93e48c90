// The Find Frame dialog: its first opening, settings kept by OK (and not by Cancel), the identifier text and
// bits in both directions, the OK checks, the protocol's effect on the buttons, the nibble edits and Find Next.
#include "ViewsTestSupport.h"

#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/MonitoringFlags.h"
#include "framework/FrameRingBuffer.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "framework/ui/controls/OzmLedBtn.h"
#include "monitor/ui/FindFrameDlg.h"
#include "platform/ResString.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace mviews_test;
using testing_support::Messages;

namespace {

// Selects an entry by its shown text and then calls the handler directly, so the tests don't
// depend on which combo box signal the dialog listens to. An unknown name makes findText return
// -1, which clears the selection.
void SelectProtocol(CFindFrame &d, const char *name)
{
    d.m_pProtocol->setCurrentIndex(d.m_pProtocol->findText(QLatin1String(name)));
    d.OnSelChangeProtocol();
}

// Keeps the indexes in the order they were shown, so a test can check which records were found and
// also that none was shown twice.
class Found : public IFindFrameView {
public:
    void ShowFoundRecord(uint32_t index) override { indexes.push_back(index); }
    std::vector<uint32_t> indexes;
};

} // namespace

TEST(FindFrameDlg, FirstOpening)
{
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    EXPECT_EQ(d.m_pChannel->currentIndex(), 0);
    EXPECT_EQ(d.m_pChannel->count(), 13);
    // Entries 0 to 11 are the channels and "Any" comes last, which is why the other tests select
    // it by index 12.
    EXPECT_EQ(d.m_pChannel->itemText(12), QStringLiteral("Any"));
    EXPECT_EQ(d.m_pProtocol->currentText(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(d.m_pProtocol->count(), 9);
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("XXX"));
    EXPECT_TRUE(d.m_pBitLevel->isChecked());
    EXPECT_EQ(d.m_bDataShown, 1u);
    EXPECT_EQ(d.m_pShowData->text(), platform::ResString(63592));
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFindFrameActive, 1u);
    // Button states are 0 for don't care, 1 for must be 0 and 2 for must be 1. All don't care is
    // what the text XXX stands for, one character for each hex digit of 11 bits.
    for (COzmFindLedBtn *b : d.m_aIdBitButtons)
        EXPECT_EQ(b->m_nState, 0);
    EXPECT_EQ(d.m_aBitLevelEdits[0]->text(), QStringLiteral("X"));
    d.reject();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_bFindFrameActive, 0u);
}

TEST(FindFrameDlg, OkKeepsChannelProtocolAndBitsCancelDoesNot)
{
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    d.m_pChannel->setCurrentIndex(12);
    d.OnSelChangeChannel();
    SelectProtocol(d, "LIN_2x");
    // The LIN identifiers end at 3F, so 2A passes the range check that accept makes.
    d.m_pIdEdit->setText(QStringLiteral("2A"));
    d.accept();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(g_FindFrameSettings.nProtocol, 8u); // the code the search compares with the record's
    // "Any" is kept as its own constant, while a named channel is kept as its zero-based list
    // index, as the 6 further down shows.
    EXPECT_EQ(g_FindFrameSettings.nChannel, FindFrameSettings::kAnyChannel);
    d.OpenFor(true, 0, nullptr);
    EXPECT_EQ(d.m_pChannel->currentText(), QStringLiteral("Any"));
    EXPECT_EQ(d.m_pProtocol->currentText(), QStringLiteral("LIN_2x"));
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("2A"));

    // Cancel after changing bits: the next opening shows the bits of the last OK.
    d.m_pIdEdit->setText(QStringLiteral("15"));
    d.reject();
    d.OpenFor(true, 0, nullptr);
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("2A"));

    d.m_pChannel->setCurrentIndex(6);
    SelectProtocol(d, "LIN_1x");
    d.m_pNibbleLevel->click();
    d.accept();
    EXPECT_EQ(g_FindFrameSettings.nProtocol, 7u);
    EXPECT_EQ(g_FindFrameSettings.nChannel, 6);
    d.OpenFor(false, 0, nullptr);
    EXPECT_EQ(d.m_pChannel->currentIndex(), 6);
    EXPECT_TRUE(d.m_pNibbleLevel->isChecked()); // the layout of the last OK
    // The flag and the radio button must agree after opening, since both describe the same
    // restored layout.
    EXPECT_EQ(d.m_bBitLevel, 0u);
    d.reject();
}

TEST(FindFrameDlg, IdTextAndBitsInBothDirections)
{
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    d.m_pIdEdit->setText(QStringLiteral("7"));
    // Button k stands for identifier bit k, lowest bit first. The text 7 counts as 007, so bits 0
    // to 2 must be 1 and bits 3 to 10 must be 0 rather than don't care.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(d.m_aIdBitButtons[k]->m_nState, 2) << k;
    for (int k = 3; k < 11; ++k)
        EXPECT_EQ(d.m_aIdBitButtons[k]->m_nState, 1) << k;

    // A click on an identifier bit rewrites the text.
    d.m_aIdBitButtons[4]->OnClicked(); // 0 -> must be 0 ... the state cycles from 1 to 2
    EXPECT_EQ(d.m_aIdBitButtons[4]->m_nState, 2);
    // Bit 4 is the lowest bit of the middle digit, so 007 becomes 017. The text is rewritten at
    // full width, with the leading zero that was not typed.
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("017"));

    // CAN - EXT to CAN - STD: the upper bits become don't care and 11 buttons show.
    SelectProtocol(d, "CAN - EXT");
    d.m_pIdEdit->setText(QStringLiteral("1ABCDEF7"));
    SelectProtocol(d, "CAN - STD");
    // The digit E is 1110 and its top bit is bit 11, which an 11-bit identifier lacks; the
    // remaining 110 gives the 6.
    EXPECT_EQ(d.m_pIdEdit->text(), QStringLiteral("6F7")); // bits 0 to 10 of 1ABCDEF7
    for (int k = 11; k < 29; ++k) {
        EXPECT_EQ(d.m_aIdBitButtons[k]->m_nState, 0) << k;
        // isVisibleTo asks whether the button would show if the dialog did, so the check holds
        // even when the dialog itself is not on screen.
        EXPECT_FALSE(d.m_aIdBitButtons[k]->isVisibleTo(&d)) << k;
    }
    EXPECT_TRUE(d.m_aIdBitButtons[10]->isVisibleTo(&d));
    EXPECT_EQ(d.m_pIdEdit->maxLength(), 3);

    // A data bit click rewrites its nibble's bit-level text.
    d.OnClearFields();
    // Data buttons run from the highest bit down, the reverse of the identifier buttons: 0 to 3
    // are the high nibble of byte 0. One fixed bit beside three don't care bits makes the nibble
    // mixed, written Y.
    d.m_aDataBitButtons[3]->OnClicked(); // the last bit of byte 0's high nibble
    EXPECT_EQ(d.m_aBitLevelEdits[0]->text(), QStringLiteral("Y"));
    EXPECT_EQ(d.m_aBitLevelEdits[1]->text(), QStringLiteral("X"));
    // Button 12 belongs to nibble 12 / 4 = 3, the low nibble of byte 1, and is its highest bit.
    d.m_aDataBitButtons[12]->OnClicked();
    EXPECT_EQ(d.m_aBitLevelEdits[3]->text(), QStringLiteral("Y"));
    // A is 1010 from button 12 on, so button 12 must be 1 and button 13 must be 0.
    d.m_aBitLevelEdits[3]->setText(QStringLiteral("A"));
    EXPECT_EQ(d.m_aDataBitButtons[12]->m_nState, 2);
    EXPECT_EQ(d.m_aDataBitButtons[13]->m_nState, 1);
    d.reject();
}

TEST(FindFrameDlg, OkChecksTheIdentifier)
{
    struct Case {
        // The limits are 7FF for 11 bits and 1FFFFFFF for 29 bits, so 800 and 2FFFFFFF are just
        // the kind of text that still fits the edit's length but not the range. Empty text has a
        // message of its own.
        const char *protocol, *text;
        unsigned message; // 0: accepted
    } cases[] = {{"CAN - STD", "800", 63449}, {"CAN - STD", "7FF", 0},     {"CAN - STD", "X00", 0},
                 {"CAN - STD", "80", 0},      {"CAN - EXT", "FFFFFFF", 0}, {"CAN - EXT", "2FFFFFFF", 63449},
                 {"CAN - STD", "", 63672}};
    CFindFrame &d = FindFrameDialog();
    for (const Case &c : cases) {
        Messages().Clear();
        d.OpenFor(true, 0, nullptr);
        SelectProtocol(d, c.protocol);
        d.m_pIdEdit->setText(QLatin1String(c.text));
        // The same dialog serves each case, so an earlier OK could leave Accepted behind; with 0
        // set first, only this accept can produce it.
        d.setResult(0);
        d.accept();
        if (c.message == 0) {
            EXPECT_EQ(Messages().Count(), 0) << c.text;
            EXPECT_EQ(d.result(), int(QDialog::Accepted)) << c.text;
        } else {
            EXPECT_EQ(Messages().Ids(), QList<unsigned>{c.message}) << c.text;
            EXPECT_EQ(d.result(), 0) << c.text;
            // A refused OK has not finished the dialog, so it is closed here before the next case
            // opens it.
            d.reject();
        }
    }
}

TEST(FindFrameDlg, ProtocolEnablesFindNextAndClearFieldsWritesX)
{
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    SelectProtocol(d, "I/O");
    EXPECT_FALSE(d.m_pFindNext->isEnabled());
    SelectProtocol(d, "J1939");
    EXPECT_TRUE(d.m_pFindNext->isEnabled());
    EXPECT_TRUE(d.m_pAdvanced->isEnabled());
    SelectProtocol(d, "CAN - STD");
    EXPECT_FALSE(d.m_pAdvanced->isEnabled());
    // "&Advanced" by protocol: CAN - EXT only in GM mode.
    struct Case {
        const char *protocol;
        // The mode is also 1 in rows that expect a disabled button, to show that it matters for
        // CAN - EXT and does not enable the button for the other protocols.
        uint32_t gmMode;
        bool advanced;
    } cases[] = {{"CAN - EXT", 0, false},        {"CAN - EXT", 1, true},        {"J1939", 0, true},
                 {"J1850 - 3H (VPWM)", 0, true}, {"J1850 - 3H (PWM)", 0, true}, {"J1850 - 1H (VPWM)", 1, false},
                 {"LIN_2x", 1, false},           {"CAN - STD", 1, false}};
    for (const Case &c : cases) {
        COzmGlobalsMgr::GetInstance()->m_bGmMode = c.gmMode;
        // The first two rows select the same entry, for which setCurrentIndex signals no change.
        // The direct handler call in SelectProtocol is what makes the button follow the new mode.
        SelectProtocol(d, c.protocol);
        EXPECT_EQ(d.m_pAdvanced->isEnabled(), c.advanced) << c.protocol << " " << c.gmMode;
    }
    // The mode is global state, so it is put back for the tests that run afterwards.
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 0;

    d.m_pNibbleLevel->click();
    // Nibble 5 covers buttons 20 to 23. The digit 3 is 0011, so button 20, its highest bit, must
    // be 0, which is state 1.
    d.m_aNibbleLevelEdits[5]->setText(QStringLiteral("3"));
    EXPECT_EQ(d.m_aDataBitButtons[20]->m_nState, 1);
    d.OnClearFields();
    for (CFilterEdit *e : d.m_aNibbleLevelEdits)
        EXPECT_EQ(e->text(), QStringLiteral("X"));
    d.reject();
}

TEST(FindFrameDlg, FindNextShowsTheRecordInTheOpenersView)
{
    RecordingDevice dev;
    g_pVXDevice = &dev;
    dev.CountStoreA();
    dev.ListMessageChannels({1});
    // The first map entry leads to channel 1, the one channel listed as carrying messages. Without
    // both settings the records in store B would have no channel name to match.
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 1;
    {
        StoreNode store(50);
        for (uint32_t i = 0; i < 10; ++i)
            PutRecord(store.B(), i, i, i == 6 ? 0x7DF : 0x100, 0, {0x02, 0x01});
        // The write index tells the search how far the store is filled, so it is set after the ten
        // records are in place.
        store.B().SetWriteIndex(10);
        Found view;
        CFindFrame &d = FindFrameDialog();
        d.OpenFor(true, 0, &view);
        d.m_pIdEdit->setText(QStringLiteral("7DF"));
        d.OnFindNext();
        EXPECT_EQ(view.indexes, std::vector<uint32_t>{6});
        // The read index stands one past the found record, 6 + 1 = 7, so that a further search
        // does not find the same record again.
        EXPECT_EQ(store.B().GetReadIndex(), 7u);
        d.reject();
    }
    // The device is a local object, so the global pointer is cleared before it goes away; the
    // inner block has already destroyed the store.
    g_pVXDevice = nullptr;
}

// F3 in the dialog runs Find Next only while the program is offline.
TEST(FindFrameDlg, F3FindsNextOnlyWhileOffline)
{
    RecordingDevice dev;
    g_pVXDevice = &dev;
    dev.CountStoreA();
    dev.ListMessageChannels({1});
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 1;
    {
        StoreNode store(50);
        for (uint32_t i = 0; i < 4; ++i)
            PutRecord(store.B(), i, i, i == 2 ? 0x7DF : 0x100, 0, {0x02});
        store.B().SetWriteIndex(4);
        Found view;
        CFindFrame &d = FindFrameDialog();
        d.OpenFor(true, 0, &view);
        d.m_pIdEdit->setText(QStringLiteral("7DF"));
        g_bOffline = 0;
        QTest::keyClick(&d, Qt::Key_F3);
        // Record 2 would match, so an empty list shows that the key press ran no search at all.
        EXPECT_TRUE(view.indexes.empty());
        g_bOffline = 1;
        QTest::keyClick(&d, Qt::Key_F3);
        EXPECT_EQ(view.indexes, std::vector<uint32_t>{2});
        d.reject();
    }
    g_pVXDevice = nullptr;
}

// The next Find Next goes on after the found record, whatever the view read to show it.
TEST(FindFrameDlg, TheSearchGoesOnAfterTheFoundRecordWhateverTheViewRead)
{
    RecordingDevice dev;
    g_pVXDevice = &dev;
    dev.CountStoreA();
    dev.ListMessageChannels({1});
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[0] = 1;
    {
        StoreNode store(50);
        for (uint32_t i = 0; i < 10; ++i)
            PutRecord(store.B(), i, i, i == 3 || i == 8 ? 0x7DF : 0x100, 0, {0x02});
        store.B().SetWriteIndex(10);
        struct Rereading : IFindFrameView {
            CFrameRingBuffer *b = nullptr;
            std::vector<uint32_t> indexes;
            void ShowFoundRecord(uint32_t index) override
            {
                indexes.push_back(index);
                b->SetReadIndex(0); // a view that reads the store from its start to show the page
            }
        } view;
        // ShowFoundRecord uses this pointer without a check, so it must be set before the first
        // search.
        view.b = &store.B();
        CFindFrame &d = FindFrameDialog();
        d.OpenFor(true, 0, &view);
        d.m_pIdEdit->setText(QStringLiteral("7DF"));
        d.OnFindNext();
        d.OnFindNext();
        // Starting from the read index, which the view moved to 0, would find record 3 twice. The
        // 8 shows that the search keeps its own position.
        EXPECT_EQ(view.indexes, (std::vector<uint32_t>{3, 8}));
        d.reject();
    }
    g_pVXDevice = nullptr;
}

// Gives the channel list's "Any" entry another shown text, as a language other than English does.
class AnyInAnotherLanguage : public QTranslator {
public:
    AnyInAnotherLanguage() { QCoreApplication::installTranslator(this); }
    // Removal happens while the overrides still exist, so no text lookup can reach a partly
    // destroyed translator.
    ~AnyInAnotherLanguage() override { QCoreApplication::removeTranslator(this); }
    // No translation file is loaded, so the base class would report empty, and Qt announces a
    // language change only for a translator that is not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no text, so every other string falls
        // through to the next translator or its source text.
        return QByteArray(context) == "CFindFrame" && QByteArray(source) == "Any" ? QStringLiteral("Beliebig")
                                                                                  : QString();
    }
};

TEST(FindFrameDlg, AnyChannelIsShownInTheLanguageAndSearchedAsAny)
{
    // The translator must be installed before the dialog opens, so that the channel list is filled
    // with the translated entry.
    AnyInAnotherLanguage language;
    CFindFrame &d = FindFrameDialog();
    d.OpenFor(true, 0, nullptr);
    ASSERT_EQ(d.m_pChannel->itemText(12), QStringLiteral("Beliebig"));
    d.m_pChannel->setCurrentIndex(12);
    d.OnSelChangeChannel();
    testing_support::Messages().QueueAnswer(platform::AnswerNo); // nothing found: not searched again
    d.OnFindNext();
    d.reject();
    // The search compares with the fixed word "Any", so the shown "Beliebig" must not reach it; it
    // would be taken for a channel name that no record has.
    EXPECT_EQ(d.m_Search.m_strChannel, QStringLiteral("Any"));
    EXPECT_EQ(d.m_Search.m_strProtocol, d.m_pProtocol->currentText());
    // A named channel is searched by its name.
    d.OpenFor(true, 0, nullptr);
    d.m_pChannel->setCurrentIndex(0);
    d.OnSelChangeChannel();
    testing_support::Messages().QueueAnswer(platform::AnswerNo); // nothing found: not searched again
    d.OnFindNext();
    d.reject();
    EXPECT_EQ(d.m_Search.m_strChannel, d.m_pChannel->itemText(0));
}
