// "Add New Signal" / "Edit Signal": the channel list, the field filters and their messages, the fields of each
// protocol and data type, the composers, the edit-mode load, OK, and the road to "Add Interpretations".
#include "TestMain.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/FloatEdit.h"
#include "app/SignalMonitorRows.h"
#include "signals/SignalStore.h"
#include "signals/ui/AddInterpretations.h"
#include "signals/ui/AddNewSignal.h"
#include "signals/ui/SignalMonitorDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::Messages;

// Types the characters into the field as key presses.
void KeyClicks(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

class AddNewSignalDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 1 CAN, 2 J1850 1H, 3 J1850 3H VPWM, 4 J1850 3H PWM, 5 LIN_1x, 6 LIN_2x, 7 digital I/O.
        const char *cards[7] = {"VX-CAN-82527", "VX-DLC",    "VX-DLC",       "VX-HBCC",
                                "VX-LIN-08",    "VX-LIN-02", "VX_IO_DIG-PIC"};
        CTavorlinApp &app = TheApp();
        for (int c = 0; c < 12; ++c)
            g_astrChannelNames[c] = QStringLiteral("CH%1").arg(c + 1);
        for (int c = 0; c < 7; ++c)
            app.m_astrCardTypeName[c] = QLatin1String(cards[c]);
        COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[1] = 1;
        COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[2] = 3;
        app.m_nChannelCount = 12;
        app.m_nChannelMask = 0x7F;
    }
    static void Pick(QComboBox *combo, const char *text)
    {
        combo->setCurrentIndex(combo->findText(QLatin1String(text)));
    }
    static void Channel(CAddNewSignal &d, int n)
    {
        Pick(d.m_pChannel, QStringLiteral("CH%1").arg(n).toLatin1().constData());
        d.OnSelChangeChannel();
    }
    static void Protocol(CAddNewSignal &d, const char *p)
    {
        Pick(d.m_pProtocol, p);
        d.OnSelChangeProtocol();
    }
    static void Type(CAddNewSignal &d, const char *t)
    {
        Pick(d.m_pDataType, t);
        d.OnSelChangeDataType();
    }
};

