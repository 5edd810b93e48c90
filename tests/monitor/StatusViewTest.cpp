// The Information view: category colours of status lines, the error level texts by device kind and card, the
// identifiers of the chosen channel, the replay of earlier messages, channel selection and the channel box
// rebuild, the device layouts, and what the sinks write.
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/DeviceAndChannelState.h"
#include "app/TavorlinApp.h"
#include "device/FrameStoreNode.h"
#include "device/NetworkFrameIdList.h"
#include "device/sinks/NetworkIdListSink.h"
#include "framework/DeviceAddressRules.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/OzmSFPMgr.h"
#include "framework/ViewMgr.h"
#include "framework/ui/controls/OzmDialog.h"
#include "monitor/ui/StatusView.h"
#include "app/MonitoringFlags.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The rows are copied from top to bottom, so one comparison with a QStringList checks the number
// of lines, their texts and their order together.
QStringList Lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The node goes to the end of the channel's list, so the list keeps the order of the calls and an
// ordering seen in the view is the view's own work. The index counts channels from 0. The nodes
// live on the heap in a list that outlasts the test, which is why the tests that call this end
// with FreeNetworkFrameIdLists.
void AddId(int index, uint32_t id, uint32_t code)
{
    auto *n = new NetworkFrameIdNode;
    n->nFrameId = id;
    n->nProtocolCode = code;
    // p points at a link, not at a node. For an empty list it still holds the address of the head
    // when the loop ends, so the store below sets the head without a separate case. The walk
    // relies on the last node's pNext being null.
    NetworkFrameIdNode **p = &COzmGlobalsMgr::GetInstance()->m_apNetworkIdHead[index];
    while (*p != nullptr)
        p = &(*p)->pNext;
    *p = n;
}

// The names count from 1 and the mask bits from 0: bit 1 of m_nChannelMask belongs to "Channel 2".
// The view's box is filled from these names, so a test that compares its texts calls this before
// it makes the view.
void NameChannels()
{
    for (int i = 0; i < 12; ++i)
        g_astrChannelNames[i] = QString("Channel %1").arg(i + 1);
}

TEST(StatusListBoxTest, LinesTakeTheColourOfTheirCategoryWord)
{
    // The colours hold red in the low byte, so 0x0000FF is red and 0xFF0000 is blue. Red is also
    // what a line of no category gets, the empty line among them. The near misses fix how exact
    // the match is: "Logging" without "In", "logging In" with a small letter, and "Key Trigger has
    // occurred", where the word does not start the line, all come out red.
    struct Case {
        const char *text;
        uint32_t colour;
    } cases[] = {
        {"Logging In 12:00:01", 0x007D00},
        {"Key Trigger has occurred", 0x0000FF},
        {"Pinging Successful", 0x0000FF},
        {"Unknown Host !?", 0xFF0000},
        {"", 0x0000FF},
        {"Trigger whatever", 0x7D0000},
        {"Logging", 0x0000FF},
        {"logging In", 0x0000FF},
        {"Communication Failed", 0x0000FF},
        {"Hardware connected", 0x007D00},
        {"Transmitting Frames", 0x7D0000},
        {"Bad IP address", 0xFF0000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CStatusListBox::LineColour(c.text), c.colour) << c.text;
}

TEST(StatusViewTest, ErrorLevelTextsByDeviceKindAndCard)
{
    // The three channels cover three outcomes: card 0x22 takes its level from abSjaErrRepLev, card
    // 0x21 from abCanErrRepLev, and card 0x41 gives an empty text. A level is written with two
    // digits, so 3 becomes "03".
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abCardType[0] = 0x22;
    hw.abSjaErrRepLev[0] = 3;
    hw.abCardType[1] = 0x21;
    hw.abCanErrRepLev[1] = 1;
    hw.abCardType[2] = 0x41;
    EXPECT_EQ(CStatusView::LevelTextOfChannel(0), "03");
    EXPECT_EQ(CStatusView::LevelTextOfChannel(1), "01");
    EXPECT_EQ(CStatusView::LevelTextOfChannel(2), "");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(3, "03"), "03 - Rep.. Data Over Run, Bus Warn & Error");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(3, "00"), "00 - No Error");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(3, "07"), "07 - Report All Error");
    // With device kind 3 a level without a description is shown as its bare digits, and an empty
    // level stays empty.
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(3, "09"), "09");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(3, ""), "");
    // With device kind 1 the same field is a switch: "01" reads "On", while "02" and an empty
    // level read "Off".
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(1, "01"), "On");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(1, "02"), "Off");
    EXPECT_EQ(CStatusView::ErrorLevelFieldText(1, ""), "Off");
}

