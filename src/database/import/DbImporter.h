#pragma once
// The importer every database import and the merge go through: a converter fills its frame lists, generation
// writes them into a new (or the bound) signal database, and the lists of what was refused feed the error log.
// One importer lives for one import run on the worker that runs it; one run may generate several databases (one
// per UEF subnet) or append several protocols to one database (merge).
#include "database/import/ImportModel.h"
#include "database/import/UefRecords.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IImportProgress;
class LDFParser;
class CDbTransaction;
struct VectorFrameNode;
struct VectorSignalNode;
struct VectorModeGroup;

class CDbImporter {
public:
    CDbImporter();
    ~CDbImporter();
    CDbImporter(const CDbImporter &) = delete;
    CDbImporter &operator=(const CDbImporter &) = delete;

    // ---- Generation
    // Writes the frames from m_nCurFrame to the end into the target: copied from the template of
    // g_strDbByteOrder when a create flag is set (or the import is a UEF or LIN one), else appended to the
    // database bound to the conversion data source. 1 when it completed; 0 when the user cancelled, the target
    // could not be made or opened, or rows were lost (a message then names the database's error). A database
    // already at the target is replaced only by a run that completed: the run writes a file beside it first.
    int GenerateDatabase(const QString &targetPath);
    // What a caller adds to the database it generates (a UEF import's virtual devices): run by GenerateDatabase
    // once every row is committed and before the file written takes the target's place, with the conversion data
    // source bound to that file, so that the target holds either its earlier database or the whole new one. False
    // (the caller has told the user) fails the run: a database that was there stays as it was.
    std::function<bool()> m_fnCompleteDatabase;
    // Binds the conversion data source to the database the run has just made, begins the run's transaction on it
    // and proves it a database of this program; false (63823) when it is not. Raises CDBException when the
    // transaction cannot begin on a database of this program.
    bool BeginOnNewDatabase(const QString &path);

    // ---- Lists
    // Frees the frame, mixed-format and duplicate lists and leaves every cursor at the start.
    void FreeImportLists();
    void FreeUefVirtualDevices();
    // Closes and destroys thirteen of the application's conversion record sets.
    static void CloseRecordsets();
    // Asks whether to terminate. 1: the import is cancelled and its database removed; 0: go on (the request is
    // cleared).
    int ConfirmCancelImport();
    // Files a signal refused because its position was taken under its frame in m_aDuplicateFrames, left out with
    // valueTexts of the source's value texts.
    void RecordDuplicateSignal(uint32_t frameId, const QString &signalName, const QString &frameName,
                               int valueTexts = 0);

    // ---- Bit numbering
    void BuildBitOrderTable();
    // The big-endian start bit of a signal whose last bit is bit; -1 when there is none.
    int GmMonarchStartBit(int bit, int length) const;
    // The table entry at 8 * byteCount - bit - length; -1 when that lies outside the table.
    int MotorolaStartBit(int byteCount, int bit, int length) const;
    // Bytes that hold bits: bits / 8, plus 1 for a remainder above zero.
    static int BitsToBytes(int bits);
    // A signal name unique in its frame: the trimmed name cut to 43 (standard identifier) or 38 characters,
    // "_", the identifier as "%03X" or "%08X", "_" and the sequence number as "%02d".
    static QString MakeSignalName(QStringView name, int sequence, uint32_t frameId);
    // Appends id in upper-case hexadecimal with at least minDigits digits ("%03X", "%08X").
    static void AppendHexId(QString *text, uint32_t id, int minDigits);
    // Appends sequence as "%02d" writes it.
    static void AppendSequence(QString *text, int sequence);

    // ---- Error logs (written in the encoding the source was read with, m_bLogUtf8)
    // An empty database path writes the log of a failed generation; else the part of subnet m_nSubnet.
    void WriteImportErrorLog(const QString &databasePath);
    // The database library's own text of a failed write, for the import error log when one is written (the user
    // is told with the program's message).
    void LogDatabaseError(const QString &libraryText) const;
    void WriteVectorErrorLog();

    // ---- Merge and virtual-device writers
    // Copies one protocol's frames into the importer and generates them; createAlways makes the target anew.
    int WriteMergedProtocol(int createAlways, const QString &targetPath, const std::vector<ImportFrameNode> &frames);
    // The merged header details and virtual devices: a row the database refuses is dropped, a table that cannot
    // be written throws (the caller fails the merge).
    void WriteHeaderDetails(const std::vector<MergedHeaderDetail> &details);
    // The merged Fun_extended_data rows; a refused row throws (the caller fails the merge).
    void WriteMergedFunctionalIds(const std::vector<MergedFunctionalId> &rows);
    void WriteVirtualDevices(const std::vector<MergedVirtualDevice> &devices);
    // The same rule for the devices of a UEF file: false when a table cannot be written.
    bool WriteUefVirtualDevices(const std::vector<VirtDevsInfo> &devices);

