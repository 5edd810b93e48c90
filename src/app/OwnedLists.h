#pragma once
// The lists that the application object frees with itself (and with each reset) but that belong to a folder above
// it: each such folder registers its release here, in a file that the program links anyway, and
// CTavorlinAppCore::FreeOwnedLists runs them in the order they were registered.

// Registers a release (at most kMaxOwnedListReleases; a second registration of the same function is ignored).
// Returns true, so that a file can register from a namespace-scope constant.
bool RegisterOwnedListRelease(void (*release)());
// Runs every registered release.
void ReleaseOwnedLists();
// Whether release is registered (for the tests that the program installs each one).
bool IsOwnedListReleaseRegistered(void (*release)());

constexpr int kMaxOwnedListReleases = 16;
