#pragma once
// The cases of a parameterised test carry a name: a case struct derives from NamedCase and puts the name first
// (BadFile{"empty", ...}); failure output then prints the case by its name, and CaseName gives
// INSTANTIATE_TEST_SUITE_P the same name for the test's own name.
#include <gtest/gtest.h>

#include <iosfwd>
#include <string>

namespace testing_support {

struct NamedCase {
    const char *name = "";
};

// Found by argument-dependent lookup for every struct that derives from NamedCase.
std::ostream &operator<<(std::ostream &os, const NamedCase &c);

// The case's name as a test name: every character other than a letter or digit becomes '_'.
std::string TestNameOf(const char *name);

// INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(...), testing_support::CaseName());
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return TestNameOf(info.param.name);
    }
};

} // namespace testing_support
