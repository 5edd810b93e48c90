#pragma once
// The database dialogs of an import command as a test answers them, installed for the object's lifetime: an import
// pass runs its work at once on a progress sink that keeps the end the work asked for; Import Options ends as the
// test chose (Yes, No — the OK of its format-only form — or the close box) with a byte order and an error log; the
// wizard finishes or is terminated; the error log is not opened but recorded.
#include "app/TavorlinAppDatabase.h"
#include "app/ImportProgress.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testing_support {

// A progress sink that keeps what it was told: the range, the position (steps stop at the upper end, as the
// dialog's bar does), the texts in their order and the end.
class RecordingProgress : public IImportProgress {
public:
    void SetRange(int lower, int upper) override
    {
        m_nLower = lower;
        m_nUpper = upper;
        ++m_nRanges;
    }
    void SetStep(int step) override { m_nStep = step; }
    void SetPos(int position) override { m_nPos = position; }
    int Pos() const override { return m_nPos; }
    void StepIt() override
    {
        ++m_nSteps;
        m_nPos = m_nPos + m_nStep > m_nUpper ? m_nUpper : m_nPos + m_nStep;
    }
    void SetCaption(const QString &caption) override { m_captions << caption; }
    void SetStatus(const QString &status) override { m_statuses << status; }
    bool HasWindow() const override { return m_bHasWindow; }
    void End(bool succeeded) override
    {
        m_bEnded = true;
        m_bSucceeded = succeeded;
    }
    bool m_bEnded = false;
    bool m_bSucceeded = false;
    bool m_bHasWindow = true;
    int m_nLower = 0, m_nUpper = 100, m_nStep = 10, m_nPos = 0;
    int m_nRanges = 0; // SetRange calls
    int m_nSteps = 0;  // StepIt calls
    QStringList m_captions, m_statuses;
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
    // OK with m_strLogPath when m_bLog, else Cancel.
    bool RunLdfErrorLog() override;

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
    // The captions and then the status texts each pass showed, one entry per pass.
    std::vector<QStringList> m_passTexts;
    int m_nOptions = 0;
    int m_nWizards = 0;
    int m_nLdfErrorLogs = 0;
    bool m_bFormatOnlySeen = false;
    uint32_t m_bImportIsDbcSeen = 9;
    QStringList m_wizardFrames;
    QStringList m_opened;

private:
    IDatabaseDialogs *m_pPrevious;
};

} // namespace testing_support
