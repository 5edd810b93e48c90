/*
 * Drives CXMLUtility through building, loading, walking and saving a document, in memory and
 * through files in a temporary folder. Within a test the object first gets its document from
 * CreateNewDocument, LoadText or LoadDocument; its root node is then the way in for the static
 * helpers, which work on nodes alone. Written output is compared as whole text, so a change in
 * indentation or in the final line break fails a test. Failure shows as false or as an empty node.
 */
#include "config/XMLUtility.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A new document already has its root, written self-closed while it has no children. One line
// break ends the declaration and another ends the text.
TEST(XMLUtility, NewDocumentHoldsTheDeclarationAndAnEmptyRoot)
{
    CXMLUtility x;
    ASSERT_TRUE(x.CreateNewDocument());
    EXPECT_EQ(x.DocumentBytes().toStdString(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavorlin Version=\"5.0\"/>\n");
}

TEST(XMLUtility, ChildrenAreIndentedTwoBlanksPerLevel)
{
    CXMLUtility x;
    ASSERT_TRUE(x.CreateNewDocument());
    XmlNode section = x.AddChildElement(x.GetRootNode(), QStringLiteral("Display"));
    XmlNode e = x.AddChildElement(section, QStringLiteral("ScrollingMonitor"));
    CXMLUtility::SetAttribute(e, QStringLiteral("TimeStamp"), QStringLiteral("Absolute"));
    // Setting a name a second time replaces its value: the expected text holds one TimeStamp, with
    // the later Relative.
    CXMLUtility::SetAttribute(e, QStringLiteral("TimeStamp"), QStringLiteral("Relative"));
    // Display starts after four blanks and its child after six, the two more that one level adds.
    // The closing tags follow the last child with no line break between them.
    EXPECT_EQ(x.DocumentBytes().toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavorlin Version=\"5.0\">\n"
                          "    <Display>\n      <ScrollingMonitor TimeStamp=\"Relative\"/>"
                          "</Display></Tavorlin>\n"));
}

TEST(XMLUtility, IndentedAndOneLineFilesWalkAlike)
{
    const QByteArray indented("<?xml version=\"1.0\"?>\n<R>\n  <A x=\"1\"/>\n  <B/>\n  <A x=\"2\"/>\n</R>\n");
    const QByteArray oneLine("<R><A x=\"1\"/><B/><A x=\"2\"/></R>");
    // A file edited by hand may hold comments, processing instructions or stray text between the elements: the
    // walk passes over them, so a list of Channel children is not shifted by one.
    const QByteArray annotated("<R>first<!-- c --><A x=\"1\"/>second<B/><?note here?><A x=\"2\"/>last</R>");
    for (const QByteArray &text : {indented, oneLine, annotated}) {
        CXMLUtility x;
        ASSERT_TRUE(x.LoadText(text));
        const XmlNode a = CXMLUtility::FindChildElement(x.GetRootNode(), QStringLiteral("A"));
        // In the annotated text, stray text and a comment stand before A, so this fails if the
        // walk hands out nodes that are not elements.
        EXPECT_EQ(CXMLUtility::GetFirstChild(x.GetRootNode()), a);
        EXPECT_EQ(CXMLUtility::GetAttribute(a, QStringLiteral("x")), QStringLiteral("1"));
        const XmlNode b = CXMLUtility::GetNextSibling(a);
        EXPECT_EQ(QString::fromUtf8(b.name()), QStringLiteral("B"));
        EXPECT_EQ(CXMLUtility::GetAttribute(CXMLUtility::GetNextSibling(b), QStringLiteral("x")), QStringLiteral("2"));
        // An empty node marks the end of the walk, even where stray text still follows the last
        // element.
        EXPECT_TRUE(CXMLUtility::GetNextSibling(CXMLUtility::GetNextSibling(b)).empty());
    }
}

