// The signal wizard's rules: data types offered and proposed, the parameter fields per data type, stored codes shown
// again, and frame and signal acronyms (including names far longer than the old working buffers held).
#include "database/import/WizardRules.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One row of the choice table: the four inputs of ChooseWizardDataTypes, then the result it must
// give for them. The bool members other than bValues and bUnitEmpty are expected values.
struct ChoiceCase {
    const char *what;
    // An integer rather than a bool, because the rows also pass 2 and -1: only 0 and 1 give a
    // choice that applies.
    int32_t bSigned;
    int32_t iLength;
    bool bValues;
    bool bUnitEmpty;
    // When false, the members below are not compared, so their values in such a row have no
    // effect.
    bool bApplies;
    // The order counts: the first entry is the type the wizard proposes, the rest are the
    // alternatives.
    QStringList types;
    bool bSignedShown;
    bool bUnitEnabled;
    bool bScaling;
};

TEST(WizardRules, ChoiceTable)
{
    // The length decides much of the offer. Without unit or values, ASC appears at 8, 32 and 64
    // bits but not at 12 or 28, and BCD at 8, 12 and 28 but not at 4, 10, 32 or 64. For an
    // unsigned signal, values outrank a unit: the first two rows differ only in the unit and
    // expect the same result. Zero bits apply without values but not with them.
    const ChoiceCase cases[] = {
        {"1 bit, values", 0, 1, true, true, true, {"BLN", "ENM", "UNM"}, false, false, false},
        {"1 bit, values, unit", 0, 1, true, false, true, {"BLN", "ENM", "UNM"}, false, false, false},
        {"4 bits, values", 0, 4, true, false, true, {"ENM", "UNM"}, false, false, false},
        {"0 bits, values", 0, 0, true, true, false, {}, false, false, false},
        {"1 bit, unit", 0, 1, false, false, true, {"UNM", "BLN", "ENM"}, false, true, true},
        {"1 bit, bare", 0, 1, false, true, true, {"BLN", "UNM", "ENM"}, false, false, false},
        {"4 bits, unit", 0, 4, false, false, true, {"UNM", "BMP", "ENM"}, false, true, true},
        {"4 bits, bare", 0, 4, false, true, true, {"ENM", "UNM"}, false, false, false},
        {"0 bits, bare", 0, 0, false, true, true, {"ENM", "UNM"}, false, false, false},
        {"8 bits, unit", 0, 8, false, false, true, {"UNM", "ASC", "BMP", "ENM", "BCD"}, false, true, true},
        {"8 bits, bare", 0, 8, false, true, true, {"ASC", "ENM", "UNM", "BCD"}, false, false, false},
        {"12 bits, bare", 0, 12, false, true, true, {"ENM", "UNM", "BCD"}, false, false, false},
        {"10 bits, unit", 0, 10, false, false, true, {"UNM", "BMP", "ENM"}, false, true, true},
        {"28 bits, bare", 0, 28, false, true, true, {"ENM", "UNM", "BCD"}, false, false, false},
        {"32 bits, bare", 0, 32, false, true, true, {"ASC", "ENM", "UNM"}, false, false, false},
        {"64 bits, bare", 0, 64, false, true, true, {"ASC", "ENM", "UNM"}, false, false, false},
        {"signed 32", 1, 32, false, true, true, {"SNM", "SFP"}, true, true, true},
        {"signed 32, values", 1, 32, true, true, true, {"SNM", "SFP"}, true, true, true},
        {"signed 16", 1, 16, false, false, true, {"SNM"}, true, true, true},
        {"signed flag 2", 2, 8, false, true, false, {}, false, false, false},
        {"signed flag -1", -1, 8, false, true, false, {}, false, false, false},
    };
    for (const ChoiceCase &c : cases) {
        // Names the row in a failure message; the EXPECT checks let the loop go on, so one wrong
        // row does not hide the others.
        SCOPED_TRACE(c.what);
        const WizardTypeChoice got = ChooseWizardDataTypes(c.bSigned, c.iLength, c.bValues, c.bUnitEmpty);
        EXPECT_EQ(got.bApplies, c.bApplies);
        if (!c.bApplies)
            continue;
        EXPECT_EQ(got.astrTypes, c.types);
        EXPECT_EQ(got.bSigned, c.bSignedShown);
        EXPECT_EQ(got.bUnitEnabled, c.bUnitEnabled);
        EXPECT_EQ(got.bScalingShown, c.bScaling);
    }
}

