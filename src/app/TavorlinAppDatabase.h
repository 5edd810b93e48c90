#pragma once
// The signal database part of the application object: the conversion record sets on "DatabaseOnConvert0", the
// older database's fixed record sets on "Tavorlin", the database files and data sources (Create New Database,
// the default and the conversion database, the template copies), the Convert, Merge and Virtual Device(s)
// commands, the channel mask's companions (card type names, statistics samples) and the state of the imports.
// CTavorlinApp derives from it, so every member is reached as a member of the one application object.
#include "app/LegacyFrameNode.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

struct CCmdUI;
struct ImportLeftOutSignals;
class QThread;
class CCmdIdGen;
class CDataTypesGen;
class CEmbIdGen;
class CFunExtDataGen;
class CHeaderDetGen;
class CTvlVerGen;
class CInterpListGen;
class CInterpretationsGen;
class CParamMapDetGen;
class CParamMapGen;
class CParametersGen;
class CTypAsciiDeLimitGen;
class CTypBitMapGen;
class CTypScaledGen;
class CTypSfpGen;
class CTypStateEncoGen;
class CUnitsGen;
class CVirtualDevMapGen;
class CVirtualDevSigGen;
class CCmdID;
class CEmbedId;
class CPrmMapDs;
class CParams;
class CTyScaled;
class CTySFP;
class CTyBitMap;
class CTyStEcd;
class CIntps;
class CUnits;
class CTyAsDltd;
class CChannel;
class CDatType;
class IImportProgress;
class CVectorTxtImporter;
class CDbcImporter;

// The dialogs the database commands run; the user interface installs them (without them a command that needs one
// does nothing more).
class IDatabaseDialogs {
public:
    virtual ~IDatabaseDialogs() = default;
    // The convert dialog: true when it ended with Convert (the targets are in the data store).
    virtual bool RunConvertDialog() = 0;
    // Runs the progress dialog while the worker runs; returns when the worker has ended it.
    virtual void RunProgress(QThread *worker) = 0;
    // The merge dialog: true when the merged database was generated.
    virtual bool RunMergeDialog() = 0;
    // The virtual device dialog on the slot given.
    virtual void RunVirtualDevice(uint32_t slot) = 0;
    // An import pass: work runs on a thread of its own beside the modal progress dialog, which it reaches
    // through the sink; true when the work ended the dialog as succeeded.
    virtual bool RunImportPass(const std::function<void(IImportProgress *)> &work)
    {
        (void)work;
        return false;
    }
    // Import Options; true when it ended with Yes (its other ends leave the answer in the data store's
    // accepted flag).
    virtual bool RunImportOptions() { return false; }
    // The frame and signal wizard over the parsed model; true when it finished (the model is then converted),
    // false after a confirmed termination (the model is freed).
    virtual bool RunVectorWizard(CVectorTxtImporter &model)
    {
        (void)model;
        return false;
    }
    // The same wizard over frames a DBC parse made (model points at owner's list; a termination frees it and
    // leaves neither pointing at it).
    virtual bool RunDbcWizard(CVectorTxtImporter &model, CDbcImporter &owner)
    {
        (void)owner;
        return RunVectorWizard(model);
    }
    // The "LDF Error Log" dialog, asked for by an import's worker: the user interface runs it modally on its own
    // thread while the worker waits; true after OK (the path and the flag are in the data store).
    virtual bool RunLdfErrorLog() { return false; }
    // Opens an import's error log with the desktop's viewer; the program does not wait for it.
    virtual void OpenErrorLog(const QString &path) { (void)path; }
};

class CTavorlinAppDatabase {
public:
    CTavorlinAppDatabase() = default;
    // The record sets, frame lists and samples are freed by the database folder's owned-list release, which the
    // application object runs before its parts go (app/OwnedLists.h).
    virtual ~CTavorlinAppDatabase() = default;
    CTavorlinAppDatabase(const CTavorlinAppDatabase &) = delete;
    CTavorlinAppDatabase &operator=(const CTavorlinAppDatabase &) = delete;

    // Puts every member back to its start value (record sets and lists are freed).
    void ResetDatabaseState();

    static void SetDatabaseDialogs(IDatabaseDialogs *dialogs);
    static IDatabaseDialogs *DatabaseDialogs();

