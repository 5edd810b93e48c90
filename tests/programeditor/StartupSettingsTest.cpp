// The editor's settings: reading and writing single values, and what the window's load makes of them.

#include "EditorWindowFixture.h"
#include "ui/RegistrySettings.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>

namespace {

QString Read(const char *name)
{
    return GetRegistryValue(RegistryRoot::LocalMachine, kSettingsKey, QLatin1String(name));
}

TEST(RegistryValues, TextsNumbersAndMissingValues)
{
    EditorSettings settings;
    settings.Installation({{QStringLiteral("FCompBat"), QStringLiteral("/opt/vx/build one")}});
    EXPECT_EQ(Read("FCompBat"), QStringLiteral("/opt/vx/build one"));
    // A text comes back exactly as stored, its blanks at both ends and inside too, written and read twice.
    for (int round = 0; round < 2; ++round) {
        const QString padded = QStringLiteral("  /opt/vx/my build %1  ").arg(round);
        settings.User(QStringLiteral("FCompFileName"), padded);
        EXPECT_EQ(Read("FCompFileName"), padded) << round;
        ASSERT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, kSettingsKey, QStringLiteral("String"),
                                   QStringLiteral("FHelpFile"), padded + QLatin1Char(' ')),
                  0);
        EXPECT_EQ(Read("FHelpFile"), padded + QLatin1Char(' ')) << round;
    }
    EXPECT_EQ(Read("FHelp"), QString());
    EXPECT_EQ(GetRegistryValue(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\VX"), QStringLiteral("FCompBat")),
              QString());
    // The user's own value stands before the installation's.
    settings.Installation({{QStringLiteral("Language"), QStringLiteral("0")}});
    settings.User(QStringLiteral("Language"), QStringLiteral("1"));
    EXPECT_EQ(Read("Language").trimmed(), QStringLiteral("1"));
    // A number reads as decimal text with a blank before it when it is 0 or more.
    const struct {
        int stored;
        const char *read;
    } numbers[] = {{0, " 0"}, {7, " 7"}, {-5, "-5"}};
    for (const auto &n : numbers) {
        settings.User(QStringLiteral("N"), n.stored);
        EXPECT_EQ(Read("N"), QLatin1String(n.read)) << n.stored;
    }
}

TEST(RegistryValues, SetWritesTextsAndRoundedNumbers)
{
    EditorSettings settings;
    const QString key = kSettingsKey;
    EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, key, QStringLiteral("String"), QStringLiteral("A"),
                               QStringLiteral("x y")),
              0);
    EXPECT_EQ(settings.UserValue(QStringLiteral("A")).toString(), QStringLiteral("x y"));
    const struct {
        const char *data;
        int stored;
    } numbers[] = {{"1", 1},    {"0", 0},   {" 1", 1},           {"1.6x", 2},
                   {"2.5", 2},  {"-3", -3}, {"abc", 0},          {"2147483647", 2147483647},
                   {"-2147483648", -2147483647 - 1}};
    for (const auto &n : numbers) {
        EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, key, QStringLiteral("Number"), QStringLiteral("N"),
                                   QLatin1String(n.data)),
                  0)
            << n.data;
        EXPECT_EQ(settings.UserValue(QStringLiteral("N")).toInt(), n.stored) << n.data;
    }
    // Past the 32 bits of the value: refused, the stored value kept.
    for (const char *beyond : {"2147483648", "-2147483649"}) {
        EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, key, QStringLiteral("Number"), QStringLiteral("N"),
                                   QLatin1String(beyond)),
                  -1)
            << beyond;
        EXPECT_EQ(settings.UserValue(QStringLiteral("N")).toInt(), -2147483647 - 1) << beyond;
    }
    EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, key, QStringLiteral("Number"), QStringLiteral("N"),
                               QString()),
              -1);
    EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, key, QStringLiteral("number"), QStringLiteral("M"),
                               QStringLiteral("5")),
              0);
    EXPECT_FALSE(settings.UserValue(QStringLiteral("M")).isValid());
    EXPECT_EQ(SetRegistryValue(RegistryRoot::LocalMachine, QStringLiteral("VX"), QStringLiteral("String"),
                               QStringLiteral("A"), QStringLiteral("5")),
              -1);
}

struct LanguageCase {
    const char *what;
    QVariant stored;
    bool german;
};

class StoredLanguage : public EditorWindow, public ::testing::WithParamInterface<LanguageCase>
{
};

