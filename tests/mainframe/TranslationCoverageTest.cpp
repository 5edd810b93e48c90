// Every text of the main window (menus, toolbar tips, status panes, messages, view titles) and of the Global
// Options dialog has a German and a Japanese translation: the texts are read from the sources of the main frame
// (its folder and its windows in the shell), so a text added there without its translations fails here.
#include "mainframe/TavorlinDoc.h"
#include "platform/ResString.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>

#include <gtest/gtest.h>

void InitTranslationResources();

namespace {

struct Text {
    QString context;
    QString source;
    QString where;
};

const QString kSourceRoot = QStringLiteral(TAVORLIN_TESTDATA_DIR "/../../src/");

QString ReadSource(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of one or more adjacent C++ string literals ("a" "b"), escapes resolved.
QString JoinLiterals(const QString &literals)
{
    static const QRegularExpression one(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString out;
    for (auto it = one.globalMatch(literals); it.hasNext();) {
        const QString body = it.next().captured(1);
        for (int i = 0; i < body.size(); ++i) {
            if (body[i] != QLatin1Char('\\') || i + 1 == body.size()) {
                out += body[i];
                continue;
            }
            const QChar e = body[++i];
            if (e == QLatin1Char('u') && i + 4 < body.size()) {
                out += QChar(char16_t(body.mid(i + 1, 4).toUShort(nullptr, 16)));
                i += 4;
                continue;
            }
            out += e == QLatin1Char('n') ? QStringLiteral("\n") : e == QLatin1Char('t') ? QStringLiteral("\t") : e;
        }
    }
    return out;
}

// The main frame's sources: its logic folder whole, and its windows in the shell (the main window and its parts,
// the Global Options dialog, the child frames, the launch services view's reopening).
struct SourceSet {
    QString folder;
    QStringList names;
};
const QList<SourceSet> kMainFrameSources = {
    {QStringLiteral("mainframe"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}},
    {QStringLiteral("shell"),
     {QStringLiteral("MainFrame*.cpp"), QStringLiteral("MainFrame*.h"), QStringLiteral("GlobalOptions.*"),
      QStringLiteral("PersistentFrame.*"), QStringLiteral("LaunchFrameReopen.*")}},
};

// The paths of the main frame's sources; each name pattern finds a file (a renamed one fails here, not silently).
QStringList MainFrameSourceFiles()
{
    QStringList out;
    for (const SourceSet &set : kMainFrameSources) {
        const QDir dir(kSourceRoot + set.folder);
        for (const QString &pattern : set.names) {
            const QStringList names = dir.entryList({pattern}, QDir::Files);
            EXPECT_FALSE(names.isEmpty()) << set.folder.toStdString() << "/" << pattern.toStdString();
            for (const QString &name : names)
                out.append(dir.filePath(name));
        }
    }
    out.removeDuplicates();
    return out;
}

// The translatable literals of the main frame's sources, with the context Qt looks them up in.
QList<Text> MainFrameLiterals()
{
    static const QString lits = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    static const QRegularExpression withContext(
        QStringLiteral(R"re((?:QT_TRANSLATE_NOOP|translate)\(\s*"(\w+)"\s*,\s*)re") + lits +
        QStringLiteral(R"re(\s*[,)])re"));
    static const QRegularExpression trCall(QStringLiteral(R"re(\btr\(\s*)re") + lits +
                                           QStringLiteral(R"re(\s*[,)])re"));
    // tr() takes its context from the class it is called in.
    const QHash<QString, QString> trContext = {{QStringLiteral("GlobalOptions.cpp"), QStringLiteral("CGlobalOptions")}};
    QList<Text> out;
    for (const QString &path : MainFrameSourceFiles()) {
        const QString name = QFileInfo(path).fileName();
        const QString text = ReadSource(path);
        for (auto it = withContext.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out.append({m.captured(1), JoinLiterals(m.captured(2)), name});
        }
        for (auto it = trCall.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            EXPECT_TRUE(trContext.contains(name)) << name.toStdString() << " calls tr(): add its class here";
            out.append({trContext.value(name), JoinLiterals(m.captured(1)), name});
        }
    }
    return out;
}

// The numbered texts the main frame shows, and every entry of its own part of the string table.
QSet<unsigned> MainFrameStringIds()
{
    QSet<unsigned> ids;
    static const QRegularExpression used(QStringLiteral(R"re(\b(?:ResString|ShowId)\(\s*(\d+))re"));
    for (const QString &path : MainFrameSourceFiles())
        for (auto it = used.globalMatch(ReadSource(path)); it.hasNext();)
            ids.insert(it.next().captured(1).toUInt());
    static const QRegularExpression entry(QStringLiteral(R"re(^\{(\d+),)re"), QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(ReadSource(kSourceRoot + QStringLiteral("resources/strings/mainframe.inc")));
         it.hasNext();)
        ids.insert(it.next().captured(1).toUInt());
    return ids;
}

// The texts the child frames' titles are made of: every view kind's title base and the configuration part.
QStringList ViewTitleTexts()
{
    QStringList out;
    for (uint32_t kind = 1; kind <= 19; ++kind) {
        QString base = CTavorlinDoc::TitleBase(kind);
        if (kind >= 15 && kind <= 18)
            base.chop(2); // " 1" to " 4" follow the shared graph text
        if (!base.isEmpty())
            out.append(base);
    }
    for (unsigned id : {63797u, 63798u, 63799u, 63800u, 64100u})
        out.append(platform::ResString(id));
    return out;
}

bool HasWords(const QString &s)
{
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    return s.contains(letter);
}

TEST(TranslationCoverage, EveryMainFrameAndGlobalOptionsTextIsTranslated)
{
    InitTranslationResources();
    const QList<Text> literals = MainFrameLiterals();
    const QSet<unsigned> ids = MainFrameStringIds();
    // The scan must see the whole folder: the menus alone hold well over a hundred texts.
    ASSERT_GT(literals.size(), 120);
    ASSERT_GT(ids.size(), 20);
    for (const char *file : {":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"}) {
        SCOPED_TRACE(file);
        QTranslator tr;
        ASSERT_TRUE(tr.load(QString::fromLatin1(file)));
        for (const Text &t : literals) {
            if (!HasWords(t.source))
                continue;
            EXPECT_FALSE(tr.translate(t.context.toLatin1().constData(), t.source.toUtf8().constData()).isEmpty())
                << t.where.toStdString() << " [" << t.context.toStdString() << "] \"" << t.source.toStdString() << "\"";
        }
        for (const QString &source : ViewTitleTexts()) {
            if (!HasWords(source))
                continue;
            EXPECT_FALSE(tr.translate("ResString", source.toUtf8().constData()).isEmpty())
                << "view title text \"" << source.toStdString() << "\"";
        }
        for (unsigned id : ids) {
            const QString source = platform::ResString(id);
            EXPECT_FALSE(source.isEmpty()) << "string " << id << " is not in the table";
            if (!HasWords(source))
                continue;
            EXPECT_FALSE(tr.translate("ResString", source.toUtf8().constData()).isEmpty())
                << "string " << id << " \"" << source.toStdString() << "\"";
        }
    }
}

} // namespace

namespace {

// Every text of the program's string table and every text given with its context anywhere in the program has a
// German and a Japanese translation, so every view and dialog follows a language switch.
TEST(TranslationCoverage, EveryStringTableTextAndEveryTextWithAContextIsTranslated)
{
    InitTranslationResources();
    static const QRegularExpression entry(QStringLiteral(R"re(^\{(\d+),)re"), QRegularExpression::MultilineOption);
    static const QString lits = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    static const QRegularExpression withContext(
        QStringLiteral(R"re((?:QT_TRANSLATE_NOOP|translate)\(\s*"(\w+)"\s*,\s*)re") + lits +
        QStringLiteral(R"re(\s*[,)])re"));
    QList<unsigned> ids;
    const QDir strings(kSourceRoot + QStringLiteral("resources/strings"));
    for (const QString &name : strings.entryList({QStringLiteral("*.inc")}, QDir::Files))
        for (auto it = entry.globalMatch(ReadSource(strings.filePath(name))); it.hasNext();)
            ids.append(it.next().captured(1).toUInt());
    QList<Text> literals;
    QDirIterator files(kSourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        static const QRegularExpression commentLine(QStringLiteral(R"re(^\s*//.*$)re"),
                                                    QRegularExpression::MultilineOption);
        const QString text = ReadSource(path).remove(commentLine);
        for (auto it = withContext.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            literals.append({m.captured(1), JoinLiterals(m.captured(2)), path.mid(kSourceRoot.size())});
        }
    }
    ASSERT_GT(ids.size(), 200);
    ASSERT_GT(literals.size(), 150);
    for (const char *file : {":/translations/tavorlin_de.qm", ":/translations/tavorlin_ja.qm"}) {
        SCOPED_TRACE(file);
        QTranslator tr;
        ASSERT_TRUE(tr.load(QString::fromLatin1(file)));
        for (unsigned id : ids) {
            const QString source = platform::ResString(id);
            if (!HasWords(source))
                continue;
            EXPECT_FALSE(tr.translate("ResString", source.toUtf8().constData()).isEmpty())
                << "string " << id << " \"" << source.toStdString() << "\"";
        }
        for (const Text &t : literals) {
            if (!HasWords(t.source) || t.context == QLatin1String("QObject"))
                continue;
            EXPECT_FALSE(tr.translate(t.context.toLatin1().constData(), t.source.toUtf8().constData()).isEmpty())
                << t.where.toStdString() << " [" << t.context.toStdString() << "] \"" << t.source.toStdString() << "\"";
        }
    }
}

} // namespace
