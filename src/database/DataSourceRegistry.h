#pragma once
// The program's data sources: each name (compared without regard to case) stands for one SQLite database file.
// Record sets connect through a name, so a name can be pointed at another file without touching them.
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
