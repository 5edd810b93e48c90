#include "DbcReading.h"

#include "SignalDatabaseBuilder.h"

#include "app/TavorlinApp.h"
#include "database/import/DbImporter.h"
#include "database/import/DbcImporter.h"
#include "framework/OzmGlobalsMgr.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace testing_support {

std::map<uint32_t, ReadDbcFrame> PlainIntelFrames(const QString &readingPath)
{
    std::map<uint32_t, ReadDbcFrame> out;
    QFile f(readingPath);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonArray frames = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("frames")).toArray();
    for (const QJsonValue &fv : frames) {
        const QJsonObject frame = fv.toObject();
        const int dlc = frame.value(QStringLiteral("dlc")).toInt();
        const QJsonArray sigs = frame.value(QStringLiteral("signals")).toArray();
        if (frame.value(QStringLiteral("extended")).toBool() || dlc < 1 || dlc > 8 || sigs.isEmpty())
            continue;
        ReadDbcFrame r;
        r.dlc = dlc;
        bool plain = true;
        for (const QJsonValue &sv : sigs) {
            const QJsonObject s = sv.toObject();
            const QJsonObject mux = s.value(QStringLiteral("multiplexer")).toObject();
            if (s.value(QStringLiteral("byte_order")).toString() != QLatin1String("little_endian") ||
                mux.value(QStringLiteral("is_multiplexer")).toBool() ||
                !mux.value(QStringLiteral("mux_value")).isNull())
                plain = false;
            r.signalsByName[s.value(QStringLiteral("name")).toString()] = {
                s.value(QStringLiteral("lsb_bit")).toInt(), s.value(QStringLiteral("length")).toInt(),
                s.value(QStringLiteral("signed")).toBool(), s.value(QStringLiteral("factor")).toDouble(),
                s.value(QStringLiteral("offset")).toDouble()};
        }
        if (plain)
            out[uint32_t(frame.value(QStringLiteral("id")).toInt())] = r;
    }
    return out;
}

bool ParseDbc(CDbcImporter &parser, const QString &dbcPath)
{
    TheApp().m_strTemplateFolder = BuiltTemplateFolder();
    if (parser.ParseFile(dbcPath, QString()) != 1)
        return false;
    parser.AssignDefaultDataTypes();
    return true;
}

bool ImportParsedDbc(CDbcImporter &parser, const QString &target)
{
    g_strDbByteOrder = QStringLiteral("Intel");
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 1;
    const bool ok = parser.RunImport(target) == 1;
    COzmGlobalsMgr::GetInstance()->m_bDbcImport = 0;
    g_strDbByteOrder.clear();
    return ok;
}

} // namespace testing_support