// Every card code of the two families reads its own family's level setting of the channel, never the other one.
TEST(StatusViewTest, EachCardFamilyReadsItsOwnLevelSetting)
{
    // The two settings of channel index 5 differ on purpose, 4 against 6, so a card that read the
    // other family's setting would show the wrong digits. Card 0x24 belongs to neither family and
    // gives an empty text.
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    hw.abSjaErrRepLev[5] = 4;
    hw.abCanErrRepLev[5] = 6;
    const struct {
        uint8_t code;
        const char *text;
    } cases[] = {{0x22, "04"}, {0x2D, "04"}, {0x2F, "04"}, {0x25, "04"}, {0x28, "04"},
                 {0x26, "04"}, {0x27, "04"}, {0x21, "06"}, {0x23, "06"}, {0x24, ""}};
    for (const auto &c : cases) {
        hw.abCardType[5] = c.code;
        EXPECT_EQ(CStatusView::LevelTextOfChannel(5), QLatin1String(c.text)) << int(c.code);
    }
    // The configuration is one object shared through the singleton, so the values used here are
    // replaced before the next test runs.
    hw.abCardType[5] = 0;
    hw.abSjaErrRepLev[5] = 1;
    hw.abCanErrRepLev[5] = 1;
}

// An address part that is no part (the settings or a configuration held text there) shows as "?", as the message
// about the address names it, not as the number that stands for it.
TEST(StatusViewTest, AnAddressPartThatIsNoPartShowsAsAQuestionMark)
{
    TheApp().m_nDeviceKind = 3;
    // The bad part stands second, between good ones, so the check also shows that the other three
    // are still written as numbers. The last value, 7000, does not appear in the address field.
    COzmGlobalsMgr::GetInstance()->m_DeviceAddress = DeviceAddress{127, kInvalidAddressPart, 0, 1, 7000};
    CStatusView view;
    EXPECT_EQ(view.IpAddressEdit()->text(), "127.?.0.1");
}

TEST(StatusViewTest, OpeningFillsEveryFieldAndReplaysTheMessages)
{
    // All state is set before the view is made, because the test expects the constructor alone to
    // fill the fields: nothing between the construction and the first checks asks the view to
    // refresh.
    NameChannels();
    TheApp().m_nDeviceKind = 3;
    TheApp().m_nChannelMask = 0x6; // channels 2 and 3
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    g->m_DeviceAddress = DeviceAddress{10, 0, 0, 7, 7000};
    g->m_ChannelHwConfig.abCardType[1] = 0x22;
    g->m_ChannelHwConfig.abSjaErrRepLev[1] = 0;
    // The identifiers are added out of order and with different protocol codes, because the code
    // decides the number of digits: 0x12 with code 1 becomes "012 ", 0x3A with code 3 becomes "3A
    // ", and code 2 gives eight digits. The trailing blank is part of the text.
    AddId(1, 0x7DF, 1);
    AddId(1, 0x12, 1);
    AddId(1, 0x18DAF110, 2);
    AddId(1, 0x3A, 3);
    g_bOffline = 1;
    g_bTriggerOccurred = 1;
    // These messages are posted while no view exists, so they can reach the fields only by being
    // kept and replayed when the view opens.
    COzmSFPMgr::GetInstance()->AppendStatusMessage("Logging In 10:00");
    COzmSFPMgr::GetInstance()->AppendStatusMessage("Transmitting Frames");
    COzmSFPMgr::GetInstance()->AppendStatusMessage("Hardware connected");

    CStatusView view;
    EXPECT_EQ(CViewMgr::GetInstance()->m_pStatusView, &view);
    EXPECT_EQ(CViewMgr::GetInstance()->m_bStatusViewOpen, 1u);
    EXPECT_EQ(view.CurrentStatusEdit()->text(), "Offline");
    EXPECT_EQ(view.TriggerStatusEdit()->text(), "Trigger Occurred");
    EXPECT_EQ(view.IpAddressEdit()->text(), "10.0.0.7");
    EXPECT_EQ(view.ChannelBox()->count(), 2);
    EXPECT_EQ(view.ChannelBox()->currentText(), "Channel 2");
    // Mask 0x6 sets bits 1 and 2. The lowest of them is chosen at opening, so the stored channel
    // is index 1, which the box shows as "Channel 2".
    EXPECT_EQ(g->m_nStatusViewChannel, 1u);
    EXPECT_EQ(view.ErrorLevelEdit()->text(), "00 - No Error");
    // The list is ordered as text, not by value: "18DAF110 " comes before "3A " and "7DF "
    // although its number is the largest.
    EXPECT_EQ(Lines(view.FrameIdList()), (QStringList{"012 ", "18DAF110 ", "3A ", "7DF "}));
    // "Transmitting Frames" was posted between the other two but is missing here: it goes to the
    // transmission status field, checked next, and not into the list.
    EXPECT_EQ(Lines(view.StatusList()), (QStringList{"Logging In 10:00", "Hardware connected"}));
    EXPECT_EQ(view.TransmissionStatusEdit()->text(), "Transmitting Frames");
    EXPECT_TRUE(view.IpAddressEdit()->isVisibleTo(&view));
    EXPECT_FALSE(view.TxCountEdit()->isVisibleTo(&view));
    EXPECT_FALSE(view.ErrorReportLabel()->isVisibleTo(&view));

    // Lines posted while open go to the end; the message list keeps them for the next opening.
    COzmSFPMgr::GetInstance()->AppendStatusMessage("Unknown Host !?");
    EXPECT_EQ(view.StatusList()->item(view.StatusList()->count() - 1)->text(), "Unknown Host !?");
    // The three lines are the two replayed ones and the one just posted; the key press neither
    // adds nor removes a line.
    QTest::keyClick(view.StatusList(), Qt::Key_Q);
    EXPECT_EQ(view.StatusList()->count(), 3);
    FreeNetworkFrameIdLists();
}

