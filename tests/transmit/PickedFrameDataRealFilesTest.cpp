// Frames of real DBC files imported as the program imports them, with defaults set by the test: each frame's data
// as the picker builds it equals the test's own encoding of the stored signal positions.
#include "transmit/PickedFrameData.h"

#include "DbcReading.h"
#include "database/DataSourceRegistry.h"
#include "database/DbMgr.h"
#include "database/import/DbcImporter.h"

#include <QStringList>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

constexpr int kSlot = 0;

// The field's bits written one by one: Intel from the least significant bit upward, the Motorola orders from the
// most significant bit along the bytes' bits 7 to 0.
bool Place(std::vector<uint8_t> &bytes, int order, int startByte, int startBit, int length, uint64_t value)
{
    const int64_t bits = 8 * int64_t(bytes.size());
    const int64_t first = order == 2 ? 8 * int64_t(startByte) + startBit
                          : order == 1 ? 8 * int64_t(startByte) + 7 - startBit
                                       : 8 * int64_t(startByte) + startBit;
    if (first < 0 || first + length > bits)
        return false;
    for (int k = 0; k < length; ++k) {
        const bool on = k < 64 && ((value >> k) & 1u) != 0;
        int64_t byte = 0, bit = 0;
        if (order == 2) {
            byte = (first + k) / 8;
            bit = (first + k) % 8;
        } else {
            const int64_t pos = first + length - 1 - k;
            byte = pos / 8;
            bit = 7 - pos % 8;
        }
        bytes[size_t(byte)] = uint8_t(on ? bytes[size_t(byte)] | (1u << bit) : bytes[size_t(byte)] & ~(1u << bit));
    }
    return true;
}

QString ProtocolOf(int code)
{
    return code == 1 ? QStringLiteral("CAN - STD") : code == 2 ? QStringLiteral("CAN - EXT") : QStringLiteral("J1939");
}

TEST(PickedFrameDataRealFiles, EachFramesBytesAreTheTestsOwnEncoding)
{
    struct File {
        const char *path;
        int order; // the byte order the test marks the database with
    };
    const File files[] = {{"dbc/others/motohawk.dbc", 2}, {"dbc/others/choices.dbc", 3}, {"j1939.dbc", 1}};
    int placed = 0; // signals the test placed, over the files
    for (const File &file : files) {
        SCOPED_TRACE(file.path);
        QTemporaryDir dir;
        CDbcImporter parser;
        ASSERT_TRUE(testing_support::ParseDbc(parser, QStringLiteral(TAVORLIN_TESTDATA_DIR "/") +
                                                          QLatin1String(file.path)));
        const QString target = dir.filePath(QStringLiteral("real.mdb"));
        ASSERT_TRUE(testing_support::ImportParsedDbc(parser, target));
        // Defaults of the test: raw values -2 to 4 by parameter, each with its own resolution and offset.
        {
            SQLite::Database db(target.toStdString(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE TypeScaled SET DefaultValue = ((ParamId % 7) - 2) * Resolution + Offset");
        }
        CDbMgr::GetInstance()->InitSlotNames(12);
        const QString dsn = QString::fromLatin1(CDbMgr::kSlotDsnNames[kSlot]);
        CDataSourceRegistry::Instance().Register(dsn, target);
        tft::DbEditTables t;
        t.Load(dsn);
        ASSERT_FALSE(t.frames.empty());
        for (const tft::DbEditTables::Frame &f : t.frames) {
            const QString protocol = ProtocolOf(f.nProtocolId);
            // J1939 frames are always placed Intel-wise.
            const int order = f.nProtocolId == 6 ? 2 : file.order;
            std::vector<uint8_t> expected(size_t(std::clamp(f.nDataCount, 0, 64)), 0);
            for (int pass = 0; pass < 2; ++pass) {
                for (const tft::DbEditTables::MapDetail &d : t.mapDetails) {
                    if (d.nPrmMapId != f.nPrmMapId)
                        continue;
                    const tft::DbEditTables::Parameter *p = t.FindParameter(d.nParamId);
                    const QString *type = p ? t.FindDataType(p->nDataTypeId) : nullptr;
                    if (type == nullptr)
                        continue;
                    const bool enumerated = *type == "ENM" || *type == "BLN" || *type == "Enumerated";
                    const bool scaled = *type == "UNM" || *type == "SNM" || *type == "Scaled";
                    int64_t raw = 0;
                    if (pass == 0 && enumerated) {
                        const auto list = t.InterpListOf(d.nParamId);
                        const auto entries = list ? t.InterpretationsOf(*list) : decltype(t.InterpretationsOf(0)){};
                        if (entries.empty())
                            continue;
                        raw = int64_t(std::trunc(entries.front().dValue));
                    } else if (pass == 1 && scaled) {
                        const tft::DbEditTables::Scaled *s = t.FindScaled(d.nParamId);
                        if (s == nullptr || s->dResolution == 0)
                            continue;
                        const double x = (s->dDefaultValue - s->dOffset) / s->dResolution;
                        raw = x >= 0 ? int64_t(std::floor(x + 0.5 + 1e-9)) : int64_t(std::ceil(x - 1e-9));
                    } else {
                        continue;
                    }
                    if (Place(expected, order, d.nStartByte, d.nStartBit, p->nLengthInBits, uint64_t(raw)))
                        ++placed;
                }
            }
            QStringList text;
            for (uint8_t b : expected)
                text << QString::asprintf("%02X", b);
            const tft::PickedFrameData built =
                tft::BuildPickedFrameData(t, f.nMsgId, protocol, file.order, f.bRemote ? 64u : 0u);
            EXPECT_TRUE(built.bFound);
            EXPECT_EQ(built.strData, text.join(QLatin1Char(' '))) << f.strName.toStdString();
        }
    }
    // choices.dbc's enumerated signal and j1939.dbc's scaled ones (motohawk.dbc's signals do not come through the
    // harness's Intel import, so its frame carries zeros).
    EXPECT_GE(placed, 3);
}

} // namespace
