// What the frame and signal editors hand each other (the frame the signal editor opens on, whether it opens preset,
// the signal, list or map an editor works on) is clear when the program starts and after the program-wide reset:
// a value left standing would open the next editor on a frame, a signal or a list the user never chose.
#include "database/FrameEditorGlobals.h"
#include "database/ParamEditorGlobals.h"
#include "platform/ProgramGlobals.h"

#include <gtest/gtest.h>

namespace {

struct Numbers {
    uint32_t monitoredSignalEdited, editFrameMsgId, editFramePreset;
    int32_t bitMapParamId;
    int bitMapLength;
    int32_t savedParamId, intpListId;
    int intpSignalLength;
};

Numbers Now()
{
    return {g_bMonitoredSignalEdited, g_nEditFrameMsgId, g_bEditFramePreset, g_nBitMapParamId, g_nBitMapLength,
            g_nSavedParamId,          g_nIntpListId,     g_nIntpSignalLength};
}

void ExpectClear(const Numbers &n)
{
    EXPECT_EQ(n.monitoredSignalEdited, 0u);
    EXPECT_EQ(n.editFrameMsgId, 0u);
    EXPECT_EQ(n.editFramePreset, 0u);
    EXPECT_EQ(n.bitMapParamId, 0);
    EXPECT_EQ(n.bitMapLength, 0);
    EXPECT_EQ(n.savedParamId, 0);
    EXPECT_EQ(n.intpListId, 0);
    EXPECT_EQ(n.intpSignalLength, 0);
}

// Taken while the program's statics are made (their constant start values are in place before any of that runs),
// before any test or reset has run.
const Numbers kAtStart = Now();

TEST(EditorHandOver, ClearAtStart)
{
    SCOPED_TRACE("at start");
    ExpectClear(kAtStart);
}

TEST(EditorHandOver, TheResetClearsEveryValue)
{
    g_bMonitoredSignalEdited = 1;
    g_nEditFrameMsgId = 0x18FEF1;
    g_bEditFramePreset = 1;
    g_strStateEditorMode = QStringLiteral("Insert");
    g_strStateEditorSource = QStringLiteral("BitMap");
    g_nBitMapParamId = 41;
    g_nBitMapLength = 12;
    g_strBitMapParamId = QStringLiteral("41");
    g_nSavedParamId = 57;
    g_nIntpListId = 63;
    g_strIntpListId = QStringLiteral("63");
    g_nIntpSignalLength = 9;
    g_strInitialFill = QStringLiteral("True");
    g_strInPlaceEditLock = QStringLiteral("locked");
    ResetProgramGlobalsForTest();
    ExpectClear(Now());
    for (const QString *text : {&g_strStateEditorMode, &g_strStateEditorSource, &g_strBitMapParamId, &g_strIntpListId,
                                &g_strInitialFill, &g_strInPlaceEditLock})
        EXPECT_TRUE(text->isNull()) << qPrintable(*text);
}

} // namespace