TEST_F(AddNewSignalDialogTest, OpeningOffersTheUsableChannelsAndTheDefaults)
{
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Add New Signal"));
    QStringList channels;
    for (int i = 0; i < d.m_pChannel->count(); ++i)
        channels << d.m_pChannel->itemText(i);
    EXPECT_EQ(channels, QStringList({"CH1", "CH2", "CH3", "CH4", "CH5", "CH6"})) << "digital I/O skipped";
    EXPECT_EQ(d.m_pProtocol->currentText(), QStringLiteral("CAN - STD"));
    EXPECT_EQ(d.m_pDataType->currentText(), QStringLiteral("ASC"));
    QStringList types;
    for (int i = 0; i < d.m_pDataType->count(); ++i)
        types << d.m_pDataType->itemText(i);
    EXPECT_EQ(types, QStringList({"ASC", "BCD", "BLN", "ENM", "SFP", "SNM", "UNM"}));
    EXPECT_EQ(d.m_pByteOrder->currentText(), QStringLiteral("Motorola (forward)"));
    EXPECT_EQ(d.m_pResolution->text(), QStringLiteral("1.000000"));
    EXPECT_EQ(d.m_pOffset->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(d.m_pUpperLimit->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(d.m_pLowerLimit->text(), QStringLiteral("0.000000"));
    EXPECT_EQ(d.m_pStartBit->text(), QStringLiteral("0"));
    EXPECT_EQ(d.m_pStartByte->text(), QStringLiteral("0"));
    EXPECT_EQ(d.m_pLength->text(), QStringLiteral("8"));
    EXPECT_EQ(d.m_pFrameId->maxLength(), 3);
    EXPECT_EQ(d.m_pFrameAcronym->maxLength(), 12);
    EXPECT_EQ(d.m_pSignalAcronym->maxLength(), 25);
    EXPECT_EQ(d.m_pLength->maxLength(), 2);
    EXPECT_EQ(d.m_pStartBit->maxLength(), 1);
    EXPECT_EQ(d.m_pStartByte->maxLength(), 1);
    EXPECT_EQ(Messages().Count(), 0);
}

TEST_F(AddNewSignalDialogTest, WithoutAUsableChannelTheDialogEndsWithZero)
{
    for (uint32_t mask : {0x40u, 0x0u}) {
        SCOPED_TRACE(mask);
        Messages().Clear();
        TheApp().m_nChannelMask = mask;
        CAddNewSignal d;
        EXPECT_EQ(d.Run(), 0);
        EXPECT_EQ(Messages().Texts(), QStringList({"None of the channels are configured."}));
        AddNewSignalMembers m;
        Messages().Clear();
        EXPECT_EQ(SignalMonitorDialogs().RunAddNewSignal(nullptr, m), 0) << "the program's own dialog";
    }
}

TEST_F(AddNewSignalDialogTest, FieldFiltersCorrectTheTextWithTheirMessage)
{
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    KeyClicks(d.m_pFrameId, QStringLiteral("1G"));
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("1"));
    EXPECT_EQ(Messages().Texts(), QStringList({"Invalid Frame Id."}));
    EXPECT_EQ(d.m_pFrameId->cursorPosition(), 1);
    Messages().Clear();
    KeyClicks(d.m_pFrameId, QStringLiteral("a"));
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("1A")) << "letters are taken in upper case";
    EXPECT_EQ(Messages().Count(), 0);

    struct Row {
        int channel;
        QLineEdit *CAddNewSignal::*field;
        const char *typed;
        const char *after;
        const char *message; // empty: none
    };
    const Row rows[] = {
        {2, &CAddNewSignal::m_pLength, "80", "80", ""},
        {2, &CAddNewSignal::m_pLength, "81", "80", "Invalid Length."},
        {1, &CAddNewSignal::m_pLength, "64", "64", ""},
        {1, &CAddNewSignal::m_pLength, "65", "64", "Invalid Length."},
        {5, &CAddNewSignal::m_pLength, "65", "64", "Invalid Length."},
        {1, &CAddNewSignal::m_pStartBit, "8", "7", "Invalid StartBit."},
        {1, &CAddNewSignal::m_pStartBit, "7", "7", ""},
        {2, &CAddNewSignal::m_pStartByte, "9", "9", ""},
        {1, &CAddNewSignal::m_pStartByte, "9", "7", "Start Byte should be between 0 and 7."},
        {3, &CAddNewSignal::m_pStartByte, "8", "7", "Start Byte should be between 0 and 7."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.typed) + " on CH" + std::to_string(r.channel));
        Channel(d, r.channel);
        Type(d, "UNM");
        (d.*r.field)->clear();
        Messages().Clear();
        (d.*r.field)->setText(QLatin1String(r.typed));
        EXPECT_EQ((d.*r.field)->text(), QLatin1String(r.after));
        EXPECT_EQ(Messages().Texts(), *r.message ? QStringList({r.message}) : QStringList());
    }
}

