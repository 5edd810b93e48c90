#include "MainFrameTestSupport.h"

#include "app/AppCoreGlobals.h"
#include "app/ui/DocTemplate.h"
#include "app/TavorlinApp.h"

#include <QMdiArea>

void MainFrameTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini")));
    SetFileChooser([this](const FileRequest &req, FileAnswer *ans) {
        m_requests.append(req);
        const QString path = m_files.isEmpty() ? QString() : m_files.dequeue();
        if (path.isEmpty())
            return false;
        ans->strPathName = path;
        ans->strFileName = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        return true;
    });
    device = new FakeDevice;
    g_pVXDevice = device;
    frame = new CMainFrame;
    frame->resize(1200, 760);
    frame->show();
    TheApp().m_pMainWnd = frame;
    TheApp().m_DocTemplates = CreateDocTemplates();
}

void MainFrameTest::TearDown()
{
    delete frame;
    TheApp().m_pMainWnd = nullptr;
    g_pVXDevice = nullptr;
    delete device;
    SetFileChooser(nullptr);
    SetAppIniFilePath(QString());
}

int MainFrameTest::Frames() const
{
    return int(frame->MdiArea()->subWindowList().size());
}