TEST_P(StoredLanguage, ChoosesTheTexts)
{
    const LanguageCase &c = GetParam();
    if (c.stored.isValid()) {
        settings.User(QStringLiteral("Language"), c.stored);
    }
    StvMainFrm &w = Load();
    EXPECT_EQ(w.windowTitle(), c.german ? QStringLiteral("Programm Block Editor und Compiler")
                                        : QStringLiteral("Program Block Editor and Compiler"));
    EXPECT_EQ(w.mLanguage, c.german ? 1 : 0);
    EXPECT_EQ(w.mnuGermanItem->isChecked(), c.german);
    EXPECT_EQ(w.mnuEnglishItem->isChecked(), !c.german);
    EXPECT_EQ(w.mnuFile->menuAction()->text(), c.german ? QStringLiteral("&Datei") : QStringLiteral("&File"));
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLanguage,
                         ::testing::Values(LanguageCase{"text1", QStringLiteral("1"), true},
                                           LanguageCase{"number1", 1, true},
                                           LanguageCase{"blanks", QStringLiteral(" 1 "), true},
                                           LanguageCase{"missing", QVariant(), false},
                                           LanguageCase{"empty", QStringLiteral(""), false},
                                           LanguageCase{"negative", QStringLiteral("-1"), false},
                                           LanguageCase{"above255", QStringLiteral("256"), false},
                                           LanguageCase{"two", QStringLiteral("2"), false},
                                           LanguageCase{"number255", 255, false},
                                           LanguageCase{"zero", 0, false}),
                         [](const auto &info) { return std::string(info.param.what); });

TEST_F(EditorWindow, AWholeInstallationSetsTheHelpFileAndShowsNothing)
{
    StvMainFrm &w = Load();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(w.ProgramHelpFile, QStringLiteral("/opt/vx/help.html"));
    EXPECT_EQ(w.mCompBat, QStringLiteral("/opt/vx/tavocomp-build"));
    EXPECT_EQ(w.mCompFileName, QStringLiteral("/tmp/vxprog.c"));
    EXPECT_EQ(w.mProgBlkIcon, QString());
}

TEST(EditorInstallation, AMissingPathShowsTheCorruptedInstallationBox)
{
    for (const char *missing : {"FHelp", "FCompBat", "FCompFileName"}) {
        EditorSettings settings;
        QVariantMap values{{QStringLiteral("FCompBat"), QStringLiteral("b")},
                           {QStringLiteral("FCompFileName"), QStringLiteral("c")},
                           {QStringLiteral("FHelp"), QStringLiteral("h")}};
        values.remove(QLatin1String(missing));
        settings.Installation(values);
        ScriptedBoxes boxes;
        StvMainFrm w;
        w.SetMessageBoxes(&boxes);
        w.Form_Load(QString());
        ASSERT_EQ(boxes.shown.size(), 1u) << missing;
        EXPECT_EQ(boxes.shown[0].text, QStringLiteral("This installation has been corrupted.  Please reinstall the software."));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Error"));
        EXPECT_EQ(boxes.shown[0].buttons, StvMessageBoxes::Buttons::Ok);
        EXPECT_EQ(boxes.shown[0].icon, StvMessageBoxes::Icon::Critical);
        EXPECT_EQ(w.ProgramHelpFile, QString()) << missing;
        // The load goes on all the same.
        EXPECT_EQ(w.StatusPanel(1)->text(), QStringLiteral("File="));
    }
}

TEST_F(EditorWindow, TheIconComesFromItsPictureAndAnUnreadableOneChangesNothing)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("block.png"));
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    settings.Installation({{QStringLiteral("FProgBlkIcon"), picture}});
    EXPECT_FALSE(Load().windowIcon().isNull());
    EXPECT_TRUE(boxes.shown.empty());

    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(QFile(broken).open(QIODevice::WriteOnly));
    settings.Installation({{QStringLiteral("FProgBlkIcon"), broken}});
    EXPECT_TRUE(Load().windowIcon().isNull());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(EditorWindow, ClosingWritesTheLanguageAsANumber)
{
    Load();
    window->mnuGerman_Click();
    EXPECT_FALSE(settings.UserValue(QStringLiteral("Language")).isValid());
    ASSERT_TRUE(window->close());
    EXPECT_EQ(settings.UserValue(QStringLiteral("Language")).toString(), QStringLiteral("1"));
    StvMainFrm &again = Load();
    EXPECT_EQ(again.mLanguage, 1);
    again.mnuEnglish_Click();
    ASSERT_TRUE(again.close());
    EXPECT_EQ(settings.UserValue(QStringLiteral("Language")).toString(), QStringLiteral("0"));
}

TEST_F(EditorWindow, AStoredLanguageWithoutTextsIsWrittenBackAsEnglish)
{
    settings.User(QStringLiteral("Language"), QStringLiteral("7"));
    Load();
    ASSERT_TRUE(window->close());
    EXPECT_EQ(settings.UserValue(QStringLiteral("Language")).toString(), QStringLiteral("0"));
}

} // namespace
