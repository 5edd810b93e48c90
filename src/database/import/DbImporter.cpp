// The importer's lists, its cancel question and the bit-numbering helpers the converters share.
#include "database/import/DbImporter.h"

#include "app/TavorlinApp.h"
#include "database/CmdIdGen.h"
#include "database/DataSourceRegistry.h"
#include "database/Recordset.h"
#include "database/SlotFrameRecordsets.h"
#include "database/SlotParameterRecordsets.h"
#include "database/SlotTypeRecordsets.h"
#include "platform/MessageService.h"
#include "platform/ProgramGlobals.h"
#include "platform/WriteTarget.h"

#include <QFile>

#include <algorithm>

using platform::MessageService;

// Frees an import run's lists, undoes a cancelled run, files signals refused as duplicates, and
// works out start bits and signal names for the converters. The conversion record sets and the
// busy flag belong to the application object, so cleaning up here changes state outside the
// importer. BuildBitOrderTable has to run before either start-bit method, because both read the
// table it fills.
QString g_strDbByteOrder;

namespace {
// The constant exists so that its initialiser registers the reset at program start; the string is
// defined above it and so is constructed first.
const bool s_byteOrderReset = platform::RegisterGlobalsReset([] { g_strDbByteOrder.clear(); });
} // namespace

namespace {

constexpr qsizetype kErrorTextWidth = 259;
const QString kConversionDsn = QStringLiteral("DatabaseOnConvert0");

// Takes the pointer by reference and leaves it null, so a second pass over the same set does
// nothing.
template <class Set>
void DropSet(Set *&set)
{
    if (set == nullptr)
        return;
    if (set->IsOpen())
        set->Close();
    delete set;
    set = nullptr;
}

} // namespace

CDbImporter::CDbImporter() = default;

CDbImporter::~CDbImporter()
{
    FreeImportLists();
    TheApp().m_bImportBusy = 0;
}

// The cursor goes back with the list: left at its old value it could lie past the end of the next
// one. The counts in m_leftOut are not touched.
void CDbImporter::FreeImportLists()
{
    m_aFrames.clear();
    m_aFrames.shrink_to_fit();
    m_nCurFrame = 0;
    m_aMixedFormatFrames.clear();
    m_aDuplicateFrames.clear();
}

void CDbImporter::FreeUefVirtualDevices()
{
    m_aUefVirtualDevices.clear();
}

void CDbImporter::CloseRecordsets()
{
    CTavorlinApp &app = TheApp();
    DropSet(app.m_pConvParametersGen);
    DropSet(app.m_pConvParamMapDetGen);
    DropSet(app.m_pConvTypScaledGen);
    DropSet(app.m_pConvUnitsGen);
    DropSet(app.m_pConvTypSfpGen);
    DropSet(app.m_pConvInterpListGen);
    DropSet(app.m_pConvTypStateEncoGen);
    DropSet(app.m_pConvDataTypesGen);
    DropSet(app.m_pConvTypBitMapGen);
    DropSet(app.m_pConvCmdIdGen);
    DropSet(app.m_pConvInterpretationsGen);
    DropSet(app.m_pConvEmbIdGen);
    DropSet(app.m_pConvParamMapGen);
    DropSet(app.m_pConvTypAsciiDeLimitGen);
}

// An answer other than Yes clears the request and lets the run go on. After Yes the order matters:
// record sets are closed before the transaction is dropped, and the data source is unbound before
// its file is removed.
int CDbImporter::ConfirmCancelImport()
{
    CTavorlinApp &app = TheApp();
    const int answer =
        MessageService::ShowId(63778, platform::MsgYesNo | platform::MsgIconQuestion, QStringLiteral("Tavorlin"));
    if (answer != platform::AnswerYes) {
        app.m_bCancelRequested = 0;
        return 0;
    }
    CloseRecordsets();
    // Nothing of this run stays: the open transaction goes back, and the sets left open on the file let go of it.
    m_pTransaction.reset();
    CSlotRecordset *const others[] = {app.m_pConvFunExtDataGen,    app.m_pConvHeaderDetGen,
                                      app.m_pConvTvlVerGen,        app.m_pConvTypAsciiDeLimitGen,
                                      app.m_pConvVirtualDevMapGen, app.m_pConvVirtualDevSigGen};
    for (CSlotRecordset *set : others)
        if (set != nullptr && set->IsOpen())
            set->Close();
    // The binding goes only when it names this run's target; one that points elsewhere is kept.
    CDataSourceRegistry &sources = CDataSourceRegistry::Instance();
    if (!m_strTargetPath.isEmpty() && sources.FilePath(kConversionDsn) == m_strTargetPath)
        sources.Remove(kConversionDsn);
    if (!m_strTargetPath.isEmpty())
        platform::RemoveFile(m_strTargetPath);
    app.m_bImportBusy = 0;
    g_strDbByteOrder.clear();
    return 1;
}

