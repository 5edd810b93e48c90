// The multiplexor line of a DBC frame (indicator M): kept as a signal of its frame, in every page, and as the
// frame's page place (start bit, length, byte order); pages that cannot be told apart by that place, or whose value
// does not read or does not fit it, are left out and named "identifier name (why)", so that the import says so.
#include "app/TavorlinApp.h"
#include "database/import/DbcDump.h"
#include "database/import/DbcImporter.h"
#include "database/import/VectorHeadlessImport.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::Messages;

namespace {

// One row of the table-driven import test. The body is parsed under a fixed frame line, and the
// other members are the expected result, first of the parser's frame and then of a full import. A
// row with pages expects its plain list empty, because the plain signals then live as copies
// inside the pages.
struct MuxCase {
    // Used for the failure trace and as the name of the row's .mdb file, so it must be unique in
    // the table and valid as a file name.
    const char *what;
    const char *body; // the signal lines of frame 100 "F"
    // Start and byte order are compared only when length is not 0, so their values in a row
    // without a place are mere fillers.
    int start, length, motorola; // the place kept (length 0: none)
    // One string per page in list order, such as "3:A,Sel,Q": page 3 holds its own signal A, then
    // copies of the plain signals Sel and Q in file order, even though Sel stands before A in the
    // file.
    QStringList pages;           // "value:signals" of each page, the plain copies last
    QStringList plain;           // the plain signals of a frame left without pages
    // Compared as a whole list, so the order of the entries and their exact wording both count.
    QStringList named;           // what the import names as left out
};

const char *const kNotANumber = "is not a whole number from 0 to 4294967295";

// Builds the text expected for a signal of frame F; identifier 100 is printed as 0x64. Entries
// that carry the frame name F_064 do not match this pattern and are written out in the table.
QString Named(const char *signal, const QString &why)
{
    return QStringLiteral("0x64 F.%1 (%2)").arg(QLatin1String(signal), why);
}

// Other tests pick rows by index (0, 1, 5, 6 and 8), so a new row belongs at the end. The width of
// the multiplexor sets the limit: with 2 bits the values 0 to 3 fit, so m3 becomes a page and m4
// is left out; with 32 bits even m4294967295 fits; with 33 bits no page is kept at all.
const MuxCase kCases[] = {
    {"byte 1", " SG_ Sel M : 8|8@1+ (1,0) [0|0] \"\" Y\n SG_ P0 m0 : 24|8@1+ (1,0) [0|0] \"\" Y\n"
               " SG_ P1 m1 : 16|8@1+ (1,0) [0|0] \"\" Y\n",
     8, 8, 0, {"0:P0,Sel", "1:P1,Sel"}, {}, {}},
    {"Motorola across bytes", " SG_ Sel M : 15|12@0+ (1,0) [0|0] \"\" Y\n SG_ A m7 : 39|8@0+ (1,0) [0|0] \"\" Y\n",
     15, 12, 1, {"7:A,Sel"}, {}, {}},
    {"values that do not read",
     " SG_ A m4294967296 : 8|8@1+ (1,0) [0|0] \"\" Y\n SG_ Sel M : 0|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ B m1x : 8|8@1+ (1,0) [0|0] \"\" Y\n SG_ C m-1 : 8|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ D m2 : 16|8@1+ (1,0) [0|0] \"\" Y\n",
     0, 8, 0, {"2:D,Sel"}, {},
     {Named("A", QStringLiteral("its page value m4294967296 ") + kNotANumber),
      Named("B", QStringLiteral("its page value m1x ") + kNotANumber),
      Named("C", QStringLiteral("its page value m-1 ") + kNotANumber),
      // The whole first byte is the frame's embedded identifier: no signal of it in the database.
      QStringLiteral("0x64 F_064.Sel (its place is the frame's embedded identifier)")}},
    {"values that do not fit",
     " SG_ Sel M : 0|2@1+ (1,0) [0|0] \"\" Y\n SG_ A m3 : 8|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ B m4 : 8|8@1+ (1,0) [0|0] \"\" Y\n SG_ C m4294967295 : 16|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ Q : 2|6@1+ (1,0) [0|0] \"\" Y\n",
     0, 2, 0, {"3:A,Sel,Q"}, {},
     {Named("B", QStringLiteral("its page value 4 does not fit its multiplexor's 2 bits")),
      Named("C", QStringLiteral("its page value 4294967295 does not fit its multiplexor's 2 bits"))}},
    {"the largest value of 32 bits",
     " SG_ Sel M : 0|32@1+ (1,0) [0|0] \"\" Y\n SG_ A m4294967295 : 32|8@1+ (1,0) [0|0] \"\" Y\n", 0, 32, 0,
     {"4294967295:A,Sel"}, {}, {}},
    {"longer than 32 bits",
     " SG_ Sel M : 0|33@1+ (1,0) [0|0] \"\" Y\n SG_ A m1 : 40|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ P : 48|8@1+ (1,0) [0|0] \"\" Y\n",
     0, 0, 0, {}, {"Sel", "P"}, {Named("A", QStringLiteral("its multiplexor is longer than 32 bits"))}},
    {"a second multiplexor",
     " SG_ Sel M : 0|4@1+ (1,0) [0|0] \"\" Y\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ Sel2 M : 4|4@1+ (1,0) [0|0] \"\" Y\n SG_ B m2 : 16|8@1+ (1,0) [0|0] \"\" Y\n",
     0, 0, 0, {}, {"Sel", "Sel2"},
     {Named("A", QStringLiteral("its frame has a second multiplexor")),
      Named("B", QStringLiteral("its frame has a second multiplexor"))}},
    {"an extended multiplexor",
     " SG_ Sel M : 0|4@1+ (1,0) [0|0] \"\" Y\n SG_ Sub m1M : 4|4@1+ (1,0) [0|0] \"\" Y\n"
     " SG_ A m2 : 8|8@1+ (1,0) [0|0] \"\" Y\n",
     0, 0, 0, {}, {"Sel"},
     {Named("Sub", QStringLiteral("its frame has an extended multiplexor (mNM)")),
      Named("A", QStringLiteral("its frame has an extended multiplexor (mNM)"))}},
    {"every page too large for its multiplexor",
     " SG_ Sel M : 0|1@1+ (1,0) [0|0] \"\" Y\n SG_ A m2 : 8|8@1+ (1,0) [0|0] \"\" Y\n", 0, 0, 0, {}, {"Sel"},
     {Named("A", QStringLiteral("its page value 2 does not fit its multiplexor's 1 bits"))}},
    {"a multiplexor without its byte order",
     " SG_ Sel M : 0|4 (1,0) [0|0] \"\" Y\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" Y\n", 0, 0, 0, {}, {"Sel"},
     {Named("A", QStringLiteral("its multiplexor has no byte order")),
      QStringLiteral("0x64 F_064.Sel (its byte order is not the database's)")}},
    {"no multiplexor", " SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" Y\n SG_ P : 0|8@1+ (1,0) [0|0] \"\" Y\n", 0, 0, 0, {},
     {"P"}, {Named("A", QStringLiteral("its frame has no multiplexor"))}},
    {"a multiplexor line not imported",
     " SG_ Sel M : 0|0@1+ (1,0) [0|0] \"\" Y\n SG_ A m1 : 8|8@1+ (1,0) [0|0] \"\" Y\n", 0, 0, 0, {}, {},
     {Named("Sel", QStringLiteral("its length is not 1 to 64 bits")),
      Named("A", QStringLiteral("a multiplexor line of its frame is not imported"))}},
};

// Collects the acronyms along the pNext chain. A null head gives an empty list, which joins to an
// empty string in the texts compared below.
QStringList Names(const VectorSignalNode *s)
{
    QStringList out;
    for (; s; s = s->pNext)
        out.append(s->szAcronym.Text());
    return out;
}

class DbcMultiplexorImportTest : public ::testing::Test {
protected:
    // The template folder and the message record are shared by the whole process, so they are set
    // again before each test. A failed assertion here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
        Messages().Clear();
    }
    // Each call replaces the same mux.dbc. The QFile closes when it goes out of scope, so the
    // bytes are on disk before the caller opens the path. EXPECT is used because ASSERT cannot
    // stand in a function that returns a value.
    QString Write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("mux.dbc"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(DbcMultiplexorImportTest, TheMultiplexorIsKeptAndWhatCannotBeToldApartIsNamed)
{
    // Each row goes through two stages: the bytes are parsed directly to look at the frame model,
    // then the same bytes are imported from a file to look at what is named as left out.
    for (const MuxCase &c : kCases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = QByteArray("BO_ 100 F: 8 X\n") + c.body;
        // Twice over one importer: nothing of the first parse stays behind.
        CDbcImporter dbc;
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(dbc.ParseBytes(file, QStringLiteral("mux.dbc")), 1);
            const VectorFrameNode *f = dbc.pFrameHead;
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->bMultiplexed, c.pages.isEmpty() ? 0 : 1);
            EXPECT_EQ(f->iMuxLength, c.length);
            // Without a place only the zero length is checked here; the test of several frames
            // also checks that the start bit is 0.
            if (c.length != 0) {
                EXPECT_EQ(f->iMuxStartBit, c.start);
                EXPECT_EQ(f->bMuxMotorola, c.motorola);
            }
            QStringList pages;
            for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext) {
                pages.append(QString::number(g->uiModeValue) + QLatin1Char(':') + Names(g->pSignals).join(','));
                // The multiplexor mark must survive the copying: the copy of Sel in every page
                // carries it, and no other signal there does.
                for (const VectorSignalNode *s = g->pSignals; s; s = s->pNext)
                    EXPECT_EQ(s->bMultiplexor, s->szAcronym == QStringLiteral("Sel") ? 1 : 0);
            }
            EXPECT_EQ(pages, c.pages);
            // Either the pages or this list holds the plain signals: for the row with 33 bits it
            // is Sel and P, for a frame with pages it is empty.
            EXPECT_EQ(Names(f->pSignals), c.plain);
        }
        // The import names each page signal left out, which makes it report them (the command's exit 3).
        QString error;
        // Declared inside the loop so that names from one row cannot show up in the next.
        ImportLeftOutSignals leftOut;
        ASSERT_EQ(RunHeadlessImport(Write(file), m_dir.filePath(QLatin1String(c.what) + QStringLiteral(".mdb")), &error, &leftOut), 1)
            << qPrintable(error);
        EXPECT_EQ(leftOut.astrNamed, c.named);
        EXPECT_EQ(leftOut.Any(), !c.named.isEmpty());
    }
}

