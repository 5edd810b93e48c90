#pragma once
// A parsed LIN description file as JSON, the whole model the reader builds, so that a reading can be compared with
// another tool's as a whole: the header, the nodes with their attributes, the signal table, the frames in the shape
// the reference dumps of outside tools use (sorted by identifier, then name, each with its signals sorted by their
// offset), the event-triggered, sporadic and diagnostic frames, the schedule tables, the encoding types with the
// signals that use them, the representations, then the problem list of the parse. Fields the model does not hold
// are left out.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class LDFParser;

// The model as the last parse left it, with the problem lists as they stand.
QJsonObject LdfModelToJson(const LDFParser &parser, const QString &fileName);
// Parses path quietly and gives the indented JSON of the model and its problems; false (and *error) when the file
// cannot be read. A parse that stops at an error still gives what it read.
bool DumpLdfFile(const QString &path, QByteArray *json, QString *error);
