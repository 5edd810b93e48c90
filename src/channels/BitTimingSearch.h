#pragma once
// The bit-timing search of the advanced CAN dialog: every combination of the controller's register fields
// (TSEG1 2..15, TSEG2 1..7, BRP 0..63, SJW 0..3) whose bit rate lies within the tolerance of the requested
// rate, each register pair with and without the sampling bit, at most 300 rows, sorted by BTR0 then BTR1.
// Also the rules of the search dialog's two number boxes.
#include <QString>

#include <cstdint>

// One result row: BTR0 = SJW (bits 7..6) and BRP (5..0); BTR1 = sampling (7), TSEG2 (6..4) and TSEG1 (3..0).
struct BtrPair {
    uint32_t nBtr0 = 0;
    uint32_t nBtr1 = 0;
};

constexpr int kMaxBtrPairs = 300;

// 2 (BRP + 1) (TSEG1 + TSEG2 + 3), halved for a card given its bit rate; SJW does not enter.
double GetBitTimeDivisor(uint32_t brp, uint32_t sjw, uint32_t tseg1, uint32_t tseg2, bool bitRateEntry);

// The controller clock of the search: 24 MHz on the ZNA protocol adapter (device kind 1) and for a card given
// its bit rate, else 16 MHz.
double BitTimingSearchClockHz(uint32_t deviceKind, bool bitRateEntry);

// Fills results (kMaxBtrPairs entries) with the matches of busRateKbps within toleranceKbps at clockHz, the
// first 150 matching pairs in enumeration order (TSEG1 slowest, SJW fastest) with and without the sampling bit,
// sorted; returns the number of rows (even, 0..300). Nothing is allocated.
int SearchBtrPairs(double clockHz, bool bitRateEntry, double busRateKbps, double toleranceKbps, BtrPair *results);

// The check of a number box of the search dialog after a change.
enum class SearchEntryVerdict {
    Accepted,     // digits and at most one '.', or empty
    BadCharacter, // another character or a second '.': the box becomes "0"
    AboveMaximum, // bus rate only: the leading integer is 1001 or more: the box becomes "1000"
};
SearchEntryVerdict CheckSearchEntry(const QString &text, bool busRate);

// The text read as a floating-point number from its start (blanks skipped); text that is no number reads 0.
double ReadSearchNumber(const QString &text);
// A number as the dialogs' number boxes show it (up to 15 significant digits: 500.000 reads back as 500).
QString SearchNumberText(double value);