    // ---- Database slots and the conversion set
    // Names the twelve slots (once, at start-up).
    void InitDbSlotNames();
    // New, closed conversion record sets on "DatabaseOnConvert0" (call CloseConversionRecordsets first).
    void CreateConversionRecordsets();
    // Closes (when open) and deletes every conversion record set.
    void CloseConversionRecordsets();
    void ResetConversionRecordsets();
    void OnUpdateConvertDatabase(CCmdUI *cmd) const;

    CCmdIdGen *m_pConvCmdIdGen = nullptr;
    CDataTypesGen *m_pConvDataTypesGen = nullptr;
    CEmbIdGen *m_pConvEmbIdGen = nullptr;
    CFunExtDataGen *m_pConvFunExtDataGen = nullptr;
    CHeaderDetGen *m_pConvHeaderDetGen = nullptr;
    CTvlVerGen *m_pConvTvlVerGen = nullptr;
    CInterpListGen *m_pConvInterpListGen = nullptr;
    CInterpretationsGen *m_pConvInterpretationsGen = nullptr;
    CParamMapDetGen *m_pConvParamMapDetGen = nullptr;
    CParamMapGen *m_pConvParamMapGen = nullptr;
    CParametersGen *m_pConvParametersGen = nullptr;
    CTypAsciiDeLimitGen *m_pConvTypAsciiDeLimitGen = nullptr;
    CTypBitMapGen *m_pConvTypBitMapGen = nullptr;
    CTypScaledGen *m_pConvTypScaledGen = nullptr;
    CTypSfpGen *m_pConvTypSfpGen = nullptr;
    CTypStateEncoGen *m_pConvTypStateEncoGen = nullptr;
    CUnitsGen *m_pConvUnitsGen = nullptr;
    CVirtualDevMapGen *m_pConvVirtualDevMapGen = nullptr;
    CVirtualDevSigGen *m_pConvVirtualDevSigGen = nullptr;

    // ---- The older database's record sets on "Tavorlin" (null until first made)
    // Closes and deletes the thirteen sets, in their order.
    void DeleteFixedRecordsets();
    // Makes the thirteen sets anew, closed; the embedded-identifier set before the frame set when embeddedFirst.
    void CreateFixedRecordsets(bool embeddedFirst);
    CCmdID *m_pCmdID = nullptr;
    CEmbedId *m_pEmbedId = nullptr;
    CPrmMapDs *m_pPrmMapDs = nullptr;
    CParams *m_pParams = nullptr;
    CTyScaled *m_pTyScaled = nullptr;
    CTySFP *m_pTySFP = nullptr;
    CTyBitMap *m_pTyBitMap = nullptr;
    CTyStEcd *m_pTyStEcd = nullptr;
    CIntps *m_pIntps = nullptr;
    CUnits *m_pUnits = nullptr;
    CTyAsDltd *m_pTyAsDltd = nullptr;
    CChannel *m_pChannel = nullptr;
    CDatType *m_pDatType = nullptr;

    // ---- Database files and data sources
    void OnCreateDbMotorolaForward();
    void OnCreateDbIntel();
    void OnCreateDbMotorolaBackward();
    // Copies the template of m_nNewDbByteOrder onto a file the user names; true when it was created.
    bool CreateNewDatabase();
    // Enabled while monitoring is stopped.
    void OnUpdateCreateDatabase(CCmdUI *cmd) const;
    // Points "Tavorlin" at the file and makes the fixed record sets anew (presence flags cleared when the file
    // cannot be read). The database layer's exception of the frame set's open reaches the caller.
    void OpenDefaultDatabase(const QString &path);
    // Points "DatabaseOnConvert0" at the file and resets the conversion set; false (and 63823) when the file is
    // not a database of this program.
    bool OpenConversionDataSource(const QString &path);
    // The two steps of OpenConversionDataSource: points "DatabaseOnConvert0" at the file with the conversion sets
    // made anew (false when it cannot be registered), then opens the frame set on it, which stays open (false, and
    // 63823, when the file is not a database of this program). A transaction begun on the data source between the
    // two makes the open read through the transaction's connection.
    bool BindConversionDataSource(const QString &path);
    bool CheckConversionDataSource();
    // Points "DatabaseOnConvert0" at the conversion target of channel (0..11); false when that target is empty.
    bool RegisterDataSource(int channel);
    // Copies the template of the conversion's byte order onto every conversion target; false after a failed copy.
    bool CopyEmbeddedIdTemplate();
    // The database path to use: itself when it can be read, else its file name in the folder of the reference.
    static QString FindChannelDatabaseFile(const QString &reference, const QString &database);
    // The folder the three template databases are copied from.
    QString TemplateFolder() const;
    // Rebuilds the frame-identifier caches of the open databases (installed by the configuration files).
    void CacheFrameIds();
    static void (*s_pfnCacheFrameIds)();