TEST(StatusViewTest, ChannelChoiceRefillsTheChannelFields)
{
    NameChannels();
    g_astrChannelNames[4] = "Channel 2"; // a repeated name: the lowest channel wins
    TheApp().m_nDeviceKind = 3;
    TheApp().m_nChannelMask = 0x13; // channels 1, 2 and 5
    AddId(0, 0x100, 1);
    AddId(1, 0x200, 1);
    CStatusView view;
    EXPECT_EQ(Lines(view.FrameIdList()), QStringList{"100 "});
    // Mask 0x13 sets bits 0, 1 and 4, so box entry 2 stands for channel index 4: a position in the
    // box is not a channel index. The test calls the handler itself instead of relying on the
    // index change to start it.
    view.ChannelBox()->setCurrentIndex(2); // the entry of channel 5, named like channel 2
    view.OnSelchangeChannel();
    // The handler finds the channel by its name. "Channel 2" fits indexes 1 and 4, so the lower
    // one is stored, and the identifier list is that of index 1, holding 0x200.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nStatusViewChannel, 1u);
    EXPECT_EQ(Lines(view.FrameIdList()), QStringList{"200 "});

    // A rebuild keeps the chosen name; without channels the box is disabled and the fields stay.
    TheApp().m_nChannelMask = 0x3;
    view.FillChannelCombo();
    EXPECT_EQ(view.ChannelBox()->count(), 2);
    EXPECT_EQ(view.ChannelBox()->currentText(), "Channel 2");
    // With no channel left there is nothing to choose, so the identifiers of the last chosen
    // channel, "200 ", remain in the list.
    TheApp().m_nChannelMask = 0;
    view.FillChannelCombo();
    EXPECT_FALSE(view.ChannelBox()->isEnabled());
    EXPECT_EQ(Lines(view.FrameIdList()), QStringList{"200 "});
    FreeNetworkFrameIdLists();
}

TEST(StatusViewTest, ProtocolAdapterLayoutAndSinks)
{
    NameChannels();
    TheApp().m_nDeviceKind = 1;
    TheApp().m_nChannelMask = 0x1;
    // Card 0x21 reads abCanErrRepLev, so the level 1 set below becomes "01", and device kind 1
    // shows that as "On".
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x21;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCanErrRepLev[0] = 1;
    CStatusView view;
    EXPECT_TRUE(view.TxCountEdit()->isVisibleTo(&view));
    EXPECT_FALSE(view.IpAddressEdit()->isVisibleTo(&view));
    EXPECT_FALSE(view.ErrorReportLevelLabel()->isVisibleTo(&view));
    EXPECT_EQ(view.ErrorLevelEdit()->text(), "On");
    EXPECT_EQ(view.TxCountEdit()->text(), "0");
    view.SetChannelCounts("5", "7");
    EXPECT_EQ(view.RxCountEdit()->text(), "7");
    // The view makes itself the sink when it is constructed. No identifiers were added to the
    // channel's list in this test, so the single line checked below can come only from the call
    // through the sink.
    EXPECT_EQ(GetNetworkIdListSink(), &view);
    GetNetworkIdListSink()->AppendNetworkFrameId("1AB ");
    EXPECT_EQ(Lines(view.FrameIdList()), QStringList{"1AB "});
}

