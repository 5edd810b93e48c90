// The format the import options propose from the source's byte order, and which formats stay open to the user.
#include "database/import/ImportFormatPreset.h"

#include <gtest/gtest.h>

namespace {

using F = ImportFormat;

struct PresetCase {
    const char *what;
    bool dbc;
    bool mixed;
    const char *order;
    uint32_t variant;
    F selected;
    bool intel, forward, backward;
    const char *dbOrder;
};

TEST(ImportFormatPreset, TheTenRows)
{
    const PresetCase cases[] = {
        {"text, mixed", false, true, "MOTOROLA", 0, F::Intel, true, true, true, "Intel"},
        {"text, intel", false, false, "intel", 0, F::Intel, false, false, false, "Intel"},
        {"text, motorola", false, false, "Motorola", 1, F::MotorolaBackward, false, true, true, "Motorola"},
        {"text, other", false, false, "", 0, F::Intel, true, true, true, "Intel"},
        {"dbc, mixed", true, true, "INTEL", 1, F::Intel, true, true, true, "Intel"},
        {"dbc, intel", true, false, "INTEL", 2, F::Intel, false, false, false, "Intel"},
        {"dbc, forward", true, false, "MOTOROLA", 1, F::MotorolaForward, false, false, false, "DU-Vavezar"},
        {"dbc, backward", true, false, "motorola", 2, F::MotorolaBackward, false, false, false, "Motorola"},
        {"dbc, no variant", true, false, "MOTOROLA", 0, F::MotorolaForward, false, true, true, "DU-Vavezar"},
        {"dbc, other", true, false, "INTEL hex", 0, F::MotorolaForward, false, true, true, "DU-Vavezar"},
    };
    for (const PresetCase &c : cases) {
        SCOPED_TRACE(c.what);
        const ImportFormatPreset p = PresetImportFormat(c.dbc, c.mixed, QString::fromLatin1(c.order), c.variant, false);
        EXPECT_EQ(p.selected, c.selected);
        EXPECT_EQ(p.bIntelEnabled, c.intel);
        EXPECT_EQ(p.bForwardEnabled, c.forward);
        EXPECT_EQ(p.bBackwardEnabled, c.backward);
        EXPECT_EQ(p.strDbByteOrder, c.dbOrder);
    }
}

TEST(ImportFormatPreset, FormatOnlyNeverOffersMotorolaBackward)
{
    // An all-Intel UEF source: Intel only, nothing to change.
    ImportFormatPreset p = PresetImportFormat(true, false, QStringLiteral("INTEL"), 0, true);
    EXPECT_EQ(p.selected, F::Intel);
    EXPECT_FALSE(p.bIntelEnabled || p.bForwardEnabled || p.bBackwardEnabled);
    // Motorola backward proposed: it is deselected and disabled; the byte order stays what the preset set.
    p = PresetImportFormat(true, false, QStringLiteral("MOTOROLA"), 2, true);
    EXPECT_EQ(p.selected, F::None);
    EXPECT_FALSE(p.bBackwardEnabled);
    EXPECT_EQ(p.strDbByteOrder, "Motorola");
    p = PresetImportFormat(true, false, QStringLiteral("MOTOROLA"), 0, true);
    EXPECT_EQ(p.selected, F::MotorolaForward);
    EXPECT_TRUE(p.bForwardEnabled);
    EXPECT_FALSE(p.bBackwardEnabled);
    p = PresetImportFormat(true, true, QStringLiteral("MOTOROLA"), 0, true);
    EXPECT_EQ(p.selected, F::Intel);
    EXPECT_TRUE(p.bIntelEnabled && p.bForwardEnabled);
    EXPECT_FALSE(p.bBackwardEnabled);
}

TEST(ImportFormatPreset, FormatTexts)
{
    EXPECT_EQ(ImportFormatText(F::Intel), "Intel");
    EXPECT_EQ(ImportFormatText(F::MotorolaForward), "DU-Vavezar");
    EXPECT_EQ(ImportFormatText(F::MotorolaBackward), "Motorola");
    EXPECT_TRUE(ImportFormatText(F::None).isEmpty());
}

} // namespace