TEST(XMLUtility, NamesAreCaseSensitiveAndNullNodesReadEmpty)
{
    CXMLUtility x;
    ASSERT_TRUE(x.LoadText("<R Version=\"5.0\"><a/></R>"));
    EXPECT_TRUE(CXMLUtility::GetAttribute(x.GetRootNode(), QStringLiteral("version")).isEmpty());
    EXPECT_TRUE(CXMLUtility::FindChildElement(x.GetRootNode(), QStringLiteral("A")).empty());
    // A default node is empty, like the result of a search that found nothing, so lookups can be
    // chained without a check after each.
    const XmlNode none;
    EXPECT_TRUE(CXMLUtility::GetAttribute(none, QStringLiteral("x")).isEmpty());
    EXPECT_TRUE(CXMLUtility::FindChildElement(none, QStringLiteral("x")).empty());
    EXPECT_TRUE(x.AddChildElement(none, QStringLiteral("x")).empty());
    // The stale entry proves that the name list is cleared even when there is no node to read
    // from.
    QStringList names{QStringLiteral("old")}, values{QStringLiteral("old")};
    CXMLUtility::GetAllAttributes(none, names, values);
    EXPECT_TRUE(names.isEmpty());
}

TEST(XMLUtility, FilesThatAreNotXmlDoNotLoad)
{
    for (const QByteArray &text : {QByteArray("\x01\x02\x03binary", 9), QByteArray("<a><b></a>"), QByteArray()}) {
        CXMLUtility x;
        EXPECT_FALSE(x.LoadText(text));
        EXPECT_TRUE(x.GetRootNode().empty());
    }
    CXMLUtility x;
    EXPECT_FALSE(x.LoadDocument(QString()));
    EXPECT_FALSE(x.LoadDocument(QStringLiteral("/")));
    EXPECT_FALSE(x.LoadDocument(QStringLiteral("/no/such/file.xml")));
}

// A file over 64 MiB is not read at all, however well formed; one whose read fails after it opened (the memory
// file of the process: it opens, and its first read fails) is no document either.
TEST(XMLUtility, AFileTooLargeOrWhoseReadFailsIsNoDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("padded.xml"));
    // The file closes as f leaves scope, so its bytes are written before LoadDocument reads them.
    // A failed ASSERT_TRUE here leaves the lambda, not the test.
    const auto write = [&](qint64 blanks) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<R>");
        f.write(QByteArray(blanks, ' '));
        f.write("</R>");
    };
    constexpr qint64 kLimit = 64 * 1024 * 1024;
    // The two tags take 3 + 4 = 7 bytes, so this makes 67108864 bytes, the largest size that
    // loads; one blank more is over the limit.
    write(kLimit - 7); // 64 MiB whole
    CXMLUtility x;
    EXPECT_TRUE(x.LoadDocument(path));
    write(kLimit - 6);
    EXPECT_FALSE(x.LoadDocument(path));
    QFile::remove(path);
    QFile mem(QStringLiteral("/proc/self/mem"));
    // Where the path cannot be opened, as on a system without /proc, the check is skipped.
    if (mem.open(QIODevice::ReadOnly)) {
        mem.close();
        EXPECT_FALSE(x.LoadDocument(QStringLiteral("/proc/self/mem")));
    }
}

// A save without a document or without a file name writes nothing and says so; with both it writes the text.
TEST(XMLUtility, ASaveNeedsADocumentAndAName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    CXMLUtility x;
    EXPECT_FALSE(x.SaveDocument(path));
    // The refused save must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(x.CreateNewDocument());
    EXPECT_FALSE(x.SaveDocument(QString()));
    ASSERT_TRUE(x.SaveDocument(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavorlin Version=\"5.0\"/>\n");
}

TEST(XMLUtility, TheTemplateFormWithByteOrderMarkLoads)
{
    CXMLUtility x;
    // The mark's three bytes, the CR LF line ends and the absent final line break must not hide
    // the root.
    ASSERT_TRUE(x.LoadText(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Tavorlin Version=\"5.0\">\r\n</Tavorlin>"));
    EXPECT_EQ(CXMLUtility::GetAttribute(x.GetRootNode(), QStringLiteral("Version")), QStringLiteral("5.0"));
}

} // namespace
