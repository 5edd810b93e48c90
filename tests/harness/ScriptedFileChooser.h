#pragma once
// A file chooser that answers the program's file requests from a script instead of a dialog, and keeps every
// request it was asked. Made, it is installed; destroyed, the program's own dialog is back.
#include "app/FileChooser.h"

#include <QList>
#include <QQueue>
#include <QString>

#include <functional>

namespace testing_support {

class ScriptedFileChooser {
public:
    ScriptedFileChooser();
    ~ScriptedFileChooser();
    ScriptedFileChooser(const ScriptedFileChooser &) = delete;
    ScriptedFileChooser &operator=(const ScriptedFileChooser &) = delete;

    // The next request is answered with this path (its file name as the dialog gives it); an empty path is
    // Cancel.
    void Answer(const QString &path);
    void Cancel() { Answer(QString()); }
    // The next request is answered with several files chosen together (in the dialog's order).
    void AnswerMany(const QStringList &paths) { Answer(paths.join(QLatin1Char('\n'))); }
    // Every request after the queued answers are used up gets this answer (Cancel until it is set).
    void AnswerAlways(const QString &path) { m_always = path; }

    // Called with each request before it is answered: a test can look at the program's state while the dialog
    // would be open.
    std::function<void(const FileRequest &)> onRequest;

    // Answers queued and not used yet.
    int AnswersLeft() const { return int(m_answers.size()); }
    void ClearAnswers() { m_answers.clear(); }

    const QList<FileRequest> &Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }
    // The last request (a default request before the first one).
    FileRequest LastRequest() const { return m_requests.isEmpty() ? FileRequest() : m_requests.last(); }
    int Asked() const { return int(m_requests.size()); }

private:
    bool Choose(const FileRequest &request, FileAnswer *answer);

    QQueue<QString> m_answers;
    QString m_always;
    QList<FileRequest> m_requests;
};

} // namespace testing_support
