/*
 * Checks how a dialog converts between dialog units and pixels, and how bit buttons pass a click
 * on to the dialog that holds them. The conversions rest on base units that initialisation takes
 * from a static override or, failing that, measures from the font. For the buttons, a fake dialog
 * stands in as parent and logs each request as text, so a test compares both the requests and
 * their order. The find button picks its requests by flags in the global store, which outlive a
 * test, so tests that set them clear them again.
 */
#include "TestMain.h"

#include "framework/OzmGlobalsMgr.h"
#include "framework/ui/controls/OzmDialog.h"
#include "framework/ui/controls/OzmLedBtn.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

TEST(OzmDialog, ConversionsWithBaseUnits6And13)
{
    COzmDialog::OverrideBaseUnits(6, 13);
    COzmDialog dlg(123);
    EXPECT_EQ(dlg.m_nTemplateId, 123u);
    // Construction leaves the units unset, so a conversion is only meaningful once the dialog has
    // been initialised.
    EXPECT_EQ(dlg.m_nBaseUnitX, 0);
    dlg.show(); // the initialisation measures the units
    EXPECT_EQ(dlg.m_nBaseUnitX, 6);
    EXPECT_EQ(dlg.m_nBaseUnitY, 13);
    // The results fit x * 6 / 4 and y * 13 / 8 with the fraction dropped towards zero: 10 down
    // gives 16 from 16.25, and -3 across gives -4 from -4.5, not -5.
    EXPECT_EQ(dlg.DluToPixelX(10), 15);
    EXPECT_EQ(dlg.DluToPixelY(10), 16);
    EXPECT_EQ(dlg.DluToPixelX(-3), -4);
    QRect r;
    // The last two numbers are the right and bottom edges, not a width and height: 20 * 6 / 4 = 30
    // and 16 * 13 / 8 = 26.
    dlg.DluRectToPixels(&r, 10, 10, 20, 16);
    EXPECT_EQ(r.left(), 15);
    EXPECT_EQ(r.top(), 16);
    EXPECT_EQ(r.right(), 30);
    EXPECT_EQ(r.bottom(), 26);
    QRect p;
    // A round trip can lose a unit: 10 units down became pixel 16 above, but 16 * 8 / 13 = 9.8
    // comes back as 9. The corners are set directly because QRect's right() and bottom() lie one
    // short of left plus width and top plus height.
    p.setCoords(15, 16, 30, 33);
    dlg.PixelRectToDlusInPlace(&p);
    EXPECT_EQ(p, QRect(QPoint(10, 9), QPoint(20, 20)));
}

TEST(OzmDialog, BaseUnitsFromTheFont)
{
    COzmDialog dlg(1);
    // Initialising directly, without showing the dialog, is enough to get the units.
    dlg.OnInitDialog();
    const QSize units = framework::DialogBaseUnitsOfFont(dlg.font());
    EXPECT_EQ(dlg.m_nBaseUnitX, units.width());
    EXPECT_EQ(dlg.m_nBaseUnitY, units.height());
    EXPECT_GT(units.width(), 0);
    EXPECT_GT(units.height(), units.width());
}

TEST(OzmDialog, AverageLetterWidthRoundsHalfPairsUp)
{
    // The values fit (letters / 26 + 1) / 2 in whole numbers, for the width of 52 letters: 337
    // gives 12, then 6, while 338 gives 13, then 7.
    struct Case {
        int32_t letters;
        int32_t want;
    } cases[] = {{0, 0}, {52, 1}, {311, 6}, {312, 6}, {337, 6}, {338, 7}, {364, 7}, {390, 8}};
    for (const Case &c : cases)
        EXPECT_EQ(framework::AverageLetterWidth(c.letters), c.want) << c.letters;
    const QFont font;
    const int letters =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(framework::DialogBaseUnitsOfFont(font).width(), framework::AverageLetterWidth(letters));
}

