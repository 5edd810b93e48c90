/*
 * Lets a test describe a configuration in memory, run the program's loader on it and then look at
 * what the load did. SetUp puts a recorder in place of the program's windows and TearDown puts the
 * former ones back. A test fills an Image and passes it to LoadImage, which turns it into bytes
 * for Load; afterwards it reads the counters and lists in windows and the numbers from MessageIds.
 */
#pragma once
// The binary configuration tests' fixture: a temporary folder with its settings file, windows that record what
// a load asks of them, and the load of a built file by the program's binary loader.
#include "BinaryConfigBuilder.h"
#include "ConfigTestSupport.h"
#include "TestMain.h"

#include "config/BinaryConfigLoad.h"
#include "config/ConfigWindows.h"
#include "framework/ViewMgr.h"
#include "mainframe/ConfigFilePath.h"

#include <QStringList>

namespace binary_config_test {

// Notes the calls a test can ask about and ignores the rest. Names put in refused before a load
// make OpenMonitorView and HasViewTemplate answer false, and a refused monitor view is not listed
// in opened.
class RecordingWindows : public IConfigWindows {
public:
    void CloseAllViews() override { ++closes; }
    void ApplyLanguage(int language) override { languages << language; }
    void CheckViewLayoutChanged() override {}
    bool ConfigurationUnsavedAndChanged() override { return false; }
    void RestoreMinimizedMainWindow() override {}
    void SaveConfiguration() override {}
    void ClearBuffer() override {}
    void SaveViewPlacements() override {}
    bool OpenMonitorView(const QString &docName) override
    {
        if (refused.contains(docName))
            return false;
        opened << docName;
        return true;
    }
    void MinimizeFrameOfKind(int kind) override { minimized << kind; }
    void OpenGraphView(const QString &docName) override { graphs << docName; }
    void OpenDocumentView(const QString &docName) override { documents << docName; }
    bool HasViewTemplate(const QString &docName) override { return !refused.contains(docName); }
    void SetConfigurationFileName() override {}
    bool RestoreViewZOrder() override { return false; }
    void SetMainWindowTitle(const QString &title) override { titles << title; }
    void OpenDiagnosticView() override
    {
        ++diagnosticViews;
        // The recorder creates no view, so it sets the open flag itself.
        CViewMgr::GetInstance()->m_bRespViewOpen = 1;
    }

    int closes = 0;
    int diagnosticViews = 0;
    QList<int> languages;
    QStringList opened, graphs, documents, refused, titles;
    QList<int> minimized;
};

class BinaryConfigTest : public ConfigFileTest {
protected:
    void SetUp() override
    {
        ConfigFileTest::SetUp();
        // Must be fetched before the recorder goes in: the recorder is a member of the fixture,
        // and its address would otherwise stay registered after the fixture is destroyed.
        m_pProgramWindows = GetConfigWindows();
        SetConfigWindows(&windows);
        testing_support::Messages().Clear();
    }
    void TearDown() override
    {
        SetConfigWindows(m_pProgramWindows);
        ConfigFileTest::TearDown();
    }

    // Writes the bytes as name in the test folder, makes it the configuration path and loads it.
    BinaryLoadResult Load(const QByteArray &bytes, const char *name = "cfg.tvl")
    {
        const QString path = Write(name, bytes);
        g_pszConfigFilePath = path;
        return LoadBinaryConfiguration(path);
    }
    BinaryLoadResult LoadImage(const Image &image, const char *name = "cfg.tvl")
    {
        return Load(Builder::File(image), name);
    }
    QList<unsigned> MessageIds() const { return testing_support::Messages().Ids(); }

    RecordingWindows windows;
    IConfigWindows *m_pProgramWindows = nullptr;
};

} // namespace binary_config_test
