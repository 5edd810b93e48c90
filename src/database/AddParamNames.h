#pragma once
// The name rule of the parameter editors, also used for the names of receive filters: a name holds letters and
// digits (C locale), "_", ".", "-", blanks, ":", "/", "(" and ")" only. The add and edit parameter dialog that
// owns the rule is not part of the program yet; the rule reads no member of it.
#include <QString>

class CAddParam {
public:
    // 1 when every character is allowed (an empty text included), 0 at the first other character.
    static int IsValidName(const QString &text);
};
