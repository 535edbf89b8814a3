# The project version as a header for the executables' --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/DayvaneVersion.h.in ${CMAKE_BINARY_DIR}/generated/DayvaneVersion.h @ONLY)
add_library(dv_version INTERFACE)
target_include_directories(dv_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
