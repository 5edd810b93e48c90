#pragma once
// Sources of merge and conversion tests: small signal databases of the tests' own, the databases the headless
// import makes from real DBC files, and a message responder that answers the cancel question from a script and
// may raise the cancel request again after an answer (to reach a later checkpoint).
#include "app/TavorlinApp.h"
#include "database/import/VectorHeadlessImport.h"
#include "platform/MessageService.h"

#include "SignalDatabaseBuilder.h"
#include "TestMain.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace merge_test {

inline QString TestData(const char *relative)
{
    return QDir(QStringLiteral(TAVORLIN_TESTDATA_DIR)).filePath(QString::fromLatin1(relative));
}

// A channel database with the byte-order tag given (DataTypes row 10) and the version row.
inline std::unique_ptr<testing_support::SignalDatabaseBuilder> Source(const QString &path,
                                                                       const char *byteOrder = "DU-Vavezar",
                                                                       const QStringList &without = {})
{
    auto db = std::make_unique<testing_support::SignalDatabaseBuilder>(path, without);
    if (!without.contains(QStringLiteral("DataTypes")))
        db->Rows("DataTypes", "DataTypeId Description", {{10, byteOrder}});
    return db;
}

// Imports a DBC file of tests/data into a new database; fails the test when the import fails.
inline QString Imported(const QTemporaryDir &dir, const char *relative, const QString &name)
{
    TheApp().m_strTemplateFolder = testing_support::BuiltTemplateFolder();
    const QString target = dir.filePath(name);
    QString error;
    EXPECT_EQ(RunHeadlessImport(TestData(relative), target, &error), 1) << qPrintable(error);
    return target;
}

// Answers "Do you want to terminate?" from a list (then No); other messages are recorded and answered with OK.
class CancelScript : public platform::MessageResponder {
public:
    explicit CancelScript(std::vector<int> answers = {}) : m_answers(std::move(answers))
    {
        platform::MessageService::SetResponder(this);
    }
    ~CancelScript() override { platform::MessageService::SetResponder(&testing_support::Messages()); }
    int Answer(const platform::MessageRequest &request) override
    {
        m_requests << request;
        if (request.text != QStringLiteral("Do you want to terminate?"))
            return platform::AnswerOk;
        ++m_nQuestions;
        if (m_answers.empty())
            return platform::AnswerNo;
        const int a = m_answers.front();
        m_answers.erase(m_answers.begin());
        return a;
    }
    QStringList Others() const
    {
        QStringList t;
        for (const auto &r : m_requests)
            if (r.text != QStringLiteral("Do you want to terminate?"))
                t << r.text;
        return t;
    }
    QList<platform::MessageRequest> m_requests;
    int m_nQuestions = 0;

private:
    std::vector<int> m_answers;
};

} // namespace merge_test
