# Our own code builds without warnings; COLONNADE_WERROR=ON (as CI builds) makes any warning fail the build.
# Every override says so, so that a hook whose signature drifts from the platform's fails to build instead of
# quietly becoming a new function.
option(COLONNADE_WERROR "Treat compiler warnings in our own code as errors" OFF)

function(colonnade_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-multichar -Wsuggest-override)
  if(COLONNADE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# An object library for one folder of the library: it sees the platform's public headers and the
# other library folders' headers, and nothing of the host.
function(colonnade_subsystem name)
  add_library(colonnade_${name} OBJECT ${ARGN})
  target_include_directories(colonnade_${name} PUBLIC
    ${PROJECT_SOURCE_DIR}/support ${PROJECT_SOURCE_DIR}/header ${PROJECT_SOURCE_DIR}/listview
    ${PROJECT_SOURCE_DIR}/items ${PROJECT_SOURCE_DIR}/controls)
  target_link_libraries(colonnade_${name} PUBLIC colonnade_platform_headers)
  colonnade_warnings(colonnade_${name})
  target_compile_options(colonnade_${name} PRIVATE -Werror=suggest-override)
endfunction()
