#pragma once
// The merge of several signal databases into one, in memory: each source is read into one frame list per
// protocol (1 to 12) with its embedded identifiers, signals, bit fields, value texts and delimiter rows, with the
// header details and the virtual devices of the sources. The first source fixes the byte order and is taken whole
// but for its own repeats; a later source of the same byte order is taken frame by frame. Either way a frame whose
// identifier or name its protocol already holds (a duplicate) is left out and named. The use lists record where every identifier, name and acronym occurred,
// for the duplicate report. One engine serves one merge run and frees its lists on every end.
//
// Checkpoints poll the application's cancel request and ask "Do you want to terminate?"; Yes stops the load
// with what the lists hold so far, No clears the request and the work goes on.
#include "database/convert/FrameUseLists.h"
#include "database/convert/ParameterSource.h"
#include "database/import/ImportModel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <set>
#include <cstdint>
#include <functional>
#include <vector>

class CDbMergeEngine {
public:
    static constexpr int kProtocolLists = 12;

    CDbMergeEngine();
    ~CDbMergeEngine();
    CDbMergeEngine(const CDbMergeEngine &) = delete;
    CDbMergeEngine &operator=(const CDbMergeEngine &) = delete;

    // Frees every list; running it again frees nothing more.
    void FreeAll();
    // "Do you want to terminate?": true on Yes; any other answer clears the cancel request.
    bool ConfirmTerminate();

    // Reads one source. 1: read, or left out for another byte order, or without frames; 0: the user stopped (or
    // a copy failed); -1: the source does not open as a signal database of this program, or lacks a table the
    // load reads (the database's error is shown). m_bSourceMerged says whether the source merged cleanly.
    int LoadDatabase(const QString &path, bool firstSource);

    // One CommandId row of a source.
    struct SourceFrame {
        uint32_t lMsgId = 0;
        int32_t lProtocolId = 0;
        QString strMsgName;
        QString strAcronym;
        int bEmbeddedIdFlag = 0;
        int bDiagFlag = 0;
        int bRtrBit = 0;
        int32_t lRepetitionRate = 0;
        QString strComment;
        int32_t lPrmMapId = 0;
        int32_t lDataCount = 0;
        QString strIdText; // an identifier the source does not store as a whole number, as stored (else empty)
        QString strNumber; // the first stored number that is no whole number of its field ("MsgId 4294967396")
        // The keys that find what the frame holds read: its map's for a plain frame, its identifier's (not NULL)
        // and protocol's (which find its groups) for a frame of embedded identifiers.
        bool bKeysRead = true;
    };
    // The tables and columns the load reads of a source, checked from its schema before any row is read.
    static const TableColumns &SourceColumns();
    // A later source's row: left out as a duplicate, else added. False only when stopped.
    bool AddFrameIfNew(const SourceFrame &row, const QString &path);
    // Appends the row to its protocol's list with its embedded identifiers and signals (no duplicate test). A
    // frame of a protocol outside 1 to 12 and one whose copy would pass the copy limits are left out before
    // anything of them is copied; a frame without a name is appended, but the target keeps no such frame. Each of
    // them goes into m_aLeftOut and marks the source as not merged wholly; the result is true. False when stopped
    // (the frame keeps what it got so far).
    bool AddFrame(const SourceFrame &row);

    // A frame the merge left out, with the source it came from.
    enum class LeftOutReason { NoProtocolList, NoName, OverLimit, IdNotANumber, Repeated, NumberNotWhole };
    struct LeftOutFrame {
        QString strPath;
        uint32_t lMsgId = 0;
        QString strIdText; // the identifier as the source stores it, when it does not read (else empty)
        int32_t lProtocolId = 0;
        QString strMsgName;
        LeftOutReason reason = LeftOutReason::NoProtocolList;
        QString strNumber; // NumberNotWhole: the stored number, as "column value"
    };
    std::vector<LeftOutFrame> m_aLeftOut;
    // The records the lists took against the limits over all sources, and the frames over them.
    CRecordBudget m_budget;
    // Tells the user which frames were left out, if any: those of no protocol list or without a name in one
    // message (at most ten), those over the limits in the import's messages. With namesRepeated, the frames left
    // out as duplicates are named in that message too (a run without the duplicate report names them nowhere
    // else).
    void ReportLeftOutFrames(bool namesRepeated = false) const;
    // Whether any protocol list holds a frame that the target keeps (one with a name).
    bool HoldsAnyFrame() const;

