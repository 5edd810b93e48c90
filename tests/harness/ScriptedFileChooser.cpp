/*
 * Routes the program's file requests into Choose through a callback that captures this object,
 * which is why the object cannot be copied.
 */
#include "ScriptedFileChooser.h"

#include <QFileInfo>

namespace testing_support {

ScriptedFileChooser::ScriptedFileChooser()
{
    SetFileChooser([this](const FileRequest &request, FileAnswer *answer) { return Choose(request, answer); });
}

ScriptedFileChooser::~ScriptedFileChooser()
{
    SetFileChooser(nullptr);
}

void ScriptedFileChooser::Answer(const QString &path)
{
    m_answers.enqueue(path);
}

bool ScriptedFileChooser::Choose(const FileRequest &request, FileAnswer *answer)
{
    m_requests.append(request);
    // Runs before an answer is taken, so the hook may still queue the answer to this very request.
    if (onRequest)
        onRequest(request);
    const QString path = m_answers.isEmpty() ? m_always : m_answers.dequeue();
    // A queued empty path is used up as Cancel; it does not fall through to m_always.
    if (path.isEmpty())
        return false;
    // Several files chosen together are queued as one answer, one path a line.
    answer->astrPathNames = path.split(QLatin1Char('\n'));
    answer->strPathName = answer->astrPathNames.first();
    answer->strFileName = QFileInfo(answer->strPathName).fileName();
    return true;
}

} // namespace testing_support
