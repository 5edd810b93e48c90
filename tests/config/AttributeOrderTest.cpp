// Every configuration fixture of the project and the demo's configuration, loaded as it stands and rewritten in
// other forms XML allows (attributes sorted by name, reversed; single quotes; line breaks and blanks between the
// attributes and around their equals signs): each form gives the same loaded state, compared as the bytes the
// program saves from it, which carry every setting the file holds.
#include "ConfigTestSupport.h"

#include "TestMain.h"
#include "database/DbMgr.h"
#include "mainframe/ConfigFilePath.h"
#include "platform/ProgramGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Order { AsIs, Sorted, Reversed };

struct Form {
    const char *name;
    Order order;
    char quote;
    const char *between; // before each attribute
    const char *equals;  // the equals sign with the blanks around it
    const char *close;   // before the end of a start tag
};

const Form kForms[] = {
    {"sorted by name", Order::Sorted, '"', " ", "=", ""},
    {"reversed", Order::Reversed, '"', " ", "=", ""},
    {"single quotes", Order::AsIs, '\'', " ", "=", ""},
    {"line breaks between attributes", Order::AsIs, '"', "\r\n\t  ", "=", "\n"},
    {"sorted, single quotes, blanks around equals", Order::Sorted, '\'', "\n ", " \t= ", " "},
    {"reversed, line feeds", Order::Reversed, '"', "\n", "\n=\n", "\t"},
};

void Escaped(std::string &out, const char *text, char quote)
{
    for (const char *p = text; *p != '\0'; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '"' && quote == '"')
            out += "&quot;";
        else if (c == '\'' && quote == '\'')
            out += "&apos;";
        else if (c < 0x20)
            out += "&#" + std::to_string(int(c)) + ";";
        else
            out += char(c);
    }
}

void Write(std::string &out, pugi::xml_node n, const Form &form)
{
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        Escaped(out, n.value(), '\0');
        return;
    }
    if (n.type() != pugi::node_element)
        return;
    std::vector<std::pair<std::string, std::string>> attributes;
    for (pugi::xml_attribute a = n.first_attribute(); !a.empty(); a = a.next_attribute())
        attributes.emplace_back(a.name(), a.value());
    if (form.order == Order::Sorted)
        std::stable_sort(attributes.begin(), attributes.end(),
                         [](const auto &x, const auto &y) { return x.first < y.first; });
    else if (form.order == Order::Reversed)
        std::reverse(attributes.begin(), attributes.end());
    out += '<';
    out += n.name();
    for (const auto &[name, value] : attributes) {
        out += form.between;
        out += name;
        out += form.equals;
        out += form.quote;
        Escaped(out, value.c_str(), form.quote);
        out += form.quote;
    }
    out += form.close;
    if (n.first_child().empty()) {
        out += "/>";
        return;
    }
    out += '>';
    for (pugi::xml_node c = n.first_child(); !c.empty(); c = c.next_sibling())
        Write(out, c, form);
    out += "</";
    out += n.name();
    out += '>';
}

// The document in the form, as the program's reader parses it.
QByteArray Rewritten(const QByteArray &bytes, const Form &form)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_auto));
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    Write(out, doc.document_element(), form);
    return QByteArray::fromStdString(out);
}

QStringList Fixtures()
{
    QStringList files;
    for (const QString &folder : {QStringLiteral(TAVORLIN_FIXTURE_DIR), QStringLiteral(TAVORLIN_FIXTURE_DIR "/binary"),
                                  QStringLiteral(TAVORLIN_TESTDATA_DIR)})
        for (const QFileInfo &f : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            files << f.absoluteFilePath();
    files << QFileInfo(QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../scripts/demo-config.xml")).absoluteFilePath();
    return files;
}

class AttributeOrder : public ConfigFileTest {
protected:
    // The configuration loaded from the bytes into a program without one, as the program then saves it.
    QByteArray Loaded(const QByteArray &bytes)
    {
        ResetProgramGlobalsForTest();
        CDbMgr::GetInstance()->InitSlotNames(12);
        g_pszConfigFilePath = Path("config.xml");
        EXPECT_EQ(config_test::LoadBytes(bytes), kConfigLoaded);
        return config_test::Save();
    }
};

TEST_F(AttributeOrder, EveryFixtureLoadsTheSameInEveryFormXmlAllows)
{
    const QStringList files = Fixtures();
    ASSERT_GE(files.size(), 17);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = Read(file);
        ASSERT_FALSE(bytes.isEmpty());
        const QByteArray saved = Loaded(bytes);
        ASSERT_FALSE(saved.isEmpty());
        // Nothing carries over from one load to the next.
        EXPECT_EQ(Loaded(bytes), saved);
        for (const Form &form : kForms) {
            SCOPED_TRACE(form.name);
            const QByteArray text = Rewritten(bytes, form);
            ASSERT_NE(text, bytes);
            EXPECT_EQ(QString::fromUtf8(Loaded(text)), QString::fromUtf8(saved));
        }
    }
}

// The rewriting itself: the forms differ from the file only where XML lets them.
TEST_F(AttributeOrder, TheFormsAreTheDocumentWithItsAttributesMoved)
{
    const QByteArray doc = "<R b=\"2\" a=\"x&amp;&lt;'&quot;&#10;\" c=\"3\"><E/>t</R>";
    EXPECT_EQ(Rewritten(doc, kForms[0]),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R a=\"x&amp;&lt;'&quot;&#10;\" b=\"2\" c=\"3\"><E/>t</R>");
    EXPECT_EQ(Rewritten(doc, kForms[1]),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R c=\"3\" a=\"x&amp;&lt;'&quot;&#10;\" b=\"2\"><E/>t</R>");
    EXPECT_EQ(Rewritten(doc, kForms[2]),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R b='2' a='x&amp;&lt;&apos;\"&#10;' c='3'><E/>t</R>");
    EXPECT_EQ(Rewritten(doc, kForms[3]), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R\r\n\t  b=\"2\"\r\n\t  "
                                         "a=\"x&amp;&lt;'&quot;&#10;\"\r\n\t  c=\"3\"\n><E\n/>t</R>");
}

} // namespace
