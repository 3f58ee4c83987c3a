# The sonames of libraries that the program opens at their first use rather than links, read from
# the library files the build found, so the program asks the loader for the very version it was
# built against.

# vornalt_file_soname(<variable> <library file>)
function(vornalt_file_soname variable file)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^\n ]+)" found "${dynamic}")
  if(failed OR NOT found)
    message(FATAL_ERROR "The soname of ${file} could not be read")
  endif()
  set(${variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# vornalt_library_soname(<variable> <pkg-config prefix> <library name>): lib<name>.so among the
# libraries pkg-config gave (<prefix>_LINK_LIBRARIES).
function(vornalt_library_soname variable prefix name)
  set(file "")
  foreach(candidate ${${prefix}_LINK_LIBRARIES})
    get_filename_component(base ${candidate} NAME)
    if(base STREQUAL "lib${name}.so")
      set(file ${candidate})
    endif()
  endforeach()
  if(NOT file)
    message(FATAL_ERROR "lib${name}.so is not among the libraries pkg-config gives for ${prefix}")
  endif()
  vornalt_file_soname(soname ${file})
  set(${variable} ${soname} PARENT_SCOPE)
endfunction()
