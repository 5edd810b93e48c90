// The binary configuration reader field by field: a file whose every value differs from every other is read back
// into the same values, each in its own field, for both forms of the frame trigger block and every view section.
#include "BinaryConfigBuilder.h"
#include "BinaryConfigFields.h"

#include "config/BinaryConfigReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using namespace binary_config_test;

Image ReadBack(const QByteArray &bytes, ReadResult *result)
{
    QByteArray copy = bytes;
    QBuffer file(&copy);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    BinaryConfigTrailer trailer;
    EXPECT_TRUE(ReadBinaryConfigTrailer(&file, &trailer));
    Image read;
    QString why;
    *result = ReadImage(bytes, trailer, &read, &why);
    EXPECT_EQ(why, QString());
    return read;
}

TEST(BinaryConfigFields, TheDistinctImageHasNoTwoNeighboursAlike)
{
    // The filler's own check: two fields next to each other never hold the same value, so a field read into its
    // neighbour's place is seen.
    const Image im = DistinctImage("ver3.6.9");
    EXPECT_NE(im.logging.nUpdateInterval, im.logging.bStatisticsLog);
    EXPECT_NE(im.triggers.nPostTrigger, im.triggers.nPreTrigger);
    EXPECT_NE(im.hardware.aController[0].nSjaOutputControl, im.hardware.aController[0].nSjaErrorLevel);
    EXPECT_NE(im.triggers.aTriggers[0].FrameCondition.ChannelId, im.triggers.aTriggers[0].FrameCondition.ProtocolId);
    EXPECT_NE(im.hardware.aTiming[0].anBtr[0], im.hardware.aTiming[1].anBtr[0]);
    EXPECT_NE(im.features.strCapturedMode, im.features.strFillOnce);
}

class BinaryConfigFieldsRead : public ::testing::TestWithParam<bool> {};

TEST_P(BinaryConfigFieldsRead, EveryFieldIsReadIntoItsOwnPlace)
{
    const Image written = DistinctImage("ver3.6.9", GetParam());
    ReadResult result = ReadResult::Damaged;
    const Image read = ReadBack(Builder::File(written), &result);
    ASSERT_EQ(result, ReadResult::Ok);
    ExpectSameFields(written, read);
}

INSTANTIATE_TEST_SUITE_P(FrameTriggerForms, BinaryConfigFieldsRead, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return std::string(i.param ? "DataBits" : "Patterns");
                         });

} // namespace
