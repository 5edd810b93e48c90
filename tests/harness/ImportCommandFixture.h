#pragma once
// The fixture of an import command's tests: a folder of its own for the sources and databases, the program's
// template databases, scripted file choices and scripted import dialogs (Dialogs: ScriptedImportDialogs or a
// command's own variant of it).
#include "ScriptedFileChooser.h"
#include "KeptHook.h"
#include "ScriptedImportDialogs.h"
#include "SignalDatabaseBuilder.h"

#include "app/TavorlinApp.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testing_support {

template <class Dialogs = ScriptedImportDialogs>
class ImportCommandFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TheApp().m_strTemplateFolder = BuiltTemplateFolder();
    }
    void TearDown() override { m_cacheHook.Restore(); }

    QString Path(const QString &name) const { return m_dir.filePath(name); }
    QString Write(const QString &name, const QByteArray &content)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    // The databases in the fixture's folder.
    QStringList Databases() const { return QDir(m_dir.path()).entryList({QStringLiteral("*.mdb")}, QDir::Files); }

    // The program's frame-id cache hook, whatever the import or the test did with it.
    KeptHook<void (*)()> m_cacheHook{CTavorlinAppDatabase::s_pfnCacheFrameIds};
    QTemporaryDir m_dir;
    ScriptedFileChooser m_files;
    Dialogs m_dialogs;
};

} // namespace testing_support
