#include "filters/ui/ResponderLineTable.h"

#include <utility>

namespace {
// Start-up wiring, like the program's other window hooks: kept across the reset of the program-wide values.
ResponderLineTableProvider &Provider()
{
    static ResponderLineTableProvider provider;
    return provider;
}
} // namespace

void SetResponderLineTableProvider(ResponderLineTableProvider provider)
{
    Provider() = std::move(provider);
}

QTableWidget *ResponderLineTable()
{
    const ResponderLineTableProvider &provider = Provider();
    return provider ? provider() : nullptr;
}