// Keeps one entry per frame identifier: two refused signals of frame 0x120 give one entry with two
// names.
void CDbImporter::RecordDuplicateSignal(uint32_t frameId, const QString &signalName, const QString &frameName,
                                        int valueTexts)
{
    auto it = std::find_if(m_aDuplicateFrames.begin(), m_aDuplicateFrames.end(),
                           [frameId](const ImportErrorFrame &f) { return f.uiFrameId == frameId; });
    if (it == m_aDuplicateFrames.end()) {
        ImportErrorFrame frame;
        frame.uiFrameId = frameId;
        frame.szFrameName = frameName.left(kErrorTextWidth);
        m_aDuplicateFrames.push_back(std::move(frame));
        // push_back may have moved the elements, so the iterator is taken anew.
        it = m_aDuplicateFrames.end() - 1;
    }
    it->astrSignalNames << signalName.left(kErrorTextWidth);
    ++m_leftOut.nDuplicate;
    m_leftOut.LeaveOut(kItemSignal,
                       LeftOutEntry(frameId, frameName + QLatin1Char('.') + signalName,
                                    QStringLiteral("another signal of its frame starts at its place")),
                       true);
    m_leftOut.LeftOutWith(kItemValue, valueTexts);
}

// Mirrors the bits within each byte: entry 0 holds 7, entry 7 holds 0, entry 8 holds 15.
void CDbImporter::BuildBitOrderTable()
{
    for (int k = 0; k < 8; ++k)
        for (int j = 0; j < 8; ++j)
            m_anBitOrder[8 * k + j] = 8 * k + 7 - j;
}

// Finds the entry p that holds bit, steps back length - 1 entries and reads the bit there. For bit
// 8 and length 12, p is 15, at is 4 and the result 3. A bit outside 0 to 63, or a signal reaching
// before the first entry, gives -1.
int CDbImporter::GmMonarchStartBit(int bit, int length) const
{
    int p = -1;
    for (int i = 0; i < 64; ++i) {
        if (m_anBitOrder[i] == bit) {
            p = i;
            break;
        }
    }
    if (p < 0)
        return -1;
    const int at = p + 1 - length;
    return at < 0 || at > 63 ? -1 : m_anBitOrder[at];
}

int CDbImporter::MotorolaStartBit(int byteCount, int bit, int length) const
{
    // 8LL makes the sum 64 bits wide, so large arguments do not overflow it. Eight bytes, bit 4
    // and length 12 give entry 48, which holds 55.
    const long long at = 8LL * byteCount - bit - length;
    return at < 0 || at > 63 ? -1 : m_anBitOrder[at];
}

int CDbImporter::BitsToBytes(int bits)
{
    return bits / 8 + (bits % 8 > 0 ? 1 : 0);
}

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// How many digits "%0*X" writes for id with at least minDigits.
int HexDigitCount(uint32_t id, int minDigits)
{
    int digits = minDigits;
    // The bound of 8 also keeps the shift below 32, where it would be undefined. 0x1234 with a
    // minimum of 3 gives 4 digits.
    while (digits < 8 && (id >> (4 * digits)) != 0)
        ++digits;
    return digits;
}

void WriteHex(QChar *out, uint32_t id, int digits)
{
    for (int d = 0; d < digits; ++d)
        out[d] = QLatin1Char(kHexDigits[(id >> (4 * (digits - 1 - d))) & 0xF]);
}

} // namespace

void CDbImporter::AppendHexId(QString *text, uint32_t id, int minDigits)
{
    // Written digit by digit ("%03X", "%08X"): this runs once per frame and signal of an import, where a
    // formatted print cost as much as the signal's rows.
    const int digits = HexDigitCount(id, minDigits);
    const qsizetype at = text->size();
    text->resize(at + digits);
    WriteHex(text->data() + at, id, digits);
}

void CDbImporter::AppendSequence(QString *text, int sequence)
{
    // "%02d": two digits at least, a sign and more digits as the value needs.
    if (sequence >= 0 && sequence < 100) {
        const qsizetype at = text->size();
        text->resize(at + 2);
        text->data()[at] = QLatin1Char(char('0' + sequence / 10));
        text->data()[at + 1] = QLatin1Char(char('0' + sequence % 10));
    } else {
        text->append(QString::number(sequence));
    }
}

// Both cuts lead to the same limit: 43 + 1 + 3 + 3 and 38 + 1 + 8 + 3 are 50 characters for a
// two-digit sequence. The name Speed with sequence 4 and identifier 0x120 becomes Speed_120_04.
QString CDbImporter::MakeSignalName(QStringView name, int sequence, uint32_t frameId)
{
    const QStringView trimmed = name.trimmed();
    const bool standard = frameId < 0x800;
    const QStringView kept = trimmed.first(std::min<qsizetype>(trimmed.size(), standard ? 43 : 38));
    const int hexDigits = HexDigitCount(frameId, standard ? 3 : 8);
    if (sequence < 0 || sequence >= 100) {
        QString out;
        out.reserve(kept.size() + hexDigits + 14);
        out.append(kept);
        out.append(QLatin1Char('_'));
        AppendHexId(&out, frameId, standard ? 3 : 8);
        out.append(QLatin1Char('_'));
        AppendSequence(&out, sequence);
        return out;
    }
    // The name of nearly every signal: made at its final length and filled in place, one allocation each.
    QString out(kept.size() + 1 + hexDigits + 3, Qt::Uninitialized);
    // The string starts uninitialised, so the writes below must fill exactly the length computed
    // above.
    QChar *p = out.data();
    std::copy_n(kept.data(), kept.size(), p);
    p += kept.size();
    *p++ = QLatin1Char('_');
    WriteHex(p, frameId, hexDigits);
    p += hexDigits;
    *p++ = QLatin1Char('_');
    *p++ = QLatin1Char(char('0' + sequence / 10));
    *p = QLatin1Char(char('0' + sequence % 10));
    return out;
}
