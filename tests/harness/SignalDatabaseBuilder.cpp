/*
 * Creates a SQLite file for a test from a schema file read at run time: the text is cut into its
 * CREATE TABLE statements, and those whose table is not excluded are executed. Rows and Exec then
 * work through the connection the constructor opened and return the builder, so calls can be
 * chained. A table must exist before Rows names it, either from the schema or from an earlier
 * Exec.
 */
#include "SignalDatabaseBuilder.h"

#include <QFile>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

namespace testing_support {

namespace {

// Gives an empty string for text that creates no table, which SchemaStatements uses as its filter.
QString TableOf(const QString &statement)
{
    static const QRegularExpression create(QStringLiteral("CREATE\\s+TABLE\\s+(\\w+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    return create.match(statement).captured(1);
}

} // namespace

QString BuiltTemplateFolder()
{
    return QStringLiteral(TAVORLIN_BUILD_TEMPLATE_FOLDER);
}

QStringList SignalDatabaseBuilder::SchemaStatements(DatabaseSchema schema)
{
    const QString name = schema == DatabaseSchema::Channel ? QStringLiteral(TAVORLIN_SIGNAL_DATABASE_SCHEMA)
                                                           : QStringLiteral(TAVORLIN_ALL_CHANNEL_DATABASE_SCHEMA);
    QFile file(name);
    // The failure is not fatal: the constructor then carries on with a database that has no
    // tables.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read the signal database schema " << name.toStdString();
        return {};
    }
    QStringList statements;
    // Comment lines go before the split, because a semicolon inside one would cut a statement in
    // two.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            statements << line;
    QStringList out;
    for (const QString &s : statements.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!TableOf(s).isEmpty())
            out << s.trimmed();
    return out;
}

SignalDatabaseBuilder::SignalDatabaseBuilder(const QString &path, const QStringList &without, DatabaseSchema schema)
    : m_path(path)
{
    // SQLite would open a leftover file with its tables, and CREATE TABLE would then fail.
    QFile::remove(path);
    m_db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const QString &statement : SchemaStatements(schema))
        if (!without.contains(TableOf(statement), Qt::CaseInsensitive))
            m_db->exec(statement.toStdString());
}

// Defined here because the header only declares SQLite::Database, and unique_ptr needs the
// complete type to delete it.
SignalDatabaseBuilder::~SignalDatabaseBuilder() = default;

SignalDatabaseBuilder &SignalDatabaseBuilder::Rows(const char *table, const char *columns,
                                                   std::initializer_list<QVariantList> rows)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    const QStringList names = QString::fromLatin1(columns).split(separators, Qt::SkipEmptyParts);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Columns "MsgId ProtocolId" of CommandId give INSERT INTO CommandId (MsgId, ProtocolId)
    // VALUES (?, ?).
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QString::fromLatin1(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    SQLite::Statement insert(*m_db, sql.toStdString());
    for (const QVariantList &row : rows) {
        EXPECT_EQ(row.size(), names.size()) << "a row of " << table << " with the wrong number of values";
        insert.reset();
        // A reset keeps the old bindings; without clearing, a short row would repeat values of the
        // row before instead of leaving NULL.
        insert.clearBindings();
        for (int i = 0; i < row.size() && i < names.size(); ++i) {
            const QVariant &v = row[i];
            // Tested first, since a null variant would otherwise reach the last branch and be
            // stored as 0.
            if (v.isNull())
                insert.bind(i + 1);
            else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
                insert.bind(i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                insert.bind(i + 1, v.toString().toStdString());
            else
                insert.bind(i + 1, static_cast<int64_t>(v.toLongLong()));
        }
        insert.exec();
    }
    return *this;
}

SignalDatabaseBuilder &SignalDatabaseBuilder::Exec(const char *sql)
{
    m_db->exec(sql);
    return *this;
}

} // namespace testing_support
