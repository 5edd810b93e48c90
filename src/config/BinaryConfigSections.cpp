// The view sections after the main body: a head common to every kind, then what the view kind keeps.
#include "config/BinaryConfigReader.h"
#include "config/BinaryConfigStream.h"

#include <algorithm>

namespace binary_config {

QString ConvertLinName(const QString &text);
DbSignalRecord ReadDbSignal(Stream &s);
void ReadDbLists(Stream &s, SignalLists &lists, bool noRecordsMeansNoList);
void ReadManualLists(Stream &s, SignalLists &lists);

namespace {

// The table of entries widths: all read in the newest layout; in the older one the last `missing` entries are
// not in the file and become 0.
std::vector<int32_t> ReadWidths(Stream &s, int entries, int missing, bool newest)
{
    std::vector<int32_t> widths(size_t(entries), 0);
    const int read = newest ? entries : entries - missing;
    for (int i = 0; i < read; ++i)
        widths[size_t(i)] = s.I32();
    return widths;
}

void ReadSignalViewSection(Stream &s, const Image &image, bool newest, ViewSection &v)
{
    v.bNewestRows = newest && !Is(image, "ver3.5");
    v.bNewestLists = newest;
    v.bRenameOlderNames = Is(image, "ver3.6.8") || Is(image, "ver3.6.9");
    const int32_t n = s.Count(v.bNewestRows ? 5 : 3);
    // The monitor list holds 50 rows: further rows are read and dropped.
    const int32_t kept = std::min<int32_t>(n, kSignalRows);
    for (int32_t r = 0; r < n; ++r) {
        if (v.bNewestRows) {
            for (int c = 0; c < 5; ++c) {
                const QString cell = ConvertLinName(s.Str());
                if (r < kept)
                    v.astrRows << cell;
            }
        } else {
            for (int c = 0; c < 3; ++c)
                s.Str();
        }
    }
    v.nRowCount = v.bNewestRows ? kept : 0;
    v.bHasWidths = true;
    if (newest) {
        v.anWidths = ReadWidths(s, 8, 0, true);
    } else {
        v.anWidths = ReadWidths(s, 8, 3, false);
        v.anWidths[4] = 80;
    }
    if (newest) {
        ReadDbLists(s, v.lists, false);
        ReadManualLists(s, v.lists);
    } else {
        for (bool &has : v.lists.abHasDbList)
            has = true;
        const int32_t k = s.Count(5 * 4 + 6 + 3 * 4);
        for (int32_t i = 0; i < k; ++i) {
            for (int j = 0; j < 5; ++j)
                s.I32();
            for (int j = 0; j < 6; ++j)
                s.Str();
            for (int j = 0; j < 3; ++j)
                s.I32();
        }
    }
    for (int32_t r = 0; r < n; ++r) {
        std::array<int32_t, 5> match{};
        for (int32_t &m : match)
            m = s.I32();
        if (newest && r < kSignalRows)
            v.aRowMatch.push_back(match);
    }
    for (int32_t r = 0; r < n; ++r) {
        std::array<int32_t, 3> info{};
        for (int32_t &m : info)
            m = s.I32();
        if (newest && r < kSignalRows)
            v.aRowInfo.push_back(info);
    }
    const int32_t m = s.Count(1);
    for (int32_t i = 0; i < m; ++i) {
        const QString id = s.Str();
        if (newest)
            v.astrParamIds << id;
    }
}

} // namespace

void ReadSection(Stream &s, const Image &image, int kind, ViewSection &v)
{
    const bool newest = From(image, "ver3.0");
    v.nKind = kind;
    v.nMinimizedMask = s.I32();
    v.strPlacement = s.Str();
    v.bMinimized = s.I32();
    v.bMaximized = s.I32();
    v.nReserved = s.I32();
    v.strDocName = s.Str();
    v.nLanguage = s.I32();
    if (Is(image, "ver3.04"))
        v.nLanguage = 0;
    switch (kind) {
    case 0:
        // A flag of 0: the widths are not in the file and the table stays as it is.
        v.bHasWidths = s.I32() != 0;
        if (v.bHasWidths)
            v.anWidths = ReadWidths(s, 10, 1, newest);
        break;
    case 1:
    case 3:
        v.bHasWidths = true;
        v.anWidths = ReadWidths(s, 11, 1, newest);
        break;
    case 2: ReadSignalViewSection(s, image, newest, v); break;
    case 6:
        v.bHasWidths = true;
        v.anWidths = ReadWidths(s, 15, 4, newest);
        v.bTftSaved = s.I32();
        v.strTftFile = s.Str();
        break;
    default: break;
    }
}

} // namespace binary_config
