#include "database/PlainTables.h"

#include "database/TableQuery.h"

CTableKinds::CTableKinds(const QString &dataSource)
{
    // The schema table holds one row per table, view, index and trigger of the file: its size is bounded by the
    // file's.
    CTableQuery schema(dataSource, QStringLiteral("sqlite_master"),
                       {QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("sql")});
    schema.m_strFilter = QStringLiteral("[type] IN (?, ?)");
    schema.m_filterParams = {QStringLiteral("table"), QStringLiteral("view")};
    schema.ReadAll();
    for (const QVariantList &r : schema.m_aRows) {
        // A virtual table is listed as a table; its text tells it apart.
        const bool plain = r[0].toString() == QLatin1String("table") &&
                           !r[2].toString().trimmed().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        const QString name = r[1].toString().toLower();
        // Names are unique in a schema; should one stand twice, any kind but a plain table decides.
        m_plain.insert(name, m_plain.value(name, true) && plain);
    }
}

bool CTableKinds::AllPlain(const QStringList &tables) const
{
    for (const QString &t : tables)
        if (!IsPlain(t))
            return false;
    return true;
}

bool CTableKinds::NoneOtherThanPlain(const QStringList &tables) const
{
    for (const QString &t : tables)
        if (Has(t) && !IsPlain(t))
            return false;
    return true;
}

const QStringList &DecodingTables()
{
    static const QStringList tables =
        QStringLiteral("CommandId DataTypes EmbeddedId Interpretations ParameterMapDetails "
                       "Parameters TvlVersion TypeAsciiDelimited TypeBitMapped TypeSFP "
                       "TypeScaled TypeStateEncoded Units")
            .split(QLatin1Char(' '));
    return tables;
}

const QStringList &ChannelDatabaseTables()
{
    static const QStringList tables =
        DecodingTables() + QStringLiteral("Fun_extended_data HeaderDetails InterpList ParameterMaps VirtualDevMap "
                                          "VirtualDevSig")
                               .split(QLatin1Char(' '));
    return tables;
}

const QStringList &AllChannelDatabaseTables()
{
    static const QStringList tables = QStringLiteral("Channel CommandId DataTypes EmbeddedId Fun_extended_data "
                                                     "InterpList Interpretations ParameterMapDetails ParameterMaps "
                                                     "Parameters TvlVersion TypeAsciiDelimited TypeBitMapped TypeSFP "
                                                     "TypeScaled TypeStateEncoded Units")
                                          .split(QLatin1Char(' '));
    return tables;
}