namespace {
// A dialog that holds bit buttons and records what they ask of it.
class FakeBitsDialog : public QWidget, public IFindFrameBits, public IFilterConfigBits, public ITrigOnFrmBits {
public:
    // Entries stand in call order, so a test can also tell that a text was fetched before it was
    // written to a field.
    QStringList calls;
    bool hex = true;
    bool decimal = false;
    void ShowIdFromBitsHex() override { calls << "IdHex"; }
    // The find button and the trigger button both end up here for data bits in hex, so the entry
    // alone does not tell which path made the call.
    void ShowDataNibbleFromBitsHex(int bit) override { calls << QString("Nibble%1").arg(bit); }
    bool IsHexMode() const override { return hex; }
    void ShowIdFromBitsDec() override { calls << "IdDec"; }
    QString ShowDataByteFromBitsDec(int bit) override
    {
        calls << QString("ByteDec%1").arg(bit);
        // A recognisable text: its return in a later "Set" entry proves that the button passes on
        // what it got here.
        return "Z";
    }
    void SetDlgItemText(int id, const QString &text) override { calls << QString("Set%1=%2").arg(id).arg(text); }
    bool IsDecimalMode() const override { return decimal; }
    void ShowIdFromBits(bool dec) override { calls << (dec ? "TrigIdDec" : "TrigIdHex"); }
    QString DataByteTextFromBits(int bit) override
    {
        calls << QString("TrigByte%1").arg(bit);
        return "12";
    }
    void SetDataByteField(int field, const QString &text) override
    {
        calls << QString("Field%1=%2").arg(field).arg(text);
    }
};
} // namespace

TEST(OzmLedBtn, ThreeClicksCycleBackToYellow)
{
    FakeBitsDialog dlg;
    auto *led = new COzmFindLedBtn(&dlg);
    // QTest clicks the centre of the widget when no position is given, so the button gets a
    // definite area. It is created before the dialog is shown, since Qt keeps a child added to a
    // visible parent hidden until it is shown itself. The dialog owns it as its parent.
    led->resize(10, 10);
    dlg.show();
    const int want[] = {1, 2, 0};
    for (int w : want) {
        QTest::mouseClick(led, Qt::LeftButton);
        EXPECT_EQ(led->m_nState, w);
    }
    EXPECT_TRUE(dlg.calls.isEmpty()); // neither dialog flag is set
}

TEST(OzmLedBtn, DisabledBitKeepsStateAndTellsNobody)
{
    // With the flag set an enabled button would call the dialog, so the empty log below is due to
    // the disabled bit alone.
    COzmGlobalsMgr::GetInstance()->m_bFindFrameActive = 1;
    FakeBitsDialog dlg;
    auto *led = new COzmFindLedBtn(&dlg);
    led->resize(10, 10);
    led->m_bEnabled = 0;
    led->m_nState = 2;
    dlg.show();
    QTest::mouseClick(led, Qt::LeftButton);
    EXPECT_EQ(led->m_nState, 2);
    EXPECT_TRUE(dlg.calls.isEmpty());
    COzmGlobalsMgr::GetInstance()->m_bFindFrameActive = 0;
}

TEST(OzmLedBtn, FindFrameThenFilterConfigByStoreFlags)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    FakeBitsDialog dlg;
    auto *led = new COzmFindLedBtn(&dlg);
    led->m_nBitIndex = 17;
    store->m_bFindFrameActive = 1;
    store->m_bFilterConfigActive = 1;
    led->OnClicked();
    // One entry comes from each active flag. In hex mode they look alike; the decimal run below
    // tells them apart and shows that Find Frame is served first.
    EXPECT_EQ(dlg.calls, (QStringList{"Nibble17", "Nibble17"}));
    dlg.calls.clear();
    dlg.hex = false;
    led->OnClicked();
    // Data bits are numbered from 1: bit 17 lies in byte 2, field 2347 + 2.
    EXPECT_EQ(dlg.calls, (QStringList{"Nibble17", "ByteDec17", "Set2349=Z"}));
    dlg.calls.clear();
    led->m_bIdBit = 1;
    store->m_bFindFrameActive = 0;
    // The dialog is still in decimal mode and only the filter flag is left, so the identifier is
    // asked for once, in decimal.
    led->OnClicked();
    EXPECT_EQ(dlg.calls, QStringList{"IdDec"});
    store->m_bFilterConfigActive = 0;
}

