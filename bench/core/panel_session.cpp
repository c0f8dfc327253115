// The panel host's services and the life of a loaded gauge; see panel_session.h.
//
// The services table is a plain table of C functions without a context
// argument, as modules expect it. While the bench calls into a module it names
// the session in `active_session`; the services find their session there. No
// service throws through module code: a fault is kept and raised once the
// module's routine has returned.
#include "bench/core/panel_session.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "bench/core/module_resources.h"
#include "bench/core/needle_angle.h"

namespace bench {
namespace {

thread_local PanelSession* active_session = nullptr;
thread_local std::string* pending_fault = nullptr;

constexpr std::size_t text_guard_bytes = 32;
constexpr char text_guard_fill = static_cast<char>(0xA5);
constexpr int max_chain_length = 1024;

std::int64_t session_wall_clock(void* context) { return static_cast<PanelSession*>(context)->wall_ms(); }

void report_fault(const std::string& what) {
    if (pending_fault != nullptr && pending_fault->empty()) *pending_fault = what;
}

// Runs `routine` (a call into module code) with the session named for the
// services, then raises whatever fault the services kept meanwhile.
template <typename Routine>
void call_module(PanelSession& session, Routine&& routine) {
    std::string fault;
    {
        struct Restore {
            PanelSession* session;
            std::string* fault;
            ~Restore() {
                active_session = session;
                pending_fault = fault;
            }
        } const restore{std::exchange(active_session, &session), std::exchange(pending_fault, &fault)};
        routine();
    }
    if (!fault.empty()) throw std::runtime_error(fault);
}

}  // namespace

// A module that calls a service outside the bench's calls into it (from a
// thread of its own) finds no session: the call does nothing, since there is
// no panel to act on and no caller to tell.
struct ServiceCalls {
    static LoadedGauge* gauge(const ElementHeader* root, const char* service) {
        LoadedGauge* found = active_session != nullptr ? active_session->gauge_with_root(root) : nullptr;
        if (found == nullptr) report_fault(std::string(service) + " called with a root element of no loaded gauge");
        return found;
    }

    static void tree_query(ElementHeader*) {}

    static void tree_install(ElementHeader* root, std::intptr_t) {
        if (LoadedGauge* g = gauge(root, "tree_install")) g->build_chain();
    }

    static void tree_initialize(ElementHeader* root) {
        if (LoadedGauge* g = gauge(root, "tree_initialize")) g->bind_sources();
    }

    static void tree_update(ElementHeader* root) {
        if (LoadedGauge* g = gauge(root, "tree_update")) g->update_elements();
    }

    static void tree_generate(ElementHeader*, std::intptr_t) {}
    static void tree_draw(ElementHeader*) {}

    static void tree_kill(ElementHeader* root) {
        LoadedGauge* g = gauge(root, "tree_kill");
        if (g == nullptr) return;
        for (ElementState& state : g->elements_) {
            if (state.element->kind == element_string) reinterpret_cast<StringElement*>(state.element)->text = nullptr;
        }
        g->elements_.clear();
    }

    static LoadedGauge* gauge(const GaugeHeader* header, const char* service) {
        LoadedGauge* found = active_session != nullptr ? active_session->gauge_with_header(header) : nullptr;
        if (found == nullptr) report_fault(std::string(service) + " called with a gauge header of no loaded gauge");
        return found;
    }

    static void mouse_areas_install(MouseArea* areas, GaugeHeader* header, PixelSize background) {
        LoadedGauge* g = gauge(header, "mouse_areas_install");
        if (g == nullptr) return;
        try {
            g->hot_spots_ = resolve_mouse_areas(areas, background);
        } catch (const std::exception& error) {
            report_fault(g->module_name() + ": " + error.what());
        }
    }

    static void mouse_areas_register(MouseArea*, GaugeHeader* header) {
        if (LoadedGauge* g = gauge(header, "mouse_areas_register")) g->registered_ = true;
    }

    static void mouse_areas_unregister(MouseArea*, GaugeHeader* header) {
        if (LoadedGauge* g = gauge(header, "mouse_areas_unregister")) g->registered_ = false;
    }

