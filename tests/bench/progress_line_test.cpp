// A long command's progress: on a terminal one line rewritten at every call;
// elsewhere a plain line at the first call, past each step and at the end,
// without the padding that clears a rewritten line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bench/core/progress_line.h"

namespace {

std::string shown(bool terminal, std::initializer_list<double> calls) {
    std::ostringstream out;
    {
        bench::ProgressLine progress(out, terminal, 0.25);
        for (const double done : calls) progress.show(done, "at " + std::to_string(static_cast<int>(done * 100)) + "%  ");
    }
    return out.str();
}

TEST(ProgressLine, ATerminalsLineRewritesItselfAndElsewhereAPlainLineComesEachStep) {
    const auto calls = {0.0, 0.1, 0.2, 0.3, 0.6, 0.7, 0.99, 1.0};
    EXPECT_EQ(shown(true, calls), "\rat 0%  \rat 10%  \rat 20%  \rat 30%  \rat 60%  \rat 70%  \rat 99%  \rat 100%  \n");
    EXPECT_EQ(shown(false, calls), "at 0%\nat 30%\nat 60%\nat 99%\nat 100%\n");
    EXPECT_EQ(shown(false, {}), "");
    EXPECT_EQ(shown(true, {}), "") << "nothing to end";
}

}  // namespace