TEST_F(AddNewSignalDialogTest, EachProtocolSetsItsLimitByteOrderAdvancedAndCut)
{
    struct Row {
        int channel;
        const char *protocol;
        const char *before; // Frame ID text before the change (typed under CAN - EXT)
        int limit;
        const char *byteOrder; // empty: kept and enabled
        bool advanced;
        const char *after;
    };
    const Row rows[] = {
        {1, "CAN - STD", "12345678", 3, "", false, "123"},
        {1, "CAN - EXT", "12345678", 8, "", false, "12345678"},
        {1, "J1939", "12345678", 8, "Intel", true, "12345678"},
        {3, "J1850 - 3H (VPWM)", "12345678", 6, "Motorola (forward)", true, "123456"},
        {4, "J1850 - 3H (PWM)", "12345678", 6, "Motorola (forward)", true, "123456"},
        {2, "J1850 - 1H (VPWM)", "12345678", 2, "Motorola (forward)", false, "12"},
        {5, "LIN_1x", "12345678", 2, "Intel", false, "12"},
        {6, "LIN_2x", "12345678", 2, "Intel", false, "12"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.protocol);
        CAddNewSignal d;
        ASSERT_TRUE(d.OnInitDialog());
        Protocol(d, "CAN - EXT");
        Pick(d.m_pByteOrder, "Motorola (backward)");
        d.m_pFrameId->setText(QLatin1String(r.before));
        if (r.channel != 1) // a channel change selects its first protocol
            Channel(d, r.channel);
        Protocol(d, r.protocol);
        EXPECT_EQ(d.m_pFrameId->maxLength(), r.limit);
        EXPECT_EQ(d.m_pFrameId->text(), QLatin1String(r.after));
        EXPECT_EQ(d.m_pAdvanced->isVisibleTo(&d), r.advanced);
        if (*r.byteOrder) {
            EXPECT_EQ(d.m_pByteOrder->currentText(), QLatin1String(r.byteOrder));
            EXPECT_FALSE(d.m_pByteOrder->isEnabled());
        } else {
            EXPECT_EQ(d.m_pByteOrder->currentText(), QStringLiteral("Motorola (backward)"));
            EXPECT_TRUE(d.m_pByteOrder->isEnabled());
        }
    }
    // Back from CAN - STD, the cut digits stay lost; in GM mode CAN - EXT shows "Advanced".
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    Protocol(d, "CAN - EXT");
    d.m_pFrameId->setText(QStringLiteral("12345678"));
    Protocol(d, "CAN - STD");
    Protocol(d, "CAN - EXT");
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("123"));
    COzmGlobalsMgr::GetInstance()->m_bGmMode = 1;
    Protocol(d, "CAN - EXT");
    EXPECT_TRUE(d.m_pAdvanced->isVisibleTo(&d));
}

TEST_F(AddNewSignalDialogTest, EachDataTypeSetsItsFieldsAndDefaultLength)
{
    struct Row {
        const char *type;
        bool scaling, unit;
        const char *length;
        bool lengthOn, interpretations;
    };
    const Row rows[] = {
        {"ASC", false, false, "8", true, false}, {"UNM", true, true, "8", true, false},
        {"SNM", true, true, "8", true, false},   {"SFP", false, true, "32", false, false},
        {"ENM", false, false, "8", true, true},  {"BLN", false, false, "1", false, true},
        {"BCD", false, false, "8", true, false}, {"ASC", false, false, "8", true, false},
    };
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    for (const Row &r : rows) {
        SCOPED_TRACE(r.type);
        d.m_pLength->setText(QStringLiteral("5"));
        Type(d, r.type);
        for (QLineEdit *e : {static_cast<QLineEdit *>(d.m_pResolution), static_cast<QLineEdit *>(d.m_pOffset),
                             static_cast<QLineEdit *>(d.m_pUpperLimit), static_cast<QLineEdit *>(d.m_pLowerLimit)})
            EXPECT_EQ(e->isEnabled(), r.scaling);
        EXPECT_EQ(d.m_pUnit->isEnabled(), r.unit);
        EXPECT_EQ(d.m_pLength->text(), QLatin1String(r.length));
        EXPECT_EQ(d.m_pLength->isEnabled(), r.lengthOn);
        EXPECT_EQ(d.m_pAddInterpretations->isEnabled(), r.interpretations);
    }
}

TEST_F(AddNewSignalDialogTest, OkLeavesTheValuesOrShowsTheFailureWithFocusAndReset)
{
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    d.show();
    Type(d, "UNM");
    d.m_pFrameId->setText(QStringLiteral("7FF"));
    d.m_pFrameAcronym->setText(QStringLiteral("Eng"));
    d.m_pSignalAcronym->setText(QStringLiteral("Rpm"));
    d.m_pUnit->setText(QStringLiteral("rpm"));
    d.m_pStartBit->setText(QStringLiteral("7"));
    d.m_pResolution->setText(QStringLiteral("-2"));
    d.OnOK();
    EXPECT_EQ(Messages().Texts(), QStringList({"Invalid Resolution."}));
    EXPECT_EQ(d.m_pResolution->text(), QStringLiteral("1.00000000"));
    EXPECT_EQ(d.focusWidget(), d.m_pResolution);
    EXPECT_EQ(d.result(), 0) << "the dialog stays open";
    d.m_pUpperLimit->setText(QStringLiteral("100"));
    d.m_pSignalAcronym->setText(QStringLiteral("R.pm"));
    Messages().Clear();
    d.OnOK();
    EXPECT_EQ(Messages().Count(), 1);
    EXPECT_EQ(d.focusWidget(), d.m_pSignalAcronym);
    EXPECT_EQ(d.m_pSignalAcronym->selectedText(), QStringLiteral("R.pm"));
    d.m_pSignalAcronym->setText(QStringLiteral("Rpm"));
    Messages().Clear();
    d.OnOK();
    EXPECT_EQ(Messages().Count(), 0);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.m.m_nChannel, 1u);
    EXPECT_EQ(d.m.m_nProtocol, 1u);
    EXPECT_EQ(d.m.m_dwFrameId, 0x7FFu);
    EXPECT_EQ(d.m.m_nDataType, 8u);
    EXPECT_EQ(d.m.m_nByteOrder, 1u);
    EXPECT_EQ(d.m.m_nStartBit, 7u);
    EXPECT_DOUBLE_EQ(d.m.m_dUpperLimit, 100.0);
    EXPECT_EQ(d.m.m_strUnit, QStringLiteral("rpm"));
}

