/*
 * Prints a parameterised case by its name and turns that name into a test name.
 */
#include "ParamCases.h"

#include <cctype>
#include <ostream>

namespace testing_support {

std::ostream &operator<<(std::ostream &os, const NamedCase &c)
{
    return os << c.name;
}

std::string TestNameOf(const char *name)
{
    // A null name gives an empty one; "a-b.c" gives "a_b_c".
    std::string out = name != nullptr ? name : "";
    for (char &ch : out)
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0)
            ch = '_';
    return out;
}

} // namespace testing_support
