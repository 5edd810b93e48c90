# Adds every source below the calling folder to the library of its layer.
function(tavorlin_add_folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  # The folder tree names the layer: a ui/ folder and the shell's whole folder are the library of their folder's
  # widget floor, the rest of src/platform the platform library, everything else the library of its folder's logic
  # floor.
  foreach(f ${_src})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${f})
    string(REGEX MATCH "^[^/]+" _folder "${_rel}")
    if(_rel MATCHES "(^|/)ui/" OR _folder STREQUAL TAVORLIN_SHELL)
      if(NOT DEFINED TAVORLIN_UI_LIBRARY_OF_${_folder})
        message(FATAL_ERROR "src/${_folder}/ has widgets but stands on no widget floor: add it to TAVORLIN_UI_FLOORS")
      endif()
      target_sources(${TAVORLIN_UI_LIBRARY_OF_${_folder}} PRIVATE ${f})
    elseif(_folder STREQUAL "platform")
      target_sources(tavorlin_platform PRIVATE ${f})
    elseif(DEFINED TAVORLIN_LIBRARY_OF_${_folder})
      target_sources(${TAVORLIN_LIBRARY_OF_${_folder}} PRIVATE ${f})
    else()
      message(FATAL_ERROR "src/${_folder}/ stands on no logic floor: add it to TAVORLIN_LOGIC_FLOORS")
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per test folder, linked with the shared harness and the user interface library; with
# LOGIC_ONLY first among the extra arguments, with the logic library alone (its tests use no widget).
function(tavorlin_add_test_folder name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  set(_extra ${ARGN})
  set(_harness tavorlin_test_harness_ui)
  if(_extra AND "${ARGV1}" STREQUAL "LOGIC_ONLY")
    list(REMOVE_AT _extra 0)
    set(_harness tavorlin_test_harness_logic)
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE ${_harness} GTest::gtest GTest::gmock ${_extra})
  target_compile_definitions(test_${name} PRIVATE
    TAVORLIN_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TAVORLIN_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