TEST_F(AddNewSignalDialogTest, TheProgramsDialogOpensOnTheCallersRecordAndGivesItBack)
{
    ManualSignalRecord r;
    r.strSignalAcronym = QStringLiteral("Gear");
    r.strFrameAcronym = QStringLiteral("Trans");
    r.nFrameId = 0x1ABCDEF;
    r.nProtocol = 2;
    r.nDataType = 6;
    r.nByteOrder = 3;
    r.nStartByte = 2;
    r.nStartBit = 5;
    r.nLength = 4;
    AppendManualSignal(0, r);
    SetSignalMonitorDialogs(nullptr);
    AddNewSignalMembers m;
    m.m_bEditMode = 1;
    m.m_nChannel = 1;
    m.m_nProtocol = 2;
    m.m_strSignalAcronym = QStringLiteral("Gear");
    m.m_strFrameAcronym = QStringLiteral("Trans");
    QString title, frameId;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<CAddNewSignal *>(QApplication::activeModalWidget());
        if (d == nullptr)
            return;
        seen = true;
        title = d->windowTitle();
        frameId = d->m_pFrameId->text();
        d->reject();
    });
    SignalMonitorDialogs().RunAddNewSignal(nullptr, m);
    EXPECT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Edit Signal"));
    EXPECT_EQ(frameId, QStringLiteral("1ABCDEF"));
    EXPECT_EQ(m.m_strSignalAcronym, QStringLiteral("Gear"));
    EXPECT_EQ(m.m_nProtocol, 2u);
}