// Every multiplexed frame of a file is checked, not only the last one read.
TEST_F(DbcMultiplexorImportTest, EachFrameOfTheFileIsCheckedOnItsOwn)
{
    CDbcImporter dbc;
    // A frame that keeps its pages stands between two that lose theirs, the first for a second
    // multiplexor and the last for a value too large for 1 bit. A verdict carried over from a
    // neighbour would change one of the three lines expected below.
    const QByteArray file = QByteArray("BO_ 100 F: 8 X\n") + kCases[6].body + "\nBO_ 101 G: 8 X\n" + kCases[0].body +
                            "\nBO_ 102 H: 8 X\n" + kCases[8].body;
    ASSERT_EQ(dbc.ParseBytes(file, QStringLiteral("mux.dbc")), 1);
    QStringList frames;
    for (const VectorFrameNode *f = dbc.pFrameHead; f; f = f->pNext) {
        QStringList pages;
        for (const VectorModeGroup *g = f->pModeGroups; g; g = g->pNext)
            pages.append(QString::number(g->uiModeValue) + QLatin1Char(':') + Names(g->pSignals).join(','));
        frames.append(QStringLiteral("%1 %2 %3|%4 [%5] plain %6")
                          .arg(f->szFrameName.Text())
                          .arg(f->bMultiplexed)
                          .arg(f->iMuxStartBit)
                          .arg(f->iMuxLength)
                          .arg(pages.join(' '))
                          .arg(Names(f->pSignals).join(',')));
    }
    // Frames without pages read 0|0, so no remains of a refused multiplexor's place are left in
    // them. The line of G ends in a space because its plain list is empty.
    EXPECT_EQ(frames, (QStringList{QStringLiteral("F 0 0|0 [] plain Sel,Sel2"),
                                   QStringLiteral("G 1 8|8 [0:P0,Sel 1:P1,Sel] plain "),
                                   QStringLiteral("H 0 0|0 [] plain Sel")}));
}

