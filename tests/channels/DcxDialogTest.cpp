// The advanced dialog of the J1850 DCX card: the IFR data lengths a filter length leaves, the mask that follows the
// filter, the enabled byte edits, and the bytes OK writes into the channel's arrays.
#include "channels/ui/J1850AdvCfgDcx.h"
#include "framework/ui/controls/NotifyEdit.h"

#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Holds one dialog and the three byte arrays it loads from and stores to through plain pointers.
// GoogleTest builds a new fixture for each test, so the arrays start at zero unless the test fills
// them.
class DcxDialogTest : public ::testing::Test {
protected:
    // Puts the settings into the dialog's fields and then has OnInitDialog carry them into the
    // controls. Whatever is not a parameter here, such as the array contents or the message
    // length, must be set before the call to be shown.
    void Open(int16_t filterLength, int16_t dataLength, uint32_t ifr = 1)
    {
        dlg.m_nBusRate = 1;
        dlg.m_nProtocol = 3;
        dlg.m_bIfrEnabled = ifr;
        dlg.m_nIfrFilterLen = filterLength;
        dlg.m_nIfrMaskLen = 1; // the mask length is taken from the filter length
        dlg.m_nIfrDataLen = dataLength;
        dlg.m_pIfrFilterData = filter;
        dlg.m_pIfrFilterMask = mask;
        dlg.m_pIfrData = data;
        dlg.OnInitDialog();
    }
    QStringList DataLengths() const
    {
        QStringList out;
        for (int k = 0; k < dlg.m_pIfrDataLength->count(); ++k)
            out << dlg.m_pIfrDataLength->itemText(k);
        return out;
    }
    // The last number is included: Numbers(2) is "0", "1", "2", and Numbers(0) is the single entry
    // "0", not an empty list.
    static QStringList Numbers(int last)
    {
        QStringList out;
        for (int k = 0; k <= last; ++k)
            out << QString::number(k);
        return out;
    }
    // The caller passes the size of the row as n, 10 for filter and mask and 8 for IFR data; a
    // larger n would read past the array.
    static int EnabledCount(CNotifyEdit *const *edits, int n)
    {
        int count = 0;
        for (int k = 0; k < n; ++k)
            count += edits[k]->isEnabled() ? 1 : 0;
        return count;
    }

    // The enabled state of the four lists and the normalisation box, in that order.
    QList<bool> ListsEnabled() const
    {
        return {dlg.m_pFilterLength->isEnabled(), dlg.m_pMaskLength->isEnabled(), dlg.m_pMessageLength->isEnabled(),
                dlg.m_pIfrDataLength->isEnabled(), dlg.m_pNormalization->isEnabled()};
    }

    CJ1850AdvCfgDcx dlg;
    uint8_t filter[10] = {};
    uint8_t mask[10] = {};
    uint8_t data[10] = {};
};

