// The bindings as the user reads them: the README's table of the pilot's
// actions is the one `panel inputs --bindings --markdown` prints without a
// settings file.
#include "bench/inputs/bindings_texts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(BindingsTexts, TheReadmeTableOfActionsIsTheOneThePanelPrintsForTheDefaults) {
    std::ifstream in(PROJECT_README);
    std::stringstream readme;
    readme << in.rdbuf();
    const std::string text = readme.str();
    const std::string begin = "<!-- bindings: panel inputs --bindings --markdown -->\n", end = "<!-- end of bindings -->";
    const std::size_t from = text.find(begin), to = text.find(end);
    ASSERT_NE(from, std::string::npos) << "the README's table of actions begins with " << begin;
    ASSERT_NE(to, std::string::npos);
    // The defaults themselves, not the bindings of whoever runs the test.
    EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()),
              bench::inputs::bindings_table_markdown(bench::inputs::ControlBindings()))
        << "write the README's table again with: panel inputs --bindings --markdown (with no settings file)";
}

}  // namespace
