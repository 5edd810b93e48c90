#pragma once
// The signals the signal monitor shows: per logical channel (index = channel - 1) the list of database signals
// (each list ends in one spare record that stands for no signal) and, in the application's manual lists, the
// signals added by hand; the row texts' conventions; and the rebuild of the per-row tables that the receive road,
// the graphs, the signal log and the decoding of stored frames read.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

struct ManualSignalRecord;

struct DbSignalRecord {
    uint32_t nParamId = 0;
    uint32_t nFrameId = 0;
    uint32_t nChannelNo = 0;
    uint32_t bEmbeddedIdPresent = 0;
    QString strSignalName;
    QString strFrameAcronym;
    QString strSignalAcronym;
    QString strFrameSignalAcronym; // the row's Signal text: signal acronym "<>" frame acronym
    QString strFrameName;
    QString strDispFormat;
    QString strFractDisplay;
    uint32_t nEmbeddedId = 0;
    uint32_t nDataTypeId = 0;
    int32_t nRowNo = -1;
    uint32_t nProtocol = 0;
    DbSignalRecord *pNext = nullptr;
};

extern DbSignalRecord *g_apDbSignalHead[12];
extern DbSignalRecord *g_apDbSignalCursor[12];
extern DbSignalRecord *g_apDbSignalSpare[12];

// Appends a filled record in place of the channel's spare and a new spare behind it (channel index 0..11).
DbSignalRecord *AppendDbSignal(int channelIndex, const DbSignalRecord &record);
// Frees every record of every channel, spares too; the heads become null.
void FreeDbSignalLists();
// Frees every list and gives each channel one spare record (head = spare = cursor), as before a configuration's
// records are appended.
void ResetDbSignalListsToSpares();
// Unlinks and frees the first record of the channel (index) whose Signal text and row are given; false when none.
bool RemoveDbSignal(int channelIndex, const QString &label, int row);
// Unlinks and frees the first record of the channel whose row is given (the spare is never removed).
bool RemoveDbSignalAtRow(int channelIndex, int row);
// Orders the channel's database list (before its spare) by row, ascending; the spare stays last.
void SortDbSignalList(int channelIndex);
// The number of records of the channel that stand for a signal.
int DbSignalCount(int channelIndex);

// Appends a copy of the record behind the last of the channel's manual list and returns it.
ManualSignalRecord *AppendManualSignal(int channelIndex, const ManualSignalRecord &record);
// Unlinks and frees the first manual record of the channel whose label (signal "<>" frame acronym, empty label:
// any) and row are given.
bool RemoveManualSignal(int channelIndex, const QString &label, int row);
void SortManualSignalList(int channelIndex);

// Every database and manual record whose row lies below the deleted row moves up one (deleted < 0: nothing).
void RenumberRowsAfterDelete(int deletedRow);
// Every record whose row is at or below the inserted row moves down one (inserted < 0: nothing).
void RenumberRowsForInsert(int insertedRow);

// Rows read from a configuration file for a view it reopens: five texts per row (Signal, channel number,
// Protocol, DF, Manual Added).
extern QStringList g_astrSignalMonitorCells;
extern int g_nSignalMonitorRows;
// Counts the rebuilds of the signal monitor rows: what keys its work to the rows (the graph sampling) keys them
// again when the count has moved since.
extern uint32_t g_nSignalRowsEdition;

// The column widths (the view saves columns 0 to 4 when it closes; the configuration may set all eight).
extern int g_anSignalColumnWidths[8];

// The logical channel (1..12) of a Channel text: the first equal channel name; 0 for none.
uint32_t SignalChannelOfName(const QString &name);
// The same with the last equal channel name.
uint32_t SignalLastChannelOfName(const QString &name);
// Protocol code (1..8) of a protocol name, 0 for none, and the name of a code.
uint32_t SignalProtocolCode(const QString &name);
QString SignalProtocolName(uint32_t code);

// The DF cell's parts: the format is the text before the first ":", the digits the text after the last ":"
// ("6" when that part is empty).
QString DfFormatPart(const QString &df);
QString DfDigitsPart(const QString &df);
// The default display-format code of a data type id (2 ASC 6, 3 SNM 4, 4 SFP 1, 5 BMP 1, 6 ENM 5, 7 BCD 6,
// 8 UNM 4, 9 BLN 5); 0 when the type has none.
int DefaultDisplayFormat(uint32_t dataTypeId);

// A row's cell texts as the per-row tables need them.
struct SignalRowKey {
    QString strSignal;
    QString strChannel;
    bool bManual = false;
};
// Rebuilds the per-row tables of rows (at most 50): the frame slots the receive road fills (key: identifier,
// channel, protocol, embedded id; nothing pending) with their count, the graph and name rows and the row
// matches. The k-th database row of a channel pairs with the k-th record of its list, the k-th manual row with
// the k-th manual signal; a row whose Channel text names no channel counts as channel 1.
void RebuildSignalRowTables(const std::vector<SignalRowKey> &rows);
