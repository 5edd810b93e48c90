#include "database/AddParamNames.h"

int CAddParam::IsValidName(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!alnum && !QStringView(u"_.- :/()").contains(c))
            return 0;
    }
    return 1;
}
