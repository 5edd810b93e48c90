#include "filters/J1939PgnText.h"

#include "filters/FrameIdNumbers.h"

namespace filters {

PgnText ReadPgnText(const QString &text, bool decimal, bool destinationEnabled, bool restHex)
{
    PgnText p;
    p.text = text;
    if (decimal) {
        p.text = QString::asprintf(destinationEnabled ? "%04x" : "%06x", ReadIdNumber(text, false));
        restHex = true;
    }
    p.dataPage = p.text.size() >= 2 ? ReadIdNumber(p.text.mid(1, 1), true) & 3 : 0;
    p.cut = p.text.size() > 4 && ReadIdNumber(p.text.mid(4), true) == 0 ? p.text.left(4) : p.text;
    p.rest = ReadIdNumber(p.cut.mid(2), restHex);
    p.pdu1 = p.rest < 240;
    p.value = ReadIdNumber(p.pdu1 ? p.cut : p.text, true);
    return p;
}

QString PgnFieldText(uint32_t value, bool pdu1, bool hex)
{
    if (pdu1)
        return hex ? QString::asprintf("%04X00", value) : QString::asprintf("%04u", value);
    return hex ? QString::asprintf("%06X", value) : QString::asprintf("%06u", value);
}

} // namespace filters