TEST(OzmLedBtn, TriggerDialogByItsModeFlag)
{
    FakeBitsDialog dlg;
    auto *led = new COzmLedBtn(&dlg);
    led->m_nBitIndex = 17;
    led->OnClicked();
    EXPECT_EQ(dlg.calls, QStringList{"Nibble17"});
    dlg.calls.clear();
    dlg.decimal = true;
    led->OnClicked();
    // Bit 17 gives 17 / 8 = 2 here without subtracting 1 first, unlike the filter's numbering.
    EXPECT_EQ(dlg.calls, (QStringList{"TrigByte17", "Field2=12"})); // fields counted from 0
    dlg.calls.clear();
    led->m_bIdBit = 1;
    led->OnClicked();
    EXPECT_EQ(dlg.calls, QStringList{"TrigIdDec"});
}

TEST(OzmLedBtn, DrawsOnlyForTheWholeItem)
{
    COzmLedBtn led;
    QImage img(4, 4, QImage::Format_RGB32);
    // State 7 stands for a value outside the click cycle: it is drawn red like state 1. An action
    // without kDrawEntire must leave the background colour as it was.
    struct Case {
        int state;
        unsigned action;
        QRgb want;
    } cases[] = {
        {0, kDrawEntire, qRgb(255, 255, 0)},
        {1, kDrawEntire, qRgb(255, 0, 0)},
        {2, kDrawEntire, qRgb(0, 255, 0)},
        {7, kDrawEntire, qRgb(255, 0, 0)},
        {0, kDrawSelect | kDrawFocus, qRgb(1, 2, 3)},
    };
    for (const Case &c : cases) {
        img.fill(qRgb(1, 2, 3));
        led.m_nState = c.state;
        QPainter p(&img);
        led.DrawItem(p, img.rect(), c.action);
        p.end();
        EXPECT_EQ(img.pixel(2, 2), c.want) << c.state << " " << c.action;
    }
}

TEST(OzmLedBtn, FindBitAsksEachOpenDialogForItsRecompute)
{
    // With both flags set, each dialog follows its own rule: for an identifier bit in decimal mode
    // the log reads "IdHex" from Find Frame, then "IdDec" from the filter. With neither set,
    // nothing is called.
    struct Case {
        uint32_t findActive, filterActive, idBit;
        bool hex;
        QStringList want;
    } cases[] = {
        {1, 0, 1, true, {"IdHex"}},
        {1, 0, 1, false, {"IdHex"}}, // Find Frame shows the identifier in hex whatever the filter's mode
        {1, 0, 0, false, {"Nibble17"}},
        {0, 1, 1, true, {"IdHex"}},
        {0, 1, 1, false, {"IdDec"}},
        {0, 1, 0, true, {"Nibble17"}},
        {0, 1, 0, false, {"ByteDec17", "Set2349=Z"}},
        {1, 1, 1, true, {"IdHex", "IdHex"}},
        {1, 1, 1, false, {"IdHex", "IdDec"}},
        {0, 0, 1, true, {}},
    };
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    for (const Case &c : cases) {
        // A new dialog for each case starts with an empty log, so no entries carry over.
        FakeBitsDialog dlg;
        dlg.hex = c.hex;
        auto *led = new COzmFindLedBtn(&dlg);
        led->m_nBitIndex = 17;
        led->m_bIdBit = c.idBit;
        store->m_bFindFrameActive = c.findActive;
        store->m_bFilterConfigActive = c.filterActive;
        led->OnClicked();
        EXPECT_EQ(dlg.calls, c.want) << c.findActive << c.filterActive << c.idBit << c.hex;
    }
    store->m_bFindFrameActive = 0;
    store->m_bFilterConfigActive = 0;
}

