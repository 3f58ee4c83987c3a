# -DVORNALT_SANITIZE=address,undefined instruments everything we compile and link.
if(VORNALT_SANITIZE)
  add_compile_options(-fsanitize=${VORNALT_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${VORNALT_SANITIZE})
endif()
