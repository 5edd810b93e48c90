// The Edit Manually dialog's fields, layouts, frame types, LIN rules and database names.
#include "RecordingDevice.h"
#include "SignalDatabaseBuilder.h"
#include "TransmitViewTestSupport.h"

#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "framework/ui/idcomposers/AdvancedConfigJ1939.h"
#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/LedButton.h"
#include "framework/ui/controls/NotifyEdit.h"
#include "transmit/ui/RawEdit.h"
#include "transmit/ui/TransmitView.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using namespace transmit_test;

namespace {

// A device whose channels answer scripted sub types (by channel-table position).
class SubTypeDevice : public testing_support::RecordingDevice {
public:
    std::map<uint32_t, uint8_t> subTypes;
    uint8_t GetChannelSubType(uint32_t position) override
    {
        const auto it = subTypes.find(position);
        return it == subTypes.end() ? 0 : it->second;
    }
};

void Choose(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    box->setCurrentIndex(i);
    emit box->textActivated(text);
}

QStringList Items(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The identifier bits whose buttons show one, from bit 0 upward.
QList<int> GreenBits(const CRawEdit &d)
{
    QList<int> bits;
    for (int b = 0; b < 29; ++b) {
        const CLEDButton *led = d.m_ledIdBit[size_t(28 - b)];
        if (led->m_nState == 2) {
            EXPECT_EQ(led->m_nValue, 1u << b);
            bits << b;
        }
    }
    return bits;
}

int VisibleDataFields(const CRawEdit &d)
{
    int n = 0;
    for (const CNotifyEdit *e : d.m_editData)
        n += e->isVisibleTo(&d) ? 1 : 0;
    return n;
}

int VisibleByteLabels(const CRawEdit &d)
{
    int n = 0;
    for (const QLabel *l : d.m_stByteNo)
        n += l->isVisibleTo(&d) ? 1 : 0;
    return n;
}

// Channels: A SJA1000SW, B LIN-08, C HBCC, D DLC in one-byte mode, E LIN-02, F 82527.
class RawEditFieldsTest : public OfflineTableTest {
protected:
    void SetUp() override
    {
        OfflineTableTest::SetUp();
        CTavorlinApp &app = TheApp();
        const char *cards[] = {"VX-CAN-SJA1000SW", "VX-LIN-08", "VX-HBCC", "VX-DLC", "VX-LIN-02", "VX-CAN-82527"};
        for (int i = 0; i < 6; ++i)
            app.m_astrCardTypeName[i] = QLatin1String(cards[i]);
        app.m_nChannelMask = 0x1F;
        COzmGlobalsMgr::GetInstance()->m_anVpwmHeaderMode[3] = 1;
        for (int i = 0; i < 12; ++i)
            COzmGlobalsMgr::GetInstance()->m_ChannelHwConfig.abChannelMap[i] = uint8_t(i + 1);
        m_saved = g_pVXDevice;
        g_pVXDevice = &m_device;
    }
    void TearDown() override
    {
        g_pVXDevice = m_saved;
        OfflineTableTest::TearDown();
    }
    CTransmitView *Adding()
    {
        m_view.m_bAddingFrame = 1;
        return &m_view;
    }
    SubTypeDevice m_device;
    CVXDevice *m_saved = nullptr;
    CTransmitView m_view;
};

} // namespace

TEST_F(RawEditFieldsTest, BitButtonsAndIdentifierTextFollowEachOther)
{
    CRawEdit d(Adding());
    Choose(d.m_cbProtocol, "CAN - STD");
    EXPECT_EQ(d.m_editFrameId->text(), "000");
    for (int bit : {8, 5, 1, 0})
        EXPECT_TRUE(d.OnCommand(CRawEdit::kFirstBitId + 28 - bit));
    EXPECT_EQ(d.m_editFrameId->text(), "123");
    d.m_rbDec->click();
    EXPECT_EQ(d.m_editFrameId->text(), "291");
    EXPECT_EQ(GreenBits(d), (QList<int>{0, 1, 5, 8}));
    d.m_rbHex->click();
    EXPECT_EQ(d.m_editFrameId->text(), "123");
    // A typed identifier sets the buttons; one beyond the protocol's range leaves them.
    d.m_editFrameId->setText("7FF"); // the highest identifier still sets every button
    EXPECT_EQ(GreenBits(d), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    d.m_editFrameId->setText("7F0");
    EXPECT_EQ(GreenBits(d), (QList<int>{4, 5, 6, 7, 8, 9, 10}));
    d.m_editFrameId->setText("800");
    EXPECT_EQ(GreenBits(d), (QList<int>{4, 5, 6, 7, 8, 9, 10}));
    // A click toggles back.
    d.OnCommand(CRawEdit::kFirstBitId + 28 - 10);
    EXPECT_EQ(d.m_editFrameId->text(), "3F0");
    EXPECT_FALSE(d.OnCommand(CRawEdit::kFirstBitId + 29));
    // A click on a lamp is the same command.
    QTest::mouseClick(d.m_ledIdBit[28], Qt::LeftButton);
    EXPECT_EQ(d.m_editFrameId->text(), "3F1");
}

TEST_F(RawEditFieldsTest, ProtocolChangesKeepAllTwentyNineBits)
{
    CRawEdit d(Adding());
    Choose(d.m_cbProtocol, "CAN - EXT");
    d.m_editFrameId->setText("1ABCDEF5");
    Choose(d.m_cbProtocol, "CAN - STD");
    EXPECT_EQ(d.m_editFrameId->text(), QString::asprintf("%03X", 0x1ABCDEF5 & 0x7FF));
    EXPECT_FALSE(d.m_ledIdBit[0]->isVisibleTo(&d));
    EXPECT_TRUE(d.m_ledIdBit[18]->isVisibleTo(&d));
    EXPECT_TRUE(d.m_stBit9->isVisibleTo(&d));
    EXPECT_FALSE(d.m_stBit13->isVisibleTo(&d));
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(d.m_editFrameId->text(), "1ABCDEF5");
    EXPECT_TRUE(d.m_stBit25->isVisibleTo(&d));
    Choose(d.m_cbProtocol, "J1850 - 3H (PWM)");
    EXPECT_EQ(d.m_editFrameId->text(), "BCDEF5");
    EXPECT_FALSE(d.m_stBit25->isVisibleTo(&d));
    EXPECT_TRUE(d.m_stBit21->isVisibleTo(&d));
    EXPECT_FALSE(d.m_cbFrameType->isEnabled());
    EXPECT_EQ(d.m_cbFrameType->currentText(), "Normal");
    Choose(d.m_cbProtocol, "LIN_1x");
    EXPECT_EQ(d.m_editFrameId->text(), "35");
    EXPECT_TRUE(d.m_grpMasterSlave->isVisibleTo(&d));
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(d.m_editFrameId->text(), "1ABCDEF5");
    EXPECT_FALSE(d.m_grpMasterSlave->isVisibleTo(&d));
    EXPECT_EQ(d.m_editFrameId->maxLength(), 8);
    // A protocol of the same identifier width keeps the text and still limits the field to its digits.
    Choose(d.m_cbProtocol, "J1939");
    EXPECT_EQ(d.m_editFrameId->text(), "1ABCDEF5");
    EXPECT_EQ(d.m_editFrameId->maxLength(), 8);
    d.m_rbDec->click();
    EXPECT_EQ(d.m_editFrameId->text(), QString::number(0x1ABCDEF5));
    EXPECT_EQ(d.m_editFrameId->maxLength(), 9);
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(d.m_editFrameId->text(), QString::number(0x1ABCDEF5));
    EXPECT_EQ(d.m_editFrameId->maxLength(), 9);
}

TEST_F(RawEditFieldsTest, DataCountFollowsTheNewProtocolsList)
{
    struct Case {
        const char *from, *count, *to, *expected;
    };
    const Case cases[] = {
        {"CAN - STD", "08", "J1850 - 3H (PWM)", "07"},  {"CAN - STD", "12", "J1850 - 1H (VPWM)", "10"},
        {"J1850 - 1H (VPWM)", "09", "CAN - STD", ""},   {"CAN - STD", "05", "J1850 - 3H (PWM)", "05"},
        {"J1850 - 1H (VPWM)", "10", "CAN - STD", "08"}, {"CAN - STD", "16", "CAN - EXT", "16"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.count + " -> " + c.to);
        CRawEdit d(Adding());
        Choose(d.m_cbProtocol, c.from);
        Choose(d.m_cbDataCount, c.count);
        d.m_nDataCount = -1;
        Choose(d.m_cbProtocol, c.to);
        EXPECT_EQ(d.m_cbDataCount->currentText(), c.expected);
        if (*c.expected == 0)
            EXPECT_EQ(d.m_cbDataCount->currentIndex(), -1);
        else
            EXPECT_EQ(d.m_nDataCount, QString(c.expected).toInt());
    }
}

TEST_F(RawEditFieldsTest, FrameTypesComeFromCardsAndDeviceSubTypes)
{
    struct Case {
        const char *card;
        uint8_t subType;
        QStringList types;
    };
    const Case cases[] = {
        {"VX-CAN-82527", 3, {"Normal", "WakeUp"}},
        {"VX-CAN-82527", 0, {"Normal"}},
        {"VX-CAN-SJA1000", 0, {"Normal", "Remote Request", "Remote Response"}},
        {"VX-CAN-SJA1000", 27, {"Normal", "Remote Request", "Remote Response", "WakeUp"}},
        {"Single Wire CAN", 34, {"Normal", "Remote Request", "Remote Response", "WakeUp"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.card) + " " + std::to_string(c.subType));
        TheApp().m_astrCardTypeName[0] = QLatin1String(c.card);
        TheApp().m_nChannelMask = 0x1;
        m_device.subTypes = {{1, c.subType}};
        CRawEdit d(Adding());
        EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
        EXPECT_EQ(Items(d.m_cbFrameType), c.types);
        Choose(d.m_cbProtocol, "J1939");
        EXPECT_EQ(Items(d.m_cbFrameType), c.types);
    }
}

TEST_F(RawEditFieldsTest, AddModeKeepsTheChosenFrameTypeAcrossProtocols)
{
    m_device.subTypes = {{1, 3}};
    CRawEdit d(Adding());
    Choose(d.m_cbFrameType, "WakeUp");
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_EQ(d.m_cbFrameType->currentText(), "WakeUp");
    Choose(d.m_cbProtocol, "LIN_1x");
    EXPECT_EQ(Items(d.m_cbFrameType), QStringList{"Normal"});
    EXPECT_FALSE(d.m_cbFrameType->isEnabled());
    Choose(d.m_cbFrameType, "Normal");
    Choose(d.m_cbProtocol, "CAN - STD");
    EXPECT_TRUE(d.m_cbFrameType->isEnabled());
    EXPECT_EQ(d.m_cbFrameType->currentText(), "Normal");
}

TEST_F(RawEditFieldsTest, RemoteRequestHidesTheDataFields)
{
    CRawEdit d(Adding());
    Choose(d.m_cbDataCount, "04");
    EXPECT_EQ(VisibleDataFields(d), 4);
    Choose(d.m_cbFrameType, "Remote Request");
    EXPECT_EQ(VisibleDataFields(d), 0);
    Choose(d.m_cbDataCount, "06");
    EXPECT_EQ(d.m_nDataCount, 6);
    EXPECT_EQ(VisibleDataFields(d), 0);
    Choose(d.m_cbFrameType, "Normal");
    EXPECT_EQ(VisibleDataFields(d), 6);
    // A smaller count empties and hides the fields beyond it.
    d.m_editData[5]->setText("AA");
    Choose(d.m_cbDataCount, "03");
    Choose(d.m_cbDataCount, "08");
    EXPECT_EQ(VisibleDataFields(d), 8);
    EXPECT_TRUE(d.m_editData[5]->text().isEmpty());
}

TEST_F(RawEditFieldsTest, LinRolesAndTheLin1xLengthRule)
{
    struct Case {
        const char *id;
        int fields;
        const char *count;
    };
    const Case dataCases[] = {{"2A", 4, "04"}, {"3C", 8, "08"}, {"05", 2, "02"}, {"10", 2, "02"}};
    for (const Case &c : dataCases) {
        SCOPED_TRACE(c.id);
        CRawEdit d(Adding());
        Choose(d.m_cbProtocol, "LIN_1x");
        d.m_rbMasterData->click();
        d.m_editFrameId->setText(c.id);
        EXPECT_EQ(VisibleDataFields(d), c.fields);
        EXPECT_EQ(d.m_cbDataCount->currentText(), c.count);
        EXPECT_FALSE(d.m_cbDataCount->isEnabled());
        EXPECT_EQ(d.m_nLinNodeRole, 1u);
        EXPECT_EQ(g_bRawEditCountKept, 0u);
    }
    CRawEdit d(Adding());
    Choose(d.m_cbProtocol, "LIN_1x");
    d.m_rbSlave->click();
    EXPECT_EQ(d.m_nLinNodeRole, 2u);
    d.m_rbMaster->click();
    d.m_editFrameId->setText("30");
    EXPECT_EQ(d.m_cbDataCount->currentText(), "08");
    EXPECT_EQ(d.m_nDataCount, 8);
    EXPECT_EQ(VisibleDataFields(d), 0);
    EXPECT_EQ(d.m_editIdField->text(), QString::number(ComputeProtectedId(0x30), 16));
    Choose(d.m_cbProtocol, "LIN_2x");
    d.m_rbMaster->click();
    EXPECT_EQ(d.m_cbDataCount->currentText(), "00");
    EXPECT_FALSE(d.m_cbDataCount->isEnabled());
}

TEST_F(RawEditFieldsTest, LinIdLengthFillsTheFieldsFromTheRowsData)
{
    CRawEdit d(Adding());
    Choose(d.m_cbProtocol, "LIN_1x");
    d.ApplyLinIdLength(0x10, "AA BB CC");
    EXPECT_EQ(d.m_editData[0]->text(), "AA");
    EXPECT_EQ(d.m_editData[1]->text(), "BB");
    EXPECT_EQ(d.m_cbDataCount->currentText(), "02");
    EXPECT_EQ(d.m_nDataCount, 2);
}

TEST_F(RawEditFieldsTest, EditModeOpensOnTheRowsFrame)
{
    struct Case {
        const char *flag, *data, *type, *count;
        int fields, labels;
    };
    const Case cases[] = {
        {"0", "01 02 03", "Normal", "03", 3, 3},
        {"0", "FF", "Normal", "01", 1, 1},
        // Eleven bytes: a count the list does not hold, so the fields show without their numbers.
        {"0", "A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB", "Normal", "", 11, 0},
        // Sixty-four bytes, the longest labelled count.
        {"0", "03 0A 11 18 1F 26 2D 34 3B 42 49 50 57 5E 65 6C 73 7A 81 88 8F 96 9D A4 AB B2 B9 C0 C7 CE D5 DC E3 EA F1 F8 FF 06 0D 14 1B 22 29 30 37 3E 45 4C 53 5A 61 68 6F 76 7D 84 8B 92 99 A0 A7 AE B5 BC", "Normal", "64", 64, 64},
        {"32832", "", "Remote Request", "05", 0, 0},
        {"64", "", "Remote Response", "00", 0, 0},
        {"68", "", "WakeUp", "00", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        std::vector<tft::RowTexts> rows = NumberedRows(1);
        rows[0][tft::kColFrameId] = QStringLiteral("123");
        rows[0][tft::kColChannel] = QStringLiteral("CH#A");
        rows[0][tft::kColFlag] = QLatin1String(c.flag);
        rows[0][tft::kColData] = QLatin1String(c.data);
        rows[0][tft::kColDataCount] = QStringLiteral("5");
        m_view.SetViewRows(rows);
        SelectRows(m_view, {0});
        m_view.m_bAddingFrame = 0;
        m_view.m_strRowCardName = QStringLiteral("VX-CAN-SJA1000SW");
        g_strTftEditChannel = QStringLiteral("CH#A");
        g_strTftEditFrameId = QStringLiteral("123");
        CRawEdit d(&m_view);
        EXPECT_EQ(Items(d.m_cbFrameType), (QStringList{"Normal", "Remote Response", "Remote Request", "WakeUp"}));
        EXPECT_EQ(d.m_cbFrameType->currentText(), c.type);
        EXPECT_EQ(d.m_cbDataCount->currentText(), c.count);
        EXPECT_EQ(VisibleDataFields(d), c.fields);
        EXPECT_EQ(VisibleByteLabels(d), c.labels);
        EXPECT_EQ(d.m_editFrameId->text(), "123");
        EXPECT_EQ(GreenBits(d), (QList<int>{0, 1, 5, 8}));
        EXPECT_EQ(g_strTftEditFrameId, "291");
        EXPECT_EQ(d.m_strFrameName, "123"); // no database on the channel
        // Editing keeps the frame types the dialog opened with.
        Choose(d.m_cbProtocol, "CAN - EXT");
        EXPECT_EQ(d.m_cbFrameType->count(), 4);
    }
}

TEST_F(RawEditFieldsTest, EditModeOffersBothVpwmProtocolsAddModeTheChannelsOne)
{
    TheApp().m_nChannelMask = 0x8; // CH#D, VX-DLC in one-byte mode
    {
        CRawEdit d(Adding());
        EXPECT_EQ(Items(d.m_cbProtocol), QStringList{"J1850 - 1H (VPWM)"});
        EXPECT_EQ(Items(d.m_cbDataCount).size(), 11);
        EXPECT_FALSE(d.m_btnAdvanced->isVisibleTo(&d));
        EXPECT_FALSE(d.m_cbFrameType->isEnabled());
    }
    m_view.m_bAddingFrame = 0;
    m_view.m_strRowCardName = QStringLiteral("VX-DLC");
    CRawEdit d(&m_view);
    EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"J1850 - 3H (VPWM)", "J1850 - 1H (VPWM)"}));
    EXPECT_TRUE(d.m_btnAdvanced->isVisibleTo(&d)); // the three-byte header has its composer
}