    // ---- Vector conversion (text report and DBC): the model becomes the frame lists, then the database. The
    // result of the generation, or 0 when the user cancelled during the conversion.
    int ConvertVectorDatabase(const QString &targetPath, const VectorFrameNode *frames,
                              const VectorFrameNode *modeSignalFrames);
    int ConvertVectorSignals(size_t frameIndex, const VectorSignalNode *chain);
    int ConvertVectorModeGroups(size_t frameIndex, const VectorModeGroup *groups);
    // The acronym of a signal of a mode group: its words cut to three characters each (one word stays whole),
    // cut to 18 (standard identifier) or 13 characters, "_", the identifier and "_" with the group's position.
    static QString MakeShortSignalName(const QString &name, int position, uint32_t frameId);

    // ---- UEF conversion
    // One database "<base>_<SUBNET>.mdb" per subnet with the subnet's virtual devices. 1 when the run ended
    // normally (also with no database generated), 0 when cancelled or a generation failed.
    int ConvertUefFile(const QString &targetBase, const std::vector<MessagesInfo> &messages,
                       const std::vector<SignalsInfo> &signalList, const std::vector<VirtDevsInfo> &devices);

    // ---- LIN description conversion
    // One database at targetPath (used as given) from the parsed file: frames in name order, Intel bit numbering.
    // 1 when it was generated or the file has no frame (nothing made); 0 when cancelled or the generation failed.
    int ConvertLdfFile(const QString &targetPath, const LDFParser &ldf);
    // The first half of it: sets the run up and fills m_aFrames; false when the user cancelled (lists freed).
    bool FillLdfFrames(const LDFParser &ldf);

    int m_nSubnet = 0;                      // UEF subnet pass (1..n) under way
    QString m_strMixedByteOrder;            // "MOTOROLA" or "INTEL": byte order of the signals refused as mixed
    IImportProgress *m_pProgress = nullptr; // may be null: no progress, questions without owner
    int m_bMergeDone = 0;
    int m_bMoreToFollow = 0; // another generation follows in this run
    QString m_strTargetPath;
    QString m_strShownTarget; // the name the message of rows not written gives, when not the file written
    int m_nCurDataType = 0;
    std::vector<ImportErrorFrame> m_aInvalidIdFrames; // frames with invalid identifiers (DBC import; log only)
    std::vector<ImportLineProblem> m_aLineProblems;   // lines not read as written (DBC import; log only)
    std::vector<ImportFrameNode> m_aFrames;
    size_t m_nCurFrame = 0;                            // generation writes from this frame to the end
    std::vector<ImportFrameNode> m_aMixedFormatFrames; // frames with the signals refused as mixed byte order
    std::vector<ImportErrorFrame> m_aModeSignalFrames; // frames whose mode signals were skipped (Vector)
    std::vector<ImportErrorFrame> m_aDuplicateFrames;  // frames with signals whose position was taken
    ImportLeftOutSignals m_leftOut; // every signal of the run left out, by cause; the lists above do not clear it
    int m_nNamedLogged = 0;         // the entries of m_leftOut.astrForLog an error log of this run holds already
    QStringList m_astrFieldsLeftOut; // "frame.signal" of the Vector signals left out for their fields
    QStringList m_astrValuesLeftOut; // "frame.signal value" of the value descriptions the database cannot hold
    QStringList m_astrFramesLeftOut; // "identifier name (why)" of the UEF messages left out for their numbers
    QString m_strSource;                               // "UEF", "DBC" (both Vector imports), "LDF"; empty: merge
    std::vector<VirtDevsInfo> m_aUefVirtualDevices;
    int m_anBitOrder[64] = {};
    int32_t m_lPrmMapId = 0;
    int32_t m_lParamId = 0;
    int m_bFromUef = 0;
    int m_bFromLdf = 0;
    int m_bCreateAlways = 0;
    int m_bWriteFunctionalIds = 0;
    QStringList m_astrFunctionalIds; // hexadecimal text
    QStringList m_astrFunctionalIdNames;
    bool m_bLogUtf8 = true; // the source was read as UTF-8 (else Windows-1252)

private:
    struct Generation;
    // Whether a Vector signal's scaling can be stored; a signal whose scaling cannot is named for the message
    // that ends the conversion.
    bool StorableFields(const VectorSignalNode &signal, const QString &frameName);
    // Names a signal of the frame at frameIndex left out, with why (sectionInLog: as ImportLeftOutSignals::Name).
    void NameLeftOut(size_t frameIndex, const VectorSignalNode &signal, const QString &why,
                     bool sectionInLog = false);
    // True for the first signal of its name in the frame (names records it); a repeat is counted and named.
    bool FirstOfName(QSet<QString> &names, size_t frameIndex, const VectorSignalNode &signal);
    // A signal of another byte order than the database's: left out, named, listed for the error log under its
    // frame's entry (*mixedIndex, made at the frame's first such signal).
    void RefuseByteOrder(size_t frameIndex, const VectorSignalNode &signal, size_t *mixedIndex);
    // The merge's target has been made by an earlier protocol list of this run: later lists append to it.
    bool m_bMergeTargetCreated = false;
    // The open transaction of the database being generated; dropped (rolled back) by a confirmed cancel.
    std::unique_ptr<CDbTransaction> m_pTransaction;
    friend struct Generation;
};

// The error log of the last import, where the system refused its open or a write of it (empty when it was
// written whole): the end of the import tells the user so rather than offering a file that holds no log.
QString ImportErrorLogNotWritten();
