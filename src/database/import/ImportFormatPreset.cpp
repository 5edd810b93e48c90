/*
 * Maps a source's byte order to a proposed format and the formats still open to choice, through
 * one if-chain whose first match wins, then narrows the result for format-only mode. It keeps no
 * state between calls.
 */
#include "database/import/ImportFormatPreset.h"

QString ImportFormatText(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Intel: return QStringLiteral("Intel");
    case ImportFormat::MotorolaForward: return QStringLiteral("DU-Vavezar");
    case ImportFormat::MotorolaBackward: return QStringLiteral("Motorola");
    case ImportFormat::None: break;
    }
    return {};
}

ImportFormatPreset PresetImportFormat(bool bDbcImport, bool bMixedByteOrder, const QString &strImportByteOrder,
                                      uint32_t nMotorolaVariant, bool bFormatOnly)
{
    ImportFormatPreset p;
    // Upper-cased because the comparisons below are case-sensitive.
    const QString order = strImportByteOrder.toUpper();
    auto only = [&p](ImportFormat f, bool intel, bool forward, bool backward) {
        p.selected = f;
        p.bIntelEnabled = intel;
        p.bForwardEnabled = forward;
        p.bBackwardEnabled = backward;
    };
    // Mixed order outranks the order text. A DBC source with "MOTOROLA" and variant 0 reaches the
    // last branch: forward proposed, backward still open, Intel closed.
    if (bMixedByteOrder)
        only(ImportFormat::Intel, true, true, true);
    else if (order == QLatin1String("INTEL"))
        only(ImportFormat::Intel, false, false, false);
    else if (!bDbcImport)
        order == QLatin1String("MOTOROLA") ? only(ImportFormat::MotorolaBackward, false, true, true)
                                           : only(ImportFormat::Intel, true, true, true);
    else if (order == QLatin1String("MOTOROLA") && nMotorolaVariant == 1)
        only(ImportFormat::MotorolaForward, false, false, false);
    else if (order == QLatin1String("MOTOROLA") && nMotorolaVariant == 2)
        only(ImportFormat::MotorolaBackward, false, false, false);
    else
        only(ImportFormat::MotorolaForward, false, true, true);
    // Must precede the format-only step: a backward choice cleared there to None still leaves
    // "Motorola" here, not an empty text.
    p.strDbByteOrder = ImportFormatText(p.selected);
    if (bFormatOnly) {
        p.bBackwardEnabled = false;
        if (p.selected == ImportFormat::MotorolaBackward)
            p.selected = ImportFormat::None;
    }
    return p;
}
