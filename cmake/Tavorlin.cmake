# Adds every source below the calling folder to the library of its layer.
function(tavorlin_add_folder)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER _src EXCLUDE REGEX "/main\\.cpp$")
  # The folder tree names the layer: a ui/ folder is the user interface library, the rest of src/platform the
  # platform library, everything else the logic library.
  foreach(f ${_src})
    file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/src ${f})
    if(_rel MATCHES "(^|/)ui/")
      target_sources(tavorlin_ui PRIVATE ${f})
    elseif(_rel MATCHES "^platform/")
      target_sources(tavorlin_platform PRIVATE ${f})
    else()
      target_sources(tavorlin_logic PRIVATE ${f})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per test folder, linked with the shared harness and the user interface library.
function(tavorlin_add_test_folder name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    return()
  endif()
  add_executable(test_${name} ${_src})
  target_link_libraries(test_${name} PRIVATE tavorlin_test_harness tavorlin_ui GTest::gtest GTest::gmock ${ARGN})
  target_compile_definitions(test_${name} PRIVATE
    TAVORLIN_TESTDATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    TAVORLIN_FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
