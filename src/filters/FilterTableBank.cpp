#include "filters/FilterTableBank.h"

#include "platform/ProgramGlobals.h"

namespace {
FilterTableDialogFactory &Factory()
{
    static FilterTableDialogFactory f;
    return f;
}
void ResetFactory()
{
    Factory() = nullptr;
}
const bool s_reg = platform::RegisterGlobalsReset(&ResetFactory);
} // namespace

void SetFilterTableDialogFactory(FilterTableDialogFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<IFilterTableDialog> MakeFilterTableDialog()
{
    return Factory() ? Factory()() : nullptr;
}
