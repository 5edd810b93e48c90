/*
 * Fixture and helpers that let a test write raw bytes to a scratch folder, read them back, and run
 * configuration through CXMLSaveLoad in memory.
 */
#pragma once
// A temporary folder with its own settings file for every configuration test.
#include "app/AppSettings.h"
#include "config/XMLSaveLoad.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini"))); }
    void TearDown() override { SetAppIniFilePath(QString()); }

    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString Write(const char *name, const QByteArray &bytes) const
    {
        // WriteOnly truncates, so a second write under the same name replaces the first. If the
        // open fails, the path still comes back and no file is written.
        const QString p = Path(name);
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return p;
    }
    static QByteArray Read(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

namespace config_test {

// The working configuration as the save writes it.
inline QByteArray Save()
{
    CXMLSaveLoad xml;
    // EXPECT does not stop the function, so the writes below run even after a failure here.
    EXPECT_TRUE(xml.CreateDocument());
    xml.WriteAllElements();
    xml.WriteOpenedViews();
    return xml.DocumentText().toUtf8();
}

inline int LoadBytes(const QByteArray &bytes)
{
    CXMLSaveLoad xml;
    return xml.LoadConfigurationBytes(bytes);
}

} // namespace config_test