// Covers the overload that takes a signal and derives the value and unit inputs from it. The unit
// is not trimmed: one bit with a single blank proposes UNM, as in the "1 bit, unit" row. Attaching
// a value then turns the proposal to BLN although the unit is still set.
TEST(WizardRules, TheSignalsOwnValuesFeedTheChoice)
{
    VectorSignalNode s;
    s.bSigned = 0;
    s.iLength = 1;
    s.szUnit = QStringLiteral(" "); // blanks count as a unit
    EXPECT_EQ(ChooseWizardDataTypes(s).astrTypes.front(), "UNM");
    ValueTextNode value;
    s.pValues = &value;
    EXPECT_EQ(ChooseWizardDataTypes(s).astrTypes.front(), "BLN");
    // The value is declared after the signal and so is destroyed first; clearing the pointer keeps
    // the signal from holding a dangling one at its own destruction.
    s.pValues = nullptr;
}

TEST(WizardRules, CodesAndTexts)
{
    const QStringList texts = {"ASC", "SNM", "SFP", "BMP", "ENM", "BCD", "UNM", "BLN"};
    // Codes 2 to 9 map to the list from index 0, so code 2 is "ASC" and code 9 is "BLN", and each
    // must survive the way there and back.
    for (int code = 2; code <= 9; ++code) {
        EXPECT_EQ(WizardDataTypeText(code), texts[code - 2]);
        EXPECT_EQ(WizardDataTypeCode(texts[code - 2]), code);
    }
    EXPECT_TRUE(WizardDataTypeText(0).isEmpty());
    EXPECT_TRUE(WizardDataTypeText(10).isEmpty());
    EXPECT_TRUE(WizardDataTypeText(1).isEmpty());
    // An unknown text gives 0, which is itself a code without a text. The match is case-sensitive,
    // so "unm" is unknown too.
    EXPECT_EQ(WizardDataTypeCode("PKT"), 0);
    EXPECT_EQ(WizardDataTypeCode("unm"), 0);
}

// A 16-bit unsigned signal with a unit, so UNM is proposed and the scaling fields are filled. The
// default value differs from the middle of the limits, so a test can tell which of the two is
// shown.
VectorSignalNode ScaledSignal()
{
    VectorSignalNode s;
    s.bSigned = 0;
    s.iLength = 16;
    s.szUnit = QStringLiteral("rpm");
    s.szComment = QStringLiteral("engine speed");
    s.dMaximum = 8000.0;
    s.dMinimum = -1.0;
    s.dFactor = 0.123456789;
    s.dOffset = -1.0;
    s.dDefaultValue = 77.0; // never shown
    return s;
}

TEST(WizardRules, ScalingShowsTheStoredLimitsAndTheirMiddle)
{
    const VectorSignalNode s = ScaledSignal();
    const WizardParameterFields f = WizardScalingFields(s);
    EXPECT_TRUE(f.bUnitEnabled);
    EXPECT_EQ(f.strUnit, "rpm");
    EXPECT_EQ(f.strUpperLimit, "8000.00000000");
    EXPECT_EQ(f.strLowerLimit, "-1.00000000");
    // Numbers are shown with eight decimals and rounded, not cut: 0.123456789 becomes 0.12345679.
    EXPECT_EQ(f.strResolution, "0.12345679");
    EXPECT_EQ(f.strOffset, "-1.00000000");
    // The middle of the limits: (8000 + -1) / 2 = 3999.5.
    EXPECT_EQ(f.strDefaultValue, "3999.50000000");
    EXPECT_EQ(f.strComment, "engine speed");
}