TEST_F(RawEditFieldsTest, AddedThreeByteVpwmRowGoesToTheBdlcChannel)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TheApp().m_astrCardTypeName[6] = QStringLiteral("VN-BDLC");
    TheApp().m_astrCardTypeName[3] = QStringLiteral("VX-DLC");
    g->m_anVpwmHeaderMode[3] = 3;
    g->m_anVpwmHeaderMode[6] = 3;
    TheApp().m_nChannelMask = (1u << 3) | (1u << 6);
    SetRawEditRunner([](CRawEdit &d) {
        Choose(d.m_cbProtocol, "J1850 - 3H (VPWM)");
        d.m_editFrameId->setText("610000");
        d.OnOK();
        return d.result();
    });
    m_view.OnAddNewFrame();
    ASSERT_EQ(m_view.RowCount(), 1);
    EXPECT_EQ(m_view.ViewRows()[0][tft::kColChannel], "CH#G");
}

TEST_F(RawEditFieldsTest, HelpDestinationsByModeAndMonitoring)
{
    {
        CRawEdit d(Adding());
        g_bOffline = 0;
        EXPECT_EQ(d.HelpDestination(), "23");
    }
    m_view.m_bAddingFrame = 0;
    CRawEdit d(&m_view);
    g_bOffline = 1;
    EXPECT_EQ(d.HelpDestination(), "26");
    g_bOffline = 0;
    EXPECT_EQ(d.HelpDestination(), "93");
}

