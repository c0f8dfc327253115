# Run as `cmake -DPANEL=... -DOUTPUT=... -P ManPageCommands.cmake`: writes the
# COMMANDS section that help2man includes in the man page, each command's own
# --help (and its subcommands'), as the program prints it, so that the page
# says what the program says.

# The names under "Subcommands:" in a help text.
function(subcommands_of help out)
  string(REGEX REPLACE ".*\nSubcommands:\n" "" listing "${help}")
  if(listing STREQUAL help)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "\n\n.*" "" listing "${listing}")
  string(REGEX MATCHALL "(^|\n)  [a-z][a-z0-9-]*" names "${listing}")
  list(TRANSFORM names STRIP)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# A help text as preformatted roff: backslashes escaped, no line read as a request.
function(as_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(command_help words out)
  execute_process(COMMAND ${PANEL} ${words} --help OUTPUT_VARIABLE help RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "panel ${words} --help failed")
  endif()
  set(${out} "${help}" PARENT_SCOPE)
endfunction()

set(section "[COMMANDS]\n")
command_help("" panel_help)
subcommands_of("${panel_help}" commands)
foreach(command IN LISTS commands)
  set(pending ${command})
  command_help("${command}" help)
  subcommands_of("${help}" subcommands)
  foreach(subcommand IN LISTS subcommands)
    list(APPEND pending "${command}\;${subcommand}")
  endforeach()
  foreach(words IN LISTS pending)
    command_help("${words}" help)
    string(REPLACE ";" " " title "${words}")
    as_roff("${help}" text)
    string(APPEND section ".SS \"panel ${title}\"\n.nf\n${text}.fi\n")
  endforeach()
endforeach()
file(WRITE ${OUTPUT} "${section}")
