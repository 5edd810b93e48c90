#include "filters/FilterTableBank.h"

namespace {
FilterTableDialogFactory &Factory()
{
    static FilterTableDialogFactory f;
    return f;
}
} // namespace

void SetFilterTableDialogFactory(FilterTableDialogFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IFilterTableDialog> MakeFilterTableDialog()
{
    return Factory() ? Factory()() : nullptr;
}