TEST(StatusViewTest, ChoosingAChannelWithoutAStoreMakesNoStoreAndShowsZeroCounts)
{
    NameChannels();
    TheApp().m_nDeviceKind = 1;
    TheApp().m_nChannelMask = 0x3;
    // This is a precondition and not a result: if a store were already present, the null check
    // after the channel choice would say nothing about whether the choice made one.
    ASSERT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead(), nullptr);
    CStatusView view;
    // The counts are first set to values other than zero, so the zeros checked at the end must
    // have been written by the channel choice.
    view.SetChannelCounts("5", "7");
    view.ChannelBox()->setCurrentIndex(1);
    view.OnSelchangeChannel();
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_FrameStoreList.GetHead(), nullptr);
    EXPECT_EQ(view.TxCountEdit()->text(), "0");
    EXPECT_EQ(view.RxCountEdit()->text(), "0");
}

// The protocol adapter counts channels 1 to 4: choosing channel 4 shows its counts (through the store and
// without one), a channel above 4 leaves the fields as they were.
TEST(StatusViewTest, TheAdapterShowsTheCountsOfChannelsUpToFour)
{
    NameChannels();
    TheApp().m_nDeviceKind = 1;
    TheApp().m_nChannelMask = 0x18; // channels 4 and 5
    const struct {
        const char *channel;
        bool store;
        const char *tx, *rx;
        uint32_t index;
    } cases[] = {
        {"Channel 4", false, "0", "0", 3},
        {"Channel 4", true, "0", "0", 3},
        {"Channel 5", true, "5", "7", 4},
        {"Channel 5", false, "5", "7", 4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.channel) + (c.store ? " with a store" : ""));
        // The test owns the node, and the list only points at it. Clear at the end of the loop
        // body takes it out of the list before the unique_ptr frees it; otherwise the shared list
        // would keep a dangling head for the next case.
        auto node = std::make_unique<CFrameStoreNode>();
        if (c.store)
            COzmGlobalsMgr::GetInstance()->m_FrameStoreList.SetHead(node.get());
        CStatusView view;
        view.SetChannelCounts("5", "7");
        // Mask 0x18 puts "Channel 4" at box position 0 and "Channel 5" at position 1, while their
        // channel indexes are 3 and 4. The entry is therefore looked up by its text.
        view.ChannelBox()->setCurrentIndex(view.ChannelBox()->findText(QLatin1String(c.channel)));
        view.OnSelchangeChannel();
        EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nStatusViewChannel, c.index);
        // For "Channel 4" the preset 5 and 7 give way to zeros with or without a store. For
        // "Channel 5" they remain, though the channel itself is stored as chosen.
        EXPECT_EQ(view.TxCountEdit()->text(), QLatin1String(c.tx));
        EXPECT_EQ(view.RxCountEdit()->text(), QLatin1String(c.rx));
        COzmGlobalsMgr::GetInstance()->m_FrameStoreList.Clear();
    }
}

TEST(StatusViewTest, ClosingWithdrawsTheView)
{
    {
        // The inner block separates two moments. The checks inside it run after close() while the
        // object still exists, so closing alone must clear the view manager's pointer and flags.
        // The sink is checked after the block, when the view has been destroyed.
        CStatusView view;
        g_bConfigModified = 0;
        view.close();
        EXPECT_EQ(g_bConfigModified, 1u);
        EXPECT_EQ(CViewMgr::GetInstance()->m_pStatusView, nullptr);
        EXPECT_EQ(CViewMgr::GetInstance()->m_bStatusViewOpen, 0u);
        EXPECT_EQ(g_bInfoViewOpen, 0u);
    }
    EXPECT_EQ(GetNetworkIdListSink(), nullptr);
}

TEST(StatusViewTest, ResizingMarksTheConfigurationModifiedUnlessLoadingOrEmpty)
{
    // Each row differs from the first in one condition: the loading flag, the width or the height.
    // A mark of 1 is expected only when both sides are above zero and no configuration is being
    // loaded.
    struct Case {
        QSize size;
        uint32_t loading;
        uint32_t modified;
    } cases[] = {
        {{400, 300}, 0, 1},
        {{400, 300}, 1, 0},
        {{0, 300}, 0, 0},
        {{400, 0}, 0, 0},
    };
    CStatusView view;
    for (const Case &c : cases) {
        // The flag is cleared for every case, since the view sets it and a 1 left by an earlier
        // case would hide a missing or unwanted mark.
        g_bConfigModified = 0;
        TheApp().m_bLoadingConfiguration = c.loading;
        // The event is sent straight to the view, which handles it before sendEvent returns. This
        // way sizes such as 0 by 300 can be tested without a layout or a window system adjusting
        // them.
        QResizeEvent event(c.size, QSize(10, 10));
        QCoreApplication::sendEvent(&view, &event);
        EXPECT_EQ(g_bConfigModified, c.modified) << c.size.width() << "x" << c.size.height() << " " << c.loading;
    }
    TheApp().m_bLoadingConfiguration = 0;
}

