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

# Relative relocations packed (DT_RELR): the editor's two hundred thousand are otherwise read from a
# table of megabytes and applied one by one before main runs.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VORNALT_LINKER_PACKS_RELOCATIONS)
if(VORNALT_LINKER_PACKS_RELOCATIONS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
