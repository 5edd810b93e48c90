#pragma once
// The duplicate report of a merge: every frame identifier, frame name and acronym that occurred more than once in
// the sources (in that order, numbered on across the three groups), each with the sources that carry it.
#include "database/convert/FrameUseLists.h"

#include <QString>
#include <QStringList>

class CDbMergeEngine;

// The protocol's name ("CAN - STD" ... "LIN_2x" for 1 to 8, empty otherwise) and the hexadecimal digits its
// identifiers are padded to (0: not padded).
QString MergeProtocolName(int32_t protocolId);
int MergeIdDigits(int32_t protocolId);

struct DuplicateReport {
    QStringList aEntries; // heading line and the source lines of each entry
    QString strText;      // what Clipboard Copy puts on the clipboard: "\r\n" before each entry
    int nTextWidth = 0;   // the longest source path and heading, in characters
};

// Builds the report from the engine's use lists; width is the longest source path the load met, which the
// headings may raise.
DuplicateReport BuildDuplicateReport(const CDbMergeEngine &engine, int width);
