#include "app/OwnedLists.h"

namespace {
// A plain array, filled before main by the registering files: constant-initialised, with no destructor, so that
// it stands before the first registration and after the last release.
void (*s_releases[kMaxOwnedListReleases])() = {};
int s_count = 0;
} // namespace

bool RegisterOwnedListRelease(void (*release)())
{
    if (release == nullptr || IsOwnedListReleaseRegistered(release) || s_count == kMaxOwnedListReleases)
        return true;
    s_releases[s_count++] = release;
    return true;
}

void ReleaseOwnedLists()
{
    for (int i = 0; i < s_count; ++i)
        s_releases[i]();
}

bool IsOwnedListReleaseRegistered(void (*release)())
{
    for (int i = 0; i < s_count; ++i) {
        if (s_releases[i] == release)
            return true;
    }
    return false;
}
