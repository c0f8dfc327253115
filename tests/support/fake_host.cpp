// The unit tests' stand-in host; see fake_host.h.
#include "tests/support/fake_host.h"

#include <cstring>

#include "contract/gauge_clock.h"
#include "contract/module_linkage.h"

namespace test_support {
namespace {
FakeHost* active = nullptr;  // the one host the code under test talks to
}

FakeHost::FakeHost(std::int64_t start_wall_ms) : wall_ms_(start_wall_ms) {
    services_.sim_var_bind = sim_var_bind;
    services_.sim_var_read = sim_var_read;
    services_.host_event_send = host_event_send;
    active = this;
    ImportTable.entries[0].services = &services_;
    contract::set_clock_source(wall_clock, this);
}

FakeHost::~FakeHost() {
    contract::set_clock_source(nullptr, nullptr);
    ImportTable.entries[0].services = nullptr;
    active = nullptr;
}

int FakeHost::reads_of(std::int32_t token) const {
    auto found = reads_.find(token);
    return found == reads_.end() ? 0 : found->second;
}

void FakeHost::sim_var_bind(SimVar* variable) { active->bound_.push_back(variable->token); }

void FakeHost::sim_var_read(SimVar* variable) {
    ++active->reads_[variable->token];
    std::memset(variable->value.bytes, 0, sizeof variable->value.bytes);
    if (auto i = active->integers_.find(variable->token); i != active->integers_.end()) {
        std::memcpy(variable->value.bytes, &i->second, sizeof i->second);
        return;
    }
    auto d = active->doubles_.find(variable->token);
    variable->value.as_double = d == active->doubles_.end() ? 0.0 : d->second;
}

void FakeHost::host_event_send(std::uint32_t event, std::uint32_t parameter) {
    active->events_.emplace_back(event, parameter);
}

std::int64_t FakeHost::wall_clock(void* context) { return static_cast<FakeHost*>(context)->wall_ms_; }

}  // namespace test_support