TEST_F(RawEditFieldsTest, AdvancedRunsTheJ1939ComposerAndTakesItsIdentifier)
{
    CRawEdit d(Adding());
    Choose(d.m_cbProtocol, "CAN - EXT");
    EXPECT_FALSE(d.m_btnAdvanced->isVisibleTo(&d)); // GM mode off
    d.m_editFrameId->setText("00000001");
    d.OnAdvanced(); // does nothing without GM mode
    EXPECT_EQ(d.m_editFrameId->text(), "00000001");
    Choose(d.m_cbProtocol, "J1939");
    ASSERT_TRUE(d.m_btnAdvanced->isVisibleTo(&d));
    QString given;
    bool seen = false;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        auto *c = qobject_cast<AdvancedConfigJ1939 *>(QApplication::activeModalWidget());
        if (c == nullptr)
            return;
        seen = true;
        given = c->strFrameId;
        COzmGlobalsMgr::GetInstance()->m_strComposedId = QStringLiteral("18fef100");
        c->done(QDialog::Accepted);
    });
    d.OnAdvanced();
    ASSERT_TRUE(seen);
    EXPECT_EQ(given, "00000001");
    EXPECT_EQ(d.m_editFrameId->text(), "18FEF100");
    EXPECT_EQ(GreenBits(d).size(), 14); // 0x18FEF100
}