TEST(WizardRules, FieldsOfAChosenType)
{
    const VectorSignalNode s = ScaledSignal();
    // For these types the comment alone is carried over; unit, limits, resolution, offset and
    // default stay empty although the signal has them stored.
    for (const char *type : {"ASC", "BMP", "BCD", "ENM", "BLN"}) {
        SCOPED_TRACE(type);
        const WizardParameterFields f = WizardFieldsOfType(type, s);
        EXPECT_FALSE(f.bUnitEnabled);
        EXPECT_TRUE(f.strUnit.isEmpty());
        EXPECT_TRUE(f.strUpperLimit.isEmpty());
        EXPECT_TRUE(f.strLowerLimit.isEmpty());
        EXPECT_TRUE(f.strResolution.isEmpty());
        EXPECT_TRUE(f.strOffset.isEmpty());
        EXPECT_TRUE(f.strDefaultValue.isEmpty());
        EXPECT_EQ(f.strComment, "engine speed");
    }
    // SFP lies between the two groups: it keeps the unit but shows no limits and no default value.
    const WizardParameterFields sfp = WizardFieldsOfType("SFP", s);
    EXPECT_TRUE(sfp.bUnitEnabled);
    EXPECT_EQ(sfp.strUnit, "rpm");
    EXPECT_TRUE(sfp.strUpperLimit.isEmpty());
    EXPECT_TRUE(sfp.strDefaultValue.isEmpty());
    for (const char *type : {"UNM", "SNM"}) {
        const WizardParameterFields f = WizardFieldsOfType(type, s);
        EXPECT_TRUE(f.bUnitEnabled);
        EXPECT_EQ(f.strUpperLimit, "8000.00000000");
        EXPECT_EQ(f.strDefaultValue, "3999.50000000");
    }
}

// A stored code drives two things separately: which offered type is selected, and which type the
// fields are filled for. The cases below show that these can differ.
TEST(WizardRules, StoredCodesAreShownAgain)
{
    VectorSignalNode s = ScaledSignal(); // offered UNM, BMP, ENM, BCD
    // With code 0 the proposal at index 0, UNM, is selected and its scaling fields are shown.
    s.iDataType = 0;
    WizardSignalView v = WizardViewOfSignal(s);
    EXPECT_EQ(v.iSelected, 0);
    EXPECT_EQ(v.fields.strUpperLimit, "8000.00000000");

    // ENM is among the offered types, so the selection moves off the proposal and the fields
    // follow it, emptying the limits and disabling the unit.
    s.iDataType = kTypeEnm;
    v = WizardViewOfSignal(s);
    EXPECT_EQ(v.choice.astrTypes.at(v.iSelected), "ENM");
    EXPECT_TRUE(v.fields.strUpperLimit.isEmpty());
    EXPECT_FALSE(v.fields.bUnitEnabled);

    s.iDataType = kTypePkt; // code 10 has no text: the proposal stays
    v = WizardViewOfSignal(s);
    EXPECT_EQ(v.iSelected, 0);
    EXPECT_EQ(v.fields.strUpperLimit, "8000.00000000");

    s.iDataType = kTypeSfp; // not offered: the proposal stays selected, the fields follow SFP
    v = WizardViewOfSignal(s);
    EXPECT_EQ(v.iSelected, 0);
    EXPECT_TRUE(v.fields.strUpperLimit.isEmpty());
    EXPECT_TRUE(v.fields.bUnitEnabled);
    EXPECT_EQ(v.fields.strUnit, "rpm");

    // Here the proposal is ASC, so the limits are empty, while the comment still comes through.
    VectorSignalNode bare;
    bare.bSigned = 0;
    bare.iLength = 8;
    bare.szComment = QStringLiteral("c");
    v = WizardViewOfSignal(bare);
    EXPECT_EQ(v.choice.astrTypes.front(), "ASC");
    EXPECT_TRUE(v.fields.strUpperLimit.isEmpty());
    EXPECT_EQ(v.fields.strComment, "c");
}