    std::vector<ImportFrameNode> m_aFrames[kProtocolLists]; // index protocol id - 1
    std::vector<MergedHeaderDetail> m_aHeaderDetails;
    // The functional identifiers of the sources taken: a row whose address and extended identifier an earlier
    // row has is kept once.
    std::vector<MergedFunctionalId> m_aFunctionalIds;
    // The sources refused whole for a byte order other than the first source's.
    QStringList m_astrSourcesRefused;
    // The sources refused whole for anything else (no file, not this program's database, tables that do not
    // read, in use), and the rows of the sources read that were left out, each named when it was met.
    QStringList m_astrSourcesUnread;
    int m_nRowsLeftOut = 0;
    // What the merge left out, by kind: each frame left out, with the signals and value texts of its map left out
    // with it; each signal map row and value text row that does not read, named on its own.
    int m_anItemsLeftOut[kItemKinds] = {};
    // What the merged database is without, all causes together: the exit status of a merge comes from this one
    // figure (any source refused whole or in part).
    int ItemsLeftOut() const
    {
        return int(m_aLeftOut.size() + m_astrSourcesRefused.size() + m_astrSourcesUnread.size()) + m_nRowsLeftOut;
    }
    std::vector<MergedVirtualDevice> m_aVirtualDevices;
    FrameIdUses m_aIdUses;
    FrameNameUses m_aNameUses;
    FrameAcronymUses m_aAcronymUses;

    // Run before each checkpoint reads the cancel request and after it has asked (tests raise the request at a
    // chosen point).
    std::function<void()> m_beforeCheckpoint;
    std::function<void()> m_afterCheckpoint;

    int m_bSourceMerged = 1;
    int m_nFrameRowCount = 0; // CommandId rows read over all sources
    QString m_strByteOrder;   // of the first source
    int m_bFirstSource = 0;
    int32_t m_nProtocolId = 0;
    QString m_strSourcePath; // of the source being loaded

private:
    void LoadHeaderDetails(bool firstSource, const std::vector<MergedHeaderDetail> &rows);
    void CopyVirtualDeviceSignal(const ImportFrameNode &frame, uint32_t embeddedId, bool embedded,
                                 const ImportSignalNode &signal, int32_t paramId);
    bool Checkpoint();
    void LeaveOut(const SourceFrame &row, LeftOutReason reason);
    // The maps whose signals a copy of the row takes: its groups' for a frame of embedded identifiers, else its own.
    std::vector<int32_t> MapsOf(const SourceFrame &row) const;
    // Whether the row's protocol list holds a frame of its identifier or its name already; without blankNames a
    // name of blanks alone repeats none (the frame is left out for having no name instead).
    bool Repeats(const SourceFrame &row, bool blankNames) const;
    // The records the copy of the row makes: the frame, its groups and their signals with their details (the
    // signals the merged database keeps of each map, MapRows::Merged).
    qsizetype RecordsOf(const SourceFrame &row) const;

    CParameterSource m_source;
    // The source's EmbeddedId rows by frame: (MsgId, ProtocolId) -> (EmbeddedId, PrmMapId, EmbeddedDesc) in row
    // order.
    struct EmbeddedRow {
        uint32_t lEmbeddedId = 0;
        int32_t lPrmMapId = 0;
        QString strDescription;
    };
    QHash<std::pair<uint32_t, int32_t>, std::vector<EmbeddedRow>> m_embeddedRows;
    // The source's multiplexor places by (MsgId, ProtocolId), as the one reader of places tells them.
    QHash<std::pair<uint32_t, int32_t>, MuxPlace> m_muxPlaces;
    // The rows of every frame-keyed table without maps that each source frame takes along, by (MsgId, ProtocolId).
    QHash<std::pair<uint32_t, int32_t>, FrameKeyedRows> m_carriedRows;
    FrameKeyedRows CarriedRows(const SourceFrame &row) const;
    // What each protocol list holds, for the duplicate test.
    std::array<QSet<uint32_t>, kProtocolLists> m_frameIds;
    std::array<QSet<QString>, kProtocolLists> m_frameNames;
    QHash<QString, size_t> m_deviceIndex;  // device name -> place in m_aVirtualDevices
    QSet<QString> m_devicesBeforeSource;   // the devices a later source may not add signals to
    std::set<std::array<int32_t, 4>> m_headerKeys; // (ProtocolId, StartBit, LengthInBits, Value) listed
    QSet<std::pair<int32_t, QString>> m_functionalKeys; // (Functional_ID, Extended_ID in upper case) listed
};
