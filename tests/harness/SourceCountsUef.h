#pragma once
// What a UEF file holds, counted by keys alone, and what the databases of its import keep, counted by SQL: the
// conservation check of the UEF import (stored + named = counted). The counter reads lines as the format writes
// them ("key = value", "//" and "/*" lines are comments, a line longer than 499 characters goes on as the next)
// and knows nothing of the conversion's rules:
// - a frame is a "MessageID" key;
// - a signal of a frame is a position key (one that holds "MessageStartBitPos" and not "SignalState");
// - a value text is a state key ("SignalState") of an enumerated signal ("SignalDataType = ENM"), once for each
//   position of that signal (the position's number names the first "SignalID" of that number).
// A container signal ("PKT", "UCD") stands for the signals after it, so a file that places one is checked for
// its frames only (containerPlaced).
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

namespace uef_detail {

inline bool Blank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

inline QString Trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && Blank(s[b]))
        ++b;
    while (e > b && Blank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

// The value without its "//" comment and blanks.
inline QString Value(QStringView value)
{
    const qsizetype at = value.indexOf(u"//");
    return Trimmed(at < 0 ? value : value.left(at));
}

// A number as the format writes one: decimal digits of 32 bits; anything else reads as 0.
inline uint32_t Number(QStringView value)
{
    const QString digits = Value(value);
    if (digits.isEmpty() || digits.size() > 10)
        return 0;
    uint64_t n = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + uint64_t(c.unicode() - u'0');
    }
    return n > 0xFFFFFFFFu ? 0 : uint32_t(n);
}

} // namespace uef_detail

// The counts of a UEF file's bytes (UTF-8, else Windows-1252). A file whose first line is no "GeneratedOn" line
// holds nothing the import takes.
inline UefCounted CountUef(const QByteArray &bytes)
{
    using namespace uef_detail;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        text = platform::FromWindows1252(bytes);
    struct Sig {
        QString type;
        int states = 0;
    };
    QList<Sig> signalList;
    QHash<uint32_t, qsizetype> firstOfNumber;
    QList<uint32_t> placed; // the signal number of each position
    qsizetype current = -1;
    UefCounted c;
    bool first = true;
    const QStringView all(text);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView whole = all.mid(start, end - start);
        start = end + 1;
        if (whole.endsWith(u'\r'))
            whole.chop(1);
        do {
            const QStringView line = whole.left(499);
            whole = whole.mid(line.size());
            if (line.startsWith(u"//") || line.startsWith(u"/*"))
                continue;
            const QString content = Trimmed(line);
            if (content.isEmpty())
                continue;
            if (first) {
                first = false;
                if (!content.contains(u"GeneratedOn"))
                    return {};
            }
            const qsizetype eq = content.indexOf(u'=');
            if (eq < 0)
                continue;
            const QString key = Trimmed(QStringView(content).left(eq));
            const QStringView value = QStringView(content).mid(eq + 1);
            if (key == u"SignalID") {
                if (!firstOfNumber.contains(Number(value))) // a position names the first signal of its number
                    firstOfNumber.insert(Number(value), signalList.size());
                signalList.append(Sig{});
                current = signalList.size() - 1;
            } else if (key == u"SignalDataType") {
                if (current >= 0)
                    signalList[current].type = Value(value).remove(u'"');
            } else if (key == u"MessageID") {
                ++c.frames;
            } else if (key.contains(u"SignalState")) {
                if (current >= 0)
                    ++signalList[current].states;
            } else if (key.contains(u"MessageStartBitPos")) {
                placed.append(Number(value));
            }
        } while (!whole.isEmpty());
    }
    for (const uint32_t number : placed) {
        ++c.sigs;
        const auto it = firstOfNumber.constFind(number);
        if (it == firstOfNumber.constEnd())
            continue;
        const Sig &s = signalList[*it];
        if (s.type.trimmed() == u"PKT" || s.type.trimmed() == u"UCD")
            c.containerPlaced = true;
        if (s.type.trimmed() == u"ENM")
            c.values += s.states;
    }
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
