// Build tool: makes one empty template signal database from the schema, with its data types (record 10 naming the
// byte order) and its version record "1.0".
//     make_template_database <schema.sql> <out.mdb> <byte order name>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool Exec(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "make_template_database: %s\n", error != nullptr ? error : "unknown error");
    sqlite3_free(error);
    return false;
}

std::string Quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_template_database <schema.sql> <out.mdb> <byte order name>\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "make_template_database: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();
    const std::string out = argv[2];
    // A relative name is made "./...": the library would read one that begins with "file:" as a URI.
    const std::string temp = (out.compare(0, 1, "/") == 0 ? out : "./" + out) + ".part";
    std::remove(temp.c_str());
    sqlite3 *db = nullptr;
    if (sqlite3_open(temp.c_str(), &db) != SQLITE_OK) {
        std::fprintf(stderr, "make_template_database: cannot create %s\n", temp.c_str());
        sqlite3_close(db);
        return 1;
    }
    // The shared data-type codes 2 to 10 with their short names; 0 and 1 are kept free as in every database.
    static const char *const kTypes[10] = {"None", "Reserved", "ASC", "SNM", "SFP", "BMP", "ENM", "BCD", "UNM", "BLN"};
    std::string rows = "BEGIN;";
    for (int id = 0; id < 10; ++id)
        rows += "INSERT INTO DataTypes (DataTypeId, Description) VALUES (" + std::to_string(id) + ", " +
                Quoted(kTypes[id]) + ");";
    rows += "INSERT INTO DataTypes (DataTypeId, Description) VALUES (10, " + Quoted(argv[3]) + ");";
    rows += "INSERT INTO TvlVersion (TvlVersion, Description) VALUES ('1.0', 'Tavorlin signal database');COMMIT;";
    const bool ok = Exec(db, schema.str()) && Exec(db, rows);
    sqlite3_close(db);
    if (!ok || std::rename(temp.c_str(), out.c_str()) != 0) {
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
