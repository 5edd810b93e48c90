/*
 * Holds one pugixml document and carries out the operations that element writers and readers need
 * on it. Creating and loading both start with InitializeDom, which replaces the document, so nodes
 * taken from the earlier one must not be used afterwards. LoadDocument hands the file's bytes to
 * LoadText, and SaveDocument hands the result of DocumentBytes to the platform's save function.
 * The functions for nodes and attributes work only on the handles passed to them, and text is
 * converted between QString and UTF-8 on the way.
 */
#include "config/XMLUtility.h"
#include "platform/SafeSave.h"

#include <QFile>

#include <sstream>

namespace {

std::string Utf8(const QString &s)
{
    return s.toUtf8().toStdString();
}

QString FromUtf8(const char *s)
{
    return QString::fromUtf8(s);
}

// A file of more than this is no configuration document; refusing it keeps a stray large file from being
// read into memory.
constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

} // namespace

CXMLUtility::CXMLUtility() = default;

CXMLUtility::~CXMLUtility()
{
    if (m_bInitialized)
        ReleaseNodes();
}

bool CXMLUtility::InitializeDom()
{
    m_bInitialized = false;
    // A node is only a handle into the document's memory, so the root is cleared before the old
    // document is destroyed. A load that fails later then leaves a null root, not a dangling one.
    m_pRootNode = XmlNode();
    m_pDocument = std::make_unique<pugi::xml_document>();
    m_bInitialized = true;
    return true;
}

bool CXMLUtility::CreateNewDocument()
{
    if (!InitializeDom())
        return false;
    m_pRootNode = m_pDocument->append_child(Utf8(m_strRootName).c_str());
    SetAttribute(m_pRootNode, QStringLiteral("Version"), m_strVersion);
    return true;
}

bool CXMLUtility::LoadText(const QByteArray &text)
{
    if (!InitializeDom())
        return false;
    // The buffer is copied, so the caller's bytes may go afterwards. The default options drop
    // comments and whitespace between elements, so indentation from an earlier save does not come
    // back as nodes.
    const pugi::xml_parse_result r =
        m_pDocument->load_buffer(text.constData(), size_t(text.size()), pugi::parse_default, pugi::encoding_auto);
    if (!r)
        return false;
    m_pRootNode = m_pDocument->document_element();
    return !m_pRootNode.empty();
}

bool CXMLUtility::LoadDocument(const QString &fileName)
{
    // The old document is given up before the file is looked at, so a failed load does not keep
    // the previous content.
    if (!InitializeDom())
        return false;
    if (fileName.isEmpty())
        return false;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxDocumentBytes)
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    return LoadText(bytes);
}

QByteArray CXMLUtility::DocumentBytes() const
{
    if (!m_bInitialized || m_pRootNode.empty())
        return QByteArray();
    std::ostringstream out;
    // Raw output adds no layout, because AddChildElement has already put line breaks and blanks
    // into the tree. The declaration is suppressed here since it is added by hand below.
    m_pDocument->save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    bytes += QByteArray::fromStdString(out.str());
    bytes += '\n';
    return bytes;
}

bool CXMLUtility::SaveDocument(const QString &fileName) const
{
    if (!m_bInitialized || m_pRootNode.empty() || fileName.isEmpty())
        return false;
    return platform::SaveFileBytes(fileName, DocumentBytes());
}

void CXMLUtility::ReleaseNodes()
{
    if (m_bInitialized)
        m_pRootNode = XmlNode();
}

QString CXMLUtility::BuildIndentText(XmlNode parent)
{
    QString text = QStringLiteral("\n");
    // The document node counts as a level too: for the root element as parent the loop runs twice,
    // giving a line feed and four blanks.
    for (XmlNode n = parent; !n.empty(); n = n.parent())
        text += QStringLiteral("  ");
    return text;
}

XmlNode CXMLUtility::AddChildElement(XmlNode parent, const QString &name)
{
    if (parent.empty())
        return XmlNode();
    // The indentation is a text node of its own and has to be appended before the element to stand
    // in front of it.
    parent.append_child(pugi::node_pcdata).set_value(Utf8(BuildIndentText(parent)).c_str());
    return parent.append_child(Utf8(name).c_str());
}

void CXMLUtility::SetAttribute(XmlNode node, const QString &name, const QString &value)
{
    if (node.empty())
        return;
    const std::string n = Utf8(name);
    pugi::xml_attribute a = node.attribute(n.c_str());
    // An existing attribute is reused, so setting a name twice replaces its value and never yields
    // a duplicate.
    if (a.empty())
        a = node.append_attribute(n.c_str());
    a.set_value(Utf8(value).c_str());
}

// A missing attribute and an empty one both give an empty string.
QString CXMLUtility::GetAttribute(XmlNode node, const QString &name)
{
    if (node.empty())
        return QString();
    return FromUtf8(node.attribute(Utf8(name).c_str()).value());
}

void CXMLUtility::GetAllAttributes(XmlNode node, QStringList &names, QStringList &values)
{
    names.clear();
    values.clear();
    for (pugi::xml_attribute a = node.first_attribute(); !a.empty(); a = a.next_attribute()) {
        names.append(FromUtf8(a.name()));
        values.append(FromUtf8(a.value()));
    }
}

XmlNode CXMLUtility::FindChildElement(XmlNode parent, const QString &name)
{
    if (parent.empty())
        return XmlNode();
    return parent.child(Utf8(name).c_str());
}

XmlNode CXMLUtility::GetNextSibling(XmlNode node)
{
    if (node.empty())
        return XmlNode();
    for (XmlNode n = node.next_sibling(); !n.empty(); n = n.next_sibling())
        if (n.type() == pugi::node_element)
            return n;
    return XmlNode();
}

XmlNode CXMLUtility::GetFirstChild(XmlNode node)
{
    if (node.empty())
        return XmlNode();
    // Skips text nodes: in a tree built with AddChildElement, the first child is the indentation.
    for (XmlNode c = node.first_child(); !c.empty(); c = c.next_sibling())
        if (c.type() == pugi::node_element)
            return c;
    return XmlNode();
}
