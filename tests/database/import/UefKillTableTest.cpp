// A UEF import over a subnet's earlier database, ended by a kill at each of its write steps in turn: every write,
// truncation and sync of a database file, every step of the frames and virtual devices written, and every sync
// of the saves and of the folder once the new file is in place. Whatever the step, the target afterwards is the
// earlier database byte for byte or the whole new one (every frame, every virtual device and its signals), never
// a part of it. The import runs in a child process that ends itself with SIGKILL at the chosen step, so that the
// table does not depend on timing.
#include "app/ImportProgress.h"
#include "app/TavorlinApp.h"
#include "database/import/UefImport.h"
#include "framework/OzmGlobalsMgr.h"
#include "platform/SafeSave.h"

#include "ImportDbReader.h"
#include "SignalDatabaseBuilder.h"
#include "TestMain.h"
#include "WatchingVfs.h"
#include "WriteTargetKinds.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using import_test::QueryRows;
using write_target_test::ReadAll;
using write_target_test::WriteAll;

const QByteArray kEarlierUef = "GeneratedOn = 12/01/2004\n"
                               "SignalID = 1\nSignalLongName = Old\nSignalShortName = Old\nSignalDataType = UNM\n"
                               "SignalLength = 8\n"
                               "MessageID = 1\nMessageSubnet = HS\nMessageCANID = $100\nMessageName = Before\n"
                               "MessageStartBitPos(0) = 1\n"
                               "DeviceName = Earlier\nTxSignalID = 1\nTxSignalMessage = 1\n";

QByteArray NewUef()
{
    QByteArray text = "GeneratedOn = 12/01/2004\n";
    for (int s = 1; s <= 4; ++s)
        text += "SignalID = " + QByteArray::number(s) + "\nSignalLongName = Sig" + QByteArray::number(s) +
                "\nSignalShortName = Sig" + QByteArray::number(s) + "\nSignalDataType = UNM\nSignalLength = 8\n";
    for (int m = 1; m <= 6; ++m)
        text += "MessageID = " + QByteArray::number(m) + "\nMessageSubnet = HS\nMessageCANID = $" +
                QByteArray::number(0x200 + m, 16) + "\nMessageName = Frame" + QByteArray::number(m) +
                "\nMessageStartBitPos(0) = " + QByteArray::number(1 + m % 4) + "\nMessageStartBitPos(8) = " +
                QByteArray::number(1 + (m + 1) % 4) + "\n";
    for (int d = 1; d <= 4; ++d)
        text += "DeviceName = Device" + QByteArray::number(d) + "\nTxSignalID = " + QByteArray::number(1 + d % 4) +
                "\nTxSignalMessage = " + QByteArray::number(d) + "\nRxSignalID = " + QByteArray::number(1 + (d + 1) % 4) +
                "\nRxSignalMessage = " + QByteArray::number(d + 1) + "\n";
    return text;
}

// What a database holds of the import: every frame, every device and each device's signals.
QList<std::vector<QStringList>> Contents(const QString &db)
{
    return {QueryRows(db, QStringLiteral("SELECT MsgId, MsgName FROM CommandId ORDER BY MsgId")),
            QueryRows(db, QStringLiteral("SELECT VirtualDevName FROM VirtualDevMap ORDER BY VirtualDevName")),
            QueryRows(db, QStringLiteral("SELECT m.VirtualDevName, p.ParameterName FROM VirtualDevMap m JOIN "
                                         "VirtualDevSig s USING (VirtualDevId) JOIN Parameters p USING (ParamId) "
                                         "ORDER BY 1, 2"))};
}

int Import(const QString &folder, const QByteArray &uef, IImportProgress *progress = nullptr)
{
    const QString source = folder + QStringLiteral("/in.uef");
    if (!WriteAll(source, uef))
        return -1;
    g_strDbByteOrder.clear();
    CUefImport import;
    import.m_pProgress = progress;
    if (import.ParseFile(source) != 1)
        return -1;
    return import.RunImport(folder + QStringLiteral("/car.mdb"));
}

// The child's count of write steps, and the step it ends at.
int g_nStep = 0;
int g_nKillAt = 0;

void Step()
{
    if (++g_nStep == g_nKillAt)
        ::raise(SIGKILL);
}

int SyncStep(int handle)
{
    Step();
    return ::fsync(handle);
}

class StepProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override { Step(); }
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool) override {}
};

TEST(UefKillTable, AKillAtAnyWriteStepLeavesTheEarlierDatabaseOrTheWholeNewOne)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    COzmGlobalsMgr::GetInstance()->m_bErrorLogEnabled = 0;
    QTemporaryDir dir;
    QTemporaryDir reference;
    ASSERT_TRUE(dir.isValid() && reference.isValid());
    const QString target = dir.filePath(QStringLiteral("car_HS.mdb"));
    ASSERT_EQ(Import(dir.path(), kEarlierUef), 1);
    const QByteArray earlier = ReadAll(target);
    ASSERT_TRUE(earlier.startsWith("SQLite format 3"));
    const auto earlierContents = Contents(target);
    // The whole new database, from a run that was not ended, over the same earlier one.
    ASSERT_TRUE(WriteAll(reference.filePath(QStringLiteral("car_HS.mdb")), earlier));
    ASSERT_EQ(Import(reference.path(), NewUef()), 1);
    const auto whole = Contents(reference.filePath(QStringLiteral("car_HS.mdb")));
    ASSERT_EQ(whole[0].size(), 6u);
    ASSERT_EQ(whole[1].size(), 4u);
    ASSERT_GE(whole[2].size(), 4u);
    ASSERT_NE(whole, earlierContents);

    import_test::WatchingVfs vfs;
    int earlierKept = 0;
    int wholeNew = 0;
    bool ranToTheEnd = false;
    for (int killAt = 1; killAt < 400 && !ranToTheEnd; ++killAt) {
        ASSERT_TRUE(WriteAll(target, earlier));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_nKillAt = killAt;
            import_test::WatchingVfs::OnWriteStep(&Step);
            platform::SetSyncCallForTest(&SyncStep);
            StepProgress progress;
            const int result = Import(dir.path(), NewUef(), &progress);
            ::_exit(result == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "step " << killAt;
        ranToTheEnd = !killed;
        const QByteArray left = ReadAll(target);
        if (left == earlier) {
            ++earlierKept;
            EXPECT_TRUE(killed) << "a run that ended by itself left the earlier database";
            continue;
        }
        EXPECT_EQ(Contents(target), whole) << "killed at step " << killAt << ": the target holds a part";
        EXPECT_FALSE(QFile::exists(target + QStringLiteral("-journal"))) << "step " << killAt;
        ++wholeNew;
    }
    EXPECT_TRUE(ranToTheEnd) << "the table reached the run's last step";
    // Kills before the new file took the target's place, and at least the one at the folder's sync after it.
    EXPECT_GT(earlierKept, 20);
    EXPECT_GE(wholeNew, 2);
}

} // namespace
