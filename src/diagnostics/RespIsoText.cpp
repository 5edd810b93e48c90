/*
 * Supplies the words that displays and log records add to raw ISO 14229 frames. Error and type
 * texts are looked up in two configuration files, each opened anew for every lookup; the keys come
 * from bytes of the stored frames, whose reads are bounded by the stored length.
 */
#include "diagnostics/RespIsoText.h"

#include "diagnostics/DiagGlobalsMgr.h"
#include "diagnostics/DiagRequestList.h"
#include "diagnostics/DiagValueText.h"
#include "diagnostics/RespIsoMembers.h"

namespace respiso {

namespace {
unsigned Stored(const DiagFrameRecord &record)
{
    return record.nLength < DiagFrameRecord::kDataSize ? record.nLength : DiagFrameRecord::kDataSize;
}
} // namespace

QString UsdtText(const DiagFrameRecord &record)
{
    QString text;
    if (record.nUsdtErrorBits & 0x01)
        text += QStringLiteral(" With USDT Timeout Error");
    if (record.nUsdtErrorBits & 0x02)
        text += QStringLiteral(" With USDT Sequence Error");
    return text;
}

QString NegativeText(const Member &member, uint8_t code)
{
    // The key has no leading zero: code 0x05 is looked up as "5", while TypeText looks up type 5
    // as "05".
    const CDiagGlobalsMgr *globals = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(globals->m_strIsoDiagErrorsIni));
    return diagtext::ReadText(ini, QString::fromLatin1(member.errorsSection), QString::asprintf("%X", code),
                              "Unknown Error Has Occurred");
}

QString NegativeTextOf(const Member &member, const DiagFrameRecord &record)
{
    if (Stored(record) <= 3)
        return QStringLiteral("Unknown Error Has Occurred");
    return NegativeText(member, record.abData[3]);
}

bool RequestType(const DiagRequestNode &node, uint8_t *type)
{
    const DiagFrameRecord *r = node.pRequestFrames;
    while (r != nullptr && r->bUnfilled)
        r = r->pNext;
    if (r == nullptr)
        return false;
    const unsigned length = Stored(*r);
    // The service id follows the protocol control byte of a single frame or the two of a first frame, and the
    // extended address byte where the request carried one.
    unsigned at = length > 0 && (r->abData[0] & 0xF0) == 0x10 ? 2 : 1;
    // At most one extra byte is skipped. In 02 27 81 the id 27 is found at index 1 and the type is
    // 81 without bit 7, so 01.
    if (at < length && r->abData[at] != node.nSid)
        ++at;
    // The length test comes first and covers both the id and the type byte. On failure *type is
    // left untouched.
    if (at + 1 >= length || r->abData[at] != node.nSid)
        return false;
    *type = uint8_t(r->abData[at + 1] & 0x7F);
    return true;
}

QString TypeText(const char *section, const DiagRequestNode &node)
{
    uint8_t type = 0;
    if (!RequestType(node, &type))
        return QString();
    const CDiagGlobalsMgr *globals = CDiagGlobalsMgr::GetInstance();
    const platform::PrivateProfile ini(DiagIniPath(globals->m_strIsoDiagConfigIni));
    const QString value =
        diagtext::ReadText(ini, QString::fromLatin1(section), QString::asprintf("%02X", type), "");
    // A value "a:b:Text" gives "Text"; one without a colon gives an empty text, not the whole
    // value.
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : value.mid(colon + 1);
}

} // namespace respiso
