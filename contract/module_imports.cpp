// The import table every module exports and the do-nothing module hooks.
#include "contract/layout_checks.h"
#include "contract/module_linkage.h"

ModuleImports ImportTable = {{{import_services_id, nullptr}, {0, nullptr}}};

namespace contract {

void module_init_hook() {}
void module_deinit_hook() {}

HostServices& host() { return *ImportTable.entries[0].services; }

}  // namespace contract
