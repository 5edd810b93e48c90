#pragma once
// The one document class of every view. It holds no data: its only behaviour is its title, which names the kind
// of view (g_nCurrentViewKind), the current configuration file and, for some kinds, the database byte order, the
// buffer data file or the transmit frame table file.
#include <QString>

#include <cstdint>
#include <functional>

class CTavorlinDoc {
public:
    CTavorlinDoc() = default;
    virtual ~CTavorlinDoc() = default;

    // Computes the title for g_nCurrentViewKind (the proposed title for kinds without a title base).
    virtual void SetTitle(const QString &proposed);
    // Always succeeds: the document has nothing to initialise.
    virtual bool OnNewDocument() { return true; }
    const QString &GetTitle() const { return m_strTitle; }

    // Called with the new title whenever it changes (the child frame shows it).
    std::function<void(const QString &)> onTitleChanged;

    // The title of the given kind with base text base (pure; reads the configuration path and the application's
    // data file, transmit table file and byte order).
    static QString ComposeTitle(uint32_t kind, const QString &base);
    // Title base of a view kind; empty for kinds without one (0, 8, 11, above 19).
    static QString TitleBase(uint32_t kind);

private:
    QString m_strTitle;
};

// The file part of a path: the text after its last backslash or slash (the whole text when it has none).
QString FilePartOfPath(const QString &path);