TEST(OzmDialog, OverrideTakesEffectOnlyWithBothUnitsPositive)
{
    struct Case {
        int32_t x, y;
        QSize inForce; // (0, 0): none, the font's units are measured
    } cases[] = {
        {0, 0, {0, 0}}, {6, 13, {6, 13}}, {0, 13, {0, 0}}, {6, 0, {0, 0}},
        {-1, 13, {0, 0}}, {6, -1, {0, 0}}, {1, 1, {1, 1}}, {6, 1, {6, 1}},
    };
    EXPECT_EQ(COzmDialog::OverriddenBaseUnits(), QSize(0, 0));
    for (const Case &c : cases) {
        COzmDialog::OverrideBaseUnits(c.x, c.y);
        EXPECT_EQ(COzmDialog::OverriddenBaseUnits(), c.inForce) << c.x << "," << c.y;
        COzmDialog dlg(1);
        dlg.OnInitDialog();
        // QSize counts as empty when either side is zero or less, so (0, 0) selects the units
        // measured from the font.
        const QSize want = c.inForce.isEmpty() ? framework::DialogBaseUnitsOfFont(dlg.font()) : c.inForce;
        EXPECT_EQ(QSize(dlg.m_nBaseUnitX, dlg.m_nBaseUnitY), want) << c.x << "," << c.y;
        // Any positive units convert back: one base unit each way is 4 by 8 dialog units.
        QRect r(QPoint(0, 0), QPoint(dlg.m_nBaseUnitX, dlg.m_nBaseUnitY));
        dlg.PixelRectToDlusInPlace(&r);
        EXPECT_EQ(r, QRect(QPoint(0, 0), QPoint(4, 8))) << c.x << "," << c.y;
    }
    // A pair of zeros is not taken as an override, so dialogs initialised after this test measure
    // their font again.
    COzmDialog::OverrideBaseUnits(0, 0);
}

// The data byte field a decimal data bit writes to, at the edges of a byte: the filter dialog numbers its data
// bits from 1, the trigger dialog from 0.
TEST(OzmLedBtn, DecimalDataBitFillsTheFieldOfItsByte)
{
    COzmGlobalsMgr *store = COzmGlobalsMgr::GetInstance();
    // Bit 8 shows the difference: the filter takes (8 - 1) / 8 = 0, field 2347, and the trigger 8
    // / 8 = 1. At bit 9 both reach their second byte, and at 16 the trigger is one ahead again.
    struct Case {
        int bit;
        const char *filterCall;
        const char *trigCall;
    } cases[] = {{8, "Set2347=Z", "Field1=12"}, {9, "Set2348=Z", "Field1=12"}, {16, "Set2348=Z", "Field2=12"},
                 {7, "Set2347=Z", "Field0=12"}};
    for (const Case &c : cases) {
        FakeBitsDialog dlg;
        dlg.hex = false;
        dlg.decimal = true;
        auto *find = new COzmFindLedBtn(&dlg);
        find->m_nBitIndex = c.bit;
        // Only the filter flag may be set here: an active Find Frame would log its nibble first
        // and push the field entry out of second place.
        store->m_bFilterConfigActive = 1;
        find->OnClicked();
        store->m_bFilterConfigActive = 0;
        // Entry 0 is the request for the byte's text and entry 1 the write to the field. value()
        // gives an empty string if there is no second entry, so a missing write fails the
        // comparison instead of reading past the end.
        EXPECT_EQ(dlg.calls.value(1), QLatin1String(c.filterCall)) << c.bit;
        dlg.calls.clear();
        auto *trig = new COzmLedBtn(&dlg);
        trig->m_nBitIndex = c.bit;
        trig->OnClicked();
        EXPECT_EQ(dlg.calls.value(1), QLatin1String(c.trigCall)) << c.bit;
    }
}
