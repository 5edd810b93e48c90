// The OBD answer stores and the base's supported-identifier helpers and value-byte stores.
#include "diagnostics/CanDiagServs.h"
#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/obd/ObdDtcRespList.h"
#include "diagnostics/obd/ObdEcuRespList.h"
#include "diagnostics/obd/ObdIdGroupList.h"
#include "framework/ViewMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// The identifier an answer is filling: id, index, value length, position 1.
void Begin(ObdEcuRecord *r, int32_t id, int32_t index, int32_t length)
{
    r->m_nCurId = id;
    r->m_nCurIndex = index;
    r->m_nCurLength = length;
    r->m_nCurPos = 1;
}

Bytes EntryData(const ObdEcuEntry *e, int n)
{
    return Bytes(e->abData, e->abData + n);
}

} // namespace

TEST(ObdSupportedIds, BitmapsDecodeToTheirPositions)
{
    struct Case {
        Bytes bitmap;
        Bytes positions;
    };
    const Case cases[] = {
        {{0x80, 0x00, 0x00, 0x01}, {1, 32}},
        {{0x00, 0x00, 0x00, 0x00}, {}},
        {{0x40, 0x01, 0x80, 0x02}, {2, 16, 17, 31}},
        {{0xFF, 0x00, 0x00, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        uint8_t out[32] = {};
        CCanDiagServs::DecodeSupportedIdBitmap(out, c.bitmap.data());
        Bytes expected(32, 0);
        std::copy(c.positions.begin(), c.positions.end(), expected.begin());
        EXPECT_EQ(Bytes(out, out + 32), expected);
    }
    ObdEcuEntry entry;
    entry.abData[0] = 0x80;
    entry.abData[3] = 0x01;
    entry.abData[4] = 0xFF; // beyond the bitmap
    uint8_t out[32] = {};
    CCanDiagServs::DecodeSupportedIdsFromRecord(out, &entry);
    EXPECT_EQ(Bytes(out, out + 3), (Bytes{1, 32, 0}));
    uint8_t none[32] = {7};
    CCanDiagServs::DecodeSupportedIdsFromRecord(none, nullptr);
    EXPECT_EQ(none[0], 7);
}

TEST(ObdSupportedIds, GroupsAndQueries)
{
    struct Case {
        uint8_t id;
        int group;
        int notQuery;
    };
    for (const Case &c : {Case{0x00, 0, 0}, Case{0x20, 1, 0}, Case{0x40, 2, 0}, Case{0x41, -1, 1}, Case{0xE0, 7, 0},
                          Case{0xE1, -1, 1}, Case{0x1F, -1, 1}, Case{0x01, -1, 1}, Case{0xC0, 6, 0}}) {
        EXPECT_EQ(CCanDiagServs::SupportedIdGroup(c.id), c.group) << int(c.id);
        EXPECT_EQ(CCanDiagServs::IsNotSupportedIdQuery(c.id), c.notQuery) << int(c.id);
    }

    CDiagGlobalsMgr *d = CDiagGlobalsMgr::GetInstance();
    CDiagRequestList list;
    CDiagRequestList *savedList = d->m_pRequestList;
    d->m_pRequestList = &list;
    EXPECT_FALSE(CCanDiagServs::IsSupportedIdQuery(0x20)); // no request
    DiagRequestNode *current = list.AddRequest(0x01, 1);
    struct Step {
        uint8_t step, id;
        bool query;
    };
    for (const Step &s : {Step{0, 0x20, true}, Step{0, 0x21, false}, Step{1, 0x20, false}, Step{1, 0x0C, true},
                          Step{2, 0x20, false}, Step{2, 0x0C, false}}) {
        current->nObdStep = s.step;
        EXPECT_EQ(CCanDiagServs::IsSupportedIdQuery(s.id), s.query) << int(s.step) << " " << int(s.id);
    }
    // While the response view writes a selected request, that request's step counts.
    DiagRequestNode selected;
    selected.nObdStep = 1;
    d->m_pSelectedRequest = &selected;
    current->nObdStep = 0;
    EXPECT_TRUE(CCanDiagServs::IsSupportedIdQuery(0x20));
    d->m_bShowSelectedRecord = 1;
    EXPECT_FALSE(CCanDiagServs::IsSupportedIdQuery(0x20));
    EXPECT_TRUE(CCanDiagServs::IsSupportedIdQuery(0x0C));
    d->m_pSelectedRequest = nullptr;
    EXPECT_FALSE(CCanDiagServs::IsSupportedIdQuery(0x0C));
    d->m_bShowSelectedRecord = 0;
    d->m_pRequestList = savedList;
}

TEST(ObdSupportedIds, TheBitmapOfAnEcuComesFromTheOpenViewsList)
{
    CObdEcuRespList ecus;
    ObdEcuRecord *r = ecus.AddEcu(0x7E9);
    ObdEcuRecord *outside = ecus.AddEcu(0x7F0);
    for (ObdEcuRecord *rec : {r, outside}) {
        ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(rec, 0x20, 0);
        e->abData[0] = 0xA1;
        e->abData[1] = 0xB2;
        e->abData[2] = 0xC3;
        e->abData[3] = 0xD4;
    }
    const Bytes kept = {1, 2, 3, 4};
    Bytes out = kept;
    // No open view: nothing.
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7E9, 0x20);
    EXPECT_EQ(out, kept);
    CViewMgr::GetInstance()->m_pObdEcuList = &ecus;
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7F0, 0x20); // outside 7E8..7EF
    EXPECT_EQ(out, kept);
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7E8, 0x20); // no such ECU
    EXPECT_EQ(out, kept);
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7E9, 0x40); // no such entry
    EXPECT_EQ(out, kept);
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7E9, 0x20);
    EXPECT_EQ(out, (Bytes{0xA1, 0xB2, 0xC3, 0xD4}));
    ecus.AddEcu(0x7E8);
    ecus.AddEcu(0x7EF);
    CObdEcuRespList::FindEntryByIdAndIndex(ecus.FindEcu(0x7EF), 0x20, 0)->abData[0] = 0x5A;
    CCanDiagServs::GetSupportedIdBitmap(out.data(), 0x7EF, 0x20);
    EXPECT_EQ(out, (Bytes{0x5A, 0, 0, 0}));
    CViewMgr::GetInstance()->m_pObdEcuList = nullptr;
}

