// Where a file that a configuration names is looked for: where it is named when it is there, else beside the
// configuration, under the name after its last separator of either kind.
#include "mainframe/ConfigFilePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ConfigFilePath, AFileNotWhereItIsNamedIsLookedForBesideTheConfiguration)
{
    QTemporaryDir dir;
    const QString present = QDir(dir.path()).filePath(QStringLiteral("present.dbc"));
    {
        QFile f(present);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("gone/missing.tft"));
    const struct {
        QString config;
        QString file;
        QString found;
    } cases[] = {
        {QStringLiteral("/work/cfg/a.cfg"), present, present},
        {QStringLiteral("/work/cfg/a.cfg"), missing, QStringLiteral("/work/cfg/missing.tft")},
        {QStringLiteral("/work/cfg/a.cfg"), QStringLiteral("D:\\old\\table.tft"), QStringLiteral("/work/cfg/table.tft")},
        {QStringLiteral("/work/cfg/a.cfg"), QStringLiteral("bare.ucs"), QStringLiteral("/work/cfg/bare.ucs")},
        {QStringLiteral("C:\\cfgs\\b.cfg"), QStringLiteral("/old/x.rft"), QStringLiteral("C:\\cfgs/x.rft")},
        {QStringLiteral("c.cfg"), QStringLiteral("/old/y.rft"), QStringLiteral("/y.rft")},
        {QStringLiteral("/d.cfg"), QStringLiteral("/old/z.rft"), QStringLiteral("/z.rft")},
        {QString(), QStringLiteral("/old/w.rft"), QStringLiteral("/old/w.rft")},
        {QStringLiteral("/work/cfg/a.cfg"), QStringLiteral("  "), QStringLiteral("  ")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RelocateFile(c.config, c.file), c.found) << c.config.toStdString() << " " << c.file.toStdString();
}
