#pragma once
// Writes one channel's frames of a conversion into that channel's new database, bound to the conversion data
// source: per frame its ParameterMaps row "GenPrmID" (or one per embedded-identifier group), its CommandId row and
// EmbeddedId rows, then per signal the unit row it needs, its Parameters and ParameterMapDetails rows and the rows
// of its data type (a text or BCD signal's delimiter rows too). Every row goes in through a prepared insert inside one transaction, and each generated key is
// the one its insert returns. A refused row raises CDBException.
#include "database/convert/DbChannelConverter.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

class CDbTransaction;
class CCmdIdGen;
class CEmbIdGen;
class CParamMapGen;
class CParametersGen;
class CParamMapDetGen;
class CTypScaledGen;
class CTypSfpGen;
class CTypBitMapGen;
class CTypAsciiDeLimitGen;
class CTypStateEncoGen;
class CInterpListGen;
class CInterpretationsGen;
class CUnitsGen;
class IImportProgress;

class CChannelDatabaseWriter {
public:
    // Begins the transaction on the database the data source names and reads the units it already holds.
    explicit CChannelDatabaseWriter(const QString &dataSource);
    ~CChannelDatabaseWriter();
    CChannelDatabaseWriter(const CChannelDatabaseWriter &) = delete;
    CChannelDatabaseWriter &operator=(const CChannelDatabaseWriter &) = delete;

    // Writes the frames; false when stop() answered that the user chose to terminate (nothing is committed).
    // progress (may be null) steps once per frame.
    bool WriteChannelFrames(const std::vector<ConvFrameNode> &frames, const std::function<bool()> &stop,
                            IImportProgress *progress);
    void Commit();
    // The Fun_extended_data rows of the older database, which serve every channel.
    void WriteFunctionalIds(const std::vector<MergedFunctionalId> &rows);

    // The key of the Units row whose UnitDescript is unit exactly ("None" for an empty text), added when the
    // database has none.
    int32_t UnitKey(const QString &unit, const std::function<bool()> &beforeAdd, bool *stopped);

private:
    // One signal's rows; false when stopped.
    bool WriteSignal(const ImportSignalNode &s, int32_t prmMapId, bool inGroup, const std::function<bool()> &stop);
    int32_t WriteParameter(const ImportSignalNode &s, int32_t dataType, int32_t prmMapId, bool withDetail);
    void WriteValues(int32_t paramId, const QString &listName, const std::vector<ImportValueNode> &values);
    int32_t AddMap();

    std::unique_ptr<CDbTransaction> m_pTransaction;
    std::unique_ptr<CCmdIdGen> m_frames;
    std::unique_ptr<CEmbIdGen> m_embedded;
    std::unique_ptr<CParamMapGen> m_maps;
    std::unique_ptr<CParametersGen> m_params;
    std::unique_ptr<CParamMapDetGen> m_details;
    std::unique_ptr<CTypScaledGen> m_scaled;
    std::unique_ptr<CTypSfpGen> m_sfp;
    std::unique_ptr<CTypBitMapGen> m_bits;
    std::unique_ptr<CTypAsciiDeLimitGen> m_delimiters;
    std::unique_ptr<CTypStateEncoGen> m_states;
    std::unique_ptr<CInterpListGen> m_lists;
    std::unique_ptr<CInterpretationsGen> m_values;
    std::unique_ptr<CUnitsGen> m_units;
    QHash<QString, int32_t> m_unitKeys; // UnitDescript -> the first row's UnitID
};
