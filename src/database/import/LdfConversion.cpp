// A parsed LIN description file into the import model: one frame per frame of the file (the diagnostic frames
// among them, in the same name order), one signal per signal the frame places, data types and scaling from the
// signals' encoding types, repetition rates from the schedule tables.
#include "database/import/DbImporter.h"
#include "database/ScaledRange.h"

#include "app/TavorlinApp.h"
#include "app/ImportProgress.h"
#include "lin/LdfParser.h"
#include "platform/MessageService.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>

#include <exception>

namespace {

struct Cancelled {};

constexpr int32_t kProtocolLin1x = 7;
constexpr int32_t kProtocolLin2x = 8;
constexpr int32_t kDiagnosticRate = 3000;

bool IsDiagnosticFrame(const QString &name)
{
    return name == QLatin1String("MasterReq") || name == QLatin1String("SlaveResp");
}

// J2602 counts as LIN 2.x; otherwise the number the text starts with decides (none reads as 0).
int32_t ProtocolOf(const QString &version)
{
    if (version.contains(QLatin1String("J2602")))
        return kProtocolLin2x;
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(version);
    const double number = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
    return number < 2.0 ? kProtocolLin1x : kProtocolLin2x;
}

int32_t RepetitionRateOf(const LDFParser &ldf, const QString &frame)
{
    if (IsDiagnosticFrame(frame))
        return kDiagnosticRate;
    for (const LdfScheduleTable &table : ldf.scheduleTables)
        for (const LdfScheduleEntry &entry : table.entries)
            if (entry.command == frame) {
                // A delay that is no number counts as none; one beyond the rate's range is held at its end.
                if (std::isnan(entry.delayMs))
                    return 0;
                return int32_t(std::clamp(entry.delayMs, 0.0, double(INT32_MAX)));
            }
    return kDiagnosticRate;
}

// The encoding-type name of a signal: the first representation that lists it, else a type named like it; a
// representation naming a type the file lacks leaves the signal without encoding.
QString EncodingNameOf(const LDFParser &ldf, const QString &signal)
{
    if (const LdfRepresentation *r = ldf.RepresentationOfSignal(signal))
        return ldf.EncodingByName(r->encodingName) != nullptr ? r->encodingName : QString();
    return ldf.EncodingByName(signal) != nullptr ? signal : QString();
}

void ApplyEncoding(const LdfEncodingType &enc, uint16_t rawDefault, ImportSignalNode &s)
{
    const QVector<LdfLogicalValue> &listed = enc.logicalValues.Listed();
    s.bSigned = 0;
    s.dResolution = 1.0;
    s.dOffset = s.dLowerLimit = s.dUpperLimit = s.dUserLowerLimit = s.dUserUpperLimit = 0.0;
    // The single initial value is the default as it stands; only a scaled range below turns it physical.
    s.dDefaultValue = double(rawDefault);
    s.strUnit.clear();
    s.aValues.clear();
    if (!listed.isEmpty())
        s.nDataType = kTypeEnm;
    else if (!enc.asciiTexts.isEmpty())
        s.nDataType = kTypeAsc;
    else if (!enc.bcdTexts.isEmpty())
        s.nDataType = kTypeBcd;
    else
        s.nDataType = kTypeEnm;
    const bool onlyOneRange = listed.isEmpty() && enc.asciiTexts.isEmpty() && enc.bcdTexts.isEmpty() &&
                              enc.physicalRangeCount == 1 && enc.logicalValues.Ranges().size() == 1;
    if (onlyOneRange) {
        // LIN raw values are unsigned: a negative offset moves the physical values, never the raw reading.
        const LdfPhysicalRange &r = enc.logicalValues.Ranges().front();
        s.nDataType = kTypeUnm;
        s.dResolution = r.scale == 0.0 ? 1.0 : r.scale;
        s.dOffset = r.offset;
        // A negative scale turns the raw ends around: lower is the smaller scaled end, upper the larger.
        const ScaledRange range = ScaleRawRange(double(r.rawMin), double(r.rawMax), s.dResolution, s.dOffset);
        s.dLowerLimit = s.dUserLowerLimit = range.dLow;
        s.dUpperLimit = s.dUserUpperLimit = range.dHigh;
        s.dDefaultValue = double(rawDefault) * s.dResolution + s.dOffset;
        s.strUnit = r.unit;
    }
    if (s.nDataType == kTypeEnm)
        for (const LdfLogicalValue &v : listed)
            s.aValues.push_back({double(v.value), v.text});
}

} // namespace

