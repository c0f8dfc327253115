// The browser panel's page and its script, built into the program from
// page/panel.html and page/panel.js, so that the panel serves them with
// nothing installed beside it.
#pragma once

#include <string_view>

namespace bench::browser {

std::string_view panel_page_html();
std::string_view panel_page_script();

}  // namespace bench::browser