// A database on channel A: a frame whose name and acronym hold quotes, a long acronym and a remote frame.
class RawEditDatabaseTest : public RawEditFieldsTest {
protected:
    void SetUp() override
    {
        RawEditFieldsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath("ch1.db");
        {
            testing_support::SignalDatabaseBuilder db(path);
            db.Rows("CommandId", "MsgId ProtocolId MsgName Acronym RTR_bit",
                    {{0x7FF, 1, "Engine's \"speed\"", "ENG'S", 0},
                     {0x7FF, 1, "Engine request", "ENG_RTR", 1},
                     {0x123, 1, "Long", QString(45, QLatin1Char('L')), 0}});
        }
        CDbMgr *db = CDbMgr::GetInstance();
        db->InitSlotNames(12);
        CDataSourceRegistry::Instance().Register(db->m_apCmdIdGen[0]->m_strDSN, path);
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 1;
        TheApp().m_nChannelCount = 12;
    }
    void TearDown() override
    {
        COzmGlobalsMgr::GetInstance()->m_abChannelDbAssociated[0] = 0;
        RawEditFieldsTest::TearDown();
    }
    void EditRow(const char *id, const char *flag)
    {
        std::vector<tft::RowTexts> rows = NumberedRows(2);
        rows[1][tft::kColFrameId] = QLatin1String(id);
        rows[1][tft::kColChannel] = QStringLiteral("CH#A");
        rows[1][tft::kColFlag] = QLatin1String(flag);
        m_view.SetViewRows(rows);
        m_view.RebuildRowList();
        SelectRows(m_view, {1});
    }
    QTemporaryDir m_dir;
};

