#pragma once
// What a signal database holds, counted by SQL of the test's own, by kind (frames, signals, value texts): the
// independent side of the conservation check of the merge and the conversion. The rules are the system's:
//
// - Every CommandId row is a frame; a database without frames holds nothing (nothing else of it is read).
// - A frame of embedded identifiers (its flag a whole number other than 0) holds the signals of its groups: the
//   EmbeddedId rows of its identifier and protocol (in an older database: its channel and identifier kind), found
//   only when the frame's identifier (not NULL) and protocol are whole numbers of their fields and the group row
//   reads whole.
//   Any other frame holds the signals of its own map, found when its map column reads. A map that several frames
//   share holds its signals for each of them (each frame owns its copy).
// - A map's signals are its rows whose numbers all read and whose parameter has a Parameters row; a row of no
//   parameter holds no signal. All rows at one start position are signals of the source (a merged database keeps
//   the first, and names the others).
// - A signal's value texts: a state-encoded or boolean signal's are the Interpretations rows of its list (the first
//   TypeStateEncoded row of its parameter that reads); a bit-mapped one's are those of each of its members; other
//   data types hold none. The data type is its parameter's row's (none when it is no whole number).
// - A map row or an Interpretations row whose numbers do not read is an item of its own, named on its own: counted
//   once, with no frame.
// "Reads": NULL (taken as 0), or an integer of the field (32 bits; an identifier also as its 32 unsigned bits).
#include "../database/import/ImportDbReader.h"

#include "database/import/ImportModel.h"

#include <QString>

#include <ostream>

