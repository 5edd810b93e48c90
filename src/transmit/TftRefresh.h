#pragma once
// Refresh of the transmit frame table against the channel configuration and the channels' signal databases, in
// two halves: the rows pass (channel, acronym, data and rate of every row), which works on a copy of the rows with
// database tables of its own and may run on a worker thread, and the finish on the user-interface thread (line
// numbers, header details). Nothing here needs a window.
#include "transmit/ChannelForProtocol.h"
#include "transmit/TftRows.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace tft {

struct RefreshInput {
    std::vector<RowTexts> rows; // view form (channel names)
    ChannelTable channels;
    std::array<QString, 12> dsn{};          // data source name of each database slot
    std::array<bool, 12> dbReady{};         // the slot's database is associated and its record sets renewed
    std::array<int, 12> channelByteOrder{}; // the CAN byte order of each channel's database
    bool bRateEdited = false;               // periodic rows take the database's repetition rate
};

struct RefreshResult {
    std::vector<RowTexts> rows;
    int nRemoved = 0; // rows whose protocol no channel carries
    QString strError; // the first database error; the rows after it kept their texts
};

// The input from the application's state now, for the rows given.
RefreshInput CurrentRefreshInput(std::vector<RowTexts> rows, const std::array<bool, 12> &dbReady);

// The rows pass, from the last row to the first; progress(r) after each row r.
RefreshResult RefreshRows(const RefreshInput &input, const std::function<void(int)> &progress = {});

// The acronym of every row whose channel has a ready database, by the standard lookup on the slot's frame table
// (and, with j1939Fallback, the J1939 lookup for "J1939" rows), the identifier text when the database does not
// name the frame or cannot be read. Rows of channels without a database keep their acronym.
void LookUpRowAcronyms(std::vector<RowTexts> &rows, const std::array<bool, 12> &dbReady, bool j1939Fallback);

// Line numbers 1..n and header details from the identifiers (GMLAN fields for "CAN - EXT" in GM mode, J1939 and
// three-byte J1850 fields, empty for the others).
void FinishRefreshedRows(std::vector<RowTexts> &rows);

} // namespace tft