// A window under the view that records the context menu requests reaching it.
class MenuRecorder : public QWidget {
public:
    int menus = 0;

protected:
    // Qt passes a context menu event that a widget ignores on to its parent. The count therefore
    // rises exactly when a request gets through the view to the window behind it.
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        ++menus;
        event->accept();
    }
};

TEST(StatusViewTest, ARightClickOpensNoMenuOfTheWindowsBehindIt)
{
    MenuRecorder behind;
    // The view is a child of the recorder, which puts the recorder next in line for ignored events
    // and also makes it delete the view.
    auto *view = new CStatusView(&behind);
    // The view, the list's viewport and the widget around the fields are tried separately, because
    // a request starts at the widget under the pointer and could be let through at a different
    // level for each.
    for (QWidget *target : {static_cast<QWidget *>(view), static_cast<QWidget *>(view->StatusList()->viewport()),
                            static_cast<QWidget *>(view->ErrorLevelEdit()->parentWidget())}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(target, &event);
    }
    EXPECT_EQ(behind.menus, 0);
}

// The view opened in a frame of the size its frame starts with, as the Display command opens it.
struct OpenedInFrame {
    QMdiArea area;
    QMdiSubWindow *frame = nullptr;
    CStatusView *view = nullptr;

    // The frame gets its small size before it is shown, and the events are processed at the end,
    // so when the constructor returns the layout is done and sizes can be read. The area owns the
    // frame and the frame owns the view, so destroying this object removes all three.
    OpenedInFrame()
    {
        area.resize(1280, 740);
        view = new CStatusView;
        frame = area.addSubWindow(view);
        frame->resize(270, 285);
        area.show();
        frame->show();
        QCoreApplication::processEvents();
    }
};

