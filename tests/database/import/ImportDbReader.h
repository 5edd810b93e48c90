#pragma once
// Reads a generated database straight from the file, apart from the program's record sets: row counts and rows
// as texts, so a test states the rows it expects as one table; the whole database as text, to compare two files.
#include <QString>
#include <QStringList>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <string>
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

// The whole database as lines: its schema rows, then every table (sqlite_sequence too) by name, each row with its
// row id in row id order, every value with its storage class and exact text (reals to their last bit).
inline QStringList DumpDatabase(const QString &path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    QStringList lines;
    std::vector<std::string> tables;
    SQLite::Statement schema(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
    while (schema.executeStep()) {
        QStringList row;
        for (int i = 0; i < 4; ++i)
            row << QString::fromUtf8(schema.getColumn(i).getText());
        lines << QStringLiteral("schema ") + row.join(QStringLiteral(" | "));
        if (row[0] == QLatin1String("table"))
            tables.push_back(row[1].toStdString());
    }
    std::sort(tables.begin(), tables.end());
    for (const std::string &table : tables) {
        lines << QStringLiteral("-- ") + QString::fromStdString(table);
        SQLite::Statement rows(db, "SELECT rowid, * FROM \"" + table + "\" ORDER BY rowid");
        while (rows.executeStep()) {
            QStringList row;
            for (int i = 0; i < rows.getColumnCount(); ++i) {
                const SQLite::Column col = rows.getColumn(i);
                if (col.isNull())
                    row << QStringLiteral("NULL");
                else if (col.isInteger())
                    row << QStringLiteral("i:") + QString::number(col.getInt64());
                else if (col.isFloat())
                    row << QStringLiteral("r:") + QString::asprintf("%a", col.getDouble());
                else
                    row << QStringLiteral("t:") + QString::fromUtf8(col.getText());
            }
            lines << row.join(QStringLiteral(" | "));
        }
    }
    return lines;
}

inline int RowCount(const QString &path, const char *table)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table)).toStdString()).getInt();
}

} // namespace import_test
