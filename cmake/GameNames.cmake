# vornalt_game_names(MANIFEST <manifest.json> OUTPUT <header> NAMESPACE <namespace>)
#
# Writes a header naming the manifest's objects, rooms, shaders and sprites by their indexes in the packed
# game data, <namespace>::object::<name>, <namespace>::room::<name>, <namespace>::shader::<name> and
# <namespace>::sprite::<name>, so code names them and never writes a
# number; a name the manifest lost no longer compiles. Written when CMake runs, again whenever the
# manifest changes.
function(vornalt_game_names)
  cmake_parse_arguments(ARG "" "MANIFEST;OUTPUT;NAMESPACE" "" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  file(READ ${ARG_MANIFEST} manifest)
  set(text "#pragma once\n// Written by cmake/GameNames.cmake from ${ARG_MANIFEST}: do not edit.\n")
  foreach(section object room shader sprite)
    string(APPEND text "\nnamespace ${ARG_NAMESPACE}::${section} {\n")
    string(JSON count ERROR_VARIABLE missing LENGTH "${manifest}" ${section}s)
    if(missing)
      set(count 0)
    endif()
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(index RANGE ${last})
        string(JSON name GET "${manifest}" ${section}s ${index} name)
        string(APPEND text "inline constexpr int ${name} = ${index};\n")
      endforeach()
    endif()
    string(APPEND text "}  // namespace ${ARG_NAMESPACE}::${section}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${ARG_OUTPUT} CONTENT "${text}")
endfunction()
