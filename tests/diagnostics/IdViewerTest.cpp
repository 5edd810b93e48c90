// The identifier viewer: a 29-bit identifier or a J1850 header split into its fields, and what OK hands back.
#include "TestMain.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagIdFields.h"
#include "diagnostics/ui/ISO29BitAdvancedConfig.h"
#include "framework/ui/controls/NotifyEdit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

namespace {

// Drives the viewer without showing it: Open loads an identifier and a protocol, the tests click
// the layout buttons or type into the rows, and OnOK or reject ends the dialog. The dialog and the
// tests share the CDiagGlobalsMgr singleton, which supplies the layout type (1 legislated, 2
// enhanced) and receives the type and the accepted identifier text. Message boxes are read back
// from the recorder in testing_support. As the globals and the recorder outlive a single test,
// SetUp resets both.
class IdViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing_support::Messages().Clear();
        d->m_nDiagType = 1;
        // OK fills one of these two texts, and tests check that the other stayed empty, so a value
        // left by an earlier test would spoil that check.
        d->m_strExtTargetAddr.clear();
        d->m_strExtSourceAddr.clear();
    }
    // The type lives in a singleton, so a test that ends in the enhanced layout would otherwise
    // pass it on to tests outside this fixture.
    void TearDown() override { d->m_nDiagType = 1; }
    // The kind decides where OK stores the text: 1 goes to m_strExtTargetAddr, 2 to
    // m_strExtSourceAddr. The inputs must be set before OnInitDialog, which fills the rows from
    // them. A test that wants another layout sets m_nDiagType before it calls this.
    std::unique_ptr<CISO29BitAdvancedConfig> Open(const char *id, const char *protocol, uint32_t kind = 1)
    {
        auto v = std::make_unique<CISO29BitAdvancedConfig>();
        v->m_strIdentifier = QString::fromLatin1(id);
        v->m_strProtocol = QString::fromLatin1(protocol);
        v->m_nIdKind = kind;
        v->OnInitDialog();
        return v;
    }
    struct Shown {
        QString priority, second, third, secondLabel, thirdLabel, computed;
    };
    static Shown Rows(const CISO29BitAdvancedConfig &v)
    {
        return {v.m_edPriority->text(),      v.m_edSourceAddress->text(),      v.m_edDestinationAddress->text(),
                v.m_stSourceAddress->text(), v.m_stDestinationAddress->text(), v.m_edComputedId->text()};
    }
    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
};

// The arguments follow the position of the rows, not their meaning: s belongs to the row named
// m_edSourceAddress, which carries the label "Destination Address" in the legislated layout. The
// labels are therefore checked together with the values.
void ExpectRows(const CISO29BitAdvancedConfig &v, const char *p, const char *s, const char *t, const char *sLabel,
                const char *tLabel)
{
    EXPECT_EQ(v.m_edPriority->text(), QString::fromLatin1(p));
    EXPECT_EQ(v.m_edSourceAddress->text(), QString::fromLatin1(s));
    EXPECT_EQ(v.m_edDestinationAddress->text(), QString::fromLatin1(t));
    EXPECT_EQ(v.m_stSourceAddress->text(), QString::fromLatin1(sLabel));
    EXPECT_EQ(v.m_stDestinationAddress->text(), QString::fromLatin1(tLabel));
}

} // namespace

TEST(DiagIdFields, SplitAndComposeGiveTheIdentifierBack)
{
    for (uint32_t id : {0x18DA10F1u, 0x18DB33F1u, 0x1FFFFFFFu, 0x0u, 0x14A2B3C4u}) {
        // The legislated fields hold 3 + 8 + 8 bits and the enhanced ones 3 + 11 + 11, so 10 or 4
        // of the 29 bits belong to no field.
        for (DiagIdLayout layout : {DiagIdLayout::Legislated, DiagIdLayout::Enhanced}) {
            const DiagIdFields f = SplitDiagId(id, layout);
            // Bits outside the fields must come from the kept parts. For 18DA10F1 in the
            // legislated layout the fields give 6 << 26, 10 << 8 and F1, and the missing DA0000
            // comes from the kept bits.
            EXPECT_EQ(ComposeDiagId(f, layout, id & kLegislatedKeepMask, id & kEnhancedKeepMask), id & 0x1FFFFFFF)
                << std::hex << id;
        }
    }
    // The priority is the top three bits of the first byte: 68 is 0110 1000, which gives 3. The
    // remaining 08 is in no field and returns through the keep mask.
    const DiagIdFields j = SplitDiagId(0x686AF1, DiagIdLayout::J1850);
    EXPECT_EQ(j.priority, 3u);
    EXPECT_EQ(j.second, 0x6Au);
    EXPECT_EQ(j.third, 0xF1u);
    EXPECT_EQ(ComposeDiagId(j, DiagIdLayout::J1850, 0x686AF1 & kLegislatedKeepMask, 0), 0x686AF1u);
}

