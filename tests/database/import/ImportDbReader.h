#pragma once
// Reads a generated database straight from the file, apart from the program's record sets: row counts and rows
// as texts, so a test states the rows it expects as one table.
#include <QString>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

#include <vector>

namespace import_test {

// Every row of the query, each column as text (NULL as "NULL"; a real as "%g").
inline std::vector<QStringList> QueryRows(const QString &path, const QString &sql)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement query(db, sql.toStdString());
    std::vector<QStringList> rows;
    while (query.executeStep()) {
        QStringList row;
        for (int i = 0; i < query.getColumnCount(); ++i) {
            const SQLite::Column col = query.getColumn(i);
            if (col.isNull())
                row << QStringLiteral("NULL");
            else if (col.isFloat())
                row << QString::asprintf("%g", col.getDouble());
            else
                row << QString::fromUtf8(col.getText());
        }
        rows.push_back(row);
    }
    return rows;
}

inline int RowCount(const QString &path, const char *table)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table)).toStdString()).getInt();
}

} // namespace import_test
