// From program source to device: TavoComp, started with a ".psf" holding a function and OnFrame code, builds it
// with the stand-in compiler batch into the ".out" beside the file, and the Program Blocks dialog downloads that
// file to the device byte for byte.
#include "DeviceTestSupport.h"
#include "PumpUntil.h"
#include "TestMain.h"

#include "app/AppCoreGlobals.h"
#include "app/MonitoringStopHook.h"
#include "app/MonitoringFlags.h"
#include "app/TavorlinApp.h"
#include "automation/ProgramBlocksState.h"
#include "automation/ui/PgmBlock.h"
#include "device/sinks/ProgramBlocksSink.h"
#include "monitoring/MonitoringCommands.h"
#include "platform/Clock.h"

#include "model/StvSrcObj.h"
#include "ui/StvDialogs.h"
#include "ui/StvMainFrm.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// TavoComp's boxes answered OK; what they said is kept.
class Boxes : public StvMessageBoxes {
public:
    Answer Show(QWidget *, const QString &text, const QString &, Buttons, Icon) override
    {
        texts << text;
        return Answer::Ok;
    }
    QStringList texts;
};

// Monitoring as the download needs it: a start that goes online and a stop that goes offline.
class OnlineMonitoring : public IMonitoringControl {
public:
    OnlineMonitoring()
    {
        SetMonitoringControl(this);
        SetMonitoringStartCommand([] {
            g_bOffline = 0;
            g_bMonitoringStopped = 0;
        });
    }
    ~OnlineMonitoring() override
    {
        SetMonitoringControl(nullptr);
        SetMonitoringStartCommand(nullptr);
    }
    void OnMonitoringStop() override
    {
        g_bOffline = 1;
        g_bMonitoringStopped = 1;
    }
};

class TavoCompToDevice : public device_test::LinkTest {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cc")).isEmpty())
            GTEST_SKIP() << "no C compiler (cc) is installed: the stand-in batch cannot build";
        ASSERT_TRUE(dir.isValid());
        StartSim("default12", [](ksim::SimConfig &cfg) { cfg.maxDownload = 4 << 20; });
        ASSERT_EQ(ConnectDevice(), VX_OK);
        g_pVXDevice = dev.get();
        dev->SetProgramBlockPauseMs(0); // the pause after each block passes at the next turn of the event loop
        platform::Clock::Install(&clock);
        csource = dir.filePath(QStringLiteral("vxprog.c"));
        // The stand-in batch finds the C source through the environment the editor passes on to it.
        hadCsource = qEnvironmentVariableIsSet("TAVOCOMP_CSOURCE");
        oldCsource = qgetenv("TAVOCOMP_CSOURCE");
        qputenv("TAVOCOMP_CSOURCE", csource.toLocal8Bit());
    }
    void TearDown() override
    {
        if (hadCsource)
            qputenv("TAVOCOMP_CSOURCE", oldCsource);
        else
            qunsetenv("TAVOCOMP_CSOURCE");
        SetProgramBlocksSink(nullptr);
        g_pVXDevice = nullptr;
        platform::Clock::Install(nullptr);
        LinkTest::TearDown();
    }
    QTemporaryDir dir;
    platform::FakeClock clock;
    QString csource;
    bool hadCsource = false;
    QByteArray oldCsource;
};

} // namespace

TEST_F(TavoCompToDevice, TheBuiltProgramReachesTheDeviceByteForByte)
{
    const QString psf = dir.filePath(QStringLiteral("frame counter.psf"));
    {
        StvSrcObj src;
        ASSERT_EQ(src.Init(), 0);
        src.UpdateVarCode(QStringLiteral("int frames;\n"));
        ASSERT_EQ(src.AddFunction(QStringLiteral("Count"), QString(),
                                  QStringLiteral("void Count(void)\n{\n\t++frames;\n}")),
                  0);
        src.UpdateEventCodeByIndex(1, QStringLiteral("void OnFrame(DataFrame *frame, uchar channel)\n{\n\tCount();\n}"));
        ASSERT_EQ(src.SaveFile(psf), 0);
    }
    Boxes boxes;
    StvMainFrm editor;
    editor.SetMessageBoxes(&boxes);
    editor.Form_Load(psf);
    ASSERT_EQ(editor.mLastOpenedFile, psf);
    // This test installs no editor settings: start-up has told so, and the two paths of the build are given here.
    boxes.texts.clear();
    editor.mCompBat = QStringLiteral(TAVOCOMP_BUILD_TOOL);
    editor.mCompFileName = csource;
    editor.mnuBuildExe_Click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor.StatusPanel2.isEmpty(); }, 120000)) << "the batch's end";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(editor.StatusPanel(2)->text(), QStringLiteral("Compilation Complete!"));
    const QString out = dir.filePath(QStringLiteral("frame counter.out"));
    ASSERT_TRUE(QFile::exists(out));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray program = file.readAll();
    ASSERT_FALSE(program.isEmpty());

    // The Program Blocks dialog downloads the editor's output.
    testing_support::Messages().Clear();
    OnlineMonitoring monitoring;
    TheApp().m_strProgramBlockFileName = out;
    g_bProgramBlockDownloaded = 0;
    CPgmBlock dlg;
    SetProgramBlocksSink(&dlg);
    dlg.EnableBox()->setChecked(true);
    QTest::mouseClick(dlg.DownloadButton(), Qt::LeftButton);
    ASSERT_TRUE(testing_support::PumpUntil([] { return testing_support::Messages().Count() > 0; },
                                           "the download's result"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(testing_support::Messages().Texts(), QStringList{QStringLiteral("Download is successful!")});
    ASSERT_TRUE(sim->storedProgram("current.out").has_value());
    const auto stored = *sim->storedProgram("current.out");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(stored.data()), qsizetype(stored.size())), program);
}
