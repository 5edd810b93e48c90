# Run as a test (cmake -DPROGRAM=<executable> -DHOOKS=<a|b|...> -P): a static library leaves out an object file
# that nothing references, and with it the registrations it makes before main. Each name is a function that
# stands in the file of one registration (or is the installer the start-up calls): it must be in the built program.
string(REPLACE "|" ";" _hooks "${HOOKS}")
execute_process(COMMAND nm -C ${PROGRAM} OUTPUT_VARIABLE _symbols RESULT_VARIABLE _rc ERROR_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot read the symbols of ${PROGRAM}")
endif()
set(_missing "")
foreach(_hook ${_hooks})
  string(FIND "${_symbols}" " ${_hook}" _at)
  if(_at EQUAL -1)
    list(APPEND _missing "${_hook}")
  endif()
endforeach()
if(_missing)
  list(JOIN _missing "\n" _text)
  message(FATAL_ERROR "hooks not linked into ${PROGRAM}:\n${_text}")
endif()
