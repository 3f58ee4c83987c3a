find_package(GTest REQUIRED)
include(GoogleTest)

# vornalt_register_tests(<program> [TIMEOUT <seconds>]): each test of a GoogleTest program runs on its
# own, and the whole program runs once more in one process in shuffled order, so a test that leans on
# what an earlier one left behind fails too. The order comes from GTEST_RANDOM_SEED (tools/test.sh
# picks one and prints it; the program prints it as well).
function(vornalt_register_tests program)
  cmake_parse_arguments(ARG "" "TIMEOUT" "" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${program} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  add_test(NAME ${program}.shuffled COMMAND ${program} --gtest_shuffle --gtest_repeat=1)
  set_tests_properties(${program}.shuffled PROPERTIES TIMEOUT 600)
endfunction()

# vornalt_add_tests(<name> <dir> LIBS <libs...>): one test program per folder of *_test.cpp files,
# so a folder's tests build and run on their own.
function(vornalt_add_tests name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main vornalt_warnings)
  vornalt_register_tests(${name})
endfunction()

# Every folder below <root> that holds *_test.cpp files becomes one test program named after its path.
# A folder named kernels links KERNEL_LIBS in place of LIBS, when they are given.
function(vornalt_add_test_folders root prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;KERNEL_LIBS" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*_test.cpp)
  set(dirs "")
  foreach(t ${tests})
    get_filename_component(d ${t} DIRECTORY)
    list(APPEND dirs "${d}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    string(REPLACE "/" "_" n "${prefix}_${d}")
    string(TOLOWER "${n}" n)
    if(ARG_KERNEL_LIBS AND d MATCHES "(^|/)kernels$")
      vornalt_add_tests(${n} ${root}/${d} LIBS ${ARG_KERNEL_LIBS})
    else()
      vornalt_add_tests(${n} ${root}/${d} LIBS ${ARG_LIBS})
    endif()
  endforeach()
endfunction()
