// Compile-time checks that the records keep the word layout the host reads.
// In a 32-bit build every word is four bytes, pointers included.
#pragma once

#include <cstddef>
#include <cstdint>

#include "contract/gauge_records.h"
#include "contract/host_services.h"
#include "contract/module_linkage.h"

namespace contract::layout {

static_assert(offsetof(ElementHeader, kind) == 0);
static_assert(offsetof(NonlinearityPoint, value) == 8, "value follows the two pixel words");
static_assert(sizeof(NonlinearityPoint) == 24);
static_assert(sizeof(FailureEntry) == 12);
static_assert(offsetof(StringElement, font_face) + 32 == offsetof(StringElement, font_weight));

#if UINTPTR_MAX == UINT32_MAX
inline constexpr std::size_t word = 4;
static_assert(sizeof(void*) == word);
static_assert(sizeof(ElementHeader) == 15 * word);
static_assert(offsetof(ElementHeader, gauge) == 8 * word);
static_assert(offsetof(ElementHeader, next_list) == 10 * word);
static_assert(offsetof(ElementHeader, image_flags) == 12 * word);
static_assert(sizeof(MouseArea) == 11 * word);
static_assert(offsetof(MouseArea, callback) == 9 * word);
static_assert(offsetof(GaugeHeader, name) == 1 * word);
static_assert(offsetof(GaugeHeader, root_list) == 2 * word);
static_assert(offsetof(GaugeHeader, query) == 3 * word);
static_assert(offsetof(GaugeHeader, kill) == 9 * word);
static_assert(offsetof(GaugeHeader, size_mm) == 11 * word);
static_assert(offsetof(ModuleLinkage, gauge_list) == 6 * word);
static_assert(sizeof(ImportEntry) == 2 * word);
static_assert(offsetof(HostServices, sim_var_read) == 40 * word);
static_assert(offsetof(NeedleElement, source) == 15 * word);
#endif

}  // namespace contract::layout
