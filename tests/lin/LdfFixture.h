#pragma once
// Small LIN description files written by the tests: a valid file of every section, any of which a case replaces,
// and the parse of it with its problem list at hand.
#include "app/AppSettings.h"
#include "lin/LdfParser.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ldf_test {

// The sections in file order, each with its text in a valid file.
inline QMap<QString, QString> DefaultSections()
{
    return {
        {"0header", "LIN_description_file;\nLIN_protocol_version = \"2.1\";\nLIN_language_version = \"2.1\";\n"
                    "LIN_speed = 19.2 kbps;\n"},
        {"1nodes", "Nodes {\n  Master: M1, 5 ms, 0.1 ms;\n  Slaves: A, B;\n}\n"},
        {"2signals", "Signals {\n  S8: 8, 0, M1, A, B;\n  T4: 4, 0xF, A, M1;\n}\n"},
        {"3diagsignals", ""},
        {"4frames", "Frames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 2 {\n    T4, 10;\n  }\n}\n"},
        {"5sporadic", ""},
        {"6event", ""},
        {"7diagframes", ""},
        {"8attributes", "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x02;\n"
                        "    product_id = 0x1E, 0x1, 0;\n  }\n}\n"},
        {"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n  }\n}\n"},
        {"aencodings", ""},
        {"brepresentations", ""},
    };
}

class LdfFile : public ::testing::Test {
protected:
    void SetUp() override { SetAppIniFilePath(m_dir.filePath(QStringLiteral("VXTavorlin.ini"))); }
    void TearDown() override { SetAppIniFilePath(QString()); }

    QString Write(const QMap<QString, QString> &replace, const QString &name = QStringLiteral("t.ldf"))
    {
        QMap<QString, QString> sections = DefaultSections();
        for (auto r = replace.cbegin(); r != replace.cend(); ++r)
            sections[r.key()] = r.value();
        QString text;
        for (const QString &s : sections)
            text += s;
        const QString path = m_dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
        return path;
    }
    bool Parse(const QMap<QString, QString> &replace = {}) { return p.Parse(Write(replace)); }
    static bool HasProblem(const QString &text) { return g_LdfErrorDescriptions.contains(text); }
    static std::string Problems() { return g_LdfErrorDescriptions.join(QStringLiteral(" | ")).toStdString(); }

    QTemporaryDir m_dir;
    LDFParser p;
};

} // namespace ldf_test
