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

# An optimised GCC build optimises the editor's program across all of its libraries as it is linked:
# its code comes out a third smaller, and an idle frame, which runs every 1/30 s on a cold cache, costs
# about a tenth less. The objects keep their machine code as well, which every other program (tests,
# benchmarks) links as before, without the linker's plugin: GCC would otherwise optimise each of them
# whole at its link too. The archives are indexed by llvm-ar, from the machine code: GNU ar indexes
# such an object by its optimiser's symbols, inline functions the machine code never defines among
# them, and a program that names an archive twice then takes those members twice.
option(VORNALT_LINK_TIME_OPTIMISATION "Optimise the editor's program across its libraries at link time (optimised GCC builds)" ON)
find_program(VORNALT_MACHINE_CODE_AR NAMES llvm-ar llvm-ar-16 llvm-ar-14)
find_program(VORNALT_MACHINE_CODE_RANLIB NAMES llvm-ranlib llvm-ranlib-16 llvm-ranlib-14)
if(VORNALT_LINK_TIME_OPTIMISATION AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT VORNALT_SANITIZE
    AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$"
    AND VORNALT_MACHINE_CODE_AR AND VORNALT_MACHINE_CODE_RANLIB)
  set(CMAKE_AR ${VORNALT_MACHINE_CODE_AR})
  set(CMAKE_RANLIB ${VORNALT_MACHINE_CODE_RANLIB})
  add_compile_options(-flto=auto -ffat-lto-objects)
  set(optimised $<BOOL:$<TARGET_PROPERTY:VORNALT_LINK_TIME_OPTIMISED>>)
  add_link_options("$<IF:${optimised},-flto=auto,-fno-lto>" "$<$<NOT:${optimised}>:-fno-use-linker-plugin>")
endif()
