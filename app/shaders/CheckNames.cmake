# cmake -DGLSLANG=<glslangValidator> -DSHADERS=<this folder> -P CheckNames.cmake
#
# Compiles each palette-swap fragment shader with the shared vertex stage as GLSL 330 core and checks
# that the reflection lists the uniforms and samplers its set-ups look up. The runtime supplies
# krl_ToClip when it builds a stage; here a stand-in takes its place.
set(names_palette_swap u_palallcols u_palattr kr_BaseTexture)
set(names_palette_swap_nametables u_palallcols u_attrTexture kr_BaseTexture)
set(names_palette_swap_sprites u_palallcols u_attrTexture_oam kr_BaseTexture)

file(READ ${SHADERS}/palette_swap.vert vertex)
string(REPLACE "#version 330 core\n" "#version 330 core\nvec4 krl_ToClip(vec4 p) { return p; }\n" vertex "${vertex}")
set(work ${CMAKE_CURRENT_BINARY_DIR}/shader_names)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/palette_swap.vert "${vertex}")

foreach(fragment palette_swap palette_swap_nametables palette_swap_sprites)
  execute_process(COMMAND ${GLSLANG} -l -q ${work}/palette_swap.vert ${SHADERS}/${fragment}.frag
    RESULT_VARIABLE failed OUTPUT_VARIABLE reflection ERROR_VARIABLE reflection)
  if(failed)
    message(FATAL_ERROR "${fragment}: does not compile:\n${reflection}")
  endif()
  foreach(name ${names_${fragment}})
    string(REGEX MATCH "\n${name}:" found "\n${reflection}")
    if(NOT found)
      message(FATAL_ERROR "${fragment}: ${name} is not in the reflection:\n${reflection}")
    endif()
  endforeach()
endforeach()