TEST_F(DcxDialogTest, FilterLengthDecidesTheIfrDataLengths)
{
    struct Case {
        int filter;
        int largest;
    };
    // From length 1 on, the largest data length is the smaller of 8 and 11 minus the filter
    // length: 3 gives 8, 4 gives 7, 10 gives 1. Without a filter only 0 is offered.
    const Case cases[] = {{0, 0}, {1, 8}, {3, 8}, {4, 7}, {9, 2}, {10, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        // A new dialog for each case keeps the lengths chosen in one case from affecting the next.
        CJ1850AdvCfgDcx d;
        d.m_bIfrEnabled = 1;
        d.OnInitDialog();
        // The list starts at 0, so the index of an entry is also the length it stands for; the
        // checks below compare both with the same number.
        d.m_pFilterLength->setCurrentIndex(c.filter);
        QStringList lengths;
        for (int k = 0; k < d.m_pIfrDataLength->count(); ++k)
            lengths << d.m_pIfrDataLength->itemText(k);
        EXPECT_EQ(lengths, Numbers(c.largest));
        EXPECT_EQ(d.m_nIfrFilterLen, c.filter);
        EXPECT_EQ(d.m_nIfrMaskLen, c.filter) << "the mask follows the filter";
        EXPECT_EQ(d.m_pMaskLength->currentIndex(), c.filter);
        EXPECT_EQ(EnabledCount(d.m_apFilterData, 10), c.filter);
        EXPECT_EQ(EnabledCount(d.m_apFilterMask, 10), c.filter);
    }
}

TEST_F(DcxDialogTest, ALongerFilterDropsAnIfrDataLengthItNoLongerAllows)
{
    Open(2, 5);
    EXPECT_EQ(dlg.m_pIfrDataLength->currentIndex(), 5);
    EXPECT_EQ(EnabledCount(dlg.m_apIfrData, 8), 5);
    // Nine filter bytes leave the data lengths 0 to 2. The chosen 5 is gone, and the selection
    // falls back to 0, not to the largest length left.
    dlg.m_pFilterLength->setCurrentIndex(9);
    EXPECT_EQ(DataLengths(), Numbers(2));
    EXPECT_EQ(dlg.m_pIfrDataLength->currentIndex(), 0);
    EXPECT_EQ(dlg.m_nIfrDataLen, 0);
    EXPECT_EQ(EnabledCount(dlg.m_apIfrData, 8), 0);

    // A shorter filter keeps a length that still fits.
    dlg.m_pIfrDataLength->setCurrentIndex(2);
    EXPECT_EQ(dlg.m_nIfrDataLen, 2);
    dlg.m_pFilterLength->setCurrentIndex(3);
    EXPECT_EQ(dlg.m_pIfrDataLength->currentIndex(), 2);
    EXPECT_EQ(dlg.m_nIfrDataLen, 2);
    EXPECT_EQ(EnabledCount(dlg.m_apIfrData, 8), 2);
}

TEST_F(DcxDialogTest, OpeningShowsTheStoredSettings)
{
    // Each array gets its own pattern, so bytes shown in the wrong row of edits, or at the wrong
    // position, would be noticed.
    for (int k = 0; k < 10; ++k) {
        filter[k] = uint8_t(0xA0 + k);
        mask[k] = uint8_t(0xF0 + k);
        data[k] = uint8_t(k);
    }
    dlg.m_nMessageLength = 4;
    Open(3, 4);
    EXPECT_TRUE(dlg.m_pRate41->isChecked());
    EXPECT_TRUE(dlg.m_pProtocol3H->isChecked());
    EXPECT_EQ(dlg.m_nIfrMaskLen, 3) << "opening with mask length 1 shows the filter's 3";
    EXPECT_EQ(dlg.m_pMaskLength->currentIndex(), 3);
    EXPECT_EQ(dlg.m_pMessageLength->currentIndex(), 4);
    EXPECT_EQ(dlg.m_apFilterData[0]->text(), QStringLiteral("A0"));
    EXPECT_EQ(dlg.m_apFilterData[2]->text(), QStringLiteral("A2"));
    // The array holds A3 here, but the filter length is 3, so only the edits 0 to 2 are filled.
    EXPECT_TRUE(dlg.m_apFilterData[3]->text().isEmpty());
    EXPECT_EQ(dlg.m_apFilterMask[2]->text(), QStringLiteral("F2"));
    EXPECT_EQ(dlg.m_apIfrData[0]->text(), QStringLiteral("00"));
    EXPECT_EQ(dlg.m_apIfrData[3]->text(), QStringLiteral("03"));
    EXPECT_TRUE(dlg.m_apIfrData[4]->text().isEmpty());
    EXPECT_EQ(dlg.m_apFilterData[0]->maxLength(), 2);
    EXPECT_EQ(g_bHexEntryMode, 1u);
    EXPECT_EQ(ListsEnabled(), QList<bool>(5, true));

    // Switching IFR off disables the lists and all 28 edits; on again enables the edits of the lengths.
    dlg.m_pConfigureIfr->click();
    EXPECT_EQ(ListsEnabled(), QList<bool>(5, false));
    EXPECT_EQ(EnabledCount(dlg.m_apFilterData, 10) + EnabledCount(dlg.m_apFilterMask, 10) +
                  EnabledCount(dlg.m_apIfrData, 8),
              0);
    dlg.m_pConfigureIfr->click();
    EXPECT_EQ(ListsEnabled(), QList<bool>(5, true));
    // The lengths 3 and 4 survived the time IFR was off, and they decide again how many edits open
    // up.
    EXPECT_EQ(EnabledCount(dlg.m_apFilterMask, 10), 3);
    EXPECT_EQ(EnabledCount(dlg.m_apIfrData, 8), 4);
}

TEST_F(DcxDialogTest, OkWritesTheBytesOfTheCurrentLengths)
{
    // Nonzero fill values tell a byte that OK wrote as 0 from one it never touched.
    std::fill(std::begin(filter), std::end(filter), 0x55);
    std::fill(std::begin(mask), std::end(mask), 0x66);
    std::fill(std::begin(data), std::end(data), 0x77);
    Open(2, 1);
    dlg.m_apFilterData[0]->setText(QStringLiteral("1A"));
    // An empty edit within the length is stored as 0, and the single digit "f" below as 0x0F.
    dlg.m_apFilterData[1]->clear();
    dlg.m_apFilterMask[0]->setText(QStringLiteral("f"));
    dlg.m_apFilterMask[1]->setText(QStringLiteral("zz")); // nothing readable counts as 0
    dlg.m_apIfrData[0]->setText(QStringLiteral("C3"));
    // setText works on a disabled edit as well, so these texts are present when OK runs; the
    // expected zeros show that the length decides, not the text.
    dlg.m_apIfrData[1]->setText(QStringLiteral("99"));    // beyond the length
    dlg.m_apFilterData[2]->setText(QStringLiteral("EE")); // beyond the length
    dlg.m_apFilterMask[2]->setText(QStringLiteral("DD"));
    dlg.m_pNormalization->setChecked(true);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const std::vector<uint8_t> f(filter, filter + 10), m(mask, mask + 10), d(data, data + 10);
    EXPECT_EQ(f, (std::vector<uint8_t>{0x1A, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m, (std::vector<uint8_t>{0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The data row has eight edits for an array of ten: byte 0 comes from its edit, bytes 1 to 7
    // become 0, and bytes 8 and 9 keep the fill value.
    EXPECT_EQ(d, (std::vector<uint8_t>{0xC3, 0, 0, 0, 0, 0, 0, 0, 0x77, 0x77})) << "eight IFR data bytes are written";
    EXPECT_EQ(dlg.m_bNormalizationBit, 1);
    EXPECT_EQ(dlg.m_bIfrEnabled, 1u);
    EXPECT_EQ(dlg.m_nBusRate, 1u);
    EXPECT_DOUBLE_EQ(dlg.m_dBusRate, 41.6);
}

TEST_F(DcxDialogTest, OpeningSetsTheRadiosOfTheStoredRateAndProtocol)
{
    struct Case {
        uint32_t rate, protocol;
        bool rate10, rate41, protocol1H, protocol3H;
    };
    const Case cases[] = {
        {0, 1, true, false, true, false},
        {1, 3, false, true, false, true},
        {2, 2, false, false, false, false}, // stored values of no radio: none is set
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " " << c.protocol);
        CJ1850AdvCfgDcx d;
        d.m_nBusRate = c.rate;
        d.m_nProtocol = c.protocol;
        // A start value that belongs to neither radio: if it is still 0.0 after OK, the rate was
        // left alone, as expected for the stored rate 2.
        d.m_dBusRate = 0.0;
        d.OnInitDialog();
        EXPECT_EQ(d.m_pRate10->isChecked(), c.rate10);
        EXPECT_EQ(d.m_pRate41->isChecked(), c.rate41);
        EXPECT_EQ(d.m_pProtocol1H->isChecked(), c.protocol1H);
        EXPECT_EQ(d.m_pProtocol3H->isChecked(), c.protocol3H);
        d.accept(); // OK hands back what the radios show
        EXPECT_EQ(d.m_nBusRate, c.rate);
        EXPECT_EQ(d.m_nProtocol, c.protocol);
        EXPECT_DOUBLE_EQ(d.m_dBusRate, c.rate10 ? 10.4 : c.rate41 ? 41.6 : 0.0);
    }
}

TEST_F(DcxDialogTest, AFilterOfTenBytesIsStoredWhole)
{
    // Ten is the full size of the filter and mask arrays, so the last edit has to reach index 9,
    // with 0x19 and 0xE9. One data byte is the most this filter length allows.
    Open(10, 1);
    for (int k = 0; k < 10; ++k) {
        dlg.m_apFilterData[k]->setText(QString::asprintf("%02X", 0x10 + k));
        dlg.m_apFilterMask[k]->setText(QString::asprintf("%02X", 0xE0 + k));
    }
    dlg.accept();
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(filter[k], 0x10 + k) << k;
        EXPECT_EQ(mask[k], 0xE0 + k) << k;
    }
}

TEST_F(DcxDialogTest, IfrOffStillStoresTheBytesTheEditsHold)
{
    filter[0] = 0x11;
    filter[1] = 0x22;
    mask[0] = 0x33;
    mask[1] = 0x44;
    // The third argument opens the dialog with IFR off; the two filter and mask bytes are loaded
    // into the disabled edits all the same.
    Open(2, 0, 0);
    EXPECT_FALSE(dlg.m_apFilterData[0]->isEnabled());
    dlg.m_apFilterData[1]->setText(QStringLiteral("AB"));
    dlg.m_pRate10->click();
    dlg.m_pProtocol1H->click();
    dlg.accept();
    // This byte was not edited: it went from the array into its edit and came back unchanged,
    // while its neighbour took the new text.
    EXPECT_EQ(filter[0], 0x11);
    EXPECT_EQ(filter[1], 0xAB);
    EXPECT_EQ(mask[1], 0x44);
    EXPECT_EQ(dlg.m_bIfrEnabled, 0u);
    // Open stored rate 1 and protocol 3, so these values come from the two radio clicks, which
    // work with IFR off.
    EXPECT_EQ(dlg.m_nBusRate, 0u);
    EXPECT_DOUBLE_EQ(dlg.m_dBusRate, 10.4);
    EXPECT_EQ(dlg.m_nProtocol, 1u);
}

TEST_F(DcxDialogTest, LengthsOutsideTheRowsTouchNoByteOutsideTheArrays)
{
    // The fill makes the zero expected after OK proof of a write, not a leftover of the fixture's
    // start values.
    std::fill(std::begin(filter), std::end(filter), 0x55);
    // Lengths from a damaged configuration: a filter of 12 bytes, 9 IFR data bytes, message length 30.
    dlg.m_nMessageLength = 30;
    // 12 is past the last filter length, 10, and 9 past the largest data length, 8. With no valid
    // filter row, the data list offers only 0 and the stored 9 is replaced by it.
    Open(12, 9);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(dlg.m_apFilterData[k]->text().isEmpty()) << k;
    EXPECT_EQ(dlg.m_nIfrDataLen, 0);
    EXPECT_EQ(DataLengths(), Numbers(0));
    dlg.accept();
    EXPECT_EQ(filter[0], 0) << "no filter length in the rows: no filter byte is kept";
    EXPECT_EQ(data[0], 0);

    // The filter chosen from the list again gives the row's edits.
    CJ1850AdvCfgDcx d;
    d.m_bIfrEnabled = 1;
    // A negative length selects no entry, so the list stands at -1 until the user picks one;
    // picking length 1 then enables exactly one filter edit.
    d.m_nIfrFilterLen = -1;
    d.m_nIfrDataLen = 8;
    d.OnInitDialog();
    EXPECT_EQ(d.m_pFilterLength->currentIndex(), -1);
    d.m_pFilterLength->setCurrentIndex(1);
    EXPECT_EQ(EnabledCount(d.m_apFilterData, 10), 1);
}

} // namespace
