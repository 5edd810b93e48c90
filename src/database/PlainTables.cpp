/*
 * Decides from the schema alone whether a database's tables are plain tables with the expected
 * columns. The CTableKinds constructor reads sqlite_master once into m_plain, which the checks by
 * name consult afterwards. FirstMissing goes further and takes column names through ColumnsOf,
 * which runs a CColumnNames set on first need and keeps the result in m_columns. The functions at
 * the end supply the table lists to check, each built once on first call and handed out by
 * reference.
 */
#include "database/PlainTables.h"

#include "database/TableQuery.h"

namespace {

// The columns of one table as the database lists them (PRAGMA table_info): the schema only, no row of the table.
class CColumnNames : public CRecordset {
public:
    CColumnNames(const QString &source, const QString &table) : m_strSource(source), m_strTable(table)
    {
        // A snapshot fetches all the rows in one statement at Open, where a dynaset would collect
        // row ids and query again for each row.
        m_nOpenType = snapshot;
    }
    QStringList m_names;

protected:
    QString GetDefaultConnect() const override { return m_strSource; }
    QString GetDefaultSQL() const override
    {
        // The name stands inside an SQL string literal, so each quote in it is doubled: a'b
        // becomes 'a''b'.
        QString quoted = m_strTable;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QStringLiteral("pragma_table_info('") + quoted + QStringLiteral("')");
    }
    void DoFieldExchange(CFieldExchange &fx) override
    {
        QVariant name;
        fx.Variant(QStringLiteral("name"), name);
        // Open also runs this exchange to gather the column list, with no row behind it; without
        // the test an empty name would be added.
        if (fx.IsReading())
            m_names << name.toString().toLower();
    }

private:
    QString m_strSource;
    QString m_strTable;
};

} // namespace

CTableKinds::CTableKinds(const QString &dataSource) : m_strSource(dataSource)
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
        // With no entry yet, value() gives true and the row's own kind is stored; once false, an
        // entry stays false.
        const QString name = r[1].toString().toLower();
        // Names are unique in a schema; should one stand twice, any kind but a plain table decides.
        m_plain.insert(name, m_plain.value(name, true) && plain);
    }
}

// A missing table fails here, and an empty list passes.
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

// The reference points into m_columns, where a later insert can move the entries, so use it before
// asking about another table. The cache changes inside a const method without a lock.
const QStringList &CTableKinds::ColumnsOf(const QString &table) const
{
    const QString key = table.toLower();
    const auto known = m_columns.constFind(key);
    if (known != m_columns.cend())
        return *known;
    CColumnNames names(m_strSource, table);
    names.Open();
    // Open has already read the first row, and each MoveNext reads one more into m_names until the
    // end.
    while (!names.IsEOF())
        names.MoveNext();
    names.Close();
    // Stored only after a complete read: an exception above leaves no entry, and the next call
    // reads again.
    return *m_columns.insert(key, names.m_names);
}

QString CTableKinds::FirstMissing(const TableColumns &tables) const
{
    for (const auto &[table, columns] : tables) {
        // This test must precede ColumnsOf, which does not check the kind itself.
        if (!IsPlain(table))
            return table;
        const QStringList &present = ColumnsOf(table);
        for (const QString &c : columns)
            if (!present.contains(c.toLower()))
                return table + QLatin1Char('.') + c;
    }
    return {};
}

const TableColumns &ChannelDatabaseColumns()
{
    // As signal-database.sql creates them (a test compares the two).
    static const TableColumns tables = [] {
        // Columns are split at single spaces, so a doubled space would yield an empty name that no
        // table has. A literal continued on the next line needs its trailing space.
        const char *const kTables[][2] = {
            {"CommandId", "MsgId ProtocolId MsgName Acronym EmbeddedIDFlag DiagFlag RTR_bit RepetationRate Comment "
                          "PrmMapID DataCount"},
            {"DataTypes", "DataTypeId Description"},
            {"EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId EmbeddedDesc"},
            {"Interpretations", "InterpListId Value Interpretation"},
            {"ParameterMapDetails", "PrmMapId StartByte StartBit ParamId"},
            {"Parameters", "ParamId ParameterName ParameterAcronym LengthInBits DataTypeId ParameterComment"},
            {"TvlVersion", "TvlVersion Description"},
            {"TypeAsciiDelimited", "ParamID Delimeter"},
            {"TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded"},
            {"TypeSFP", "ParamId UnitId"},
            {"TypeScaled", "ParamId Resolution Offset LowerLimit UpperLimit UserLowerLimit UserUpperLimit SignedFlag "
                           "UnitId DefaultValue"},
            {"TypeStateEncoded", "ParamID InterpListId"},
            {"Units", "UnitID UnitDescript"},
            {"Fun_extended_data", "Functional_ID Extended_ID EID_Description"},
            {"HeaderDetails", "ProtocolId StartBit LengthInBits Value Description"},
            {"InterpList", "InterpListId Description"},
            {"ParameterMaps", "PrmMapId PrmMapDescription"},
            {"VirtualDevMap", "VirtualDevId VirtualDevName"},
            {"VirtualDevSig", "VirtualDevId ParamId"},
        };
        TableColumns list;
        for (const auto &t : kTables)
            list.emplace_back(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]).split(QLatin1Char(' ')));
        return list;
    }();
    return tables;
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
    // The split applies to the second literal only; its 6 names follow the 13 decoding tables.
    static const QStringList tables =
        DecodingTables() + QStringLiteral("Fun_extended_data HeaderDetails InterpList ParameterMaps VirtualDevMap "
                                          "VirtualDevSig")
                               .split(QLatin1Char(' '));
    return tables;
}

const QStringList &AllChannelDatabaseTables()
{
    // Unlike the channel list, this one has Channel but not HeaderDetails, VirtualDevMap or
    // VirtualDevSig.
    static const QStringList tables = QStringLiteral("Channel CommandId DataTypes EmbeddedId Fun_extended_data "
                                                     "InterpList Interpretations ParameterMapDetails ParameterMaps "
                                                     "Parameters TvlVersion TypeAsciiDelimited TypeBitMapped TypeSFP "
                                                     "TypeScaled TypeStateEncoded Units")
                                          .split(QLatin1Char(' '));
    return tables;
}
