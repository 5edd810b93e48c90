#pragma once
// Which data interpretation format the "Import Options" dialog proposes for a parsed source, and which formats the
// user may still pick: the source's byte order decides, read as the source's kind reads it. The dialog shows the
// result; the format text also becomes the program's database byte order.
#include <QString>

#include <cstdint>

enum class ImportFormat { None, Intel, MotorolaForward, MotorolaBackward };

struct ImportFormatPreset {
    ImportFormat selected = ImportFormat::Intel;
    bool bIntelEnabled = true;
    bool bForwardEnabled = true;
    bool bBackwardEnabled = true;
    QString strDbByteOrder; // "Intel", "DU-Vavezar" or "Motorola"
};

// bDbcImport: the source reads "MOTOROLA" as the DBC and UEF readers do (else as a Vector text report);
// nMotorolaVariant: 1 forward, 2 backward, 0 none named. In format-only mode Motorola (backward) is never offered.
ImportFormatPreset PresetImportFormat(bool bDbcImport, bool bMixedByteOrder, const QString &strImportByteOrder,
                                      uint32_t nMotorolaVariant, bool bFormatOnly);

// The format text of a choice; empty for None.
QString ImportFormatText(ImportFormat format);
