#pragma once
// The XML configuration file writer: root element "Tavorlin" (Version "5.0") with its sections, the feature
// elements the writer knows, and one View element per open view under OpenedViews. The document is written
// through QSaveFile, so a failed save leaves an existing file as it was.
#include <QString>

#include <memory>

namespace pugi {
class xml_document;
}

class CXMLSaveLoad {
public:
    CXMLSaveLoad();
    ~CXMLSaveLoad();
    CXMLSaveLoad(const CXMLSaveLoad &) = delete;
    CXMLSaveLoad &operator=(const CXMLSaveLoad &) = delete;

    bool CreateDocument();
    void WriteAllElements();
    // Appends the view the focused child frame recorded, when one was recorded.
    void WriteOpenedViews();
    bool SaveDocument(const QString &path);
    // The document text (tests).
    QString DocumentText() const;

private:
    std::unique_ptr<pugi::xml_document> m_pDoc;
    bool m_bStarted = false;
};
