# Clang builds (fuzzing, UndefinedBehaviorSanitizer) compile the same program as GCC: with sized
# deallocation, which GCC turns on for C++14 and later and clang 14 leaves off.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fsized-deallocation>)
endif()
