// The writes of the state-encoded family without the editors: what a Save reports of the position, the Parameters
// row, the signal's list and its Description, for a signal with its list, without one, with a list id whose row is
// gone, and at a position that is not the signal's; and the same of a bit signal's edit.
#include "database/StateEncodedEdits.h"

#include "platform/ResString.h"

#include "StateEncodedFixture.h"

#include <gtest/gtest.h>

namespace {

class StateEncodedWritesTest : public StateEncodedFixture {
protected:
    static TypeEditorSignal Signal(int32_t paramId)
    {
        TypeEditorSignal s;
        s.nParamId = paramId;
        s.nPrmMapId = 1;
        s.nDataCount = 8;
        s.nSlot = kSlot;
        s.nProtocolId = 1;
        return s;
    }
    static TypeEditorCommon Fields(const char *name, int startByte)
    {
        TypeEditorCommon f;
        f.strName = QString::fromLatin1(name);
        f.strAcronym = QStringLiteral("NEW");
        f.nLength = 4;
        f.nStartByte = startByte;
        return f;
    }
};

} // namespace

TEST_F(StateEncodedWritesTest, WhatASaveReports)
{
    struct Case {
        const char *name;
        int32_t paramId;
        int origStartByte;
        const char *removeList; // SQL run first, or null
        bool position, parameters, listFound;
        int32_t listId;
        bool described;
        const char *lists; // the InterpList rows afterwards
    } cases[] = {
        // In this order: each case finds the rows the one before left.
        {"not at its position", 10, 3, nullptr, false, false, false, 0, false, "100|Gear"},
        {"without a list", 13, 6, nullptr, true, true, false, 0, false, "100|Gear"},
        {"with its list", 10, 0, nullptr, true, true, true, 100, true, "100|Renamed"},
        {"its list row gone", 10, 7, "DELETE FROM InterpList WHERE InterpListId = 100", true, true, true, 100, false,
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeList != nullptr)
            Exec(c.removeList);
        const StateEncodedWrite w =
            WriteStateEncodedSignal(Signal(c.paramId), Fields("Renamed", 7), c.origStartByte, 0);
        EXPECT_FALSE(w.bFailed) << w.strError.toStdString();
        EXPECT_EQ(w.bPositionWritten, c.position);
        EXPECT_EQ(w.bParametersWritten, c.parameters);
        EXPECT_EQ(w.bListFound, c.listFound);
        EXPECT_EQ(w.nListId, c.listId);
        EXPECT_EQ(w.bDescriptionWritten, c.described);
        EXPECT_EQ(w.Complete(), c.position && c.parameters && c.listFound && c.described);
        EXPECT_EQ(Rows("SELECT InterpListId, Description FROM InterpList WHERE InterpListId = 100"),
                  c.lists[0] != '\0' ? QStringList{QString::fromLatin1(c.lists)} : QStringList{});
    }
}

TEST_F(StateEncodedWritesTest, WhatABitSignalsEditReports)
{
    struct Case {
        const char *name;
        int32_t bit;
        int origOffset;
        bool row, parameters, listFound;
        int32_t listId;
        bool described;
    } cases[] = {
        // In this order: the first moves bit signal 21 to offset 8.
        {"its row and list", 21, 0, true, true, true, 102, true},
        {"another offset", 21, 4, false, false, false, 0, false},
        {"the list of the third", 23, 4, true, true, true, 104, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BitSignalWrite w = EditBitSignal(kSlot, 20, c.bit, c.origOffset, 8, Fields("Moved", 0));
        EXPECT_FALSE(w.bFailed) << w.strError.toStdString();
        EXPECT_EQ(w.bBitRowWritten, c.row);
        EXPECT_EQ(w.bParametersWritten, c.parameters);
        EXPECT_EQ(w.bListFound, c.listFound);
        EXPECT_EQ(w.nListId, c.listId);
        EXPECT_EQ(w.bDescriptionWritten, c.described);
        if (c.described) {
            EXPECT_EQ(
                Rows(("SELECT Description FROM InterpList WHERE InterpListId = " + std::to_string(c.listId)).c_str()),
                QStringList{QStringLiteral("Moved")});
        }
    }
}

TEST_F(StateEncodedWritesTest, ASlotOutsideTheTwelveHasNoSets)
{
    const QString refused = platform::ResString(63972);
    for (int slot : {-1, CDbMgr::kSlotCount, CDbMgr::kSlotCount + 1}) {
        SCOPED_TRACE(slot);
        int32_t list = 0;
        try {
            StateEncodedListOf(slot, 10, &list);
            ADD_FAILURE() << "no refusal";
        } catch (const CDBException &e) {
            EXPECT_EQ(e.m_strError, refused);
        }
        TypeEditorSignal s = Signal(10);
        s.nSlot = slot;
        const StateEncodedWrite w = WriteStateEncodedSignal(s, Fields("Renamed", 0), 0, 0);
        EXPECT_TRUE(w.bFailed);
        EXPECT_EQ(w.strError, refused);
        EXPECT_FALSE(w.bParametersWritten);
    }
    // The slot's own sets are there.
    int32_t list = 0;
    EXPECT_TRUE(StateEncodedListOf(kSlot, 10, &list));
    EXPECT_EQ(list, 100);
}
