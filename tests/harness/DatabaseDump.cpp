#include "DatabaseDump.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace testing_support {

namespace {
QString Cell(const SQLite::Column &c)
{
    if (c.isNull())
        return QStringLiteral("NULL");
    if (c.isInteger())
        return QString::number(c.getInt64());
    if (c.isFloat())
        return QString::number(c.getDouble(), 'g', 17);
    return QLatin1Char('\'') + QString::fromUtf8(c.getText()) + QLatin1Char('\'');
}
} // namespace

QStringList DumpTable(const QString &path, const QString &table)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    QStringList lines;
    SQLite::Statement q(db, "SELECT * FROM [" + table.toStdString() + "] ORDER BY rowid");
    while (q.executeStep()) {
        QStringList cells;
        for (int i = 0; i < q.getColumnCount(); ++i)
            cells << Cell(q.getColumn(i));
        lines << table + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }
    return lines;
}

QStringList DumpTables(const QString &path)
{
    QStringList tables;
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                                "ORDER BY name");
        while (q.executeStep())
            tables << QString::fromUtf8(q.getColumn(0).getText());
    }
    QStringList lines;
    for (const QString &t : tables)
        lines << DumpTable(path, t);
    return lines;
}

} // namespace testing_support
