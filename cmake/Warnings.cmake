# One warning set for every target of ours.
add_library(vornalt_warnings INTERFACE)
target_compile_options(vornalt_warnings INTERFACE
  -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# The editor's code on top: a real never turns into an integer or a float without a cast that says so.
add_library(vornalt_app_warnings INTERFACE)
target_link_libraries(vornalt_app_warnings INTERFACE vornalt_warnings)
target_compile_options(vornalt_app_warnings INTERFACE -Werror=float-conversion)