TEST(StatusViewTest, TheMessageListTakesTheRemainingHeightAndEveryFieldItsText)
{
    NameChannels();
    TheApp().m_nDeviceKind = 3;
    TheApp().m_nChannelMask = 0x1;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abCardType[0] = 0x22;
    COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abSjaErrRepLev[0] = 5;
    OpenedInFrame opened;
    CStatusView *view = opened.view;

    // The frame grew to fit the form: nothing of it is cut or squeezed.
    EXPECT_GE(view->width(), view->Form()->minimumSizeHint().width());
    EXPECT_GE(view->height(), view->Form()->minimumSizeHint().height());
    // Hidden labels are left out, since a layout gives them no place and their width means
    // nothing.
    for (QLabel *label : view->Form()->findChildren<QLabel *>()) {
        if (label->isVisibleTo(view)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    const QString level = view->ErrorLevelEdit()->text();
    EXPECT_EQ(level, "05 - Rep.. Arbitration Lost, Bus Warn & Error");
    const QFontMetrics fm(view->ErrorLevelEdit()->font());
    // The field must be wider than the text drawn in its own font, so the whole description can be
    // read without scrolling.
    EXPECT_GT(view->ErrorLevelEdit()->width(), fm.horizontalAdvance(level));
    EXPECT_EQ(view->ErrorLevelEdit()->cursorPosition(), 0); // a narrower field would show the text's start
    EXPECT_GE(view->FrameIdList()->width(), 110);

    // The message list reaches the form's bottom, and a taller window gives it all the height added.
    auto bottomGap = [view] {
        const QRect list = view->StatusList()->geometry();
        // The lower edge is computed as y plus height, because QRect::bottom() lies one pixel
        // above it for historical reasons in Qt.
        return view->Form()->height() - (list.y() + list.height());
    };
    const int listHeight = view->StatusList()->height();
    EXPECT_GE(listHeight, 196);
    EXPECT_LT(bottomGap(), 30);
    opened.frame->resize(opened.frame->width(), opened.frame->height() + 200);
    QCoreApplication::processEvents();
    // The list gains exactly the 200 pixels added to the frame, which means that the other rows of
    // the form take none of them.
    EXPECT_EQ(view->StatusList()->height(), listHeight + 200);
}

TEST(StatusViewTest, AFrameLargerThanTheFormKeepsItsSize)
{
    QMdiArea area;
    area.resize(1280, 740);
    auto *view = new CStatusView;
    QMdiSubWindow *frame = area.addSubWindow(view);
    // This is larger than the form needs. Together with the test of the small frame it shows that
    // fitting the frame to the form may enlarge it but does not shrink it.
    frame->resize(900, 700);
    area.show();
    frame->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->size(), QSize(900, 700));
}

TEST(StatusViewTest, TakingTheFocusRecordsTheViewKindAndTitlesTheFrame)
{
    QWidget frame;
    auto *view = new CStatusView(&frame);
    g_nActiveViewKind = 0;
    // The focus event is made by hand, so the result does not depend on the test's window becoming
    // the active one. The title is expected on the parent widget, which plays the part of the
    // frame.
    QFocusEvent event(QEvent::FocusIn);
    QCoreApplication::sendEvent(view, &event);
    EXPECT_EQ(g_nActiveViewKind, 5u);
    EXPECT_EQ(frame.windowTitle(), "Information View");
}

TEST(StatusViewTest, AFramePlacedByAConfigurationKeepsItsSizeAndTheFormScrollsInIt)
{
    // The flag has to be cleared before the view is opened. The starting size is the same 270 by
    // 285 that grows in the test of the remaining height, so the flag alone makes the difference
    // here; it is set to 1 again at the end for the tests that follow.
    g_bOpenViewFromMenu = 0;
    OpenedInFrame opened;
    EXPECT_EQ(opened.frame->size(), QSize(270, 285));
    // The form keeps its own least size; the view scrolls it.
    EXPECT_GE(opened.view->Form()->height(), opened.view->StatusList()->minimumHeight());
    EXPECT_LT(opened.view->height(), opened.view->Form()->height());
    g_bOpenViewFromMenu = 1;
}

TEST(StatusViewTest, AWheelNotchStepsOneLineAndThenScrollsAsTheWheelDoes)
{
    CStatusListBox list;
    for (int i = 0; i < 200; ++i)
        list.addItem(QString("Line %1").arg(i));
    list.resize(200, 150);
    list.show();
    QCoreApplication::processEvents();
    QScrollBar *bar = list.verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    // The number of lines per notch is a setting of the application, so it is read and not
    // assumed. With a setting of 3, one notch down moves the bar from 0 to 4: one line from the
    // list's own step and three from the usual scrolling.
    const int wheelLines = QApplication::wheelScrollLines();
    // A delta of 120 is one notch of a common wheel, negative towards the end of the list. The
    // event goes to the viewport, where Qt delivers wheel events of a scrolling widget.
    auto notch = [&list](int delta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list.viewport(), &event);
    };
    notch(-120);
    EXPECT_EQ(bar->value(), 1 + wheelLines);
    notch(120);
    EXPECT_EQ(bar->value(), 0);
}

// The text must match exactly, including a trailing blank as in "Error Report ". Hidden labels are
// found too, so a caller can check that a label exists and is hidden. The result is null when no
// label has the text, and the callers assert against that before using it.
QLabel *LabelOf(const CStatusView &view, const char *text)
{
    for (QLabel *label : view.Form()->findChildren<QLabel *>())
        if (label->text() == QLatin1String(text))
            return label;
    return nullptr;
}

// The device's layout: the Korvane device shows its address and the error report level, the protocol adapter its
// counts and the error report switch.
TEST(StatusViewTest, EachDeviceKindShowsItsOwnFields)
{
    for (uint32_t kind : {3u, 1u}) {
        SCOPED_TRACE(kind);
        const bool korvane = kind == 3;
        TheApp().m_nDeviceKind = kind;
        CStatusView view;
        const struct {
            const char *what;
            QWidget *widget;
            bool korvaneShows;
        } fields[] = {
            {"IP label", LabelOf(view, "IP Address"), true},
            {"IP address", view.IpAddressEdit(), true},
            {"level label", view.ErrorReportLevelLabel(), true},
            {"Tx label", LabelOf(view, "Tx count"), false},
            {"Rx label", LabelOf(view, "Rx count"), false},
            {"Tx count", view.TxCountEdit(), false},
            {"Rx count", view.RxCountEdit(), false},
            {"report label", view.ErrorReportLabel(), false},
        };
        for (const auto &f : fields) {
            ASSERT_NE(f.widget, nullptr) << f.what;
            // isVisibleTo tells whether the widget would be visible if the view were shown, so the
            // view need not be opened. The comparison covers both kinds: for kind 1 the counts
            // have korvaneShows false and korvane is false, so they must be visible, and the
            // address must not.
            EXPECT_EQ(f.widget->isVisibleTo(&view), f.korvaneShows == korvane) << f.what;
        }
    }
}