TEST_F(AddNewSignalDialogTest, EditModeLoadsTheRecordAndItsInterpretations)
{
    ManualSignalRecord r;
    r.strSignalAcronym = QStringLiteral("Gear");
    r.strFrameAcronym = QStringLiteral("Trans");
    r.nFrameId = 0x1ABCDEF;
    r.nProtocol = 2;
    r.nDataType = 6;
    r.nByteOrder = 3;
    r.nStartByte = 2;
    r.nStartBit = 5;
    r.nLength = 4;
    r.fResolution = 0.5f;
    r.fOffset = -1.0f;
    r.fUpperLimit = 7.0f;
    r.fLowerLimit = -2.0f;
    r.strUnit = QStringLiteral("step");
    r.aInterpretations = {{1, QStringLiteral("First")}, {10, QStringLiteral("Tenth")}};
    // A CAN - STD twin with the same acronyms stands first in the list: the protocol tells them apart.
    ManualSignalRecord other = r;
    other.nProtocol = 1;
    other.aInterpretations.clear();
    AppendManualSignal(0, other);
    AppendManualSignal(0, r);
    TheApp().m_aScratchInterpretations = {{5, QStringLiteral("stale")}};
    CAddNewSignal d;
    d.m.m_bEditMode = 1;
    d.m.m_nChannel = 1;
    d.m.m_nProtocol = 2;
    d.m.m_strSignalAcronym = QStringLiteral("Gear");
    d.m.m_strFrameAcronym = QStringLiteral("Trans");
    ASSERT_TRUE(d.OnInitDialog());
    ASSERT_NE(d.m_pEditedSignal, nullptr);
    EXPECT_EQ(d.m_pEditedSignal->nProtocol, 2u);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Signal"));
    EXPECT_EQ(d.m_pProtocol->currentText(), QStringLiteral("CAN - EXT"));
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("1ABCDEF"));
    EXPECT_EQ(d.m_pDataType->currentText(), QStringLiteral("ENM"));
    EXPECT_EQ(d.m_pByteOrder->currentText(), QStringLiteral("Motorola (backward)"));
    EXPECT_EQ(d.m_pStartByte->text(), QStringLiteral("2"));
    EXPECT_EQ(d.m_pStartBit->text(), QStringLiteral("5"));
    EXPECT_EQ(d.m_pLength->text(), QStringLiteral("4"));
    EXPECT_EQ(d.m_pResolution->text(), QStringLiteral("0.500000"));
    EXPECT_EQ(d.m_pOffset->text(), QStringLiteral("-1.000000"));
    EXPECT_EQ(d.m_pUpperLimit->text(), QStringLiteral("7.000000"));
    EXPECT_EQ(d.m_pLowerLimit->text(), QStringLiteral("-2.000000"));
    EXPECT_EQ(d.m_pUnit->text(), QStringLiteral("step"));
    EXPECT_FALSE(d.m_pLength->isEnabled());
    EXPECT_FALSE(d.m_pDataType->isEnabled());
    EXPECT_FALSE(d.m_pChannel->isEnabled());
    EXPECT_EQ(TheApp().m_aScratchInterpretations, r.aInterpretations);
    // OK unchanged passes the duplicate check: the edited record is skipped, the CAN - STD twin is another key.
    d.OnOK();
    EXPECT_EQ(Messages().Count(), 0) << Messages().LastText().toStdString();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // Switching to the twin's protocol finds it.
    CAddNewSignal d2;
    d2.m = d.m;
    d2.m.m_nProtocol = 2;
    d2.m.m_bEditMode = 1;
    ASSERT_TRUE(d2.OnInitDialog());
    Protocol(d2, "CAN - STD");
    d2.m_pFrameId->setText(QStringLiteral("123"));
    d2.OnOK();
    EXPECT_EQ(Messages().LastText(),
              QStringLiteral("Frame Acronym and Signal Acronym already exists in signal monitor."));
}

// Runs the action on the dialog of the class that the next modal run opens; *seen tells it ran.
template <class Dialog>
void WhenOpened(QObject *guard, const std::function<void(Dialog &)> &action, bool *seen)
{
    *seen = false;
    QTimer::singleShot(0, guard, [action, seen] {
        auto *dlg = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        *seen = true;
        action(*dlg);
    });
}

TEST_F(AddNewSignalDialogTest, AdvancedRunsTheComposerOfTheProtocol)
{
    IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    const uint32_t starts[4] = {29, 24, 16, 8};
    for (int i = 0; i < 4; ++i) {
        l.anStartBit[i] = starts[i];
        l.anLength[i] = i == 0 ? 3 : 8;
        l.anMask[i] = i == 0 ? 7 : 0xFF;
    }
    l.nFieldCount = 4;
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    Protocol(d, "J1939");
    d.m_pFrameId->setText(QStringLiteral("18FEF100"));
    QString given;
    bool seen = false;
    QObject guard;
    WhenOpened<AdvancedConfigJ1939>(
        &guard,
        [&given](AdvancedConfigJ1939 &c) {
            given = c.strFrameId;
            c.m_edtSource->setText(QStringLiteral("2a"));
            c.accept();
        },
        &seen);
    d.m_pAdvanced->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, QStringLiteral("18FEF100"));
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("18FEF12A"));
    QObject guard2;
    WhenOpened<AdvancedConfigJ1939>(
        &guard2, [](AdvancedConfigJ1939 &c) { c.reject(); }, &seen);
    d.OnAdvanced();
    ASSERT_TRUE(seen);
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("18FEF12A")) << "Cancel leaves the identifier";
    // Protocols without a composer run none.
    Protocol(d, "CAN - EXT");
    d.OnAdvanced();
    EXPECT_EQ(d.m_pFrameId->text(), QStringLiteral("18FEF12A"));
}

