#include "filters/IdLayoutFields.h"

#include "filters/FrameIdNumbers.h"
#include "framework/OzmGlobalsTypes.h"

#include <algorithm>

namespace filters {

int IdLayoutField::Digits(bool hex) const
{
    if (!usable)
        return 0;
    return hex ? int((length + 3) / 4) : DecimalDigits(mask);
}

IdLayoutFields FieldsOfLayout(const IdFieldLayout &layout, uint32_t maxFirstLength)
{
    IdLayoutFields out;
    out.count = std::min<uint32_t>(layout.nFieldCount, 4);
    for (uint32_t i = 0; i < out.count; ++i) {
        IdLayoutField &f = out.field[i];
        f.startBit = layout.anStartBit[i];
        f.length = layout.anLength[i];
        f.name = layout.astrName[i];
        f.usable = f.length >= 1 && f.length <= 32 && f.startBit >= f.length && f.startBit <= 32 &&
                   (i != 0 || maxFirstLength == 0 || f.length <= maxFirstLength);
        if (f.usable)
            f.mask = f.length == 32 ? 0xFFFFFFFFu : (1u << f.length) - 1u;
    }
    return out;
}

} // namespace filters
