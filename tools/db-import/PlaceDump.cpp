#include "PlaceDump.h"

#include "database/DataSourceRegistry.h"
#include "database/MultiplexorPlaces.h"
#include "database/Recordset.h"
#include "database/convert/StoredNumbers.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kSource = QStringLiteral("DbImportPlaceDump");
}

bool DumpSignalDatabasePlaces(const QString &path, QByteArray *json, QString *error, int *named)
{
    *named = 0;
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such file").arg(path);
        return false;
    }
    if (!CDataSourceRegistry::Instance().Register(kSource, path)) {
        *error = QStringLiteral("%1: cannot be opened").arg(path);
        return false;
    }
    StoredRowsLeftOut leftOut;
    QStringList notPlaced;
    std::vector<MuxPlaceRow> rows;
    try {
        rows = ReadMuxPlaceRows(kSource, &leftOut, &notPlaced);
    } catch (const CDBException &e) {
        CDataSourceRegistry::Instance().Remove(kSource);
        *error = QStringLiteral("%1: %2").arg(path, e.m_strError);
        return false;
    }
    CDataSourceRegistry::Instance().Remove(kSource);
    QJsonArray places;
    for (const MuxPlaceRow &r : rows) {
        QJsonObject o;
        o[QStringLiteral("frame_id")] = r.nMsgId;
        o[QStringLiteral("protocol")] = r.nProtocolId;
        const bool placed = r.place.nLength >= 1 && r.place.nLength <= 32;
        o[QStringLiteral("placed")] = placed;
        if (placed) {
            o[QStringLiteral("start_bit")] = r.place.nStartBit;
            o[QStringLiteral("length")] = r.place.nLength;
            o[QStringLiteral("byte_order")] =
                r.place.bMotorola != 0 ? QStringLiteral("motorola") : QStringLiteral("intel");
        }
        places.append(o);
    }
    QJsonObject root;
    root[QStringLiteral("multiplexors")] = places;
    root[QStringLiteral("not_placed")] = QJsonArray::fromStringList(notPlaced);
    root[QStringLiteral("rows_not_read")] = QJsonArray::fromStringList(leftOut.astrRows);
    *json = QJsonDocument(root).toJson(QJsonDocument::Indented);
    *named = int(notPlaced.size() + leftOut.astrRows.size());
    return true;
}
