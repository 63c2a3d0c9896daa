# One GoogleTest executable per area of the core.
find_package(GTest REQUIRED)
include(GoogleTest)

function(wquelm_core_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE wquelm_core GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS core)
endfunction()

# One Qt Test executable per tst_<name>.cpp.
function(wquelm_gui_test source)
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE wquelm_gui Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT 300)
endfunction()
