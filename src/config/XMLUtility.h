#pragma once
// The document layer of the XML configuration file: one DOM document with the operations every element writer
// and reader uses (new document with its root, load, save, child lookup, sibling walk, indented child insertion,
// attributes). Names are compared case-sensitively. A null node is accepted everywhere: it reads as an element
// without attributes or children, and nothing is added to it.
#include <QString>
#include <QStringList>

#include <memory>

#include <pugixml.hpp>

using XmlNode = pugi::xml_node;

class CXMLUtility {
public:
    CXMLUtility();
    virtual ~CXMLUtility();
    CXMLUtility(const CXMLUtility &) = delete;
    CXMLUtility &operator=(const CXMLUtility &) = delete;

    // A fresh empty document: false only when the document object cannot be made.
    bool InitializeDom();
    // A new document with its declaration and the root element "Tavorlin" Version="5.0".
    bool CreateNewDocument();
    // Parses the file into a fresh document; false (and no root) when it cannot be read or is not well-formed.
    bool LoadDocument(const QString &fileName);
    // Parses a text (the built-in template, tests).
    bool LoadText(const QByteArray &text);
    // Writes the document through QSaveFile: false when it was never created or cannot be written.
    bool SaveDocument(const QString &fileName) const;
    // The bytes SaveDocument writes.
    QByteArray DocumentBytes() const;
    void ReleaseNodes();

    XmlNode GetRootNode() const { return m_pRootNode; }
    // A line feed and two blanks per level from the parent up to the document.
    static QString BuildIndentText(XmlNode parent);
    XmlNode AddChildElement(XmlNode parent, const QString &name);
    static void SetAttribute(XmlNode node, const QString &name, const QString &value);
    static QString GetAttribute(XmlNode node, const QString &name);
    static void GetAllAttributes(XmlNode node, QStringList &names, QStringList &values);
    // The first direct child element of that name, or a null node.
    static XmlNode FindChildElement(XmlNode parent, const QString &name);
    // The next sibling element, or a null node.
    static XmlNode GetNextSibling(XmlNode node);
    // The first child element, or a null node.
    static XmlNode GetFirstChild(XmlNode node);

    const QString m_strRootName = QStringLiteral("Tavorlin");
    const QString m_strVersion = QStringLiteral("5.0");

private:
    bool m_bInitialized = false;
    std::unique_ptr<pugi::xml_document> m_pDocument;
    XmlNode m_pRootNode;
};
