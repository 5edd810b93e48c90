#pragma once
// Shared pieces of the application core tests: a private settings file per test and the harness's recording
// device.
#include "RecordingDevice.h"
#include "app/AppSettings.h"

#include <QTemporaryDir>

class CMainFrame;

#include <gtest/gtest.h>

// Points the settings file at an empty temporary folder for the length of a test.
class IniFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("VXTavorlin.ini"));
        SetAppIniFilePath(m_path);
    }
    void TearDown() override { SetAppIniFilePath(QString()); }

    // Writes the settings file (lines joined by CR LF).
    void WriteIni(const QString &text);
    QString IniPath() const { return m_path; }
    QString TempPath(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_path;
};

// A settings file of its own, and a main window with the document templates (no start-up); the window goes at
// the tear-down.
class MainFrameFixture : public IniFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The child frames of the main window.
    int Frames() const;

    CMainFrame *frame = nullptr;
};

// A settings file of its own and a full start-up per test: the tear-down ends the application and removes what
// the start left behind (dialogs shown without waiting for them, the main window, the device object, the lists).
class StartedAppFixture : public IniFixture {
protected:
    void TearDown() override;
    // Points the device's service port at a port of 127.0.0.1 where nothing listens (one the system just handed
    // out and took back): a device that does not answer.
    static void UseUnansweredServicePort();
};

using testing_support::RecordingDevice;
