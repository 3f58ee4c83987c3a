# One warning set for every target of ours.
add_library(vornalt_warnings INTERFACE)
target_compile_options(vornalt_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