TEST_F(RawEditDatabaseTest, TheFrameNameAndAcronymComeFromTheRowsChannel)
{
    EditRow("7FF", "0");
    QString shown;
    SetRawEditRunner([&](CRawEdit &d) {
        shown = d.m_editFrameName->text();
        d.OnOK();
        return d.result();
    });
    m_view.OnEditDataManually();
    EXPECT_EQ(shown, "Engine's \"speed\"");
    EXPECT_EQ(m_view.ViewRows()[1][tft::kColAcronym], "ENG'S");
    EXPECT_EQ(tft::FindRowByLineNo(2)->strAcronym, "ENG'S");
}

TEST_F(RawEditDatabaseTest, OkLooksTheRemoteFrameUpAndWritesALongAcronymWhole)
{
    EditRow("7FF", "64");
    SetRawEditRunner([](CRawEdit &d) {
        d.OnOK();
        return d.result();
    });
    m_view.OnEditDataManually();
    EXPECT_EQ(m_view.ViewRows()[1][tft::kColAcronym], "ENG_RTR");
    EditRow("123", "0");
    m_view.OnEditDataManually();
    EXPECT_EQ(m_view.ViewRows()[1][tft::kColAcronym], QString(45, QLatin1Char('L')));
    EditRow("124", "0");
    m_view.OnEditDataManually();
    EXPECT_EQ(m_view.ViewRows()[1][tft::kColAcronym], "124"); // not in the database
}

