#pragma once
// The parsed model of a DBC file as JSON, in the shape the reference dumps of outside tools use, so that the two
// can be compared field by field: frames sorted by (extended, identifier), each with its signals sorted by the
// position of their least significant bit. Fields the model does not hold are left out.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

class CDbcImporter;

// The model as the last parse left it.
QJsonObject DbcModelToJson(const CDbcImporter &importer, const QString &fileName);
// Parses path and gives the indented JSON of its model; false (and *error) when the file cannot be read.
bool DumpDbcFile(const QString &path, QByteArray *json, QString *error);
