#pragma once
// The search behind Find Next of the Find Frame dialog, without a window: from the current read position of one
// store it reads record after record until one fits the chosen protocol, channel and bit pattern, then has the
// view of that store show it; when the records run out it asks whether to search again from the start ("Yes"
// starts over, "No" puts both read indexes and the position back to where the sweep began).
//
// Store B (the scrolling monitor's copy) is read directly; store A (the offline view's) through the device
// interface. In a store A that wrapped while recording, a pass that reaches the last slot goes on once at slot 0
// (where the newest records are); otherwise a pass never goes on past the last slot.
#include "monitor/FindFramePattern.h"

#include <QString>

#include <cstdint>

class CFrameRingBuffer;

// The view that opened the dialog, as the search sees it.
class IFindFrameView {
public:
    virtual ~IFindFrameView() = default;
    // Brings the record at storeIndex of the searched store into the list and selects it. The search leaves the
    // store's read index just after the found record and restores it after this call.
    virtual void ShowFoundRecord(uint32_t storeIndex) = 0;
};

// The settings of the dialog confirmed with OK, kept between openings.
struct FindFrameSettings {
    static constexpr int32_t kAnyChannel = -1;
    uint32_t bSaved = 0;
    int32_t nChannel = 0;   // 0 .. 11, or kAnyChannel
    uint32_t nProtocol = 1; // code 1 .. 8
    find_frame::Pattern pattern;
    uint32_t bBitLevel = 1;
};

extern FindFrameSettings g_FindFrameSettings;
extern uint32_t g_bFindInBufferA; // 1: the offline view opened the dialog (store A); 0: the scrolling monitor (B)
// While the dialog is open the data store's m_bFindFrameActive is 1 (the bit buttons route their clicks by it).

class CFindFrameSearch {
public:
    // What is searched for: the selected protocol name, the selected channel name ("Any" for any channel), the
    // id edit's text and the bit pattern.
    QString m_strProtocol = QStringLiteral("CAN - STD");
    QString m_strChannel;
    QString m_strIdText;
    find_frame::Pattern m_Pattern;

    // Search state.
    uint32_t m_nPosition = 0; // records read since the start number
    uint32_t m_nSweepPosition = 0;
    uint32_t m_nSweepReadIndexA = 0;
    uint32_t m_nSweepReadIndexB = 0;
    uint32_t m_bFound = 0;
    uint32_t m_bEndReached = 0;
    uint32_t m_bRepeatSweep = 0;
    uint32_t m_nStartRecord = 0;
    uint32_t m_bFromScrollingMonitor = 0;
    uint32_t m_nFoundIndex = 0; // store index of the last record found

    // The opening: the searched store's read index and the position become the start number.
    void BeginAt(uint32_t startRecord);
    // One pass; m_bFound tells whether a record fits.
    void SearchStore();
    // One search step with its display (view may be null) or its question.
    void OnFindNext(IFindFrameView *view);
    void RestartSearch();

    // The protocol name of a record (empty: it matches no protocol), and its channel name (empty: only "Any").
    static QString ProtocolNameOf(uint32_t flags, uint32_t channel);
    static QString ChannelNameOf(uint32_t channel, bool storeB);
    // The match rule for one record.
    bool Matches(const QString &protocol, const QString &channelName, uint32_t identifier, const uint8_t *data,
                 uint32_t length) const;

    // The searched store (nullptr without a store node).
    static CFrameRingBuffer *SearchedStore();
};
