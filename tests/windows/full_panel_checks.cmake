# The whole Windows panel under Wine, beside the Linux panel of the native
# build: the built-in flight's folder byte for byte, Condor's datagrams
# followed and their recording replayed on Linux to the same trace, and the
# browser page in Linux's headless Chromium. Included by CMakeLists.txt with
# PANEL_WINE, PANEL_NATIVE_BUILD and wine_environment set.
set(full_panel_tests wine/prefix wine/fly_folder wine/condor_feed wine/browser_npm wine/browser wine/installer)
if(NOT PANEL_NATIVE_BUILD)
  add_tests_that_cannot_run(NAMES ${full_panel_tests} LABELS slow
    REASON "no native build to compare with: -DPANEL_NATIVE_BUILD=DIR (scripts/test-windows.sh gives it)")
  return()
elseif(NOT PANEL_WINE)
  add_tests_that_cannot_run(NAMES ${full_panel_tests} LABELS slow REASON "no Wine (Debian: wine64)")
  return()
endif()

add_test(NAME wine/prefix COMMAND ${CMAKE_COMMAND} -E env ${wine_environment} ${PANEL_WINE} wineboot --init)
set_tests_properties(wine/prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 600 LABELS slow)

set(work ${CMAKE_CURRENT_BINARY_DIR}/work)
add_test(NAME wine/fly_folder
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/fly_folder_check.py ${PANEL_WINE}
          ${PANEL_NATIVE_BUILD}/panel $<TARGET_FILE:panel> ${work}/fly)
add_test(NAME wine/condor_feed
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/condor_feed_check.py ${PANEL_WINE}
          ${PANEL_NATIVE_BUILD}/panel $<TARGET_FILE:panel> ${work}/condor)
set_tests_properties(wine/fly_folder wine/condor_feed PROPERTIES
  ENVIRONMENT "${wine_environment}" FIXTURES_REQUIRED wine_prefix LABELS slow TIMEOUT 300)
set_tests_properties(wine/condor_feed PROPERTIES RUN_SERIAL TRUE)

# The browser tests' page test, its panel started through Wine.
set(browser_tests ${PROJECT_SOURCE_DIR}/tests/outputs/browser)
add_test(NAME wine/browser_npm
  COMMAND sh ${browser_tests}/install_puppeteer.sh ${browser_tests} ${CMAKE_CURRENT_BINARY_DIR}/npm)
set_tests_properties(wine/browser_npm PROPERTIES FIXTURES_SETUP wine_browser_npm LABELS slow TIMEOUT 600)
add_test(NAME wine/browser
  COMMAND node ${browser_tests}/browser_panel_test.mjs $<TARGET_FILE:panel> ${work}/browser ${CMAKE_CURRENT_BINARY_DIR}/npm)
set_tests_properties(wine/browser PROPERTIES
  ENVIRONMENT "${wine_environment};PANEL_LAUNCHER=${PANEL_WINE}"
  FIXTURES_REQUIRED "wine_prefix;wine_browser_npm" LABELS slow RUN_SERIAL TRUE TIMEOUT 600)

# The installer in a prefix of its own, so that what it leaves is its own:
# installed silently, flown, uninstalled.
if(PANEL_WINDOWS_INSTALLER)
  list(TRANSFORM wine_environment REPLACE "^WINEPREFIX=.*" "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix-installer"
       OUTPUT_VARIABLE installer_environment)
  add_test(NAME wine/installer
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/installer_check.py ${PANEL_WINE} ${PANEL_WINDOWS_INSTALLER}
            ${PANEL_NATIVE_BUILD}/panel ${work}/installer)
  set_tests_properties(wine/installer PROPERTIES
    ENVIRONMENT "${installer_environment}" LABELS slow RUN_SERIAL TRUE TIMEOUT 600)
endif()