TEST(ObdValueBytes, ByteBTakesPositionsOneToFourAndEndsTheIdentifierAfterItsLength)
{
    CObdEcuRespList ecus;
    ObdEcuRecord *r = ecus.AddEcu(0x7E8);
    Begin(r, 0x0C, 0, 5);
    for (uint8_t b : {0x11, 0x22, 0x33, 0x44, 0x55})
        CCanDiagServs::StoreObdByteB(r, b);
    const ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x0C, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(EntryData(e, 5), (Bytes{0x11, 0x22, 0x33, 0x44, 0x00})); // the fifth dropped
    EXPECT_EQ(r->m_nCurId, -1);
    EXPECT_EQ(r->m_nCurLength, -1);
    EXPECT_EQ(r->m_nCurPos, -1);
    EXPECT_EQ(r->m_nCurIndex, 0);
    EXPECT_EQ(r->m_nEntryCount, 1u);

    // A two-byte value: after its second byte nothing is in progress.
    Begin(r, 0x0D, 1, 2);
    CCanDiagServs::StoreObdByteB(r, 0x66);
    EXPECT_EQ(r->m_nCurPos, 2);
    EXPECT_EQ(r->m_nCurId, 0x0D);
    CCanDiagServs::StoreObdByteB(r, 0x77);
    EXPECT_EQ(r->m_nCurId, -1);
    EXPECT_EQ(EntryData(CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x0D, 1), 3), (Bytes{0x66, 0x77, 0x00}));
    CCanDiagServs::StoreObdByteB(nullptr, 1);
}