    static void host_event_send(std::uint32_t event, std::uint32_t parameter) {
        PanelSession* session = active_session;
        if (session == nullptr) return;
        if (session->events_.size() == max_kept_events) {
            session->events_.pop_front();
            ++session->dropped_events_;
        }
        session->events_.push_back({event, parameter});
        if (session->event_sink_) session->event_sink_(session->variables_, {event, parameter});
    }

    static void sim_var_bind(SimVar* variable) { variable->host_index = variable->token; }

    static void sim_var_read(SimVar* variable) {
        const PanelSession* session = active_session;
        if (session == nullptr) return;
        const HostVariables::Field field = session->variables_.field(variable->token);
        std::memcpy(variable->value.bytes, field.data(), field.size());
    }
};

// ---------------------------------------------------------------- LoadedGauge

LoadedGauge::LoadedGauge(PanelSession& session, const std::filesystem::path& file)
    : session_(session), module_(file), bitmaps_(read_module_bitmaps(file)) {
    if (bitmaps_.find(root()->bitmap_id) == nullptr)
        throw std::runtime_error(file.string() + ": no bitmap for the background");
    module_.imports().entries[0].services = &session_.services_;
    if (auto hook = module_.clock_hook()) hook(session_wall_clock, &session_);
    if (module_.linkage().init_hook != nullptr) call_module(session_, module_.linkage().init_hook);
}

LoadedGauge::~LoadedGauge() { close(); }

void LoadedGauge::close() noexcept {
    if (std::exchange(closed_, true)) return;
    try {
        if (installed_) kill();
    } catch (...) {
        // the deinit hook still runs
    }
    try {
        if (module_.linkage().deinit_hook != nullptr) call_module(session_, module_.linkage().deinit_hook);
    } catch (...) {
    }
}

PixelSize LoadedGauge::background_size() const {
    const Bitmap* background = bitmaps_.find(root()->bitmap_id);
    return {background->width, background->height};
}

void LoadedGauge::install() {
    call_module(session_, [this] { header().install(0); });
    installed_ = true;
}

void LoadedGauge::initialize() { call_module(session_, header().initialize); }

void LoadedGauge::frame() {
    call_module(session_, [this] {
        header().update();
        header().generate(0);
        header().draw();
    });
}

void LoadedGauge::kill() {
    installed_ = false;
    call_module(session_, header().kill);
}

const HotSpot* LoadedGauge::area_at(int x, int y) const {
    if (!registered_) return nullptr;
    const HotSpot* spot = hit_test(hot_spots_, x, y);
    return spot != nullptr && spot->area->callback != nullptr ? spot : nullptr;
}

namespace {

void call_area(const HotSpot& spot, int x, int y, std::uint32_t flags) {
    PixelPoint point{x - spot.box.x, y - spot.box.y};
    spot.area->callback(&point, flags);
}

}  // namespace

bool LoadedGauge::click(int x, int y, std::int64_t held_calls, const std::function<bool()>& stop) {
    const HotSpot* spot = area_at(x, y);
    if (spot == nullptr) return false;
    const std::int64_t calls = spot->repeats() ? held_calls : 1;
    call_module(session_, [&] {
        for (std::int64_t i = 0; i < calls; ++i) {
            if (i > 0 && stop && stop()) break;
            call_area(*spot, x, y, i == 0 ? mouse_left_click : mouse_left_click_repeating);
        }
    });
    return true;
}

const HotSpot* LoadedGauge::press(int x, int y) {
    const HotSpot* spot = area_at(x, y);
    if (spot != nullptr) call_module(session_, [&] { call_area(*spot, x, y, mouse_left_click); });
    return spot;
}

void LoadedGauge::repeat(const HotSpot& spot, int x, int y) {
    call_module(session_, [&] { call_area(spot, x, y, mouse_left_click_repeating); });
}

void LoadedGauge::build_chain() {
    elements_.clear();
    std::vector<ElementHeader*> pending{root()};
    while (!pending.empty()) {
        ElementHeader* element = pending.back();
        pending.pop_back();
        if (static_cast<int>(elements_.size()) == max_chain_length)
            return report_fault(module_name() + ": element chain longer than " + std::to_string(max_chain_length));
        ElementState state;
        state.element = element;
        if (element->kind == element_static_image) {
            auto* image = reinterpret_cast<StaticImageElement*>(element);
            if (const Bitmap* bitmap = bitmaps_.find(element->bitmap_id)) image->host_image_size = {bitmap->width, bitmap->height};
        } else if (element->kind == element_string) {
            auto* text = reinterpret_cast<StringElement*>(element);
            if (text->max_chars < 0 || text->max_chars > 4096)
                return report_fault(module_name() + ": string element with " + std::to_string(text->max_chars) + " characters");
            state.text_buffer.assign(static_cast<std::size_t>(text->max_chars) + 1 + text_guard_bytes, text_guard_fill);
            state.text_buffer[0] = '\0';
        }
        elements_.push_back(std::move(state));
        if (element->next_list != nullptr) {
            std::vector<ElementHeader*> next;
            for (ElementHeader** entry = element->next_list; *entry != nullptr; ++entry) next.push_back(*entry);
            pending.insert(pending.end(), next.rbegin(), next.rend());  // depth first, list order
        }
    }
    // The buffers are in place now that the vector no longer moves.
    for (ElementState& state : elements_) {
        if (state.element->kind == element_string)
            reinterpret_cast<StringElement*>(state.element)->text = state.text_buffer.data();
    }
}

void LoadedGauge::bind_sources() {
    auto bind = [](SimVar& variable) {
        if (variable.token != 0) ServiceCalls::sim_var_bind(&variable);
    };
    for (ElementState& state : elements_) {
        ElementHeader* e = state.element;
        switch (e->kind) {
            case element_needle: bind(reinterpret_cast<NeedleElement*>(e)->source); break;
            case element_icon: bind(reinterpret_cast<IconElement*>(e)->source); break;
            case element_string:
                for (SimVar& source : reinterpret_cast<StringElement*>(e)->sources) bind(source);
                break;
            case element_sprite: {
                auto* sprite = reinterpret_cast<SpriteElement*>(e);
                for (SpriteChannel* channel : {&sprite->x_shift, &sprite->y_shift, &sprite->rotation}) bind(channel->source);
                break;
            }
            default: break;
        }
    }
}

namespace {

void refresh(SimVar& variable) {
    if (variable.token != 0) ServiceCalls::sim_var_read(&variable);
}

double channel_value(SimVar& source, UpdateCallback callback) {
    refresh(source);
    return callback != nullptr ? callback(&source) : source.value.as_double;
}

}  // namespace

void LoadedGauge::update_elements() {
    for (ElementState& state : elements_) {
        ElementHeader* e = state.element;
        switch (e->kind) {
            case element_needle: {
                auto* needle = reinterpret_cast<NeedleElement*>(e);
                const double value = channel_value(needle->source, needle->update_callback);
                state.value = value;
                const std::span<const NonlinearityPoint> table(
                    needle->nonlinearity, needle->nonlinearity != nullptr ? static_cast<std::size_t>(needle->nonlinearity_rows) : 0);
                if (const auto target = state.needle_table.angle_deg(table, e->position, value)) {
                    state.angle_deg = state.has_angle ? rate_limited_deg(state.angle_deg, *target, needle->max_turn_per_update_deg)
                                                      : *target;
                    state.has_angle = true;
                }
                break;
            }
            case element_icon: {
                auto* icon = reinterpret_cast<IconElement*>(e);
                state.value = channel_value(icon->source, icon->update_callback);
                break;
            }
            case element_string: {
                auto* text = reinterpret_cast<StringElement*>(e);
                refresh(text->sources[1]);
                refresh(text->sources[2]);
                state.value = channel_value(text->sources[0], text->update_callback);
                const auto capacity = static_cast<std::size_t>(text->max_chars) + 1;
                for (std::size_t i = capacity; i < state.text_buffer.size(); ++i) {
                    if (state.text_buffer[i] != text_guard_fill)
                        return report_fault(module_name() + ": a text element was written past its " +
                                            std::to_string(text->max_chars) + " characters");
                }
                break;
            }
            case element_sprite: {
                auto* sprite = reinterpret_cast<SpriteElement*>(e);
                for (SpriteChannel* channel : {&sprite->x_shift, &sprite->y_shift}) {
                    if (channel->source.token != 0 || channel->update_callback != nullptr)
                        channel_value(channel->source, channel->update_callback);
                }
                state.value = channel_value(sprite->rotation.source, sprite->rotation.update_callback);
                break;
            }
            default: break;
        }
    }
}

GaugeView LoadedGauge::view() const {
    GaugeView view;
    refresh_view(view);
    return view;
}

void LoadedGauge::refresh_view(GaugeView& view) const {
    view.module_name = module_name();
    view.gauge_name = header().name != nullptr ? header().name : "";
    const PixelSize size = background_size();
    view.background_width = size.width;
    view.background_height = size.height;
    view.size_mm = header().size_mm;
    view.bitmaps = &bitmaps_;
    // Assigned over the elements already there, so that their texts keep their room from frame to frame.
    view.elements.resize(elements_.size());
    int position = 0;
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        const ElementState& state = elements_[i];
        ElementView& element = view.elements[i];
        element.element = state.element;
        element.chain_position = ++position;
        element.value = state.value;
        element.angle_deg = state.angle_deg;
        element.hidden = (state.element->image_flags & image_hidden) != 0;
        if (state.element->kind == element_string) {
            const auto* text = reinterpret_cast<const StringElement*>(state.element);
            const std::size_t capacity = static_cast<std::size_t>(text->max_chars) + 1;
            element.text.assign(state.text_buffer.data(), strnlen(state.text_buffer.data(), capacity));
        } else {
            element.text.clear();
        }
    }
}

