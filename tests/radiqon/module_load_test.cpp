// A freshly loaded radio module: its knobs stand where a new radio's stand
// (tuning at 118.00, volume at 0, channel at 10), seen through the angles its
// knob needles show.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "contract/module_linkage.h"

namespace radiqon_test {
namespace {

TEST(RadioModule, LoadsWithTheKnobsAtTheirStartingDetents) {
    const char* modules = std::getenv("PANEL_MODULE_DIR");
    ASSERT_NE(modules, nullptr) << "PANEL_MODULE_DIR names the build's modules for every test";
    const std::string path = std::string(modules) + "/radiqon.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto* linkage = static_cast<const ModuleLinkage*>(dlsym(module, "Linkage"));
    ASSERT_NE(linkage, nullptr);
    const GaugeHeader* gauge = linkage->gauge_list[0];
    ASSERT_NE(gauge, nullptr);
    EXPECT_STREQ(gauge->name, "Orvasko KRT 71G");

    const double expected_deg[] = {-45.0, 270.0, 0.0, 0.0};  // volume, channel, ring, inner knob
    const ElementHeader* element = gauge->root_list[0]->next_list[0];
    for (double expected : expected_deg) {
        ASSERT_EQ(element->kind, element_needle);
        auto* needle = reinterpret_cast<const NeedleElement*>(element);
        EXPECT_EQ(needle->update_callback(nullptr), expected) << "needle with bitmap " << element->bitmap_id;
        element = element->next_list[0];
    }
    dlclose(module);
}

}  // namespace
}  // namespace radiqon_test