TEST(ObdValueBytes, TheFirstBitmapNamesTheOxygenSensorIdentifier)
{
    struct Case {
        uint8_t c, d;
        uint8_t pid;
    };
    for (const Case &c : {Case{0x20, 0x00, 0x13}, Case{0x00, 0x08, 0x1D}, Case{0x20, 0x08, 0x1D}, Case{0xDF, 0xF7, 0},
                          Case{0x00, 0x00, 0}}) {
        CObdEcuRespList ecus;
        ObdEcuRecord *r = ecus.AddEcu(0x7E8);
        Begin(r, 0x00, 0, 4);
        for (uint8_t b : {uint8_t(0xBE), uint8_t(0x1F), c.c, c.d})
            CCanDiagServs::StoreObdByteB(r, b);
        EXPECT_EQ(r->m_nO2SensorPid, c.pid) << int(c.c) << " " << int(c.d);
        // Another identifier's bytes leave it alone.
        CObdEcuRespList ecus2;
        ObdEcuRecord *other = ecus2.AddEcu(0x7E8);
        Begin(other, 0x20, 0, 4);
        for (uint8_t b : {uint8_t(0xBE), uint8_t(0x1F), c.c, c.d})
            CCanDiagServs::StoreObdByteB(other, b);
        EXPECT_EQ(other->m_nO2SensorPid, 0);
    }
}

TEST(ObdValueBytes, ByteATakesSevenPositionsByTheThirtyTwoBitIdentifier)
{
    CObdEcuRespList ecus;
    ObdEcuRecord *r = ecus.AddEcu(0x7E8);
    Begin(r, 0x1234, 0xFF, 7);
    for (uint8_t b = 1; b <= 7; ++b)
        CCanDiagServs::StoreObdByteA(r, b);
    const ObdEcuEntry *e = CObdEcuRespList::FindEntryByValue(r, 0x1234);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nIndex, 0xFF);
    EXPECT_EQ(EntryData(e, 8), (Bytes{1, 2, 3, 4, 5, 6, 7, 0}));
    EXPECT_EQ(r->m_nCurId, -1);
    EXPECT_EQ(r->m_nCurPos, -1);
    EXPECT_EQ(r->m_nCurIndex, 0xFF);
    // Nothing past position 7: the position stays at 8 and the bytes are dropped.
    Begin(r, 0x5678, 0, 9);
    for (uint8_t b = 1; b <= 9; ++b)
        CCanDiagServs::StoreObdByteA(r, b);
    e = CObdEcuRespList::FindEntryByValue(r, 0x5678);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(EntryData(e, 9), (Bytes{1, 2, 3, 4, 5, 6, 7, 0, 0}));
    EXPECT_EQ(r->m_nCurPos, 8);
    EXPECT_EQ(r->m_nCurId, 0x5678);
    // The oxygen-sensor rule for identifier 0 after position 4.
    Begin(r, 0, 0, 7);
    for (uint8_t b : {0, 0, 0x20, 0})
        CCanDiagServs::StoreObdByteA(r, b);
    EXPECT_EQ(r->m_nO2SensorPid, 0x13);
    // With 150 entries in use no new one is had and nothing is stored.
    CObdEcuRespList full;
    ObdEcuRecord *f = full.AddEcu(0x7E8);
    for (uint32_t i = 0; i < ObdEcuRecord::kMaxEntries; ++i)
        ASSERT_NE(CObdEcuRespList::FindEntryByValueAndIndex(f, 0x1000 + i, 0), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindEntryByValueAndIndex(f, 0x9999, 0), nullptr);
    Begin(f, 0x9999, 0, 2);
    CCanDiagServs::StoreObdByteA(f, 0x42);
    EXPECT_EQ(f->m_nCurPos, 1);
    EXPECT_EQ(f->m_nEntryCount, ObdEcuRecord::kMaxEntries);
    EXPECT_NE(CObdEcuRespList::FindEntryByValueAndIndex(f, 0x1000, 0), nullptr);
}

