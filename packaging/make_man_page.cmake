# Writes the manual page from its template, the OPTIONS section made from the program's own
# --help. Run by the build: cmake -DPROGRAM=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_VERSION=...
#   -DQUELB_INSTALLED_DATA=... -DMAN_DATE=... -P make_man_page.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()

# Each option line reads "  OPTION   what it does": words of the option are one space apart,
# and at least two spaces (one, when the option fills its column) lead to the text.
string(REPLACE ";" "@SEMICOLON@" help "${help}")  # a list must not split inside a line
string(REPLACE "\n" ";" lines "${help}")
set(OPTIONS "")
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+( [^ ]+)*)  +([^ ].*)$")
    set(option "${CMAKE_MATCH_1}")
    set(meaning "${CMAKE_MATCH_3}")
  elseif(line MATCHES "^  ([^ ]+) ([^ ].*)$")
    set(option "${CMAKE_MATCH_1}")
    set(meaning "${CMAKE_MATCH_2}")
  else()
    continue()
  endif()
  foreach(var option meaning)
    string(REPLACE "\\" "\\e" ${var} "${${var}}")
    string(REPLACE "-" "\\-" ${var} "${${var}}")
    string(REGEX REPLACE "^([.'])" "\\\\&\\1" ${var} "${${var}}")
  endforeach()
  string(APPEND OPTIONS ".TP\n.B ${option}\n${meaning}\n")
endforeach()
if(OPTIONS STREQUAL "")
  message(FATAL_ERROR "no options found in the output of ${PROGRAM} --help")
endif()
string(STRIP "${OPTIONS}" OPTIONS)
string(REPLACE "@SEMICOLON@" ";" OPTIONS "${OPTIONS}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