// Every label sits right above its field in the field's column; the counts side by side; the message list runs from
// the left column to the right edge of the identifier list.
TEST(StatusViewTest, EachLabelHeadsItsFieldAndTheMessageListSpansTheForm)
{
    for (uint32_t kind : {3u, 1u}) {
        SCOPED_TRACE(kind);
        TheApp().m_nDeviceKind = kind;
        OpenedInFrame opened;
        CStatusView *view = opened.view;
        const bool korvane = kind == 3;
        const struct {
            const char *label;
            QWidget *field;
        } pairs[] = {
            {"Current Status", view->CurrentStatusEdit()},
            {"Trigger Status", view->TriggerStatusEdit()},
            {"Transmission Status", view->TransmissionStatusEdit()},
            {"Frame Id's on Network", view->FrameIdList()},
            {"Channel", view->ChannelBox()},
            {korvane ? "IP Address" : "Tx count", korvane ? view->IpAddressEdit() : view->TxCountEdit()},
            {korvane ? "Error Report Level" : "Error Report ", view->ErrorLevelEdit()},
        };
        for (const auto &p : pairs) {
            SCOPED_TRACE(p.label);
            QLabel *label = LabelOf(*view, p.label);
            ASSERT_NE(label, nullptr);
            // The positions can be compared directly because geometry is measured from the parent
            // and these widgets share the form. The gap below the label may be up to three label
            // heights, which leaves room for spacing but not for another field between them.
            EXPECT_EQ(label->x(), p.field->x());
            EXPECT_LE(label->geometry().bottom(), p.field->y());
            EXPECT_LT(p.field->y() - label->geometry().bottom(), 3 * label->height());
        }
        if (!korvane) {
            QLabel *rx = LabelOf(*view, "Rx count");
            ASSERT_NE(rx, nullptr);
            EXPECT_EQ(rx->x(), view->RxCountEdit()->x());
            EXPECT_LE(view->TxCountEdit()->geometry().right(), view->RxCountEdit()->x());
            EXPECT_EQ(view->TxCountEdit()->y(), view->RxCountEdit()->y());
        }
        const QRect list = view->StatusList()->geometry();
        EXPECT_EQ(list.left(), view->CurrentStatusEdit()->x());
        // Both sides use QRect::right(), which lies one pixel inside the true edge, so the offset
        // cancels out and the edges must agree exactly.
        EXPECT_EQ(list.right(), view->FrameIdList()->geometry().right());
        EXPECT_GT(list.top(), view->ErrorLevelEdit()->geometry().bottom());
    }
    TheApp().m_nDeviceKind = 3;
}

// The form fills the view edge to edge and the scrolling area takes no focus of its own; the message list shows its
// scroll bar even when its lines fit, and is at least 196 pixels of the dialog font high.
TEST(StatusViewTest, TheFormFillsTheViewAndTheListKeepsItsBarAndHeight)
{
    CStatusView view;
    view.resize(500, 600);
    view.show();
    QCoreApplication::processEvents();
    auto *scroll = view.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->geometry(), view.rect());
    EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus);
    // A single line is far too short to need scrolling, so a bar that is visible now is there by
    // policy and not by need.
    view.StatusList()->addItem(QStringLiteral("one line"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.StatusList()->verticalScrollBar()->isVisible());
    const int fontHeight = framework::DialogBaseUnitsOfFont(view.font()).height();
    // The height grows with the font but not below 196: a font height of 16 gives 196 * 16 / 13 =
    // 241 in integer arithmetic, while a height of 10 is raised to 13 and gives 196.
    EXPECT_EQ(view.StatusList()->minimumHeight(), 196 * std::max(fontHeight, 13) / 13);
}

// A letter key neither moves nor searches the message list.
TEST(StatusViewTest, ALetterKeyLeavesTheMessageListAsItWas)
{
    CStatusListBox list;
    for (int i = 0; i < 100; ++i)
        list.addItem(QString("Alpha %1").arg(i));
    // This is the one line that starts with Z, and it lies far below the visible part. The usual
    // key search of a Qt list would make it the current row and scroll to it, so both checks below
    // would notice.
    list.addItem(QStringLiteral("Zulu"));
    list.resize(200, 150);
    list.show();
    list.setCurrentRow(0);
    QCoreApplication::processEvents();
    QTest::keyClick(&list, Qt::Key_Z);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
}

