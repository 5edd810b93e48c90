// The IEEE-754 conversions of the utility object.
#include "framework/OzmSFPMgr.h"

#include "framework/IeeeFloatConverter.h"
#include "framework/IeeeFloatFormatter.h"
#include "platform/CLocaleNumbers.h"

#include <memory>

QString COzmSFPMgr::TextToIeeeBits(const QString &decimalText) const
{
    const QString text = decimalText.trimmed();
    if (text.isEmpty())
        return QString();
    // The digit arrays are large: keep them off the stack.
    auto reader = std::make_unique<CIeeeFloatConverter>(64);
    // The order matters: the text is read into the first converter, the second takes over that
    // state, and only then can it pack the bits that BitsToHex returns.
    reader->ReadDecimal(text);
    auto packer = std::make_unique<CIeeeFloatConverter>(32);
    packer->TakeOver(*reader);
    packer->PackBits();
    return packer->BitsToHex();
}

QString COzmSFPMgr::IeeeBitsToText(const QString &hexText) const
{
    const QString text = CIeeeFloatFormatter::TrimBlanks(hexText);
    if (text.isEmpty())
        return QString();
    uint32_t value = 0;
    platform::ScanHexX(text, &value);
    auto formatter = std::make_unique<CIeeeFloatFormatter>(32);
    // Printing the scanned number again gives ReadHex at least eight uppercase digits: 0x3F80
    // arrives as 00003F80.
    formatter->ReadHex(QString::asprintf("%08X", value));
    // A text already set by ReadHex is the final answer, and ComputeValue is then skipped.
    if (!formatter->strDisplay.isEmpty())
        return formatter->strDisplay;
    formatter->ComputeValue();
    QString result = platform::FormatGcvt(formatter->dValue, 50);
    // A number that ends in a bare point gets two zeros, so 1. becomes 1.00.
    if (result.endsWith(u'.'))
        result += QStringLiteral("00");
    return result;
}
