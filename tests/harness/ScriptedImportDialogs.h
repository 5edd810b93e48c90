#pragma once
// The database dialogs of an import command as a test answers them, installed for the object's lifetime: an import
// pass runs its work at once on a progress sink that keeps the end the work asked for; Import Options ends as the
// test chose (Yes, No — the OK of its format-only form — or the close box) with a byte order and an error log; the
// wizard finishes or is terminated; the error log is not opened but recorded.
#include "app/TavorlinAppDatabase.h"
#include "app/ImportProgress.h"

#include <QString>
#include <QStringList>

namespace testing_support {

class RecordingProgress : public IImportProgress {
public:
    void SetRange(int, int) override {}
    void SetStep(int) override {}
    void SetPos(int) override {}
    int Pos() const override { return 0; }
    void StepIt() override {}
    void SetCaption(const QString &) override {}
    void SetStatus(const QString &) override {}
    bool HasWindow() const override { return true; }
    void End(bool succeeded) override
    {
        m_bEnded = true;
        m_bSucceeded = succeeded;
    }
    bool m_bEnded = false;
    bool m_bSucceeded = false;
};

class ScriptedImportDialogs : public IDatabaseDialogs {
public:
    enum class Options { Yes, No, Close };

    ScriptedImportDialogs();
    ~ScriptedImportDialogs() override;
    ScriptedImportDialogs(const ScriptedImportDialogs &) = delete;
    ScriptedImportDialogs &operator=(const ScriptedImportDialogs &) = delete;

    bool RunConvertDialog() override { return false; }
    void RunProgress(QThread *) override {}
    bool RunMergeDialog() override { return false; }
    void RunVirtualDevice(uint32_t) override {}
    bool RunImportPass(const std::function<void(IImportProgress *)> &work) override;
    bool RunImportOptions() override;
    bool RunVectorWizard(CVectorTxtImporter &model) override;
    void OpenErrorLog(const QString &path) override { m_opened << path; }

    // The answers.
    Options m_options = Options::No;
    QString m_strChosenOrder = QStringLiteral("Intel");
    bool m_bLog = false;
    QString m_strLogPath;
    bool m_bWizardFinishes = true;
    // A repetition rate the finishing wizard writes into the first frame (0: none), to show that a choice made
    // in the wizard reaches the database.
    uint32_t m_nWizardRepetitionRate = 0;

    // What the command showed.
    int m_nPasses = 0;
    int m_nOptions = 0;
    int m_nWizards = 0;
    bool m_bFormatOnlySeen = false;
    uint32_t m_bImportIsDbcSeen = 9;
    QStringList m_wizardFrames;
    QStringList m_opened;

private:
    IDatabaseDialogs *m_pPrevious;
};

} // namespace testing_support
