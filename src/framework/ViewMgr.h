#pragma once
// The registry of the open monitor views and child frames, so that code anywhere can reach a view without walking
// the windows; also the text colours of the monitor list rows by frame kind and the saved column widths of the
// transmit frame table. Views register in their initial update and deregister when they close. A pointer member
// is used only while its view is registered. Only forward declarations here: nothing in it needs QtWidgets.
#include "platform/Colour.h"

#include <QString>

#include <cstdint>

class CTavorlinView;
class CRespView;
class CObdEcuRespList;
class CObdDtcRespList;
class CTransmitView;
class QWidget;
class IStatusViewSink;

class CViewMgr {
public:
    static CViewMgr *GetInstance();

    CViewMgr();
    virtual ~CViewMgr() = default;
    CViewMgr(const CViewMgr &) = delete;
    CViewMgr &operator=(const CViewMgr &) = delete;

    // Text colour of a monitor list row from its kind code ("Color" column) and its "Protocol" column;
    // false when the row keeps the list's default colour.
    bool RowColour(uint32_t kindCode, const QString &protocol, platform::ColorRef *colour) const;

    // Entries 1 to 8 (index 0 to 7): Normal Tx/Rx, Wakeup Tx/Rx, Trigger Tx/Rx, Remote Tx/Rx; entry 9 (index 8):
    // received rows of the digital input/output card ("I/O"), neither configurable nor saved.
    platform::ColorRef m_aFrameColors[9];
    uint32_t m_bOfflineViewOpen = 0;
    uint32_t m_bStatusViewOpen = 0;
    uint32_t m_bRespViewOpen = 0;
    uint32_t m_bLaunchServicesViewOpen = 0;
    uint32_t m_bLinInfoViewOpen = 0;
    CTavorlinView *m_pOfflineView = nullptr;
    CRespView *m_pRespView = nullptr;
    // The open response view's OBD answer lists (the services store answers through them); null while none is open.
    CObdEcuRespList *m_pObdEcuList = nullptr;
    CObdDtcRespList *m_pObdDtcList = nullptr;
    CTransmitView *m_pTransmitView = nullptr; // valid while m_bTransmitViewOpen is set
    uint32_t m_bTransmitViewOpen = 0;
    uint32_t m_anTftColumnWidths[15] = {};
    IStatusViewSink *m_pStatusView = nullptr; // the status view while it is open
    QWidget *m_apSignalGraphFrames[4] = {};   // child frames of signal graphs 1 to 4 while they are open
};
