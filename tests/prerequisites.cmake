# Tests that cannot run on this machine (a tool, a compiler or a file they
# need is missing) are never left out in silence. By default they are
# registered and report SKIPPED with the reason; with PANEL_REQUIRE_ALL_TESTS
# (CI turns it on) the configuration stops, or the test fails, and says why.
include_guard(GLOBAL)

# The exit code with which a test says that it cannot run here.
set(PANEL_TEST_CANNOT_RUN 77)

# add_tests_that_cannot_run(REASON reason NAMES test... [LABELS label...]):
# the tests named cannot run in this build. With PANEL_REQUIRE_ALL_TESTS the
# configuration fails, naming them and the reason; otherwise each is a test
# that prints the reason and is skipped.
function(add_tests_that_cannot_run)
  cmake_parse_arguments(ARG "" "REASON" "NAMES;LABELS" ${ARGN})
  list(JOIN ARG_NAMES ", " names)
  if(PANEL_REQUIRE_ALL_TESTS)
    message(SEND_ERROR "cannot run ${names}: ${ARG_REASON} (PANEL_REQUIRE_ALL_TESTS is on)")
    return()
  endif()
  message(STATUS "Skipped here: ${names}: ${ARG_REASON}")
  add_skipped_tests(REASON "${ARG_REASON}" NAMES ${ARG_NAMES} LABELS ${ARG_LABELS})
endfunction()

# add_skipped_tests(REASON reason NAMES test... [LABELS label...]): tests
# that this build leaves out on purpose, skipped with the reason whatever
# PANEL_REQUIRE_ALL_TESTS says.
function(add_skipped_tests)
  cmake_parse_arguments(ARG "" "REASON" "NAMES;LABELS" ${ARGN})
  foreach(name IN LISTS ARG_NAMES)
    add_test(NAME ${name} COMMAND sh -c "echo \"skipped: $1\"; exit ${PANEL_TEST_CANNOT_RUN}" skip "${ARG_REASON}")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE ${PANEL_TEST_CANNOT_RUN})
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
  endforeach()
endfunction()

# tests_may_find_nothing_to_run(test...): the tests exit with
# PANEL_TEST_CANNOT_RUN after printing why when what they need is missing
# when they run: skipped, or failed with PANEL_REQUIRE_ALL_TESTS.
function(tests_may_find_nothing_to_run)
  if(NOT PANEL_REQUIRE_ALL_TESTS)
    set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE ${PANEL_TEST_CANNOT_RUN})
  endif()
endfunction()
