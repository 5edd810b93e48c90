#include "framework/OzmSFPMgr.h"

#include "app/TavorlinApp.h"
#include "framework/OzmGlobalsMgr.h"

#include <gtest/gtest.h>

namespace {

COzmSFPMgr *U()
{
    return COzmSFPMgr::GetInstance();
}

TEST(OzmSFPMgrProtocols, InstancesAreDistinctAndStable)
{
    EXPECT_EQ(COzmSFPMgr::GetInstance(), COzmSFPMgr::GetInstance());
    EXPECT_EQ(COzmSFPMgr::GetFloatConverterInstance(), COzmSFPMgr::GetFloatConverterInstance());
    EXPECT_NE(COzmSFPMgr::GetInstance(), COzmSFPMgr::GetFloatConverterInstance());
}

TEST(OzmSFPMgrProtocols, NamesAndCodes)
{
    struct Row {
        int code;
        const char *name;
        uint32_t maxId;
    };
    const Row rows[] = {{1, "CAN - STD", 0x7FF},
                        {2, "CAN - EXT", 0x1FFFFFFF},
                        {3, "J1850 - 1H (VPWM)", 0xFF},
                        {4, "J1850 - 3H (VPWM)", 0xFFFFFF},
                        {5, "J1850 - 3H (PWM)", 0xFFFFFF},
                        {6, "J1939", 0x1FFFFFFF},
                        {7, "LIN_1x", 0x3F},
                        {8, "LIN_2x", 0x3F}};
    for (const Row &r : rows) {
        const QString name = QString::fromLatin1(r.name);
        EXPECT_EQ(U()->GetProtocolCode(name), r.code) << r.name;
        EXPECT_EQ(U()->GetProtocolName(r.code), name);
        EXPECT_EQ(U()->GetMaxFrameId(name), r.maxId) << r.name;
    }
    for (const char *bad : {"can - std", "CAN-STD", "CAN - STD ", "", "J1939 ", "VX_IO_DIG-PIC"})
        EXPECT_EQ(U()->GetProtocolCode(QString::fromLatin1(bad)), -1) << bad;
    for (int code : {-1, 0, 9, 100})
        EXPECT_TRUE(U()->GetProtocolName(code).isEmpty()) << code;
    EXPECT_EQ(U()->GetMaxFrameId(QStringLiteral("nothing")), 0u);
}

TEST(OzmSFPMgrProtocols, IdFormatLayouts)
{
    uint32_t idBits = 0, dataBits = 0, idDigits = 0, dataDigits = 0;
    U()->GetIdFormatByName(QStringLiteral("J1850 - 1H (VPWM)"), true, &idBits, &dataBits, &idDigits, &dataDigits);
    EXPECT_EQ(idBits, 8u);
    EXPECT_EQ(dataBits, 80u);
    EXPECT_EQ(idDigits, 2u);
    EXPECT_EQ(dataDigits, 20u);
    U()->GetIdFormatByCode(3, false, &idBits, &dataBits, &idDigits, &dataDigits);
    EXPECT_EQ(dataBits, 64u);
    EXPECT_EQ(dataDigits, 16u);
    EXPECT_EQ(idDigits, 3u);
    U()->GetIdFormatByName(QStringLiteral("CAN - EXT"), false, nullptr, nullptr, &idDigits, nullptr);
    EXPECT_EQ(idDigits, 9u);
    idBits = 77;
    U()->GetIdFormatByName(QStringLiteral("CAN"), true, &idBits, nullptr, nullptr, nullptr);
    U()->GetIdFormatByCode(0, true, &idBits, nullptr, nullptr, nullptr);
    EXPECT_EQ(idBits, 77u);
}

// Every row of the layout table, by name and by code, with the hexadecimal and the decimal digit counts.
TEST(OzmSFPMgrProtocols, LayoutOfEveryProtocol)
{
    struct Row {
        const char *name;
        uint32_t idBits, dataBits, hexDigits, decDigits, dataDigits;
        uint32_t dataBitsByCode, dataDigitsByCode;
    };
    const Row rows[] = {{"CAN - STD", 11, 64, 3, 4, 16, 64, 16},
                        {"CAN - EXT", 29, 64, 8, 9, 16, 64, 16},
                        {"J1850 - 1H (VPWM)", 8, 80, 2, 3, 20, 64, 16},
                        {"J1850 - 3H (VPWM)", 24, 64, 6, 8, 16, 64, 16},
                        {"J1850 - 3H (PWM)", 24, 64, 6, 8, 16, 64, 16},
                        {"J1939", 29, 64, 8, 9, 16, 64, 16},
                        {"LIN_1x", 6, 64, 2, 3, 16, 64, 16},
                        {"LIN_2x", 6, 64, 2, 3, 16, 64, 16}};
    for (const Row &r : rows) {
        const QString name = QString::fromLatin1(r.name);
        for (bool hex : {true, false}) {
            uint32_t idBits = 0, dataBits = 0, idDigits = 0, dataDigits = 0;
            U()->GetIdFormatByName(name, hex, &idBits, &dataBits, &idDigits, &dataDigits);
            EXPECT_EQ(idBits, r.idBits) << r.name;
            EXPECT_EQ(dataBits, r.dataBits) << r.name;
            EXPECT_EQ(idDigits, hex ? r.hexDigits : r.decDigits) << r.name << hex;
            EXPECT_EQ(dataDigits, r.dataDigits) << r.name;
            idBits = dataBits = idDigits = dataDigits = 0;
            U()->GetIdFormatByCode(U()->GetProtocolCode(name), hex, &idBits, &dataBits, &idDigits, &dataDigits);
            EXPECT_EQ(idBits, r.idBits) << r.name;
            EXPECT_EQ(dataBits, r.dataBitsByCode) << r.name;
            EXPECT_EQ(idDigits, hex ? r.hexDigits : r.decDigits) << r.name << hex;
            EXPECT_EQ(dataDigits, r.dataDigitsByCode) << r.name;
        }
    }
}

TEST(OzmSFPMgrProtocols, IdentifierTexts)
{
    struct Case {
        uint32_t id;
        const char *protocol;
        bool hex;
        const char *byName;
        const char *byCode;
        uint32_t width;
    };
    const Case cases[] = {
        {0x1234, "CAN - STD", true, "234", "234", 3},
        {0x12345, "CAN - STD", false, "9029", "9029", 4},
        {0x7F, "CAN - STD", false, "0127", "0127", 4},
        {0x18FEF100, "CAN - EXT", true, "18FEF100", "18FEF100", 8},
        {0x1F2, "CAN - EXT", true, "000001F2", "000001F2", 8}, // a small identifier keeps all eight digits
        {0x123, "J1939", false, "000000291", "000000291", 9},
        {0xABC, "J1850 - 3H (PWM)", true, "000ABC", "   ABC", 6},
        {0xABC, "J1850 - 3H (VPWM)", false, "    2748", "    2748", 8},
        {0xABC, "J1850 - 3H (PWM)", false, "    2748", "    2748", 8},
        {0x5, "J1850 - 1H (VPWM)", true, "05", "05", 2},
        {0x3F, "LIN_1x", false, "063", "063", 3},
        {0x3A, "LIN_2x", true, "3A", "3A", 2},
    };
    for (const Case &c : cases) {
        const QString protocol = QString::fromLatin1(c.protocol);
        uint32_t width = 0;
        EXPECT_EQ(U()->FormatFrameIdByName(c.id, protocol, c.hex, &width), QString::fromLatin1(c.byName))
            << c.protocol << " " << c.id;
        EXPECT_EQ(width, c.width);
        width = 0;
        EXPECT_EQ(U()->FormatFrameIdByCode(c.id, U()->GetProtocolCode(protocol), c.hex, &width),
                  QString::fromLatin1(c.byCode))
            << c.protocol << " " << c.id;
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(U()->FormatFrameIdByName(c.id, protocol, c.hex, nullptr), QString::fromLatin1(c.byName));
    }
    uint32_t width = 42;
    EXPECT_TRUE(U()->FormatFrameIdByName(0x10, QStringLiteral("CAN-STD"), true, &width).isEmpty());
    EXPECT_TRUE(U()->FormatFrameIdByCode(0x10, 9, true, &width).isEmpty());
    EXPECT_EQ(width, 42u);
}

TEST(OzmSFPMgrProtocols, ProtocolFromFlags)
{
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    TheApp().m_astrCardTypeName[2] = QStringLiteral("VX-LIN-02");
    TheApp().m_astrCardTypeName[3] = QStringLiteral("VX-LIN-08");
    TheApp().m_astrCardTypeName[0] = QStringLiteral("VX-LIN-08");
    TheApp().m_astrCardTypeName[11] = QStringLiteral("VX-LIN-08");
    g->m_abJ1939Channel[0] = 1;
    g->m_abJ1939Channel[1] = 0;
    g->m_abJ1939Channel[4] = 2;
    struct Case {
        uint32_t flags;
        uint32_t channel;
        int code;
    };
    const Case cases[] = {{0x0, 0, 1},   {0x2, 0, 1},   {0x1, 0, 6},     {0x1, 1, 2},   {0x1, 4, 0},
                          {0x100, 0, 3}, {0x181, 0, 4}, {0x40181, 0, 5}, {0x200, 2, 8}, {0x200, 3, 7},
                          {0x240, 7, 8}, {0x300, 0, 0}, {0x700, 0, 0},   {0x1, 12, 0},
                          // The first and the last channel have a card type; a channel beyond them has none.
                          {0x200, 0, 7}, {0x200, 11, 7}, {0x200, 12, 8}, {0x200, 100, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(U()->GetProtocolCodeFromFlags(c.flags, c.channel), c.code)
            << std::hex << c.flags << " ch " << c.channel;
}

// Every card type name falls into its family; a name in other letter case, or any other card, into none.
TEST(OzmSFPMgrProtocols, CardFamilyOfEveryCardName)
{
    struct Row {
        const char *card;
        CardFamily family;
    };
    const Row rows[] = {{"VX-CAN-82527SW", CardFamily::Can},     {"VX-CAN-82527", CardFamily::Can},
                        {"VX-CAN-SJA1000", CardFamily::Can},     {"VX-CAN-SJA1000SW", CardFamily::Can},
                        {"VX-CAN-SJA1000FT", CardFamily::Can},   {"Dual Wire CAN", CardFamily::Can},
                        {"CAN-FD", CardFamily::Can},             {"Single Wire CAN", CardFamily::Can},
                        {"Fault Tolerant CAN", CardFamily::Can}, {"VX-HBCC", CardFamily::J1850Pwm},
                        {"VX-DLC", CardFamily::J1850Vpwm},       {"VN-BDLC", CardFamily::J1850Vpwm},
                        {"VX-DCX", CardFamily::J1850Dcx},        {"VX-LIN-08", CardFamily::Lin1x},
                        {"VX-LIN-02", CardFamily::Lin2x},        {"LIN", CardFamily::Lin2x},
                        {"VX_IO_DIG-PIC", CardFamily::None},     {"vx-can-82527", CardFamily::None},
                        {"", CardFamily::None}};
    for (const Row &r : rows)
        EXPECT_EQ(COzmSFPMgr::GetCardFamily(QString::fromLatin1(r.card)), r.family) << r.card;
}

TEST(OzmSFPMgrProtocols, DefaultProtocolOfChannel)
{
    CTavorlinApp &app = TheApp();
    COzmGlobalsMgr *g = COzmGlobalsMgr::GetInstance();
    struct Case {
        const char *card;
        uint32_t vpwm;
        uint32_t dcx;
        const char *expected;
    };
    const Case cases[] = {{"VX-CAN-SJA1000", 3, 1, "CAN - STD"},
                          {"CAN-FD", 3, 1, "CAN - STD"},
                          {"VX-HBCC", 3, 1, "J1850 - 3H (PWM)"},
                          {"VX-DLC", 1, 1, "J1850 - 1H (VPWM)"},
                          {"VN-BDLC", 3, 1, "J1850 - 3H (VPWM)"},
                          {"VX-DCX", 3, 1, "J1850 - 1H (VPWM)"},
                          {"VX-DCX", 1, 3, "J1850 - 3H (VPWM)"},
                          {"VX-LIN-08", 3, 1, "LIN_1x"},
                          {"LIN", 3, 1, "LIN_2x"},
                          {"VX_IO_DIG-PIC", 3, 1, ""},
                          {"", 3, 1, ""}};
    for (const Case &c : cases) {
        app.m_astrCardTypeName[5] = QString::fromLatin1(c.card);
        g->m_anVpwmHeaderMode[5] = c.vpwm;
        g->m_anDcxHeaderMode[5] = c.dcx;
        QString out = QStringLiteral("stale");
        U()->GetDefaultProtocolName(5, out);
        EXPECT_EQ(out, QString::fromLatin1(c.expected)) << c.card;
    }
    // The first and the last channel are channels like any other.
    for (int ch : {0, 11}) {
        app.m_astrCardTypeName[ch] = QStringLiteral("VX-HBCC");
        QString out = QStringLiteral("stale");
        U()->GetDefaultProtocolName(ch, out);
        EXPECT_EQ(out, QStringLiteral("J1850 - 3H (PWM)")) << ch;
    }
    for (int ch : {12, -1}) {
        QString out = QStringLiteral("stale");
        U()->GetDefaultProtocolName(ch, out);
        EXPECT_TRUE(out.isEmpty());
    }
}

} // namespace
