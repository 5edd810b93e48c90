#pragma once
// The parser of Database > Import Database > From LIN Definition File: one of its own, so that an import never
// touches what the LIN emulation of a channel has loaded.
#include "lin/LdfParser.h"

extern LDFParser g_LdfImportParser;

// The database name the import proposes for an LDF file: its title, "_", its protocol version with every "."
// made "_", then ".mdb" (body.ldf of version 2.1 gives body_2_1.mdb).
QString LdfProposedDatabaseName(const QString &ldfPath, const QString &protocolVersion);

// The protocol version the header of the file at ldfPath gives ("" when it gives none or the file cannot be
// read). The file is checked into a header of its own and the LIN reader's shared state (problem lists, version
// flags) is left as it was.
QString LdfFileProtocolVersion(const QString &ldfPath);
