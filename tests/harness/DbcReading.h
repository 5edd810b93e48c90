#pragma once
// An independent reading of a public DBC file (the JSON beside it in the test data, written by another tool) and
// the import of that file into a channel database the way the program imports it, for tests that compare what the
// program makes of the file with what the other tool read.
#include <QString>

#include <cstdint>
#include <map>

class CDbcImporter;

namespace testing_support {

struct ReadDbcSignal {
    int lsb = 0;
    int length = 0;
    bool bSigned = false;
    double factor = 1;
    double offset = 0;
};

struct ReadDbcFrame {
    int dlc = 0;
    std::map<QString, ReadDbcSignal> signalsByName;
};

// The frames of the reading with a standard identifier, one to eight bytes, Intel signals only and no
// multiplexing, by identifier. Empty when the reading cannot be read.
std::map<uint32_t, ReadDbcFrame> PlainIntelFrames(const QString &readingPath);

// Parses dbcPath with the program's template databases and the default data types; false when it fails.
bool ParseDbc(CDbcImporter &parser, const QString &dbcPath);
// Imports the parsed file as an Intel database into target; false when it fails.
bool ImportParsedDbc(CDbcImporter &parser, const QString &target);

} // namespace testing_support
