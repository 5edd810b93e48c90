#pragma once
// Signal database cache lists made by hand for decoder tests: nodes appended by the caches' own spare rule, so
// every list a test builds ends in its empty spare like a built one.
#include "signals/SignalDatabaseCaches.h"

#include <initializer_list>

namespace testing_support {

// Puts a fresh list for the slot in place (the old one is released) and appends each node's fields in order.
template <typename T>
void SetCacheList(T *(&heads)[kCacheSlots], T *(&cursors)[kCacheSlots], int slot, std::initializer_list<T> nodes)
{
    signal_cache::FreeList(heads[slot], cursors[slot]);
    signal_cache::StartList(heads[slot], cursors[slot]);
    for (const T &n : nodes) {
        T *at = cursors[slot];
        *at = n;
        at->pNext = nullptr;
        signal_cache::Append(cursors[slot]);
    }
}

} // namespace testing_support
