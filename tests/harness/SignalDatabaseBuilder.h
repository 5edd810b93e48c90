#pragma once
// Small signal databases for tests, in the program's own schema (src/resources/database/signal-database.sql):
// the builder makes every table of the schema, and a test states only the rows it needs and only their columns
// (the others stay NULL).
//
//     SignalDatabaseBuilder db(path);
//     db.Rows("CommandId", "MsgId ProtocolId Acronym", {{256, 1, "ENG"}, {512, 1, "RMT"}});
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>
#include <memory>

namespace SQLite {
class Database;
}

namespace testing_support {

// The two schemas: a channel database and the older database that keeps all channels in one file.
enum class DatabaseSchema { Channel, AllChannel };

// The folder where the build put the three template databases.
QString BuiltTemplateFolder();

class SignalDatabaseBuilder {
public:
    // Creates the file (replacing one already there) with the schema's tables, except the tables named in
    // without (a database that lacks them).
    explicit SignalDatabaseBuilder(const QString &path, const QStringList &without = {},
                                   DatabaseSchema schema = DatabaseSchema::Channel);
    ~SignalDatabaseBuilder();
    SignalDatabaseBuilder(const SignalDatabaseBuilder &) = delete;
    SignalDatabaseBuilder &operator=(const SignalDatabaseBuilder &) = delete;

    // Adds one row per value list; columns are named once, separated by spaces or commas. Values are bound:
    // integers, reals, texts, and a null QVariant for NULL.
    SignalDatabaseBuilder &Rows(const char *table, const char *columns, std::initializer_list<QVariantList> rows);
    // Runs a statement of the test's own (a table outside the schema, an update).
    SignalDatabaseBuilder &Exec(const char *sql);

    QString Path() const { return m_path; }
    // The schema's CREATE TABLE statements, one per table, in the order of the file.
    static QStringList SchemaStatements(DatabaseSchema schema = DatabaseSchema::Channel);

private:
    QString m_path;
    std::unique_ptr<SQLite::Database> m_db;
};

} // namespace testing_support