TEST_F(AddNewSignalDialogTest, AddInterpretationsChecksSeedsBooleansAndLocksLengthAndType)
{
    CAddNewSignal d;
    ASSERT_TRUE(d.OnInitDialog());
    Type(d, "BLN");
    d.m_pFrameAcronym->setText(QStringLiteral("F"));
    d.m_pSignalAcronym->setText(QStringLiteral("S"));
    // A failed check keeps the interpretations dialog closed.
    d.OnAddInterpretations();
    EXPECT_EQ(Messages().Texts(), QStringList({"Enter Frame Id."}));
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
    d.m_pFrameId->setText(QStringLiteral("10"));
    Messages().Clear();
    QStringList rows;
    QString value;
    bool seen = false;
    QObject guard;
    WhenOpened<CAddInterpretations>(
        &guard,
        [&](CAddInterpretations &c) {
            for (int i = 0; i < c.m_pList->topLevelItemCount(); ++i)
                rows << c.m_pList->topLevelItem(i)->text(0) + QLatin1Char(' ') + c.m_pList->topLevelItem(i)->text(1);
            value = c.m_pValue->text();
            EXPECT_EQ(c.m_nLength, 1u);
            EXPECT_EQ(c.m_nDataType, 9u);
            c.reject();
        },
        &seen);
    d.OnAddInterpretations();
    ASSERT_TRUE(seen);
    EXPECT_EQ(rows, QStringList({"0 FALSE", "1 TRUE"}));
    EXPECT_EQ(value, QStringLiteral("0"));
    EXPECT_TRUE(d.m_pDataType->isEnabled()) << "Cancel locks nothing";
    // ENM: OK with every row deleted empties the scratch list and locks nothing.
    Type(d, "ENM");
    TheApp().m_aScratchInterpretations = {{4, QStringLiteral("Four")}};
    QObject guard1;
    WhenOpened<CAddInterpretations>(
        &guard1,
        [](CAddInterpretations &c) {
            c.m_pList->topLevelItem(0)->setSelected(true);
            c.DeleteSelectedRows();
            c.OnOK();
        },
        &seen);
    d.OnAddInterpretations();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
    EXPECT_TRUE(d.m_pLength->isEnabled());
    EXPECT_TRUE(d.m_pDataType->isEnabled());
    // OK with a row locks Length and Data Type; the scratch list keeps the row.
    QObject guard2;
    WhenOpened<CAddInterpretations>(
        &guard2,
        [](CAddInterpretations &c) {
            c.m_pValue->setText(QStringLiteral("3"));
            c.m_pText->setText(QStringLiteral("Three"));
            c.OnSave();
            c.OnOK();
        },
        &seen);
    d.OnAddInterpretations();
    ASSERT_TRUE(seen);
    EXPECT_FALSE(d.m_pLength->isEnabled());
    EXPECT_FALSE(d.m_pDataType->isEnabled());
    const std::vector<std::pair<int64_t, QString>> expected = {{3, QStringLiteral("Three")}};
    EXPECT_EQ(TheApp().m_aScratchInterpretations, expected);

    // Editing a boolean signal without interpretations seeds nothing: the list opens empty.
    ManualSignalRecord r;
    r.strSignalAcronym = QStringLiteral("Flag");
    r.strFrameAcronym = QStringLiteral("Body");
    r.nFrameId = 0x2B;
    r.nProtocol = 1;
    r.nDataType = 9;
    r.nByteOrder = 1;
    r.nLength = 1;
    AppendManualSignal(0, r);
    TheApp().m_aScratchInterpretations.clear();
    CAddNewSignal e;
    e.m.m_bEditMode = 1;
    e.m.m_nChannel = 1;
    e.m.m_nProtocol = 1;
    e.m.m_strSignalAcronym = QStringLiteral("Flag");
    e.m.m_strFrameAcronym = QStringLiteral("Body");
    ASSERT_TRUE(e.OnInitDialog());
    ASSERT_NE(e.m_pEditedSignal, nullptr);
    int shown = -1;
    QObject guard3;
    WhenOpened<CAddInterpretations>(
        &guard3,
        [&shown](CAddInterpretations &c) {
            shown = c.m_pList->topLevelItemCount();
            c.reject();
        },
        &seen);
    Messages().Clear();
    e.OnAddInterpretations();
    ASSERT_TRUE(seen) << Messages().LastText().toStdString();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(TheApp().m_aScratchInterpretations.empty());
}

} // namespace
