// Modules that break the host's rules: text written past its buffer is
// reported with the module's name, and services called outside the bench's
// calls into a module (from a thread of the module's own) do nothing. And the
// close of a panel: each gauge killed while the host still knows it, then the
// module's deinit hook.
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/core/panel_session.h"
#include "contract/module_linkage.h"
#include "tests/bench/fixtures/text_overrun_module.h"

namespace {

using ::testing::HasSubstr;

// The test gauge's text holds 4 characters; it writes as many as the airspeed says.
TEST(MisbehavingModule, TextWrittenPastItsBufferIsReported) {
    for (const double characters : {4.0, 5.0, 12.0}) {
        SCOPED_TRACE(characters);
        bench::PanelSession session;
        const bench::LoadedGauge& gauge = session.load(FIXTURE_DIR "/text_overrun_module.so");
        session.set_variable(bench::token::airspeed_kt, characters);
        std::string fault;
        try {
            session.frame();
        } catch (const std::exception& error) {
            fault = error.what();
        }
        if (characters <= 4.0) {
            EXPECT_EQ(fault, "");
            EXPECT_EQ(gauge.view().elements.at(1).text, "XXXX");
        } else {
            EXPECT_THAT(fault, HasSubstr("text_overrun_module: a text element was written past its 4 characters"));
        }
    }
}

TEST(PanelClose, KillsEachGaugeThenRunsItsModulesDeinitHook) {
    std::vector<bench::SentEvent> sent;
    {
        bench::PanelSession session;
        session.load(FIXTURE_DIR "/text_overrun_module.so");
        session.set_variable(bench::token::airspeed_kt, 3.0);
        session.frame();
        session.set_event_sink([&sent](bench::HostVariables&, bench::SentEvent event) { sent.push_back(event); });
    }
    // The deinit hook's goodbye, saying that the kill took its text buffer back.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].event, text_overrun::closed_event);
    EXPECT_EQ(sent[0].parameter, 1u);
}

// The services the radio's module was handed, as the module itself sees them.
HostServices& services_of(const bench::LoadedGauge& gauge) {
    const std::string file = bench::GaugeModule::locate(gauge.module_name()).string();
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) throw std::runtime_error(file + " is not loaded");
    auto* imports = static_cast<ModuleImports*>(dlsym(handle, "ImportTable"));
    dlclose(handle);
    return *imports->entries[0].services;
}

TEST(MisbehavingModule, ServicesCalledOutsideAFrameDoNothing) {
    bench::PanelSession session;
    bench::LoadedGauge& radio = session.load("radiqon");
    session.frame();
    session.take_events();
    session.set_variable(bench::token::airspeed_kt, 150.0);
    HostServices& services = services_of(radio);

    services.host_event_send(0x1234, 1);
    EXPECT_TRUE(session.take_events().empty());

    SimVar airspeed{.token = bench::token::airspeed_kt, .value = {.as_double = -1.0}};
    services.sim_var_read(&airspeed);
    EXPECT_EQ(airspeed.value.as_double, -1.0);

    const bench::HotSpot& knob = radio.hot_spots().front();
    const int x = knob.box.x + knob.box.width / 2;
    const int y = knob.box.y + knob.box.height / 2;
    ASSERT_NE(radio.area_at(x, y), nullptr);
    services.mouse_areas_unregister(nullptr, &radio.header());
    EXPECT_NE(radio.area_at(x, y), nullptr) << "the areas stay registered";
    services.mouse_areas_register(nullptr, &radio.header());
    EXPECT_NE(radio.area_at(x, y), nullptr);
}

}  // namespace
