// The LDF dump holds the whole model the reader builds, part by part, so that a reading can be compared with
// another tool's as a whole.
#include "LdfFixture.h"

#include "lin/LdfDump.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using ldf_test::LdfFile;

namespace {

class LdfDumpModel : public LdfFile {
protected:
    static std::string Json(const QJsonValue &v)
    {
        return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
    }
};

TEST_F(LdfDumpModel, EveryPartOfTheModel)
{
    ASSERT_TRUE(
        Parse({{"1nodes", "Nodes {\n  Master: M1, 0x0A ms, 0.5 ms;\n  Slaves: A, B;\n}\n"},
               {"3diagsignals", "Diagnostic_signals {\n  MasterReqB0: 8, 0x7F;\n}\n"},
               {"4frames", "dynamic_frames { 7 }\nFrames {\n  F1: 0x10, M1, 2 {\n    S8, 0;\n  }\n  F2: 0x11, A, 2 {\n"
                           "    T4, 10;\n  }\n}\n"},
               {"5sporadic", "Sporadic_frames {\n  Sp: F1, F2;\n}\n"},
               {"6event", "Event_triggered_frames {\n  Ev: 0x3A, F2;\n}\n"},
               {"7diagframes", "Diagnostic_frames {\n  MasterReq: 0x3C {\n    MasterReqB0, 8;\n  }\n}\n"},
               {"8attributes", "Node_attributes {\n  A {\n    LIN_protocol = \"2.1\";\n    configured_NAD = 0x02;\n"
                               "    product_id = 0x1E, 0x1, 3;\n    response_error = T4;\n    P2_min = 50 ms;\n"
                               "    ST_min = 0x0A ms;\n    configurable_frames {\n      F2 = 0x11;\n    }\n  }\n}\n"},
               {"9schedules", "Schedule_tables {\n  T1 {\n    F1 delay 10 ms;\n    F2 delay 20 ms;\n  }\n}\n"},
               {"aencodings", "Signal_encoding_types {\n  Enc {\n    logical_value, 0, \"off\";\n"
                              "    physical_value, 1, 14, 0.5, -1, \"V\";\n    bcd_value;\n  }\n}\n"},
               {"brepresentations", "Signal_representation {\n  Enc: T4, S8;\n}\n"}}))
        << Problems();
    const QJsonObject dump = LdfModelToJson(p, QStringLiteral("t.ldf"));
    EXPECT_EQ(dump["language_version"], QJsonValue("2.1"));

    const QJsonObject nodes = dump["nodes"].toObject();
    EXPECT_EQ(nodes["master"], QJsonValue("M1"));
    EXPECT_EQ(nodes["time_base_ms"].toDouble(), 10.0);
    EXPECT_EQ(nodes["jitter_ms"].toDouble(), 0.5);
    EXPECT_EQ(nodes["slaves"], (QJsonArray{"A", "B"})) << Json(nodes["slaves"]);
    const QJsonArray attributes = nodes["attributes"].toArray();
    ASSERT_EQ(attributes.size(), 3) << Json(attributes);
    EXPECT_EQ(attributes[0].toObject()["name"], QJsonValue("M1"));
    const QJsonObject a = attributes[1].toObject();
    EXPECT_EQ(a["name"], QJsonValue("A"));
    EXPECT_EQ(a["index"].toInt(), 2);
    EXPECT_EQ(a["lin_protocol"], QJsonValue("2.1"));
    EXPECT_EQ(a["configured_nad"].toInt(), 2);
    EXPECT_EQ(a["supplier_id"].toInt(), 0x1E);
    EXPECT_EQ(a["function_id"].toInt(), 1);
    EXPECT_EQ(a["variant"].toInt(), 3);
    EXPECT_EQ(a["response_error"], QJsonValue("T4"));
    EXPECT_EQ(a["p2_min_ms"].toDouble(), 50.0);
    EXPECT_EQ(a["st_min_ms"].toDouble(), 10.0);
    EXPECT_EQ(a["configurable_frames"], (QJsonObject{{"F2", 0x11}})) << Json(a["configurable_frames"]);

    const QJsonArray table = dump["signal_table"].toArray();
    ASSERT_EQ(table.size(), 3) << Json(table); // MasterReqB0, S8, T4 by name
    const QJsonObject diag = table[0].toObject();
    EXPECT_EQ(diag["name"], QJsonValue("MasterReqB0"));
    EXPECT_EQ(diag["diagnostic"], QJsonValue(true));
    EXPECT_EQ(diag["length"].toInt(), 8);
    EXPECT_EQ(diag["publisher"], QJsonValue("M1"));
    EXPECT_EQ(dump["diagnostic_signals"],
              (QJsonArray{QJsonObject{{"name", "MasterReqB0"}, {"length", 8}, {"initial_values", QJsonArray{0x7F}}}}))
        << Json(dump["diagnostic_signals"]);
    const QJsonObject t4 = table[2].toObject();
    EXPECT_EQ(t4["name"], QJsonValue("T4"));
    EXPECT_EQ(t4["length"].toInt(), 4);
    EXPECT_EQ(t4["initial_values"], QJsonArray{0xF});
    EXPECT_EQ(t4["publisher"], QJsonValue("A"));
    EXPECT_EQ(t4["subscribers"], QJsonArray{"M1"});
    EXPECT_EQ(t4["diagnostic"], QJsonValue(false));

    EXPECT_EQ(dump["dynamic_frame_ids"], QJsonArray{7});
    const QJsonArray frames = dump["frames"].toArray();
    ASSERT_EQ(frames.size(), 3) << Json(frames); // F1, F2, then MasterReq by identifier
    EXPECT_EQ(frames[1].toObject()["initial_data"], QJsonValue("00 3C")) << Json(frames[1]);
    EXPECT_EQ(dump["event_triggered_frames"],
              (QJsonArray{QJsonObject{{"name", "Ev"}, {"id", 0x3A}, {"frames", QJsonArray{"F2"}}}}))
        << Json(dump["event_triggered_frames"]);
    EXPECT_EQ(dump["sporadic_frames"], (QJsonArray{QJsonObject{{"name", "Sp"}, {"frames", QJsonArray{"F1", "F2"}}}}))
        << Json(dump["sporadic_frames"]);
    EXPECT_EQ(dump["diagnostic_frames"], (QJsonArray{QJsonObject{{"name", "MasterReq"},
                                                                 {"id", 0x3C},
                                                                 {"dlc", 8},
                                                                 {"signal_offsets", QJsonObject{{"MasterReqB0", 8}}},
                                                                 {"initial_data", "00 7F 00 00 00 00 00 00"}}}))
        << Json(dump["diagnostic_frames"]);
    EXPECT_EQ(dump["schedule_tables"],
              (QJsonArray{QJsonObject{{"name", "T1"},
                                      {"entries", QJsonArray{QJsonObject{{"command", "F1"}, {"delay_ms", 10}},
                                                             QJsonObject{{"command", "F2"}, {"delay_ms", 20}}}}}}))
        << Json(dump["schedule_tables"]);
    const QJsonArray encodings = dump["signal_encoding_types"].toArray();
    ASSERT_EQ(encodings.size(), 1) << Json(encodings);
    const QJsonObject enc = encodings[0].toObject();
    EXPECT_EQ(enc["name"], QJsonValue("Enc"));
    EXPECT_EQ(enc["logical_values"], (QJsonArray{QJsonObject{{"value", 0}, {"text", "off"}}})) << Json(enc);
    EXPECT_EQ(enc["physical_ranges"],
              (QJsonArray{QJsonObject{{"min", 1}, {"max", 14}, {"scale", 0.5}, {"offset", -1}, {"unit", "V"}}}))
        << Json(enc);
    EXPECT_EQ(enc["bcd_values"].toArray().size(), 1) << Json(enc);
    EXPECT_EQ(enc["ascii_values"], QJsonArray{});
    EXPECT_EQ(enc["signals"], (QJsonArray{"T4", "S8"}));
    EXPECT_EQ(dump["signal_representation"],
              (QJsonArray{QJsonObject{{"encoding", "Enc"}, {"signals", QJsonArray{"T4", "S8"}}}}));
    EXPECT_EQ(dump["problems"], QJsonArray{});
}

} // namespace
