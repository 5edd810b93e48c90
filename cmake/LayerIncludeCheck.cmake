# Run as a test (cmake -DSRC=<src folder> [-DFLOORS=<floors>] [-DUI_FLOORS=<floors>] -P).
# Without UI_FLOORS: no file of the logic layer (outside a ui/ folder, main.cpp aside) includes a ui/ header or
# names Qt's widget module in an include. A plain widget header already fails to compile there, as the widget
# headers are not on the logic library's include path; this catches the spelled-out forms.
# With FLOORS (the logic floors ground first, separated by '|', the folders of one floor by ','), a logic file also
# includes no header of a folder on a higher floor than its own.
# With UI_FLOORS (the widget floors in the same form, the shell last), the check is the widget layer's instead: a
# file of a ui/ folder includes no ui/ header of a folder on a higher widget floor than its own. Logic headers of
# any floor are allowed there.
file(GLOB_RECURSE _files ${SRC}/*.cpp ${SRC}/*.h)

# Sets <prefix>_<folder> to the index of the floor of each folder of a floor list.
function(_floor_indexes list prefix)
  string(REPLACE "|" ";" _floors "${list}")
  set(_index 0)
  foreach(_floor ${_floors})
    string(REPLACE "," ";" _folders "${_floor}")
    foreach(_folder ${_folders})
      set(${prefix}_${_folder} ${_index} PARENT_SCOPE)
    endforeach()
    math(EXPR _index "${_index} + 1")
  endforeach()
endfunction()

# Appends to _bad each include of file f (named rel, of folder own) whose path matches include_regex and whose first
# folder stands higher than own by <prefix>_<folder>; what says how such a folder is named in the message.
function(_higher_includes f rel own prefix include_regex what)
  file(STRINGS ${f} _lines REGEX "${include_regex}")
  set(_found ${_bad})
  foreach(l ${_lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" _to "${l}")
    if(DEFINED ${prefix}_${_to} AND ${prefix}_${_to} GREATER ${prefix}_${own})
      list(APPEND _found "${rel}: ${l} (${_to}/${what} stands on a higher floor than ${own}/${what})")
    endif()
  endforeach()
  set(_bad ${_found} PARENT_SCOPE)
endfunction()

set(_bad "")
if(DEFINED UI_FLOORS)
  _floor_indexes("${UI_FLOORS}" _ui_floor_of)
  foreach(f ${_files})
    file(RELATIVE_PATH _rel ${SRC} ${f})
    if(NOT _rel MATCHES "(^|/)ui/")
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" _own "${_rel}")
    if(NOT DEFINED _ui_floor_of_${_own})
      list(APPEND _bad "${_rel}: ${_own}/ stands on no widget floor")
      continue()
    endif()
    _higher_includes(${f} ${_rel} ${_own} _ui_floor_of
                     "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/([A-Za-z0-9_]+/)*ui/" "ui")
  endforeach()
  if(_bad)
    list(JOIN _bad "\n" _text)
    message(FATAL_ERROR "widget files that include a widget header of a higher floor:\n${_text}")
  endif()
  return()
endif()

if(DEFINED FLOORS)
  _floor_indexes("${FLOORS}" _floor_of)
endif()
foreach(f ${_files})
  file(RELATIVE_PATH _rel ${SRC} ${f})
  if(_rel MATCHES "(^|/)ui/" OR _rel MATCHES "(^|/)main\\.cpp$")
    continue()
  endif()
  file(STRINGS ${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]([A-Za-z0-9_]+/)*(ui/|QtWidgets)")
  foreach(l ${_lines})
    list(APPEND _bad "${_rel}: ${l}")
  endforeach()
  if(NOT DEFINED FLOORS)
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" _own "${_rel}")
  if(NOT DEFINED _floor_of_${_own})
    continue()
  endif()
  _higher_includes(${f} ${_rel} ${_own} _floor_of "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/" "")
endforeach()
if(_bad)
  list(JOIN _bad "\n" _text)
  message(FATAL_ERROR "logic files that include the user interface or a higher floor:\n${_text}")
endif()
