#pragma once
// Shared pieces of the main window tests: a private settings file, a main window with the document templates,
// a file chooser that answers from a queue, and a device link that records what is sent and scheduled and hands
// out the stored records a test gives it.
#include "RecordingDevice.h"
#include "ScriptedFileChooser.h"
#include "app/AppSettings.h"
#include "app/FileChooser.h"
#include "device/VXKorvane.h"
#include "shell/MainFrame.h"

#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Queues the file chooser's next answer: a path, or an empty text for Cancel.
    void QueueFile(const QString &path) { m_chooser.Answer(path); }
    QString TempPath(const QString &name) const { return m_dir.filePath(name); }
    int Frames() const;

    QTemporaryDir m_dir;
    testing_support::ScriptedFileChooser m_chooser;
    CMainFrame *frame = nullptr;
    // The frame's geometry as its construction left it, before the fixture gives it a size of its own.
    QRect constructedGeometry;
    testing_support::RecordingDevice *device = nullptr;
};