TEST_F(IdViewer, ALegislatedIdentifierAndItsEnhancedSplit)
{
    auto v = Open("18DA10F1", "CAN - EXT");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Advanced Configuration 29 Bit Identifier Viewer"));
    EXPECT_TRUE(v->m_rbLegislated->isChecked());
    ExpectRows(*v, "6", "10", "F1", "Destination Address", "Source Address");
    EXPECT_FALSE(v->m_edPriority->isEnabled());
    EXPECT_TRUE(v->m_edSourceAddress->isEnabled());
    EXPECT_FALSE(v->m_edDestinationAddress->isEnabled());
    // The legislated address is one byte, hence two hexadecimal digits; the enhanced one has 11
    // bits and needs three.
    EXPECT_EQ(v->m_edSourceAddress->maxLength(), 2);
    EXPECT_TRUE(v->m_edComputedId->isReadOnly());
    v->m_rbEnhanced->click();
    EXPECT_EQ(d->m_nDiagType, 2u); // at once, before any OK
    EXPECT_TRUE(v->m_rbEnhanced->isChecked());
    EXPECT_FALSE(v->m_rbLegislated->isChecked());
    // The same number cut at other bits: the low 11 bits of 18DA10F1 are 0F1, shown without the
    // leading zero, and the 11 bits above them are 342. The two address labels change places.
    ExpectRows(*v, "6", "342", "F1", "Source Address", "Destination Address");
    EXPECT_TRUE(v->m_edPriority->isEnabled());
    EXPECT_TRUE(v->m_edDestinationAddress->isEnabled());
    EXPECT_EQ(v->m_edDestinationAddress->maxLength(), 3);
    // Switching the layout must not alter the identifier, because the bits without a row are taken
    // from the original one.
    EXPECT_EQ(v->m_edComputedId->text(), QStringLiteral("18DA10F1"));
    v->m_rbLegislated->click();
    ExpectRows(*v, "6", "10", "F1", "Destination Address", "Source Address");
    EXPECT_EQ(v->m_edComputedId->text(), QStringLiteral("18DA10F1"));
    EXPECT_TRUE(testing_support::Messages().Texts().isEmpty());
    v->OnOK();
    EXPECT_EQ(v->result(), QDialog::Accepted);
    EXPECT_EQ(d->m_strExtTargetAddr, QStringLiteral("18DA10F1"));
    EXPECT_TRUE(d->m_strExtSourceAddr.isEmpty());
    EXPECT_EQ(d->m_nDiagType, 1u);
}

TEST_F(IdViewer, OpenedEnhancedAndStoredAsTheFunctionalIdentifier)
{
    d->m_nDiagType = 2;
    auto v = Open("18DB33F1 ", "CAN - EXT", 2); // the list text up to its " - " may end in a blank
    // The low 11 bits of 18DB33F1 are 3F1 and the next 11 are 366. The trailing blank must not
    // disturb the reading, and it is gone from the stored text.
    ExpectRows(*v, "6", "366", "3F1", "Source Address", "Destination Address");
    v->OnOK();
    EXPECT_EQ(d->m_strExtSourceAddr, QStringLiteral("18DB33F1"));
    EXPECT_TRUE(d->m_strExtTargetAddr.isEmpty());
    EXPECT_EQ(d->m_nDiagType, 2u);
}

TEST_F(IdViewer, AJ1850Header)
{
    auto v = Open("686AF1", "J1850 - 3H (VPWM)");
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Advanced Configuration J1850 Identifier Viewer"));
    EXPECT_FALSE(v->m_rbLegislated->isEnabled());
    EXPECT_FALSE(v->m_rbEnhanced->isEnabled());
    EXPECT_TRUE(v->m_rbLegislated->isChecked());
    ExpectRows(*v, "3", "6A", "F1", "Destination Address", "Source Address");
    // The type is changed behind the open dialog to show that OK writes the legislated type for a
    // J1850 header, whatever the global holds by then.
    d->m_nDiagType = 2;
    v->OnOK();
    EXPECT_EQ(d->m_nDiagType, 1u);
    EXPECT_EQ(d->m_strExtTargetAddr, QStringLiteral("686AF1"));
}

