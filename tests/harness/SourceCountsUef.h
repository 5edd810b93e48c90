#pragma once
// What a UEF file holds, counted by the grammar counter (tests/tools/GrammarCount.h: keys alone, nothing of the
// conversion's rules), and what the databases of its import keep, counted by SQL: the conservation check of the
// UEF import (stored + named = counted). A container signal ("PKT", "UCD") stands for the signals after it, so a
// file that places one is checked for its frames only (containerPlaced).
#include "../tools/GrammarCount.h"

#include "database/import/ImportModel.h"
#include "database/import/UefImport.h"
#include "platform/Windows1252.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <sqlite3.h>

#include <cstdint>

namespace source_counts {

struct UefCounted {
    int frames = 0;
    int sigs = 0;
    int values = 0;
    bool containerPlaced = false;
};


// The counts of a UEF file's bytes, by the grammar counter (which includes nothing of the program).
inline UefCounted CountUef(const QByteArray &bytes)
{
    const grammar_count::Counts g = grammar_count::Uef(std::string_view(bytes.constData(), size_t(bytes.size())));
    UefCounted c;
    c.frames = g.frames;
    c.sigs = g.sigs;
    c.values = g.values;
    c.containerPlaced = g.containerPlaced;
    return c;
}

// What the parse adds of its own: a message copied for a device source of another address is a frame of the
// databases that the file does not write, with its positions and their value texts. Parses the file (the
// import's one UEF importer, its records freed after).
inline UefCounted UefDeviceCopies(const QString &path)
{
    CUefImport &uef = CUefImport::Instance();
    UefCounted copies;
    if (uef.ParseFile(path) == 0)
        return copies;
    QHash<uint32_t, const SignalsInfo *> first;
    for (const SignalsInfo &s : uef.m_aSignals)
        if (!first.contains(s.ulSignalId))
            first.insert(s.ulSignalId, &s);
    const auto add = [&](const std::vector<SignalPosInfo> &positions) {
        for (const SignalPosInfo &p : positions) {
            ++copies.sigs;
            const SignalsInfo *s = first.value(p.ulSignalId);
            copies.values += s != nullptr && s->lDataType == kTypeEnm ? int(s->aStates.size()) : 0;
        }
    };
    for (const MessagesInfo &m : uef.m_aMessages) {
        if (!m.bDeviceCopy)
            continue;
        ++copies.frames;
        add(m.aSignalPos);
        for (const EmbeddedIdInfo &e : m.aEmbeddedIds)
            add(e.aSignalPos);
    }
    uef.FreeRecords();
    return copies;
}

// One figure of a database by SQL; 0 when it does not read.
inline int SqlCount(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    int n = 0;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            n = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return n;
}

// What the databases of a UEF import keep: their frames (CommandId rows, and the functional requests, which
// become functional identifiers), the signals placed in them and the value texts of their enumerated signals.
inline UefCounted UefKept(const QStringList &databases)
{
    UefCounted kept;
    for (const QString &path : databases) {
        kept.frames += SqlCount(path, "SELECT COUNT(*) FROM CommandId") +
                       SqlCount(path, "SELECT COUNT(*) FROM Fun_extended_data");
        kept.sigs += SqlCount(path, "SELECT COUNT(*) FROM ParameterMapDetails");
        kept.values += SqlCount(path, "SELECT COUNT(*) FROM Interpretations i JOIN TypeStateEncoded t USING "
                                      "(InterpListId) JOIN Parameters p ON p.ParamId = t.ParamID WHERE p.DataTypeId = 6");
    }
    return kept;
}

inline UefCounted UefNamed(const ImportLeftOutSignals &left)
{
    UefCounted named;
    named.frames = left.anItems[kItemFrame];
    named.sigs = left.anItems[kItemSignal];
    named.values = left.anItems[kItemValue];
    return named;
}

// The databases written beside target ("<target without extension>_<subnet>.mdb").
inline QStringList UefDatabases(const QString &target)
{
    const QFileInfo info(target);
    QStringList out;
    for (const QString &name :
         info.dir().entryList({info.completeBaseName() + QStringLiteral("_*.mdb")}, QDir::Files, QDir::Name))
        out.append(info.dir().filePath(name));
    return out;
}

} // namespace source_counts