    uint32_t m_nNewDbByteOrder = 0;
    QString m_strLastDatabasePath;
    uint32_t m_bDbFilePresent = 0;
    QString m_strTemplateFolder; // empty: the program's installed data folder

    // ---- Convert, Merge and Virtual Device(s)
    void OnConvertDatabase();
    // Whether the database on "DatabaseOnConvert0" is an older database that can be converted.
    bool CheckConvertSource();
    // Binds the older database, reads its frames per channel and runs the convert dialog and the worker.
    void RunConvertDatabaseDialog(const QString &path);
    void OnMergeDatabase();
    // Whether the database is accepted as a merge source (a database of this program in the format recorded).
    bool ValidateMergeSource(const QString &path);
    void OnVirtualDevices();
    void OnUpdateVirtualDevices(CCmdUI *cmd) const;
    // Frees the twelve frame lists.
    void FreeLegacyFrames();

    LegacyFrameNode *m_apLegacyFrames[12] = {};
    LegacyFrameNode *m_pLegacyFrameCursor = nullptr;
    int m_nLegacyFrameCount = 0;
    QString m_strMergeFormat;
    uint32_t m_bMergeFormatSet = 0;
    // Set by the merge's load when a later source repeats a frame; the merge worker shows the report and clears it.
    uint32_t m_bMergeDuplicatesFound = 0;
    // The longest source path and report heading of the merge, in characters; the report resets it.
    int m_nMergeTextWidth = 0;
    // Frames the conversion's read pass handed to its channel lists.
    int m_nConvertedFrameCount = 0;
    uint32_t m_bSortFramesByName = 1; // the frame list sorts by frame name (0: by identifier), for the run

    // ---- Imports
    // Database > Import Database > From Uef File.
    void OnImportUefFile();
    // Database > Import Database > From Vector Database File (TXT).
    void OnImportVectorTxt();
    // Database > Import Database > From LIN Definition File (LDF) (defined beside the importers).
    void OnImportLdfFile();
    // The text report parser whose model the wizard shows and the write pass converts (made on first use; the
    // importers' holder in database/import owns it).
    CVectorTxtImporter &VectorTxtImporter();
    // After a write pass that ended as succeeded: offers the error log when one was written.
    static void OfferErrorLog();
    // The message that ends an import, with how many signals of the source the database lacks (when any).
    static QString WithLeftOutSignals(const QString &message, const ImportLeftOutSignals &leftOut);
    // Tells that an import the user ended in its wizard wrote nothing: the target is as it was.
    static void TellImportEnded(const QString &target);
    // After the parse: when it took no frame and left something out (every frame of the source went), the import
    // would write an empty database over the target. Tells so, with what was left out, and gives true: the command
    // ends there and the target stays as it was.
    static bool RefuseImportOfNothing(const QString &source, bool anyFrameTaken, const ImportLeftOutSignals &leftOut);
    // Set by the progress dialog's Cancel on the user-interface thread, polled by the import worker.
    std::atomic<uint32_t> m_bCancelRequested{0};
    // Set while a database is generated; the hot keys are ignored meanwhile.
    std::atomic<uint32_t> m_bImportBusy{0};
    QString m_strImportSource;
    QString m_strImportTarget;

    // ---- Card type names and statistics samples
    // The name of the channel's card type byte, when the channel is present; an unknown code keeps the name.
    void AssignCardTypeName(int channel);
    void FreeStatisticsSamples();
    StatisticsSampleNode *m_pStatisticsSamples = nullptr;
    StatisticsSampleNode *m_pStatisticsCursor = nullptr;
};