// The dump shows the place and the multiplexor among the frame's signals, as the outside readers list it.
TEST_F(DbcMultiplexorImportTest, TheDumpShowsThePlaceAndTheMultiplexor)
{
    CDbcImporter dbc;
    ASSERT_EQ(dbc.ParseBytes(QByteArray("BO_ 100 F: 8 X\n") + kCases[1].body, QStringLiteral("mux.dbc")), 1);
    const QJsonObject frame = DbcModelToJson(dbc, QStringLiteral("mux.dbc"))["frames"].toArray()[0].toObject();
    // The start bit is given as the DBC line writes it, 15 for this Motorola signal.
    EXPECT_EQ(frame["multiplexor"].toObject(),
              (QJsonObject{{"start_bit", 15}, {"length", 12}, {"byte_order", "big_endian"}}));
    QStringList signalList;
    for (const QJsonValue &v : frame["signals"].toArray()) {
        const QJsonObject s = v.toObject();
        // The dash needs an explicit null: a missing mux_value would be undefined rather than null
        // in this const object and would print as 0.
        signalList.append(QStringLiteral("%1 %2 %3")
                              .arg(s["name"].toString())
                              .arg(s["is_multiplexer"].toBool())
                              .arg(s["mux_value"].isNull() ? QStringLiteral("-") : QString::number(s["mux_value"].toInt())));
    }
    // The dump puts Sel first and gives it no page value, whereas the page in the model lists A
    // before its copy of Sel.
    EXPECT_EQ(signalList, QStringList({"Sel 1 -", "A 0 7"}));
    // A frame without pages has no place.
    ASSERT_EQ(dbc.ParseBytes(QByteArray("BO_ 100 F: 8 X\n") + kCases[5].body, QStringLiteral("mux.dbc")), 1);
    // The same importer has just parsed the row with the multiplexor of 33 bits, so this also
    // shows that the place from the earlier parse is gone.
    EXPECT_TRUE(DbcModelToJson(dbc, QStringLiteral("mux.dbc"))["frames"].toArray()[0].toObject()["multiplexor"].isNull());
}

} // namespace
