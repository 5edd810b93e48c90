#include "lin/LinFrmInfoFormView.h"

#include "app/TavorlinApp.h"
#include "lin/LdfParser.h"
#include "platform/ProgramGlobals.h"

namespace {
ILinFrmInfoFormView *s_view = nullptr;
void ResetView()
{
    s_view = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetView);
} // namespace

void SetLinFrmInfoFormView(ILinFrmInfoFormView *view)
{
    s_view = view;
}

ILinFrmInfoFormView *GetLinFrmInfoFormView()
{
    return s_view;
}

namespace lin {

void ClearFrameFlagsOfEmulatedChannels()
{
    const CTavorlinApp &app = TheApp();
    for (uint32_t c = 0; c < 12; ++c) {
        if (app.m_aLinEmulation[c].EmulationConfigured != 0)
            LdfParserOfChannel(c).ClearFrameFlags();
    }
}

void UpdateSendButtonsOfOpenView()
{
    if (s_view != nullptr)
        s_view->UpdateSendButtons();
}

} // namespace lin
