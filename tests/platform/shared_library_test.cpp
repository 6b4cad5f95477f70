// The loader that opens the libraries only some runs use: what it says when a library or a function
// is missing, and that what it found is the real thing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/loader/SharedLibrary.h"

namespace vantorel {
namespace {

using vt::LibraryTable;
using vt::SharedLibrary;

// The pointers start null and are filled in by the binding functions handed to LibraryTable.
struct MathApi {
    double (*cos)(double) = nullptr;
    double (*missing)(double) = nullptr;
};

TEST(SharedLibrary, MissingLibrariesAndFunctionsAreNamedAndFoundOnesAnswer) {
    struct Case {
        const char* name;
        const char* soname;
        const char* symbol;
        bool loads;
        const char* error;  // what the error names, or "" when there is none
    };
    // The second case separates the two kinds of failure: the library opens, so Loaded() is true,
    // yet Bind fails. In the first, Bind is still called on a library that did not open, and must
    // return false with the error naming the library.
    const Case cases[] = {
        {"no such library", "libvantorel-absent.so.0", "cos", false,
         "libvantorel-absent.so.0 could not be loaded"},
        {"no such function", "libm.so.6", "vantorel_absent_function", true,
         "libm.so.6 has no function vantorel_absent_function"},
        {"both there", "libm.so.6", "cos", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SharedLibrary library(c.soname);
        EXPECT_EQ(library.Loaded(), c.loads);
        double (*function)(double) = nullptr;
        bool found = library.Bind(function, c.symbol);
        EXPECT_EQ(found, *c.error == '\0');
        if (*c.error == '\0') {
            EXPECT_TRUE(library.Error().empty()) << library.Error();
            // Fatal on purpose, since the next line calls through the pointer.
            ASSERT_NE(function, nullptr);
            EXPECT_DOUBLE_EQ(function(0.5), std::cos(0.5));
        } else {
            EXPECT_EQ(function, nullptr);
            EXPECT_NE(library.Error().find(c.error), std::string::npos) << library.Error();
        }
    }
}

TEST(SharedLibrary, ATableIsWholeOrNotThereWithTheReasonEveryTime) {
    LibraryTable<MathApi> whole("libm.so.6",
                                [](SharedLibrary& library, MathApi& api) { library.Bind(api.cos, "cos"); });
    // The first Bind succeeds and the second fails, and the results are not checked here. Get must
    // still return null rather than a table with only cos filled in.
    LibraryTable<MathApi> partial("libm.so.6", [](SharedLibrary& library, MathApi& api) {
        library.Bind(api.cos, "cos");
        library.Bind(api.missing, "vantorel_absent_function");
    });
    LibraryTable<MathApi> absent("libvantorel-absent.so.0",
                                 [](SharedLibrary& library, MathApi& api) { library.Bind(api.cos, "cos"); });
    // The second pass asks the same tables again: a failure has to give its reason on later calls
    // too, not just the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        std::string why;
        const MathApi* api = whole.Get(&why);
        ASSERT_NE(api, nullptr) << why;
        EXPECT_EQ(api->cos(0.0), 1.0);
        EXPECT_EQ(partial.Get(&why), nullptr);
        EXPECT_EQ(why, "libm.so.6 has no function vantorel_absent_function");
        EXPECT_EQ(absent.Get(&why), nullptr);
        // rfind from position 0 is a prefix test, so further detail may follow the fixed wording.
        EXPECT_EQ(why.rfind("libvantorel-absent.so.0 could not be loaded", 0), 0u) << why;
        // The reason is optional, so a null pointer must be accepted even on failure.
        EXPECT_EQ(absent.Get(nullptr), nullptr);
    }
}

}  // namespace
}  // namespace vantorel
