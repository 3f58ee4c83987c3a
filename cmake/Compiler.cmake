# Clang builds (fuzzing, UndefinedBehaviorSanitizer) compile the same program as GCC: with sized
# deallocation, which GCC turns on for C++14 and later and clang 14 leaves off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()

# -DVORNALT_GC_STRESS=ON: the collector runs a full collection before every new collected object.
option(VORNALT_GC_STRESS "Collect fully at every new collected object (a checking build)" OFF)
if(VORNALT_GC_STRESS)
  add_compile_definitions(VORNALT_GC_STRESS)
endif()

# Debug information compressed in objects and programs: six sanitizer and debug builds side by side
# otherwise outgrow a developer's disk.
add_compile_options(-gz)
add_link_options(-gz)
