// The program source object and its function list: defaults, name rules, lookups and their result codes.

#include "model/ResultCodes.h"
#include "model/StvSrcObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The source object is driven through its public calls, and both the result codes and the output
// arguments are checked. The default event texts are written out here instead of being taken from
// the model, so a change to a default shows up. Outputs are often filled with "x" or "kept" before
// a call, which tells a cleared argument from an untouched one. Function calls need Init first;
// the tests without the SourceModel fixture show the state before it and the list class on its
// own.
const char *const kDefaultCodes[StvSrcObj::EventCount] = {
    "void OnError(uchar channel, uchar error_type)\n{\n\n}",
    "void OnFrame(DataFrame *frame, uchar channel)\n{\n\n}",
    "void OnKey(char character)\n{\n\n}",
    "void OnStart(long time)\n{\n\n}",
    "void OnStop(long time)\n{\n\n}",
    "void OnTimer(uint timerid)\n{\n\n}",
    "void OnTrigger(long time)\n{\n\n}",
    "void OnSerial(const void * data, unsigned short datacount)\n{\n\n}",
    "void OnMsg(char * string){}",
};

// Collects the names by index, so comparing the result checks the order as well as the content.
QStringList Names(const StvSrcObj &src)
{
    QStringList names;
    for (int i = 0; i < src.GetFunctionCount(); ++i) {
        QString name;
        src.GetFuncName(i, name);
        names.append(name);
    }
    return names;
}

// Checks the whole initial state, so it serves both after a first Init and after calls that must
// have changed nothing.
void ExpectDefaults(const StvSrcObj &src)
{
    EXPECT_EQ(src.GetFunctionCount(), 0);
    QString text;
    EXPECT_EQ(src.GetVarCode(text), 0);
    EXPECT_EQ(text, QStringLiteral("/* ... include ... */\n\n/* ... variables ...*/\n"));
    for (int i = 0; i < StvSrcObj::EventCount; ++i) {
        EXPECT_EQ(src.GetEventCodeByIndex(i, text), 0);
        EXPECT_EQ(text, QLatin1String(kDefaultCodes[i])) << "event " << i;
        // The "x" has to disappear: every event has an empty prototype, and the call succeeds in
        // writing it.
        QString proto = QStringLiteral("x");
        EXPECT_EQ(src.GetEventProtoTypeByIndex(i, proto), 0);
        EXPECT_EQ(proto, QString()) << "event " << i;
    }
}

class SourceModel : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(src.Init(), 0); }
    StvSrcObj src;
};

TEST_F(SourceModel, InitGivesTheDefaults)
{
    ExpectDefaults(src);
}

TEST_F(SourceModel, EventPrototypeOutsideTheTableIsRefusedAndLeavesTheOut)
{
    // An index out of range leaves the output as it was, whereas the function lookups clear theirs
    // when they find nothing.
    for (int index : {-1, 9, 65535}) {
        QString proto = QStringLiteral("kept");
        EXPECT_EQ(src.GetEventProtoTypeByIndex(index, proto), 65535) << index;
        EXPECT_EQ(proto, QStringLiteral("kept"));
    }
}

TEST_F(SourceModel, EventCodeOutsideTheTableChangesNothing)
{
    for (int index : {-1, 9}) {
        QString code = QStringLiteral("kept");
        EXPECT_EQ(src.GetEventCodeByIndex(index, code), SrcResult::OtherFailure);
        EXPECT_EQ(code, QStringLiteral("kept"));
        EXPECT_EQ(src.UpdateEventCodeByIndex(index, QStringLiteral("x")), SrcResult::OtherFailure);
    }
    // Comparing all nine events shows that a refused update did not land on a neighbour, such as
    // index 9 ending up in OnMsg.
    ExpectDefaults(src);
}

