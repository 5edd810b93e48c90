#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at FileName by Bytes, or leaves it as it was: the bytes go to a new file beside it that takes
// its place only once it is whole, so a full disk or a missing folder never leaves a cut file where the user's
// file stood. A file whose owner may not write it is left alone as well, also when the process could override that
// (an administrator's): a file marked read-only is one the user did not want changed.
bool WriteWholeFile(const QString &FileName, const QByteArray &Bytes);