TEST_F(RawEditDatabaseTest, AnAddedRowIsNamedFromItsChannelsDatabase)
{
    SetRawEditRunner([](CRawEdit &d) {
        Choose(d.m_cbProtocol, "CAN - STD");
        d.m_editFrameId->setText("7FF");
        EXPECT_EQ(d.m_editFrameName->text(), "7FF"); // adding shows the identifier
        d.OnOK();
        return d.result();
    });
    m_view.OnAddNewFrame();
    ASSERT_EQ(m_view.RowCount(), 1);
    EXPECT_EQ(m_view.ViewRows()[0][tft::kColAcronym], "ENG'S");
}

TEST_F(RawEditDatabaseTest, RunningMonitoringPatchesOnlyTheEditedRowsNode)
{
    EditRow("7FF", "0");
    g_bOffline = 0;
    TftFrameNode *first = tft::FindRowByLineNo(1);
    first->strFrameId = QStringLiteral("kept");
    tft::FindRowByLineNo(2)->bSchedulerActive = 1;
    tft::FindRowByLineNo(2)->nSchedulerId = 7;
    SetRawEditRunner([](CRawEdit &d) {
        d.m_editFrameId->setText("7FE");
        d.OnOK();
        return d.result();
    });
    m_view.OnEditDataManually();
    EXPECT_EQ(tft::FindRowByLineNo(1)->strFrameId, "kept"); // not rebuilt
    EXPECT_EQ(tft::FindRowByLineNo(2)->strFrameId, "7FE");
    EXPECT_EQ(tft::FindRowByLineNo(2)->nSchedulerId, 7);
    EXPECT_EQ(tft::FindRowByLineNo(2)->bSchedulerActive, 1);
    // An added row waits for the next rebuild.
    m_view.m_bAddingFrame = 1;
    CRawEdit d(&m_view);
    d.m_editFrameId->setText("10");
    d.OnOK();
    EXPECT_EQ(m_view.RowCount(), 3);
    EXPECT_EQ(tft::ListRowCount(), 2);
}