TEST_F(SourceModel, TextsAreStoredUnchanged)
{
    // The text mixes CR LF, a lone CR, a lone LF and outer blanks. The model keeps them all; a
    // lone CR turns into CR LF only on the way through a file.
    const QString text = QStringLiteral("  a\r\n\tb\rc\n ");
    EXPECT_EQ(src.UpdateVarCode(text), 0);
    EXPECT_EQ(src.UpdateEventCodeByIndex(8, text), 0);
    // An empty text is a valid value and does not bring the default back.
    EXPECT_EQ(src.UpdateEventCodeByIndex(0, QString()), 0);
    QString out;
    src.GetVarCode(out);
    EXPECT_EQ(out, text);
    src.GetEventCodeByIndex(8, out);
    EXPECT_EQ(out, text);
    src.GetEventCodeByIndex(0, out);
    EXPECT_EQ(out, QString());
    // The event next to the one just emptied still has its default.
    src.GetEventCodeByIndex(1, out);
    EXPECT_EQ(out, QLatin1String(kDefaultCodes[1]));
}

TEST_F(SourceModel, AddComparesNamesWithoutCase)
{
    EXPECT_EQ(src.AddFunction(QStringLiteral("abc"), QStringLiteral("p"), QStringLiteral("c")), 0);
    // A name that differs only in case counts as taken and gives 7. The refused calls must not
    // touch the stored texts, which is why "p" and "c" are read back at the end.
    EXPECT_EQ(src.AddFunction(QStringLiteral("ABC"), QStringLiteral("p2"), QStringLiteral("c2")), 7);
    EXPECT_EQ(src.AddFunction(QStringLiteral("aBc"), QString(), QString()), 7);
    // A shorter or longer name with the same beginning is a different name: "ab" and "abcd" both
    // go in beside "abc".
    EXPECT_EQ(src.AddFunction(QStringLiteral("ab"), QString(), QString()), 0);
    EXPECT_EQ(src.AddFunction(QStringLiteral("abcd"), QString(), QString()), 0);
    EXPECT_EQ(Names(src), (QStringList{"abc", "ab", "abcd"}));
    QString proto;
    QString code;
    EXPECT_EQ(src.GetFunction(QStringLiteral("abc"), proto, code), 0);
    EXPECT_EQ(proto, QStringLiteral("p"));
    EXPECT_EQ(code, QStringLiteral("c"));
}

TEST_F(SourceModel, LookupsCompareNamesWithCase)
{
    src.AddFunction(QStringLiteral("Foo"), QStringLiteral("p"), QStringLiteral("c"));
    QString proto = QStringLiteral("x");
    QString code = QStringLiteral("x");
    // When the list has functions but none with this exact name, the lookup returns 0 with both
    // outputs empty, and the update returns 0 without changing anything. A result of 0 therefore
    // does not prove that the name was found; only DeleteFunction reports 4 here.
    EXPECT_EQ(src.GetFunction(QStringLiteral("foo"), proto, code), 0);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QString());
    EXPECT_EQ(src.UpdateFunction(QStringLiteral("foo"), QStringLiteral("p2"), QStringLiteral("c2")), 0);
    EXPECT_EQ(src.DeleteFunction(QStringLiteral("foo")), 4);
    EXPECT_EQ(src.GetFunction(QStringLiteral("Foo"), proto, code), 0);
    EXPECT_EQ(proto, QStringLiteral("p"));
    EXPECT_EQ(code, QStringLiteral("c"));
    EXPECT_EQ(src.GetFunctionCount(), 1);
}

TEST_F(SourceModel, UpdateReplacesPrototypeAndCodeOfTheNamedFunctionOnly)
{
    src.AddFunction(QStringLiteral("a"), QStringLiteral("pa"), QStringLiteral("ca"));
    src.AddFunction(QStringLiteral("b"), QStringLiteral("pb"), QStringLiteral("cb"));
    // An empty prototype replaces the old one; it does not mean "leave as it is".
    EXPECT_EQ(src.UpdateFunction(QStringLiteral("b"), QString(), QStringLiteral("new")), 0);
    QString proto;
    QString code;
    src.GetFunctionByIndex(1, proto, code);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QStringLiteral("new"));
    src.GetFunctionByIndex(0, proto, code);
    EXPECT_EQ(proto, QStringLiteral("pa"));
    EXPECT_EQ(code, QStringLiteral("ca"));
    EXPECT_EQ(Names(src), (QStringList{"a", "b"}));
}

