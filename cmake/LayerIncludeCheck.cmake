# Run as a test (cmake -DSRC=<src folder> [-DSHELL=<folder>] [-DFLOORS=<floors>] [-DUI_FLOORS=<floors>] -P).
# SHELL names the shell's folder: widgets throughout, without a ui/ sub-folder. Its files are widget files and its
# headers widget headers, as those of a ui/ folder are.
# Without UI_FLOORS: no file of the logic layer (outside a ui/ folder and the shell, main.cpp aside) includes a ui/
# header or a header of the shell, or names Qt's widget module in an include. A plain widget header already fails to
# compile there, as the widget headers are not on the logic library's include path; this catches the spelled-out
# forms.
# With FLOORS (the logic floors ground first, separated by '|', the folders of one floor by ','), a logic file also
# includes no header of a folder on a higher floor than its own.
# With UI_FLOORS (the widget floors in the same form, the shell last), the check is the widget layer's instead: a
# widget file includes no widget header of a folder on a higher widget floor than its own. Logic headers of any
# floor are allowed there.
file(GLOB_RECURSE _files ${SRC}/*.cpp ${SRC}/*.h)

# Whether the file of path rel (below SRC) is a widget file: in a ui/ folder, or in the shell's.
function(_is_widget_file rel out)
  set(_widget FALSE)
  if(rel MATCHES "(^|/)ui/" OR (DEFINED SHELL AND rel MATCHES "^${SHELL}/"))
    set(_widget TRUE)
  endif()
  set(${out} ${_widget} PARENT_SCOPE)
endfunction()

# The quoted path of an include of a widget header: a ui/ folder on the way, or the shell's folder.
set(_widget_header "[A-Za-z0-9_]+/([A-Za-z0-9_]+/)*ui/")
if(DEFINED SHELL)
  set(_widget_header "(${_widget_header}|${SHELL}/)")
endif()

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
# folder stands higher than own by <prefix>_<folder>; what says how such a folder is named in the message (the
# shell is named by its folder alone).
function(_higher_includes f rel own prefix include_regex what)
  file(STRINGS ${f} _lines REGEX "${include_regex}")
  set(_found ${_bad})
  foreach(l ${_lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" _to "${l}")
    if(DEFINED ${prefix}_${_to} AND ${prefix}_${_to} GREATER ${prefix}_${own})
      set(_to_name "${_to}/${what}")
      if(DEFINED SHELL AND _to STREQUAL SHELL)
        set(_to_name "${_to}")
      endif()
      list(APPEND _found "${rel}: ${l} (${_to_name} stands on a higher floor than ${own}/${what})")
    endif()
  endforeach()
  set(_bad ${_found} PARENT_SCOPE)
endfunction()

set(_bad "")
if(DEFINED UI_FLOORS)
  _floor_indexes("${UI_FLOORS}" _ui_floor_of)
  foreach(f ${_files})
    file(RELATIVE_PATH _rel ${SRC} ${f})
    _is_widget_file("${_rel}" _widget)
    if(NOT _widget)
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" _own "${_rel}")
    if(NOT DEFINED _ui_floor_of_${_own})
      list(APPEND _bad "${_rel}: ${_own}/ stands on no widget floor")
      continue()
    endif()
    _higher_includes(${f} ${_rel} ${_own} _ui_floor_of
                     "^[ \t]*#[ \t]*include[ \t]*\"${_widget_header}" "ui")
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
  _is_widget_file("${_rel}" _widget)
  if(_widget OR _rel MATCHES "(^|/)main\\.cpp$")
    continue()
  endif()
  file(STRINGS ${f} _lines REGEX "^[ \t]*#[ \t]*include[ \t]*([<\"]([A-Za-z0-9_]+/)*(ui/|QtWidgets)|\"${_widget_header})")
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
