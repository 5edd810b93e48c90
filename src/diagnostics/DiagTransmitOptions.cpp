// The main frame state's view of the diagnostic transmit options, which live in the diagnostic globals.
#include "diagnostics/DiagGlobalsMgr.h"
#include "mainframe/MainFrameState.h"

CTavorlinAppFrame::DiagTransmitOptions::operator uint8_t() const
{
    return CDiagGlobalsMgr::GetInstance()->m_nTransmitOptions;
}