TEST_F(SourceModel, UpdateReachesTheFirstFunction)
{
    src.AddFunction(QStringLiteral("a"), QStringLiteral("pa"), QStringLiteral("ca"));
    src.AddFunction(QStringLiteral("b"), QStringLiteral("pb"), QStringLiteral("cb"));
    // The first entry, at index 0, must be found like any other.
    EXPECT_EQ(src.UpdateFunction(QStringLiteral("a"), QStringLiteral("p2"), QStringLiteral("c2")), 0);
    QString proto;
    QString code;
    src.GetFunctionByIndex(0, proto, code);
    EXPECT_EQ(proto, QStringLiteral("p2"));
    EXPECT_EQ(code, QStringLiteral("c2"));
}

TEST_F(SourceModel, EventTablesOutsideTheirRangeAreEmpty)
{
    for (int index : {-1, 9}) {
        // The static tables answer an index out of range with an empty string, since they have no
        // result code to give.
        EXPECT_EQ(StvSrcObj::EventSectionHeader(index), QString()) << index;
        EXPECT_EQ(StvSrcObj::DefaultEventCode(index), QString()) << index;
    }
    EXPECT_EQ(StvSrcObj::EventSectionHeader(0), QStringLiteral("[OnError]"));
    EXPECT_EQ(StvSrcObj::EventSectionHeader(8), QStringLiteral("[OnMsg]"));
}

TEST_F(SourceModel, UpdateAndLookupOnAnEmptyListAreNotFound)
{
    QString proto = QStringLiteral("x");
    QString code = QStringLiteral("x");
    // On an empty list the update and the lookup report 4, unlike a name missing from a list that
    // has functions, where both return 0.
    EXPECT_EQ(src.UpdateFunction(QStringLiteral("a"), QString(), QString()), 4);
    EXPECT_EQ(src.GetFunction(QStringLiteral("a"), proto, code), 4);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QString());
    proto = code = QStringLiteral("x");
    EXPECT_EQ(src.GetFunctionByIndex(0, proto, code), 4);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QString());
    QString name = QStringLiteral("x");
    // Index 0 of an empty list is not an error for the name lookup: it gives 0 and an empty name.
    // Once the list has functions, an index past the end gives 3.
    EXPECT_EQ(src.GetFuncName(0, name), 0);
    EXPECT_EQ(name, QString());
}

// One deletion: the names before, the name to delete, the result and the names after. The field
// what also becomes the test's name, so it may hold only letters, digits and underscores.
struct DeleteCase {
    const char *what;
    std::vector<const char *> before;
    const char *name;
    int result;
    std::vector<const char *> after;
};

class DeleteFunction : public ::testing::TestWithParam<DeleteCase>
{
};

TEST_P(DeleteFunction, KeepsTheOrderOfTheOthers)
{
    const DeleteCase &c = GetParam();
    StvSrcObj src;
    src.Init();
    for (const char *name : c.before) {
        // The texts are made from the name, so a deletion that moved names but not their texts
        // would show. In the "middle" case index 1 must afterwards give "three" with "p_three" and
        // "c_three".
        ASSERT_EQ(src.AddFunction(QLatin1String(name), QStringLiteral("p_") + QLatin1String(name),
                                  QStringLiteral("c_") + QLatin1String(name)),
                  0);
    }
    EXPECT_EQ(src.DeleteFunction(QLatin1String(c.name)), c.result);
    QStringList expected;
    for (const char *name : c.after) {
        expected.append(QLatin1String(name));
    }
    EXPECT_EQ(Names(src), expected);
    for (int i = 0; i < src.GetFunctionCount(); ++i) {
        QString proto;
        QString code;
        ASSERT_EQ(src.GetFunctionByIndex(i, proto, code), 0);
        EXPECT_EQ(proto, QStringLiteral("p_") + expected.at(i));
        EXPECT_EQ(code, QStringLiteral("c_") + expected.at(i));
    }
}

