#pragma once
// The signals the signal monitor shows: per logical channel (index = channel - 1) the list of database signals
// (each list ends in one spare record that stands for no signal) and, in DecodeCaches().apAdded, the signals added
// without the database; the texts of the view's rows kept while the view is closed; and the per-row tables that
// the receive road and the frame details read, rebuilt from the rows.
#include <QString>
#include <QStringList>

#include <cstdint>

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
// Unlinks and frees the first record of the channel (index) whose Signal text and row are given; false when none.
bool RemoveDbSignal(int channelIndex, const QString &label, int row);
// Every database and manual record whose row lies below the deleted row moves up one (deleted < 0: nothing).
void RenumberRowsAfterDelete(int deletedRow);

// Kept while the view is closed: eight texts per row (the Channel text as its number "1".."12"), the Valid values
// and the column widths.
extern QStringList g_astrSignalViewTexts;
extern int g_anSignalValid[50];
extern uint32_t g_bSignalColumnsSaved;
extern int g_anSignalColumnWidths[8];

// The logical channel (1..12) of a Channel text: the first equal channel name; 0 for none.
uint32_t SignalChannelOfName(const QString &name);
// Protocol code (1..8) of a protocol name, 0 for none, and the name of a code.
uint32_t SignalProtocolCode(const QString &name);
QString SignalProtocolName(uint32_t code);

// A row's cell texts as the per-row tables need them.
struct SignalRowKey {
    QString strSignal;
    QString strChannel;
    bool bManual = false;
};
// Rebuilds the per-row tables of rows (at most 50): the frame slots the receive road fills (key: identifier,
// channel, protocol, embedded id; nothing pending) with their count, and the rows' frame keys for the selected
// frame details. The k-th database row of a channel pairs with the k-th record of its list, the k-th manual row
// with the k-th manual signal; a row whose Channel text names no channel counts as channel 1.
void RebuildSignalRowTables(const std::vector<SignalRowKey> &rows);