// ---------------------------------------------------------------- PanelSession

PanelSession::PanelSession(std::int64_t start_wall_ms) : wall_ms_(start_wall_ms) {
    // The altimeter starts at the standard pressure.
    variables_.set_double(token::pressure_setting_hpa, contract::standard_pressure_hpa);
    services_.tree_query = ServiceCalls::tree_query;
    services_.tree_install = ServiceCalls::tree_install;
    services_.tree_initialize = ServiceCalls::tree_initialize;
    services_.tree_update = ServiceCalls::tree_update;
    services_.tree_generate = ServiceCalls::tree_generate;
    services_.tree_draw = ServiceCalls::tree_draw;
    services_.tree_kill = ServiceCalls::tree_kill;
    services_.mouse_areas_install = ServiceCalls::mouse_areas_install;
    services_.mouse_areas_register = ServiceCalls::mouse_areas_register;
    services_.mouse_areas_unregister = ServiceCalls::mouse_areas_unregister;
    services_.host_event_send = ServiceCalls::host_event_send;
    services_.sim_var_bind = ServiceCalls::sim_var_bind;
    services_.sim_var_read = ServiceCalls::sim_var_read;
}

PanelSession::~PanelSession() {
    // Last loaded, first closed; each while the services can still find it.
    for (auto gauge = gauges_.rbegin(); gauge != gauges_.rend(); ++gauge) (*gauge)->close();
    while (!gauges_.empty()) gauges_.pop_back();
}

