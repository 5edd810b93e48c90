#pragma once
// The bytes of one open file into another, as the system copies them: inside the kernel where it can (no buffer
// of the program's own, nothing read into it and written out again), through a buffer where it cannot (another
// file system, a kernel without the call).
#include <QFile>

namespace platform {

// Copies from `from`'s position to its end onto `to` at its position; false when a read or a write failed (what
// was written stays: the caller removes the copy). Both files must be open (for reading and for writing).
bool CopyFileData(QFile &from, QFile &to);
// The same through a buffer of the program's own, as CopyFileData does where the kernel cannot copy.
bool CopyFileDataThroughBuffer(QFile &from, QFile &to);

} // namespace platform