TEST(ObdEcuRespList, ASeventhIdentifierIndexPairIsRefusedAndChangesNothing)
{
    CObdEcuRespList ecus;
    ObdEcuRecord *r = ecus.AddEcu(0x7E8);
    EXPECT_EQ(r->m_nCurId, -1);
    EXPECT_EQ(r->m_nCurIndex, -1);
    EXPECT_EQ(r->m_nCurLength, -1);
    EXPECT_EQ(r->m_nCurPos, -1);
    for (uint8_t i = 0; i < 6; ++i) {
        ObdEcuEntry *e = CObdEcuRespList::FindEntryByIdAndIndex(r, 0x05, i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->nId, 0x05);
        EXPECT_EQ(e->nIndex, i);
    }
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndex(r, 0x05, 2), &r->m_aEntries[2]); // found, not added
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndex(r, 0x05, 6), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndex(r, 0x06, 0), nullptr);
    EXPECT_EQ(r->m_nEntryCount, 6u);
    EXPECT_EQ(r->m_aEntries[6].nId, 0);
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x05, 6), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndexNoAdd(r, 0x05, 5), &r->m_aEntries[5]);
    // Walking the entries of one identifier.
    const ObdEcuEntry *e = CObdEcuRespList::FindIdEntry(r, 0x05);
    int n = 0;
    for (; e != nullptr; e = CObdEcuRespList::FindNextIdEntry(r, e))
        ++n;
    EXPECT_EQ(n, 6);
    EXPECT_EQ(CObdEcuRespList::FindIdEntry(r, 0x06), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindNextIdEntry(r, &r->m_aEntries[5]), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindIdEntry(nullptr, 0x05), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindEntryByIdAndIndex(nullptr, 0x05, 0), nullptr);
    EXPECT_EQ(CObdEcuRespList::FindEntryByValue(r, 0), &r->m_aEntries[0]);
    EXPECT_EQ(CObdEcuRespList::FindEntryByValue(r, 7), nullptr);
}

TEST(ObdEcuRespList, TheResetKeepsTheIdThePlaceAndTheBadDataMark)
{
    CObdEcuRespList ecus;
    ObdEcuRecord *a = ecus.AddEcu(0x7E8);
    ObdEcuRecord *b = ecus.AddEcu(0x7E9);
    ObdEcuRecord *c = ecus.AddEcu(0x7EA);
    b->m_bInvalid = 1;
    b->m_nExpectedFrames = 3;
    b->m_nFramesSeen = 2;
    b->m_nLastFrameBytes = 5;
    b->m_nO2SensorPid = 0x13;
    Begin(b, 0x0C, 1, 2);
    CCanDiagServs::StoreObdByteB(b, 0x99);
    CObdEcuRespList::ResetEcuRecord(b);
    EXPECT_EQ(b->m_nEcuId, 0x7E9u);
    EXPECT_EQ(b->m_bInvalid, 1u);
    EXPECT_EQ(b->m_nExpectedFrames, 0u);
    EXPECT_EQ(b->m_nFramesSeen, 0u);
    EXPECT_EQ(b->m_nLastFrameBytes, 0u);
    EXPECT_EQ(b->m_nO2SensorPid, 0);
    EXPECT_EQ(b->m_nEntryCount, 0u);
    EXPECT_EQ(b->m_aEntries[0].abData[0], 0);
    EXPECT_EQ(b->m_aEntries[0].nId, 0);
    EXPECT_EQ(b->m_nCurId, -1);
    EXPECT_EQ(b->m_nCurIndex, -1);
    EXPECT_EQ(b->m_nCurLength, -1);
    EXPECT_EQ(b->m_nCurPos, -1);
    EXPECT_EQ(ecus.GetHead(), a);
    EXPECT_EQ(a->m_pNext, b);
    EXPECT_EQ(b->m_pNext, c);
    EXPECT_EQ(ecus.FindEcu(0x7E9), b);
    EXPECT_EQ(ecus.FindEcu(0x7EB), nullptr);
    CObdEcuRespList::ResetEcuRecord(nullptr);
    ecus.RemoveAll();
    EXPECT_EQ(ecus.GetHead(), nullptr);
    EXPECT_EQ(ecus.FindEcu(0x7E8), nullptr);
    EXPECT_NE(ecus.AddEcu(0x7E8), nullptr);
    EXPECT_EQ(ecus.m_pTail, ecus.GetHead());
}

