#include "framework/ViewMgr.h"

#include "platform/ProgramGlobals.h"

#include <cstdlib>
#include <new>

namespace {
const platform::ColorRef kDefaultColours[9] = {0x0000FF, 0x800000, 0x400080, 0x008000, 0x00FF00,
                                               0xFF0000, 0x008080, 0x808000, 0x8281FF};

// Row kind codes of colour entries 1 to 8.
const uint32_t kKindOfEntry[8] = {2, 0, 6, 4, 10, 8, 66, 64};

alignas(CViewMgr) unsigned char s_storage[sizeof(CViewMgr)];
CViewMgr *s_instance = nullptr;

void DestroyViewMgr()
{
    if (s_instance != nullptr) {
        s_instance->~CViewMgr();
        s_instance = nullptr;
    }
}

void ResetViewMgr()
{
    if (s_instance != nullptr) {
        s_instance->~CViewMgr();
        s_instance = new (s_storage) CViewMgr();
    }
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetViewMgr);
} // namespace

CViewMgr *CViewMgr::GetInstance()
{
    // Built once, also when the first call comes from a worker thread.
    static const bool s_built = [] {
        s_instance = new (s_storage) CViewMgr();
        std::atexit(&DestroyViewMgr);
        return true;
    }();
    (void)s_built;
    return s_instance;
}

CViewMgr::CViewMgr()
{
    for (int i = 0; i < 9; ++i)
        m_aFrameColors[i] = kDefaultColours[i];
}

bool CViewMgr::RowColour(uint32_t kindCode, const QString &protocol, platform::ColorRef *colour) const
{
    if (kindCode == 0 && protocol == QLatin1String("I/O")) {
        *colour = m_aFrameColors[8];
        return true;
    }
    for (int i = 0; i < 8; ++i) {
        if (kKindOfEntry[i] == kindCode) {
            *colour = m_aFrameColors[i];
            return true;
        }
    }
    return false;
}
