#pragma once
// The program's data sources: each name (compared without regard to case) stands for one SQLite database file.
// Record sets connect through a name, so a name can be pointed at another file without touching them. The name
// and the path are kept whole (no attribute text is built from them): a path of any length or with ';' is bound
// as it is.
#include <QHash>
#include <QString>

class CDataSourceRegistry {
public:
    static CDataSourceRegistry &Instance();

    // Points name at the database file (replacing an earlier file); false for an empty name or path.
    bool Register(const QString &name, const QString &filePath);
    void Remove(const QString &name);
    // The file of name, empty when the name is not registered.
    QString FilePath(const QString &name) const;
    void Clear() { m_files.clear(); }

private:
    QHash<QString, QString> m_files; // upper-cased name -> file
};

// Registers name for the file as the database commands do; an empty name or path is refused with a message
// naming the data source, and false returned.
bool RegisterDataSourceFor(const QString &name, const QString &filePath);