TEST_F(RawEditFieldsTest, AWakeUpFrameGoesToTheChannelThatOffersIt)
{
    struct Case {
        const char *cardA;
        uint8_t subTypeA;
        const char *cardB;
        uint8_t subTypeB;
        const char *channel;
    };
    const Case cases[] = {
        {"VX-CAN-82527", 3, "VX-CAN-SJA1000SW", 0, "CH#A"},
        {"VX-CAN-SJA1000", 0, "VX-CAN-82527", 19, "CH#B"},
        {"VX-CAN-SJA1000", 21, "VX-CAN-SJA1000SW", 0, "CH#A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.cardA) + " " + c.cardB);
        TheApp().m_astrCardTypeName[0] = QLatin1String(c.cardA);
        TheApp().m_astrCardTypeName[1] = QLatin1String(c.cardB);
        TheApp().m_nChannelMask = 0x3;
        m_device.subTypes = {{1, c.subTypeA}, {2, c.subTypeB}};
        const int before = m_view.RowCount();
        SetRawEditRunner([](CRawEdit &d) {
            Choose(d.m_cbFrameType, "WakeUp");
            d.m_editFrameId->setText("10");
            d.OnOK();
            return d.result();
        });
        m_view.OnAddNewFrame();
        ASSERT_EQ(m_view.RowCount(), before + 1);
        EXPECT_EQ(m_view.ViewRows().back()[tft::kColChannel], c.channel);
        EXPECT_EQ(m_view.ViewRows().back()[tft::kColFlag], "4");
    }
}

// An edit by hand that changes the frame's identifier tells the responder and the scheduler, when
// either is on; one that changes neither tells nothing.
TEST_F(RawEditFieldsTest, EditsThatChangeTheFrameGiveTheNotice)
{
    struct Case {
        const char *name, *channel, *rowProtocol, *rowId, *id, *protocol;
        uint32_t responder, ucs;
        bool notice;
    };
    const Case cases[] = {
        {"identifier, responder on", "CH#A", "CAN - STD", "123", "1AB", "CAN - STD", 1, 0, true},
        {"identifier, scheduler on", "CH#A", "CAN - STD", "123", "1AC", "CAN - STD", 0, 1, true},
        {"nothing changed", "CH#A", "CAN - STD", "123", "123", "CAN - STD", 1, 1, false},
        {"identifier, both off", "CH#A", "CAN - STD", "123", "1AD", "CAN - STD", 0, 0, false},
        // CAN - EXT and J1939 write the same identifier text: only the protocol changes.
        {"protocol only, responder on", "CH#A", "CAN - EXT", "18FEF1A2", "18FEF1A2", "J1939", 1, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<tft::RowTexts> rows = NumberedRows(1);
        rows[0][tft::kColFrameId] = QLatin1String(c.rowId);
        rows[0][tft::kColChannel] = QLatin1String(c.channel);
        rows[0][tft::kColProtocol] = QLatin1String(c.rowProtocol);
        m_view.SetViewRows(rows);
        m_view.RebuildRowList();
        SelectRows(m_view, {0});
        TheApp().m_bResponderEnabled = c.responder;
        TheApp().m_bUcsEnabled = c.ucs;
        testing_support::Messages().Clear();
        SetRawEditRunner([&c](CRawEdit &d) {
            Choose(d.m_cbProtocol, c.protocol);
            d.m_editFrameId->setText(QLatin1String(c.id));
            d.OnOK();
            return d.result();
        });
        m_view.OnEditDataManually();
        SetRawEditRunner(nullptr);
        ASSERT_EQ(m_view.ViewRows()[0][tft::kColFrameId], QLatin1String(c.id));
        ASSERT_EQ(m_view.ViewRows()[0][tft::kColProtocol], QLatin1String(c.protocol));
        EXPECT_EQ(testing_support::Messages().Ids(), c.notice ? QList<unsigned>{63441} : QList<unsigned>{});
        EXPECT_EQ(TheApp().m_bResponderEnabled, c.notice ? 0u : c.responder);
        EXPECT_EQ(TheApp().m_bUcsEnabled, c.notice ? 0u : c.ucs);
    }
}

TEST_F(RawEditFieldsTest, EditModeOpensALinRowOnItsNodeRole)
{
    struct Case {
        const char *flag;
        int role;
    };
    // Bits beside the role (remote request, wake-up) must not move it.
    const Case cases[] = {{"32772", 0}, {"256", 1}, {"33280", 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag);
        std::vector<tft::RowTexts> rows = NumberedRows(1);
        rows[0][tft::kColFrameId] = QStringLiteral("2A");
        rows[0][tft::kColProtocol] = QStringLiteral("LIN_1x");
        rows[0][tft::kColChannel] = QStringLiteral("CH#B");
        rows[0][tft::kColFlag] = QLatin1String(c.flag);
        rows[0][tft::kColData] = QStringLiteral("11 22 33 44");
        m_view.SetViewRows(rows);
        SelectRows(m_view, {0});
        m_view.m_bAddingFrame = 0;
        m_view.m_strRowCardName = QStringLiteral("VX-LIN-08");
        g_strTftEditChannel = QStringLiteral("CH#B");
        g_strTftEditFrameId = QStringLiteral("2A");
        CRawEdit d(&m_view);
        EXPECT_EQ(d.m_cbProtocol->currentText(), "LIN_1x");
        EXPECT_EQ(d.m_nLinNodeRole, uint32_t(c.role));
        EXPECT_EQ(d.m_rbMaster->isChecked(), c.role == 0);
        EXPECT_EQ(d.m_rbMasterData->isChecked(), c.role == 1);
        EXPECT_EQ(d.m_rbSlave->isChecked(), c.role == 2);
    }
}

TEST_F(RawEditFieldsTest, ProtocolsAreListedOnceAndAnUnofferedRowProtocolIsNotSelected)
{
    TheApp().m_nChannelMask = 0x3F; // two CAN cards (A and F) and two LIN cards (B and E)
    {
        CRawEdit d(Adding());
        EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"CAN - STD", "CAN - EXT", "J1939", "LIN_1x", "J1850 - 3H (PWM)",
                                                      "J1850 - 1H (VPWM)", "LIN_2x"}));
    }
    std::vector<tft::RowTexts> rows = NumberedRows(1);
    rows[0][tft::kColFrameId] = QStringLiteral("1B");
    rows[0][tft::kColProtocol] = QStringLiteral("LIN_2x");
    rows[0][tft::kColChannel] = QStringLiteral("CH#A");
    m_view.SetViewRows(rows);
    SelectRows(m_view, {0});
    m_view.m_bAddingFrame = 0;
    m_view.m_strRowCardName = QStringLiteral("VX-CAN-SJA1000SW");
    CRawEdit d(&m_view);
    EXPECT_EQ(Items(d.m_cbProtocol), (QStringList{"CAN - STD", "CAN - EXT", "J1939"}));
    EXPECT_EQ(d.m_cbProtocol->currentIndex(), -1);
}