// A line is drawn in its category's colour (a colour reference: red in the low byte, blue in the high one).
TEST(StatusListBoxTest, ALineIsDrawnInItsCategorysColour)
{
    const struct {
        const char *text;
        QColor colour;
    } cases[] = {
        {"Unknown Host", QColor(0, 0, 255)},
        {"Transmitting", QColor(0, 0, 0x7D)},
        {"Logging In", QColor(0, 0x7D, 0)},
        {"Something else", QColor(255, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        CStatusListBox list;
        QFont font = list.font();
        // Large bold letters have strokes wide enough to contain fully covered pixels. With small
        // text, smoothing could blend every pixel with the background, and the exact colour would
        // not be found.
        font.setPixelSize(40);
        font.setBold(true);
        list.setFont(font);
        list.addItem(QLatin1String(c.text));
        list.resize(500, 120);
        list.show();
        QCoreApplication::processEvents();
        const QImage image = list.viewport()->grab().toImage();
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x)
                found = QColor(image.pixel(x, y)) == c.colour;
        EXPECT_TRUE(found);
    }
}

// A line's text starts one pixel in from the left and the top of its row, as the list always drew it.
TEST(StatusListBoxTest, ALineIsDrawnOnePixelInFromItsRowsCorner)
{
    CStatusListBox list;
    list.addItem(QStringLiteral("Logging In"));
    const QModelIndex index = list.model()->index(0, 0);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 160, 30);
    // Both images are made here with the same size, background and font, so a difference between
    // them can come only from what the passed function paints.
    auto draw = [&](auto paint) {
        QImage image(160, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(list.font());
        paint(painter);
        return image;
    };
    const QImage drawn = draw([&](QPainter &p) { list.itemDelegate()->paint(&p, option, index); });
    const QImage expected = draw([&](QPainter &p) {
        p.setPen(QColor(0, 0x7D, 0));
        // The expected rectangle starts at 1,1 and is one pixel smaller each way than the row of
        // 160 by 30, so it ends at the row's right and lower edges.
        p.drawText(QRect(1, 1, 159, 29), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Logging In"));
    });
    EXPECT_EQ(drawn, expected);
}

// The card of the channel chosen decides which level setting its field shows after an advanced dialog.
TEST(StatusViewTest, TheChosenChannelsLevelByItsCard)
{
    NameChannels();
    TheApp().m_nDeviceKind = 3;
    TheApp().m_nChannelMask = 0x1;
    ChannelHwConfig &hw = COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig;
    // The two levels differ, so the digits tell which setting was read. They are written as two
    // capital hexadecimal digits and a blank, without the description that opening the view adds.
    hw.abSjaErrRepLev[0] = 0x0A;
    hw.abCanErrRepLev[0] = 0x0B;
    const struct {
        uint8_t card;
        const char *text;
    } cases[] = {{0x22, "0A "}, {0x2D, "0A "}, {0x2F, "0A "}, {0x25, "0A "}, {0x28, "0A "}, {0x26, "0A "},
                 {0x27, "0A "}, {0x21, "0B "}, {0x23, "0B "}, {0x24, "kept"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.card));
        hw.abCardType[0] = c.card;
        CStatusView view;
        // The text is replaced after opening has filled the field. If "kept" is still there after
        // the call, as expected for card 0x24, the method left the field alone.
        view.ErrorLevelEdit()->setText(QStringLiteral("kept"));
        view.ShowSelectedChannelErrorLevel();
        EXPECT_EQ(view.ErrorLevelEdit()->text(), QLatin1String(c.text));
    }
    hw.abCardType[0] = 0;
    hw.abSjaErrRepLev[0] = 1;
    hw.abCanErrRepLev[0] = 1;
}

// A rebuild whose channels no longer hold the chosen name chooses the first channel.
TEST(StatusViewTest, ARebuildWithoutTheChosenNameChoosesTheFirstChannel)
{
    NameChannels();
    TheApp().m_nDeviceKind = 3;
    TheApp().m_nChannelMask = 0x6; // channels 2 and 3
    CStatusView view;
    // Mask 0x6 gives the entries "Channel 2" and "Channel 3", so position 1 is "Channel 3". The
    // assertion below makes sure that the rebuild starts from a name that the next mask, with bits
    // 0 and 3, no longer offers.
    view.ChannelBox()->setCurrentIndex(1);
    view.OnSelchangeChannel();
    ASSERT_EQ(view.ChannelBox()->currentText(), "Channel 3");
    TheApp().m_nChannelMask = 0x9; // channels 1 and 4
    view.FillChannelCombo();
    EXPECT_EQ(view.ChannelBox()->currentText(), "Channel 1");
    // The stored index must follow the box from 2 to 0 by the rebuild alone, since the selection
    // handler is not called again.
    EXPECT_EQ(COzmGlobalsMgr::GetInstance()->m_nStatusViewChannel, 0u);
}

} // namespace
