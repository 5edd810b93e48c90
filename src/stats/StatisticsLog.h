#pragma once
// The statistics log: the average bus load of every enabled channel, one row per update interval, as
// fixed-width text (".TXT") or comma-separated text (".CSV"), chosen by the file's extension. The file object,
// its path and the switch live in the data store (the file stays open across views and runs); the form and the
// start of the log belong to the statistics view, which owns one of these.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

// The header lines 1 to 5 of the log (version, company, description, interval, title line).
QByteArray StatisticsLogHeader(bool csv, uint32_t intervalSeconds, uint32_t channelMask);
// One row as the writes that make it: one for the text form, one per field (the closing "," and "\n"
// included) for the comma-separated form. The j-th enabled channel takes element j of loads.
QList<QByteArray> StatisticsLogRow(bool csv, uint32_t seconds, uint32_t channelMask, const float loads[13]);

// The file dialog of the log ("..." of Configure Log File and the No of the overwrite question); true with the
// chosen full path. The chosen file's folder becomes the last-used folder when rememberFolder is set.
bool ChooseStatisticsLogFile(bool withTitle, bool rememberFolder, QString *path);

// The name the log file was last opened under (empty before the first open); it stays after the log closed.
QString StatisticsLogName();

class CStatisticsLog {
public:
    // Edit 1313 of the view: the log's path, or an empty text.
    std::function<void(const QString &)> showPath;

    bool IsCsv() const { return m_bCsv; }

    // (Re)opens the log file (emptying it) and writes the header. Asks first when the file to empty is the log
    // that is open now, and when it is a file of another kind (No: no log); a start while monitoring is offline
    // touches no file and changes no setting.
    void Start();
    // Appends bytes at the end of the file when it is open (flushed at once); dropped otherwise.
    // False when the file is closed or a write failed (then logging is off and the user has been told).
    bool WriteText(const QByteArray &bytes);
    // One row of the loads stored now with the seconds counted so far; the count grows by seconds either way.
    void WriteRow(uint32_t seconds);
    // What follows an OK of Configure Log File: a restart while online; offline only the path shown.
    void AfterConfigureOk();

private:
    // The overwrite question; true to go on with *path (the same, or the one chosen after No).
    bool AskBeforeEmptying(QString *path);
    // Whether the file at path may be emptied: at once when it is not there, empty or a statistics log (its first
    // line the log's); otherwise only on Yes to the question that names it.
    bool MayEmpty(const QString &path);
    // Opens path to write, emptied, with the retries; the result goes into the data store's open flag.
    bool OpenEmptied(const QString &path);
    void Show(const QString &text)
    {
        if (showPath)
            showPath(text);
    }

    bool m_bCsv = false;
};
