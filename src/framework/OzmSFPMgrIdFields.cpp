// Identifier texts split into the named fields of the user identifier layouts (J1939, J1850, GMLAN).
#include "framework/OzmSFPMgr.h"

#include "framework/OzmGlobalsMgr.h"

namespace {

// (id >> (start - length)) AND mask, with shifts that stay defined for any layout values.
uint32_t FieldValue(uint32_t id, uint32_t start, uint32_t length, uint32_t mask)
{
    // A length greater than the start bit would wrap the unsigned difference, so such a layout
    // shifts by 0. Start 29 and length 3 give a shift of 26.
    const uint32_t shift = start >= length ? start - length : 0;
    return shift < 32 ? (id >> shift) & mask : 0;
}

uint32_t ShiftDown(uint32_t id, uint32_t bits)
{
    // A shift by 32 or more is undefined for a 32-bit value, and the summed lengths of a layout
    // can reach that, so the result is then 0.
    return bits < 32 ? id >> bits : 0;
}

QString Num(uint32_t v, bool hex, const char *hexFormat)
{
    // hexFormat must take exactly one unsigned value. The decimal form goes through int32_t, so
    // values from 0x80000000 up print as negative numbers.
    return hex ? QString::asprintf(hexFormat, v).toUpper() : QString::asprintf("%d", int32_t(v));
}

} // namespace

QString COzmSFPMgr::FormatJ1939IdFields(uint32_t id) const
{
    const IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_J1939IdLayout;
    const bool hex = l.nType != 0;
    // Bits 24 and 25 of the identifier are taken at this fixed place, whatever the layout says,
    // and go in front of the group number below.
    const uint32_t dp = (id & 0x3000000) >> 24;

    QString line = l.astrName[0] + QStringLiteral(" =  ") +
                   Num(FieldValue(id, l.anStartBit[0], l.anLength[0], l.anMask[0]), hex, "%x") + QStringLiteral(" : ");

    // With both lengths 8 and mask 0xFF, 0x18FEF100 gives 0xFE, which is 254, so the branch
    // without a separate second field runs and shows 00FEF1.
    const uint32_t pf = ShiftDown(id, l.anLength[2] + l.anLength[3]) & l.anMask[1];
    if (pf < 240) {
        // Below 240 the low byte of the group is shown as zero. For dp 1 and pf 0xEF the hex text
        // is 01EF00 and the decimal text is 126720, the same number.
        const QString group = hex ? QString::asprintf("%04x", (dp << 8) | pf).toUpper() + QStringLiteral("00")
                                  : QString::asprintf("%d", int32_t((dp << 16) | (pf << 8)));
        line += l.astrName[1] + QStringLiteral(" =  ") + group + QStringLiteral(" :  ");
        line += l.astrName[2] + QStringLiteral(" = ") + Num(ShiftDown(id, l.anLength[3]) & l.anMask[2], hex, "%02x") +
                QStringLiteral(" : ");
    } else {
        const uint32_t value = (dp << 16) | (ShiftDown(id, l.anLength[3]) & 0xFFFF);
        line += l.astrName[1] + QStringLiteral(" =  ") + Num(value, hex, "%06x") + QStringLiteral(" :  ");
    }
    line += l.astrName[3] + QStringLiteral(" =  ") + Num(id & l.anMask[3], hex, "%02x");
    return line;
}

QString COzmSFPMgr::FormatJ1850IdFields(uint32_t id) const
{
    const J1850IdLayout &l = COzmGlobalsMgr::GetInstance()->m_J1850IdLayout;
    // Padding to six digits is what makes the fixed cuts below work: 0x486B10 splits into 48, 6b
    // and 10.
    const QString digits = QString::asprintf("%06x", id);
    QString f[3] = {digits.mid(0, 2), digits.mid(2, 2), digits.mid(4)};
    if (l.nType == 0) {
        for (QString &t : f) {
            bool ok = false;
            // The parts are hex text at this point, so they are read in base 16 before being
            // printed in decimal: 48 becomes 72.
            const uint32_t v = t.toUInt(&ok, 16);
            t = QString::asprintf("%d", int32_t(ok ? v : 0));
        }
    }
    for (QString &t : f)
        t = t.toUpper();
    f[0] = f[0].trimmed();
    return l.astrName[0] + QStringLiteral(" = ") + f[0] + QStringLiteral(" : ") + l.astrName[1] +
           QStringLiteral(" = ") + f[1] + QStringLiteral(" : ") + l.astrName[2] + QStringLiteral(" = ") + f[2];
}

QString COzmSFPMgr::FormatGmlanIdFields(uint32_t id) const
{
    const IdFieldLayout &l = COzmGlobalsMgr::GetInstance()->m_GmlanIdLayout;
    // Fields below the count; the fourth field only with a count of exactly 4.
    const uint32_t count = l.nFieldCount < 4 ? l.nFieldCount : (l.nFieldCount == 4 ? 4 : 3);
    QString line;
    for (uint32_t k = 0; k < count; ++k) {
        // Rounds the bit length up to whole hex digits: 11 bits give 2 plus 1, so the value is
        // padded to 3 digits.
        const uint32_t digits = l.anLength[k] / 4 + (l.anLength[k] % 4 != 0 ? 1 : 0);
        const uint32_t v = FieldValue(id, l.anStartBit[k], l.anLength[k], l.anMask[k]);
        const QString text =
            l.nType != 0 ? QString::asprintf("%0*X", int(digits), v) : QString::asprintf("%d", int32_t(v));
        if (k > 0)
            line += QStringLiteral(" : ");
        line += l.astrName[k] + QStringLiteral(" = ") + text;
    }
    return line;
}
