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

// Two frames of protocol 1 whose maps repeat start positions: Plain (map 1) and Emb, whose groups 7 and 8 both name
// map 1. Map 1's rows in order: A, B at A's start, C (a packet) and D at one start, A again, a row of no parameter
// and E (bit-mapped) at one start, E again, G (no data type), H at another bit of A's byte. The merged database
// keeps A, D, E and H of each map. withDevice puts A and C into the virtual device "Dev". rowids 2, 3, 5, 6, 8 and
// 9 of ParameterMapDetails are the rows the target drops.
inline void RepeatedStartsSource(const QString &path, bool withDevice)
{
    auto db = Source(path);
    db->Rows("CommandId", "MsgId ProtocolId MsgName PrmMapID EmbeddedIDFlag", {{1, 1, "Plain", 1, 0}, {2, 1, "Emb", 0, 1}})
        .Rows("EmbeddedId", "MsgId ProtocolId EmbeddedId PrmMapId", {{2, 1, 7, 1}, {2, 1, 8, 1}})
        .Rows("ParameterMapDetails", "PrmMapId StartByte StartBit ParamId",
              {{1, 0, 0, 1},   // A: kept
               {1, 0, 0, 2},   // B: the start of A, dropped with its value texts
               {1, 1, 0, 3},   // C: a packet, never written, takes no position
               {1, 1, 0, 4},   // D: kept
               {1, 0, 0, 1},   // A once more: dropped
               {1, 2, 0, 99},  // no parameter: nothing, no position
               {1, 2, 0, 5},   // E: kept, bit-mapped
               {1, 2, 0, 5},   // E once more: dropped
               {1, 3, 0, 6},   // G: no data type, not written
               {1, 0, 4, 7}})  // H: the same byte as A, another bit: kept
        .Rows("Parameters", "ParamId ParameterName DataTypeId LengthInBits",
              {{1, "A", 2, 8}, {2, "B", 6, 2}, {3, "C", 10, 8}, {4, "D", 6, 2}, {5, "E", 5, 8}, {6, "G", 0, 8},
               {7, "H", 3, 4}, {10, "E0", 6, 1}, {11, "E1", 6, 1}})
        .Rows("TypeStateEncoded", "ParamID InterpListId", {{2, 1}, {4, 2}, {10, 1}, {11, 2}})
        .Rows("Interpretations", "InterpListId Value Interpretation",
              {{1, 0, "Off"}, {1, 1, "On"}, {1, 2, "Error"}, {2, 0, "No"}, {2, 1, "Yes"}})
        .Rows("TypeBitMapped", "ParamId StartBitNumber ParamIdStateEncoded", {{5, 0, 10}, {5, 1, 11}});
    if (withDevice)
        db->Rows("VirtualDevMap", "VirtualDevId VirtualDevName", {{1, "Dev"}})
            .Rows("VirtualDevSig", "VirtualDevId ParamId", {{1, 1}, {1, 3}});
}

// The symptom as it was met: 1834 frames of protocol 1 (F0 to F1833) sharing map 1, whose 999 rows (text
// signals S0 to S998) all start at byte 0, bit 0. The merged database keeps S0 of each frame.
inline void OneStartSource(const QString &path)
{
    Source(path)
        ->Exec("INSERT INTO CommandId (MsgId, ProtocolId, MsgName, PrmMapID) WITH RECURSIVE n(x) AS (SELECT 0 UNION "
               "ALL SELECT x + 1 FROM n WHERE x < 1833) SELECT 256 + x, 1, 'F' || x, 1 FROM n")
        .Exec("INSERT INTO ParameterMapDetails (PrmMapId, StartByte, StartBit, ParamId) WITH RECURSIVE n(x) AS "
              "(SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 998) SELECT 1, 0, 0, 100 + x FROM n")
        .Exec("INSERT INTO Parameters (ParamId, ParameterName, DataTypeId, LengthInBits) WITH RECURSIVE n(x) AS "
              "(SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 998) SELECT 100 + x, 'S' || x, 2, 8 FROM n");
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
