#pragma once
// The monitor views' part of the application object: the capture texts and buffer file state that the buffer
// files and the offline view share, and the signal log file itself (its header names the signal monitor's graph
// rows). CTavorlinApp derives from it, so every member is reached as a member of the one application object
// (TheApp()).
#include <QString>
#include <QStringList>

#include <cstdint>
#include <ctime>

struct CCmdUI;

class CTavorlinAppMonitor {
public:
    CTavorlinAppMonitor() = default;
    virtual ~CTavorlinAppMonitor() = default;
    CTavorlinAppMonitor(const CTavorlinAppMonitor &) = delete;
    CTavorlinAppMonitor &operator=(const CTavorlinAppMonitor &) = delete;

    // Puts every member back to its start value (an open signal log is closed with what it holds).
    void ResetMonitorState();

    // ---- Signal log file (the file named in the data store's signal log settings)
    // Monitoring Start: creates the file anew and writes its header, while logging is enabled and a name is set.
    // A file that holds something other than a signal log is emptied only on Yes to a question (No: no log); a
    // file that cannot be opened (nor its namesake in the default folder) is reported once and switches logging off.
    void OpenSignalLogFile();
    // Writes the bytes of text (8-bit, unchanged) straight to the file while it is open; nothing otherwise. A
    // write that fails is reported once and ends the log (logging switched off; what was written stays).
    void WriteSignalLogText(QString text);
    // Header lines 5 to 8 of the text and of the CSV layout.
    void WriteSignalLogTextHeader();
    void WriteSignalLogCsvHeader();
    // Monitoring Stop: closes the file (what was written stays on disk).
    void CloseSignalLogFile();
    // One value line of the log named fileName: the time text and the Data text of every signal row, aligned in
    // columns for a ".txt" file (any case), comma-separated otherwise; CR LF at the end.
    static QString FormatSignalLogLine(const QString &fileName, const QString &timeText, const QStringList &dataTexts);

    // ---- Signal graphs
    // Monitoring Start: every open graph resets its samples, shows 0 to 12 seconds, loses its points; then the
    // open graphs start their timers.
    void StartSignalGraphs();
    // Display > Signal Graph: opens the first of the four graphs that is not open; nothing when all are.
    void OnDisplaySignalGraph();

    // ---- Diagnostics > Launch Diagnostic Services
    // Opens the launch services view, or brings its frame to the front when it is open already.
    void OnLaunchDiagnosticServices();
    // Enabled while monitoring is online and no I/O card is configured.
    void OnUpdateLaunchDiagnosticServices(CCmdUI *cmd) const;

    // ---- Capture and buffer file state
    QString m_strBufferComment;    // comment of the last saved or read buffer file
    QString m_strCaptureStartText; // ctime form without the newline; empty until a capture starts
    QString m_strCaptureStopText;
    time_t m_tCaptureStart = 0;
    time_t m_tCaptureStop = 0;
    uint32_t m_nBufferSizeK = 65; // buffer size in thousands of records
    QString m_strBufferFilePath;  // the buffer file last read into the offline view
    uint32_t m_bBufferFileLoaded = 0;
    uint32_t m_bBufferLoadedSinceStart = 0;
    // Time mode of the scrolling monitor (its Save writes buffer files in this mode).
    uint32_t m_bAbsoluteTime = 1;
    uint32_t m_bRelativeTime = 0;

    // ---- Add New Frame to Inplace Monitor and Transmit Frame Table
    uint32_t m_bAddingInPlaceFrame = 0; // 1 while the command runs (the transmit frame picker confirms at once)
    int32_t m_nNewTftRow = -1;          // the transmit frame table row the user confirmed, -1 when cancelled
};