// Deleting from an empty list gives 65535, while a name that is absent from a list with functions
// gives 4. The "otherCase" row shows that deletion compares with case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteFunction,
    ::testing::Values(DeleteCase{"middle", {"one", "two", "three"}, "two", 0, {"one", "three"}},
                      DeleteCase{"first", {"one", "two", "three"}, "one", 0, {"two", "three"}},
                      DeleteCase{"last", {"one", "two", "three"}, "three", 0, {"one", "two"}},
                      DeleteCase{"only", {"one"}, "one", 0, {}},
                      DeleteCase{"empty", {}, "one", 65535, {}},
                      DeleteCase{"missing", {"one", "two"}, "three", 4, {"one", "two"}},
                      DeleteCase{"missingOfOne", {"one"}, "two", 4, {"one"}},
                      DeleteCase{"otherCase", {"one", "two"}, "TWO", 4, {"one", "two"}}),
    [](const ::testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.what); });

TEST_F(SourceModel, AfterDeletingTheOnlyFunctionTheNextIsAtIndexZero)
{
    src.AddFunction(QStringLiteral("one"), QStringLiteral("p1"), QStringLiteral("c1"));
    ASSERT_EQ(src.DeleteFunction(QStringLiteral("one")), 0);
    EXPECT_EQ(src.GetFunctionCount(), 0);
    // The new name differs from the deleted one only in case, so the result 0 shows that the old
    // name no longer counts as taken. The texts read back must be the second pair, not what the
    // first left behind.
    EXPECT_EQ(src.AddFunction(QStringLiteral("ONE"), QStringLiteral("p2"), QStringLiteral("c2")), 0);
    QString proto;
    QString code;
    EXPECT_EQ(src.GetFunctionByIndex(0, proto, code), 0);
    EXPECT_EQ(proto, QStringLiteral("p2"));
    EXPECT_EQ(code, QStringLiteral("c2"));
    EXPECT_EQ(Names(src), QStringList{"ONE"});
}

// The two lookups have separate result columns because they answer a bad index differently: 3 for
// the name and 4 for the function.
struct IndexCase {
    int index;
    int nameResult;
    const char *name;
    int byIndexResult;
    const char *code;
};

TEST_F(SourceModel, LookupsByIndex)
{
    src.AddFunction(QStringLiteral("a"), QStringLiteral("pa"), QStringLiteral("ca"));
    src.AddFunction(QStringLiteral("b"), QStringLiteral("pb"), QStringLiteral("cb"));
    const IndexCase cases[] = {
        {0, 0, "a", 0, "ca"}, {1, 0, "b", 0, "cb"}, {2, 3, "", 4, ""}, {-1, 3, "", 4, ""}, {1000, 3, "", 4, ""},
    };
    for (const IndexCase &c : cases) {
        QString name = QStringLiteral("x");
        EXPECT_EQ(src.GetFuncName(c.index, name), c.nameResult) << c.index;
        EXPECT_EQ(name, QLatin1String(c.name)) << c.index;
        QString proto = QStringLiteral("x");
        QString code = QStringLiteral("x");
        EXPECT_EQ(src.GetFunctionByIndex(c.index, proto, code), c.byIndexResult) << c.index;
        EXPECT_EQ(code, QLatin1String(c.code)) << c.index;
        // Both stored prototypes have text, so an empty one is expected exactly when the lookup
        // fails.
        EXPECT_EQ(proto.isEmpty(), c.byIndexResult != 0) << c.index;
    }
}

