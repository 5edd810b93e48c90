#pragma once
// db-import --dump of a signal database: where each multiplexed frame carries its page, as every decoder of the
// program reads it, and the frames whose place cannot be told, each with the reason.
#include <QByteArray>
#include <QString>

// The JSON text; false with *error when the file is no database whose tables can be read. *named: how many rows or
// frames were named (a row not read, a frame not placed).
bool DumpSignalDatabasePlaces(const QString &path, QByteArray *json, QString *error, int *named);