bool CDbImporter::FillLdfFrames(const LDFParser &ldf)
{
    CTavorlinApp &app = TheApp();
    m_bFromLdf = 1;
    m_lPrmMapId = 0;
    m_strSource = QStringLiteral("LDF");
    m_astrFunctionalIds.clear();
    m_astrFunctionalIdNames.clear();
    app.m_bCancelRequested = 0;
    const int32_t protocol = ProtocolOf(ldf.header.protocolVersion);
    auto checkpoint = [&]() {
        if (app.m_bCancelRequested != 0 && ConfirmCancelImport() == 1)
            throw Cancelled{};
    };
    m_aFrames.clear();
    m_nCurFrame = 0;
    try {
        for (const LdfFrame &f : ldf.frames) { // held in name order
            checkpoint();
            ImportFrameNode frame;
            frame.lMsgId = f.id;
            frame.strMsgName = frame.strAcronym = f.name;
            const bool diagnostic = IsDiagnosticFrame(f.name);
            frame.bDiagFrame = diagnostic ? 1 : 0;
            frame.lProtocolId = protocol;
            frame.lDataCount = f.length;
            frame.lRepetitionRate = RepetitionRateOf(ldf, f.name);
            checkpoint();
            for (auto it = f.signalOffsets.cbegin(); it != f.signalOffsets.cend(); ++it) {
                const LdfSignalRecord *def = ldf.SignalByName(it.key());
                if (def == nullptr) {
                    // A signal the file never defines has no length to place.
                    m_leftOut.Name(LeftOutEntry(f.id, f.name + QLatin1Char('.') + it.key(),
                                                QStringLiteral("the file does not define the signal")));
                    ++m_leftOut.nFields;
                    continue;
                }
                ImportSignalNode s;
                s.strName = it.key();
                s.nStartByte = it.value() / 8;
                s.nStartBit = it.value() % 8;
                s.nLengthInBits = def->length;
                const uint16_t rawDefault = def->initialValues.size() == 1 ? def->initialValues.front() : 0;
                const QString encoding = EncodingNameOf(ldf, it.key());
                if (!encoding.isEmpty()) {
                    s.strAcronym = it.key().left(25);
                    for (const LdfEncodingType &enc : ldf.encodingTypes)
                        if (enc.name == encoding)
                            ApplyEncoding(enc, rawDefault, s);
                } else {
                    if (diagnostic)
                        s.nLengthInBits = 8;
                    s.strAcronym = it.key();
                    s.nDataType = s.nLengthInBits % 8 == 0 ? kTypeAsc : kTypeUnm;
                    s.dResolution = 1.0;
                }
                KeepFirstValueTexts(s.aValues, f.id, f.name + QLatin1Char('.') + s.strName, m_leftOut);
                frame.aSignals.push_back(std::move(s));
            }
            m_aFrames.push_back(std::move(frame));
        }
        // A signal that no frame places has no place in the database: named, never dropped unsaid.
        QSet<QString> placed;
        for (const LdfFrame &f : ldf.frames)
            for (auto it = f.signalOffsets.cbegin(); it != f.signalOffsets.cend(); ++it)
                placed.insert(it.key());
        for (auto it = ldf.signalTable.cbegin(); it != ldf.signalTable.cend(); ++it)
            if (!placed.contains(it.key()))
                m_leftOut.Name(it.key() + QStringLiteral(" (no frame places it)"));
    } catch (const Cancelled &) {
        FreeImportLists();
        return false;
    }
    return true;
}

int CDbImporter::ConvertLdfFile(const QString &targetPath, const LDFParser &ldf)
{
    if (!FillLdfFrames(ldf))
        return 0;
    if (m_aFrames.empty())
        return 1;
    g_strDbByteOrder = QStringLiteral("Intel");
    if (m_pProgress != nullptr) {
        m_pProgress->SetRange(0, 16);
        m_pProgress->SetStep(1);
        m_pProgress->SetPos(0);
    }
    try {
        return GenerateDatabase(targetPath) == 0 ? 0 : 1;
    } catch (const std::exception &) {
        try {
            FreeImportLists();
        } catch (const std::exception &) {
            platform::MessageService::Show(QCoreApplication::translate(
                "CDbImporter", "Database Conversion Unsuccessful. Please Restart Tavorlin"));
            return 0;
        }
        platform::MessageService::Show(
            QCoreApplication::translate("CDbImporter", "Database Conversion Unsuccessful. Please try again"));
        return 0;
    }
}
