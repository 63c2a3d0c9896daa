# One GoogleTest executable per area of the core.
find_package(GTest REQUIRED)

# Sanitized builds: reports fail the test; leaks of system libraries are not
# ours. The test programs keep every library loaded, so that the leak check
# can name it (tests/support/lsan/keeplibraries.cpp).
set(WQUELM_TEST_ENV "")
set(WQUELM_TEST_SANITIZER_SOURCES "")
if(WQUELM_ASAN)
  set(WQUELM_TEST_ENV
      "ASAN_OPTIONS=abort_on_error=0:detect_stack_use_after_return=1"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  set(WQUELM_TEST_SANITIZER_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/lsan/keeplibraries.cpp)
endif()

function(wquelm_core_test name)
  add_executable(${name} ${ARGN} ${WQUELM_TEST_SANITIZER_SOURCES})
  target_link_libraries(${name} PRIVATE wquelm_testsupport GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  wquelm_core_test_run(${name} ${name})
endfunction()

# Registers one more run of a core test executable, under its own name and
# with extra environment settings (NAME=VALUE ...).
function(wquelm_core_test_run name executable)
  set(env ${WQUELM_TEST_ENV} ${ARGN})
  add_test(NAME ${name} COMMAND ${executable})
  set_tests_properties(${name} PROPERTIES LABELS core TIMEOUT 900 ENVIRONMENT "${env}")
endfunction()

# One Qt Test executable per tst_<name>.cpp.
function(wquelm_gui_test source)
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source} ${WQUELM_TEST_SANITIZER_SOURCES})
  target_link_libraries(${name} PRIVATE wquelm_gui wquelm_testsupport Qt6::Test)
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT 900 ENVIRONMENT "${WQUELM_TEST_ENV}")
endfunction()
