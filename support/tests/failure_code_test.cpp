// The code each kind of exception maps to at a boundary.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "support/failure_code.h"

using canvora::support::CurrentFailureCode;

namespace {

// CurrentFailureCode looks at the exception being handled, so it has to be called inside the catch
// block. The value after it matches no expected code, so a case that fails to throw is noticed.
int CodeOf(const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        return CurrentFailureCode();
    }
    return 12345;  // raise() did not throw
}

}  // namespace

TEST(FailureCode, EachKindOfExceptionMapsToItsCode) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        int expected;
    };
    const Case cases[] = {
        {"raised code", [] { canvora::support::RaiseFailure(-7); }, -7},
        {"raised -1", [] { canvora::support::RaiseFailure(-1); }, -1},
        {"raised -3", [] { canvora::support::RaiseFailure(canvora::support::kBaseMissing); }, -3},
        {"bad_alloc", [] { throw std::bad_alloc(); }, -1},
        {"bad_array_new_length", [] { throw std::bad_array_new_length(); }, -1},
        {"runtime_error", [] { throw std::runtime_error("x"); }, -999},
        {"plain int", [] { throw 5; }, -999},
        {"text", [] { throw std::string("-1"); }, -999},
    };
    // Only RaiseFailure carries a code of its own: a thrown 5 or the text "-1" is not read as one.
    // bad_array_new_length derives from bad_alloc and so shares its -1.
    for (const Case& c : cases) EXPECT_EQ(CodeOf(c.raise), c.expected) << c.what;
}

TEST(FailureCode, ABoundaryGivesTheUnexpectedItsOwnCode) {
    auto codeAt = [](const std::function<void()>& raise) {
        try {
            raise();
        } catch (...) {
            return CurrentFailureCode(-101);
        }
        return 12345;
    };
    EXPECT_EQ(codeAt([] { throw std::runtime_error("x"); }), -101);
    // The argument replaces only the fallback. This raised code equals the default fallback, yet
    // must not turn into -101.
    EXPECT_EQ(codeAt([] { canvora::support::RaiseFailure(-999); }), -999) << "a raised code stays itself";
    EXPECT_EQ(codeAt([] { throw std::bad_alloc(); }), -1);
    EXPECT_EQ(CurrentFailureCode(-100), -100);
}

TEST(FailureCode, NestedHandlersSeeTheInnermostException) {
    int inner = 0, outer = 0;
    try {
        throw std::bad_alloc();
    } catch (...) {
        try {
            canvora::support::RaiseFailure(-2);
        } catch (...) {
            inner = CurrentFailureCode();
        }
        // The inner exception is finished once its handler ends, so the bad_alloc is current
        // again.
        outer = CurrentFailureCode();
    }
    EXPECT_EQ(inner, -2);
    EXPECT_EQ(outer, -1);
}

TEST(FailureCode, OutsideAHandlerIsAnUnknownFailure) {
    // Rethrowing with no exception in flight would end the program, so this case must be answered
    // without it.
    EXPECT_EQ(CurrentFailureCode(), -999);
}