TEST(ObdDtcRespList, RecordsAndTheirReset)
{
    CObdDtcRespList dtcs;
    ObdDtcRecord *a = dtcs.AddEcu(0x7E8);
    ObdDtcRecord *b = dtcs.AddEcu(0x7E9);
    EXPECT_EQ(dtcs.GetHead(), a);
    EXPECT_EQ(a->m_pNext, b);
    EXPECT_EQ(dtcs.FindEcu(0x7E9), b);
    EXPECT_EQ(dtcs.FindEcu(0x7EA), nullptr);
    EXPECT_EQ(b->m_nBytesStored, 0u);
    b->m_bInvalid = 1;
    b->m_nInfoType = 2;
    b->m_nExpectedFrames = 4;
    b->m_nFramesSeen = 3;
    b->m_nLastFrameBytes = 6;
    b->m_nItemCount = 5;
    b->m_nBytesStored = 4096;
    b->m_abData[4095] = 0xEE;
    CObdDtcRespList::ResetRecord(b);
    EXPECT_EQ(b->m_nEcuId, 0x7E9u);
    EXPECT_EQ(b->m_bInvalid, 1u);
    EXPECT_EQ(b->m_nInfoType, 0u);
    EXPECT_EQ(b->m_nExpectedFrames, 0u);
    EXPECT_EQ(b->m_nFramesSeen, 0u);
    EXPECT_EQ(b->m_nLastFrameBytes, 0u);
    EXPECT_EQ(b->m_nItemCount, 0u);
    EXPECT_EQ(b->m_nBytesStored, 0u);
    EXPECT_EQ(b->m_abData[4095], 0);
    EXPECT_EQ(a->m_pNext, b);
    CObdDtcRespList::ResetRecord(nullptr);
    dtcs.RemoveAll();
    EXPECT_EQ(dtcs.GetHead(), nullptr);
    EXPECT_EQ(dtcs.FindEcu(0x7E8), nullptr);
}

TEST(ObdIdGroupList, GroupsRecordsAndTheEmptyList)
{
    CObdIdGroupList list;
    EXPECT_EQ(list.GetHead(), nullptr);
    ObdIdGroup *g = list.AddGroup(3);
    ObdIdGroup *h = list.AddGroup(5);
    EXPECT_EQ(list.GetHead(), g);
    EXPECT_EQ(g->pNext, h);
    ObdEcuRecord *r = list.AddEcuToGroup(g, 0x7E8);
    ObdEcuRecord *r2 = list.AddEcuToGroup(g, 0x7E9);
    EXPECT_EQ(r->m_pNext, r2);
    EXPECT_EQ(list.FindEcuInGroup(g, 0x7E9), r2);
    EXPECT_EQ(list.FindEcuInGroup(h, 0x7E9), nullptr);
    EXPECT_EQ(list.FindEcuInGroup(nullptr, 0x7E8), nullptr);
    // Unlike the view's list, a group's record starts with its current-identifier fields at 0.
    EXPECT_EQ(r->m_nCurId, 0);
    EXPECT_EQ(r->m_nCurPos, 0);
    EXPECT_EQ(r->m_bInvalid, 0u);
    list.RemoveAll();
    for (int key = 0; key < 256; ++key) {
        EXPECT_EQ(list.FindGroup(uint8_t(key)), nullptr);
    }
    EXPECT_EQ(list.GetHead(), nullptr);
}