TEST_F(IdViewer, WithoutFieldsOkIsRefused)
{
    struct Case {
        const char *protocol;
        uint32_t type;
    };
    // "CAN - STD" has no split under either type tried here, and type 3 selects no layout even on
    // "CAN - EXT".
    for (const Case &c : {Case{"CAN - STD", 1}, Case{"CAN - STD", 3}, Case{"CAN - EXT", 3}}) {
        testing_support::Messages().Clear();
        d->m_nDiagType = c.type;
        auto v = Open("7E0", c.protocol);
        EXPECT_EQ(v->windowTitle(), QStringLiteral("Advanced Configuration 29 Bit Identifier Viewer"));
        EXPECT_TRUE(v->m_edPriority->text().isEmpty());
        EXPECT_FALSE(v->m_rbLegislated->isChecked());
        EXPECT_FALSE(v->m_rbEnhanced->isChecked());
        v->OnOK();
        EXPECT_NE(v->result(), QDialog::Accepted);
        // All three rows are empty, yet one message appears: the check stops at the first empty
        // row, and the priority comes first.
        EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Priority cannot be empty")});
        EXPECT_TRUE(d->m_strExtTargetAddr.isEmpty());
    }
}

TEST_F(IdViewer, EmptyRowsAndRowsOutOfRange)
{
    auto v = Open("18DA10F1", "CAN - EXT");
    v->m_edSourceAddress->setText(QString());
    testing_support::Messages().Clear();
    v->OnOK();
    // The message uses the row's current label, so here it means the second row; the same text
    // further down means the third row of the enhanced layout.
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Destination Address cannot be empty")});
    v->m_rbEnhanced->click();
    v->m_edDestinationAddress->setText(QString());
    testing_support::Messages().Clear();
    v->OnOK();
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Destination Address cannot be empty")});
    // 800 is one above the 11-bit maximum 7FF. The row reports it and corrects itself as soon as
    // the text changes, without waiting for OK.
    v->m_edDestinationAddress->setText(QStringLiteral("800"));
    EXPECT_EQ(v->m_edDestinationAddress->text(), QStringLiteral("7FF"));
    v->m_edPriority->setText(QStringLiteral("8"));
    EXPECT_EQ(v->m_edPriority->text(), QStringLiteral("7"));
    v->m_edSourceAddress->setText(QStringLiteral("FFF"));
    EXPECT_EQ(v->m_edSourceAddress->text(), QStringLiteral("7FF"));
    // The first text is still the "cannot be empty" message of the last OK, so the comparison
    // starts after it.
    EXPECT_EQ(testing_support::Messages().Texts().mid(1),
              (QStringList{QStringLiteral("Destination Address cannot be less than 0 and greater that 7FF"),
                           QStringLiteral("Priority cannot be less than 0 and greater that 7"),
                           QStringLiteral("Source Address cannot be less than 0 and greater that 7FF")}));
    // The composed identifier follows the rows: 7 << 26 | 7FF << 11 | 7FF | the kept bits 22 to 25.
    EXPECT_EQ(v->m_edComputedId->text(),
              QString::asprintf("%X", (7u << 26) | (0x7FFu << 11) | 0x7FFu | (0x18DA10F1u & 0x3C00000u)));
    // Closing stores no text; the type chosen stays.
    v->reject();
    EXPECT_TRUE(d->m_strExtTargetAddr.isEmpty());
    EXPECT_EQ(d->m_nDiagType, 2u);
}

TEST_F(IdViewer, LegislatedChosenAndClosedWithoutOkKeepsTheLegislatedType)
{
    d->m_nDiagType = 2;
    auto v = Open("18DA10F1", "CAN - EXT");
    EXPECT_TRUE(v->m_rbEnhanced->isChecked());
    v->m_rbLegislated->click();
    // The click itself writes the type, and reject does not bring back the 2 the dialog was opened
    // with.
    EXPECT_EQ(d->m_nDiagType, 1u);
    v->reject();
    EXPECT_EQ(d->m_nDiagType, 1u);
    EXPECT_TRUE(d->m_strExtTargetAddr.isEmpty());
    EXPECT_TRUE(d->m_strExtSourceAddr.isEmpty());
}