namespace testing_support {

// Items by kind (ImportItem).
struct ItemCounts {
    int n[kItemKinds] = {};
    int &operator[](int kind) { return n[kind]; }
    const int &operator[](int kind) const { return n[kind]; }
    bool operator==(const ItemCounts &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const ItemCounts &c)
{
    return out << "frames " << c[kItemFrame] << ", signals " << c[kItemSignal] << ", value texts " << c[kItemValue];
}

inline ItemCounts operator+(ItemCounts a, const ItemCounts &b)
{
    for (int k = 0; k < kItemKinds; ++k)
        a[k] += b[k];
    return a;
}

namespace sql_counts {

inline QString Reads(const QString &c)
{
    return QStringLiteral("(%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647))").arg(c);
}
inline QString ReadsId(const QString &c)
{
    return QStringLiteral("(%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 4294967295))").arg(c);
}
// A frame's identifier that finds its groups: a whole number (NULL is none).
inline QString WholeId(const QString &c)
{
    return QStringLiteral("(typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 4294967295)").arg(c);
}
inline QString Set(const QString &c)
{
    return QStringLiteral("(typeof(%1) = 'integer' AND %1 <> 0)").arg(c);
}
// An identifier as its 32 bits: -1 and 4294967295 are one identifier.
inline QString Id(const QString &c)
{
    return QStringLiteral("(IFNULL(%1, 0) & 4294967295)").arg(c);
}

} // namespace sql_counts

// What the database at path holds; older: an all-channel database (ChannelNo and ECANFLAG for the protocol).
inline ItemCounts CountHeld(const QString &path, bool older)
{
    using namespace sql_counts;
    const QString protocol = older ? QStringLiteral("ChannelNo") : QStringLiteral("ProtocolId");
    const QString rowReads = Reads("d.PrmMapId") + " AND " + Reads("d.StartByte") + " AND " + Reads("d.StartBit") +
                             " AND " + Reads("d.ParamId");
    const QString groupReads = ReadsId("e.MsgId") + " AND " + Reads("e." + protocol) + " AND " +
                               ReadsId("e.EmbeddedId") + " AND " + Reads("e.PrmMapId") +
                               (older ? " AND typeof(e.ECANFLAG) IN ('integer', 'null')" : "");
    const QString sameKind =
        older ? QStringLiteral(" AND (CASE WHEN %1 THEN 1 ELSE 0 END) = (CASE WHEN %2 THEN 1 ELSE 0 END)")
                    .arg(Set("e.ECANFLAG"), Set("f.ECANFLAG"))
              : QString();
    const QString sql =
        "WITH sig AS (SELECT IFNULL(d.PrmMapId, 0) AS map, IFNULL(d.ParamId, 0) AS param FROM ParameterMapDetails d "
        "  WHERE " + rowReads + " AND EXISTS (SELECT 1 FROM Parameters p WHERE p.ParamId = IFNULL(d.ParamId, 0))), "
        "list AS (SELECT IFNULL(s.ParamId, 0) AS param, IFNULL(s.InterpListId, 0) AS list FROM TypeStateEncoded s "
        "  WHERE s.rowid = (SELECT MIN(t.rowid) FROM TypeStateEncoded t WHERE " + Reads("t.ParamId") + " AND " +
        Reads("t.InterpListId") + " AND IFNULL(t.ParamId, 0) = IFNULL(s.ParamId, 0))), "
        "texts AS (SELECT l.param AS param, COUNT(i.rowid) AS n FROM list l JOIN Interpretations i ON " +
        Reads("i.InterpListId") + " AND IFNULL(i.InterpListId, 0) = l.list GROUP BY l.param), "
        "bits AS (SELECT IFNULL(b.ParamId, 0) AS param, SUM(IFNULL(t.n, 0)) AS n FROM TypeBitMapped b "
        "  LEFT JOIN texts t ON t.param = IFNULL(b.ParamIdStateEncoded, 0) WHERE " + Reads("b.ParamId") + " AND " +
        Reads("b.StartBitNumber") + " AND " + Reads("b.ParamIdStateEncoded") + " GROUP BY IFNULL(b.ParamId, 0)), "
        "sigv AS (SELECT s.map AS map, CASE (SELECT CASE WHEN typeof(p.DataTypeId) = 'integer' THEN p.DataTypeId END "
        "  FROM Parameters p WHERE p.ParamId = s.param) "
        "  WHEN 6 THEN IFNULL((SELECT n FROM texts WHERE param = s.param), 0) "
        "  WHEN 9 THEN IFNULL((SELECT n FROM texts WHERE param = s.param), 0) "
        "  WHEN 5 THEN IFNULL((SELECT n FROM bits WHERE param = s.param), 0) ELSE 0 END AS v FROM sig s), "
        "maps AS (SELECT map, COUNT(*) AS signals, SUM(v) AS vals FROM sigv GROUP BY map), "
        "held AS (SELECT IFNULL(f.PrmMapId, 0) AS map FROM CommandId f WHERE NOT " + Set("f.EmbeddedIdFlag") +
        "  AND " + Reads("f.PrmMapId") +
        "  UNION ALL SELECT IFNULL(e.PrmMapId, 0) FROM CommandId f JOIN EmbeddedId e ON " + Id("e.MsgId") + " = " +
        Id("f.MsgId") + " AND IFNULL(e." + protocol + ", 0) = IFNULL(f." + protocol + ", 0)" + sameKind +
        "  WHERE " + Set("f.EmbeddedIdFlag") + " AND " + WholeId("f.MsgId") + " AND " + Reads("f." + protocol) +
        "  AND " + groupReads + ") "
        "SELECT (SELECT COUNT(*) FROM CommandId), "
        "  (SELECT IFNULL(SUM(m.signals), 0) FROM held h JOIN maps m ON m.map = h.map) + "
        "  (SELECT COUNT(*) FROM ParameterMapDetails d WHERE NOT (" + rowReads + ")), "
        "  (SELECT IFNULL(SUM(m.vals), 0) FROM held h JOIN maps m ON m.map = h.map) + "
        "  (SELECT COUNT(*) FROM Interpretations i WHERE NOT " + Reads("i.InterpListId") + ")";
    const auto rows = import_test::QueryRows(path, sql);
    ItemCounts counts{};
    if (rows.empty() || rows.front().value(0).toInt() == 0)
        return counts; // no frames: nothing of it counts
    for (int k = 0; k < kItemKinds; ++k)
        counts[k] = rows.front().value(k).toInt();
    return counts;
}

// What written databases hold: a CommandId row a frame, a ParameterMapDetails row a signal (its copy in the
// frame's own map), an Interpretations row a value text.
inline ItemCounts CountStored(const QStringList &paths)
{
    ItemCounts counts{};
    for (const QString &path : paths) {
        const auto rows = import_test::QueryRows(
            path, QStringLiteral("SELECT (SELECT COUNT(*) FROM CommandId), (SELECT COUNT(*) FROM ParameterMapDetails), "
                                 "(SELECT COUNT(*) FROM Interpretations)"));
        for (int k = 0; k < kItemKinds; ++k)
            counts[k] += rows.front().value(k).toInt();
    }
    return counts;
}

} // namespace testing_support
