# vornalt_add_game_data(<name> MANIFEST <manifest.json> CODE <object libraries...> OUTPUT <game.dat>
#                       [DEPENDS <files the manifest names...>])
#
# Packs the manifest into the game data with the code list of the definitions compiled into the
# <object libraries>: a printer linked with those same objects writes the list, so the packed code
# indexes and scripts are those of the program's link record and never a hand-kept copy. The
# program links the same object libraries. Adds the target <name>, which makes <game.dat>, again
# whenever one of the <files> changes.
function(vornalt_add_game_data name)
  cmake_parse_arguments(ARG "" "MANIFEST;OUTPUT" "CODE;DEPENDS" ${ARGN})
  set(printer ${name}_code_list)
  add_executable(${printer} ${PROJECT_SOURCE_DIR}/tools/code-list/CodeListMain.cpp)
  target_link_libraries(${printer} PRIVATE ${ARG_CODE} vornalt_runtime vornalt_warnings)

  set(code_list ${CMAKE_CURRENT_BINARY_DIR}/${name}_codes.json)
  add_custom_command(OUTPUT ${code_list}
    COMMAND ${printer} ${code_list}
    DEPENDS ${printer}
    COMMENT "Listing the code of ${ARG_CODE}")
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND vornalt-pack ${ARG_MANIFEST} --code-list ${code_list} -o ${ARG_OUTPUT}
    DEPENDS vornalt-pack ${ARG_MANIFEST} ${code_list} ${ARG_DEPENDS}
    COMMENT "Packing ${ARG_OUTPUT}")
  add_custom_target(${name} DEPENDS ${ARG_OUTPUT})
endfunction()
