// A text field of the Vector import model holds at most 259 characters, however the text is stored.
#include "database/import/VectorImportModel.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// The letters run a to z over and over (place 0 is 'a', place 26 is 'a' again), so a cut text is
// checked for its content as well as its size. A length of 0 gives an empty text.
QString Text(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'a' + i % 26));
    return text;
}

TEST(VectorTextTest, ALongerTextIsCutTo259CharactersByEveryWayOfStoringIt)
{
    const std::pair<int, int> cases[] = {{0, 0}, {258, 258}, {259, 259}, {260, 259}, {600, 259}};
    for (const auto &[given, kept] : cases) {
        SCOPED_TRACE(given);
        const QString text = Text(given);
        const VectorText constructed(text);
        VectorText copied;
        copied = text;
        VectorText moved;
        // The move takes a copy, because text itself is still needed below as the yardstick for
        // the three fields.
        QString movedText = text;
        moved = std::move(movedText);
        for (const VectorText *field : {&constructed, static_cast<const VectorText *>(&copied), static_cast<const VectorText *>(&moved)}) {
            EXPECT_EQ(field->Text().size(), kept);
            EXPECT_EQ(field->Text(), text.left(kept));
        }
    }
}

} // namespace
