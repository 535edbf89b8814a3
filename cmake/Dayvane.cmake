# Project-wide compile settings and small helpers shared by every CMakeLists.

add_library(dv_options INTERFACE)
target_compile_options(dv_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(DV_WERROR)
  target_compile_options(dv_options INTERFACE -Werror)
endif()
# File formats here are single-byte text while Qt strings are Unicode: make every conversion explicit.
target_compile_definitions(dv_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                                  QT_NO_CAST_FROM_BYTEARRAY QT_NO_URL_CAST_FROM_STRING)
target_include_directories(dv_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(DV_SANITIZE)
  target_compile_options(dv_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined)
  target_link_options(dv_options INTERFACE -fsanitize=address,undefined)
endif()

# dv_add_library(name DIR dir [EXCLUDE subdir...] [SKIP file...] LIBS ... [PRIVATE_LIBS ...])
# LIBS are what the library's headers expose; PRIVATE_LIBS only its sources use.
# A static library made of every source under DIR, minus the excluded sub-folders.
# Globbing keeps the subsystem folders the single source of truth for what belongs where.
function(dv_add_library name)
  cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;SKIP;LIBS;PRIVATE_LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h ${ARG_DIR}/*.qrc)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${ARG_DIR}/${ex}/")
  endforeach()
  foreach(skip IN LISTS ARG_SKIP)
    list(REMOVE_ITEM srcs ${ARG_DIR}/${skip})
  endforeach()
  set(cpp ${srcs})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${name} STATIC ${srcs})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE dv_options ${ARG_LIBS})
    return()
  endif()
  target_link_libraries(${name} PUBLIC dv_options ${ARG_LIBS})
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()