LoadedGauge& PanelSession::load(std::string_view name_or_path) {
    const std::filesystem::path file = GaugeModule::locate(name_or_path);
    for (const auto& gauge : gauges_) {
        if (std::filesystem::equivalent(gauge->module_.file(), file))
            throw std::runtime_error(file.string() + ": module is already on the panel");
    }
    gauges_.push_back(std::make_unique<LoadedGauge>(*this, file));
    LoadedGauge& gauge = *gauges_.back();
    gauge.install();
    gauge.initialize();
    return gauge;
}

void PanelSession::advance_ms(std::int64_t ms) {
    std::int64_t later = 0;
    if (__builtin_add_overflow(wall_ms_, ms, &later))
        throw std::out_of_range("the clock cannot move " + std::to_string(ms) + " ms from " + std::to_string(wall_ms_) +
                                " ms: it holds milliseconds from -9223372036854775808 to 9223372036854775807");
    wall_ms_ = later;
}

TakenEvents PanelSession::take_event_log() {
    TakenEvents taken{{events_.begin(), events_.end()}, dropped_events_};
    events_.clear();
    dropped_events_ = 0;
    return taken;
}

void PanelSession::frame() {
    for (auto& gauge : gauges_) gauge->frame();
}

LoadedGauge* PanelSession::gauge_with_root(const ElementHeader* root) {
    for (auto& gauge : gauges_)
        if (gauge->root() == root) return gauge.get();
    return nullptr;
}

LoadedGauge* PanelSession::gauge_with_header(const GaugeHeader* header) {
    for (auto& gauge : gauges_)
        if (&gauge->header() == header) return gauge.get();
    return nullptr;
}

}  // namespace bench
