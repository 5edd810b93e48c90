#pragma once
// The application-held state of the transmit frame table: the text image of the table that survives while the view
// is closed, the table's files and titles, and the few program-wide marks its editors, the configuration save and
// the channel configuration read. Plain words of 0 or 1 unless said otherwise; user-interface thread only.
//
// Related words that live elsewhere and are used as they stand: TheApp().m_strTftFileName (the table file the
// configuration names), TheApp().m_wChangeMask bit value 4 (the table changed since the configuration was saved),
// TheApp().m_nPendingConfigParts bit value 4 (a loaded configuration's table file still to be read by the view),
// TheApp().m_bTftEdited (edited since the last Save), TheApp().m_bTftDataSaveStatus (the table takes part in
// the configuration, "TFTDataSaveStatus"; its file then carries the associated frames too) and
// COzmGlobalsMgr::m_bMainFrameSaving (the main frame saves the table on behalf of a configuration save: no focus
// moves).
#include <QString>
#include <QStringList>

#include <cstdint>

struct CTavorlinAppTransmit {
    // The table image: 15 texts per row, row after row, the channel column as its number ("0" = All Active).
    QStringList m_astrTftImage;
    uint32_t m_nTftImageRows = 0;
    uint32_t m_bTftImageValid = 0; // a view has stored an image (and its column widths)
    QString m_strTftOpenedPath;    // the file last opened by Open: target of the silent save
    QString m_strTftTitle;         // title offered by Save (upper case, without ".TFT"); set by the first Save
    uint32_t m_dwTftListStyle = 0; // style word of the open view's list (kTftListSingleSelection while online)
    uint8_t m_bDbFrameSaved = 0;   // a database frame was saved since the last Refresh
    uint8_t m_bDbRateEdited = 0;   // Refresh copies the databases' repetition rates into periodic rows
};

CTavorlinAppTransmit &TheAppTransmit();

// The list style bit that allows one selected row only (set while monitoring runs).
constexpr uint32_t kTftListSingleSelection = 0x0004;
// The change bit of the transmit table in the configuration's change mask.
constexpr uint16_t kTftChangeBit = 4;

extern uint32_t g_bTftViewOpen;      // 1 while a transmit view exists (from its initial update to its destroy)
extern uint32_t g_bTftChanged;       // the table changed since it was last opened or saved
extern uint32_t g_bTftUpdatePending; // an edit of a running row waits for the Update command
extern QString g_strScheduledHotKey; // hot key of the running row last edited by hand (empty from start-up)
extern uint32_t g_bTftDeleteByKey;   // the Delete key started Delete Frame