// Several words give their first three characters each, a single word stays whole, and the result
// is then cut to make room for the identifier. Type 1 leaves 8 characters before three hex digits:
// "EngSpeDat" becomes "EngSpeDa_123". Types 2 and 6 leave 3 before eight digits. Both come to at
// most 12 characters here. Quotes and repeated blanks are dropped, and an empty name leaves just
// the underscore and identifier.
TEST(WizardRules, FrameAcronyms)
{
    struct {
        const char *name;
        int type;
        uint32_t id;
        const char *want;
    } const cases[] = {
        {"Engine Speed Data", 1, 0x123, "EngSpeDa_123"},
        {"Engine Speed Data", 2, 0x123, "Eng_00000123"},
        {"EngineData", 1, 0x123, "EngineDa_123"},
        {"EngineData", 2, 0x123, "Eng_00000123"},
        {"EngineData", 6, 0x18FEF100, "Eng_18FEF100"},
        {"", 1, 0x123, "_123"},
        {"    ", 1, 0x123, "_123"},
        {"A B C", 1, 0x123, "ABC_123"},
        {"  Engine    Speed  ", 1, 0x7FF, "EngSpe_7FF"},
        {"\"Engine Speed\"", 1, 0x123, "EngSpe_123"},
        {"Ab", 1, 0x5, "Ab_005"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeFrameAcronym(c.name, c.type, c.id), c.want);
    }
}

// Words are shortened as for frames, then the identifier and a number of at least two digits are
// added. The text is cut to 18 characters for type 1 and 13 for type 2, which makes 25 in total
// with a two-digit number. Type 3 adds no identifier but keeps both underscores. An acronym passed
// in again is treated as plain text: "EngSpe_123_01_123_01" is cut to "EngSpe_123_01_123_", hence
// the double underscore in the result.
TEST(WizardRules, SignalAcronyms)
{
    struct {
        const char *text;
        int type;
        int number;
        uint32_t id;
        const char *want;
    } const cases[] = {
        {"Engine Speed", 1, 1, 0x123, "EngSpe_123_01"},
        {"Engine Speed", 2, 1, 0x123, "EngSpe_00000123_01"},
        {"Engine Speed", 6, 7, 0x123, "EngSpe_00000123_07"},
        {"Engine Speed", 3, 1, 0x123, "EngSpe__01"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 1, 1, 0x123, "ABCDEFGHIJKLMNOPQR_123_01"},
        {"ABCDEFGHIJKLMNOPQRSTUVWX", 2, 1, 0x123, "ABCDEFGHIJKLM_00000123_01"},
        {"EngSpe_123_01", 1, 1, 0x123, "EngSpe_123_01_123_01"},
        {"EngSpe_123_01_123_01", 1, 1, 0x123, "EngSpe_123_01_123__123_01"},
        {"Speed", 1, 100, 0x123, "Speed_123_100"},
        {"Speed", 1, 12345, 0x123, "Speed_123_12345"},
        {"\"Engine Speed\"", 1, 1, 0x123, "EngSpe_123_01"},
        {"", 1, 2, 0x123, "_123_02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MakeSignalAcronym(c.text, c.type, c.number, c.id), c.want);
    }
}

TEST(WizardRules, LongNamesOfManyWordsAreTakenWhole)
{
    // 60 words of four letters plus blanks: 299 characters, beyond any 49-word or 256-character limit.
    QStringList words;
    // The first letter runs through the alphabet, so neighbouring words differ and a lost or
    // swapped word would show in the result.
    for (int i = 0; i < 60; ++i)
        words << QString(QChar(u'A' + i % 26)) + QStringLiteral("bcd");
    const QString name = words.join(' ') + QStringLiteral("   ");
    ASSERT_GE(name.size(), 300);
    // The expected text before any cut: 60 words of three characters, 180 in all.
    QString allThree;
    for (const QString &w : words)
        allThree += w.left(3);
    EXPECT_EQ(MakeSignalAcronym(name, 3, 1, 0), allThree + "__01"); // nothing cut for other identifier types
    EXPECT_EQ(MakeSignalAcronym(name, 1, 1, 0x1), allThree.left(18) + "_001_01");
    EXPECT_EQ(MakeFrameAcronym(name, 1, 0x1), allThree.left(8) + "_001");
    // A single word is not reduced to three characters first, so only the cut for type 2 applies:
    // 3 characters for a frame, 13 for a signal.
    const QString oneWord(300, QLatin1Char('x'));
    EXPECT_EQ(MakeFrameAcronym(oneWord, 2, 0x1), "xxx_00000001");
    EXPECT_EQ(MakeSignalAcronym(oneWord, 2, 1, 0x1), QString(13, QLatin1Char('x')) + "_00000001_01");
}

} // namespace