TEST_F(SourceModel, InitAfterFunctionsRestoresEveryDefault)
{
    src.AddFunction(QStringLiteral("a"), QString(), QStringLiteral("ca"));
    src.AddFunction(QStringLiteral("b"), QString(), QStringLiteral("cb"));
    src.UpdateVarCode(QStringLiteral("int g;"));
    for (int i = 0; i < StvSrcObj::EventCount; ++i) {
        src.UpdateEventCodeByIndex(i, QStringLiteral("changed"));
    }
    EXPECT_EQ(src.Init(), 0);
    ExpectDefaults(src);
    // The result is 0 and not 7, so Init has also emptied the names that AddFunction compares
    // with.
    EXPECT_EQ(src.AddFunction(QStringLiteral("a"), QString(), QString()), 0);
}

// This is a plain TEST because the SourceModel fixture would call Init. Without a list the lookups
// and the update report 4 as they do for an empty one, but adding, deleting and asking for a name
// give 65535.
TEST(SourceModelBeforeInit, FunctionOperationsFailWithoutAList)
{
    StvSrcObj src;
    QString name = QStringLiteral("x");
    QString proto = QStringLiteral("x");
    QString code = QStringLiteral("x");
    EXPECT_EQ(src.GetFunctionCount(), 0);
    EXPECT_EQ(src.GetFuncName(0, name), 65535);
    EXPECT_EQ(name, QString());
    EXPECT_EQ(src.GetFunction(QStringLiteral("a"), proto, code), 4);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QString());
    proto = code = QStringLiteral("x");
    EXPECT_EQ(src.GetFunctionByIndex(0, proto, code), 4);
    EXPECT_EQ(proto, QString());
    EXPECT_EQ(code, QString());
    EXPECT_EQ(src.UpdateFunction(QStringLiteral("a"), proto, code), 4);
    EXPECT_EQ(src.AddFunction(QStringLiteral("a"), proto, code), 65535);
    EXPECT_EQ(src.DeleteFunction(QStringLiteral("a")), 65535);
}

TEST(FuncObjectList, GetFunctionNameAndGetNameOnEmptyAndFullLists)
{
    FuncObject functions;
    EXPECT_EQ(functions.Init(), 0);
    QString name = QStringLiteral("x");
    // On an empty list GetName returns no value at all, which is distinct from 0 for a name found
    // and 3 for an index out of range.
    EXPECT_EQ(functions.GetName(0, name), std::nullopt);
    EXPECT_EQ(name, QString());
    name = QStringLiteral("x");
    EXPECT_EQ(functions.GetFunctionName(0, name), 0);
    EXPECT_EQ(name, QString());
    functions.AddFunction(QStringLiteral("a"), QString(), QString());
    EXPECT_EQ(functions.GetFunctionName(0, name), 0);
    EXPECT_EQ(name, QStringLiteral("a"));
    for (int index : {1, -1}) {
        // GetFunctionName returns 0 even for an index out of range, so only the cleared name tells
        // the caller that nothing was there; GetName reports 3 for the same index.
        name = QStringLiteral("x");
        EXPECT_EQ(functions.GetFunctionName(index, name), 0);
        EXPECT_EQ(name, QString());
        name = QStringLiteral("x");
        EXPECT_EQ(functions.GetName(index, name), 3);
        EXPECT_EQ(name, QString());
    }
    EXPECT_EQ(functions.GetName(0, name), 0);
    EXPECT_EQ(name, QStringLiteral("a"));
    EXPECT_EQ(functions.GetCount(), 1);
    // A second Init on a list in use empties it.
    EXPECT_EQ(functions.Init(), 0);
    EXPECT_EQ(functions.GetCount(), 0);
    // Nothing of the emptied lists comes back with the next function.
    functions.AddFunction(QStringLiteral("b"), QStringLiteral("pb"), QStringLiteral("cb"));
    QString proto;
    QString code;
    EXPECT_EQ(functions.GetFunctionByIndex(0, proto, code), 0);
    EXPECT_EQ(proto, QStringLiteral("pb"));
    EXPECT_EQ(code, QStringLiteral("cb"));
}

} // namespace
