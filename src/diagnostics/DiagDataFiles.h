#pragma once
// The diagnostic data files the program ships: the OBD decoding tables ("VXISODiagInput.ini"), the names of the
// OBD identifiers and ISO 14229 types ("VXISODiagConfig.ini" and "VXISODiagConfig_1.ini", which the ISO and OBD
// services also keep their settings in), the DTC names ("VXDiagInput.ini") and the negative response texts of the ISO 14229 / OBD and
// GMLAN services ("VXISODiagErrors.ini", "VXDiagErrors.ini"). The program reads them from the settings folder; the
// first start puts each one there that is missing. A file that is there already, changed by the user or not, is
// never written over.
#include <QStringList>

// The names of the shipped files.
QStringList ShippedDiagnosticDataFiles();
// Puts every shipped file that the settings folder does not hold into it. Returns the names of the files that
// could not be written (none when all are in place).
QStringList InstallDiagnosticDataFiles();
