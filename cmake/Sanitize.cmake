# COLONNADE_SANITIZE=address,undefined or thread builds everything with those sanitizers. With undefined, a
# float converted to an integer it does not fit is a fault too (it is not part of "undefined" in either
# compiler), and every fault stops the program.
include(CheckCXXSourceCompiles)

# The sanitizer options for a list such as "address,undefined" or "fuzzer,address,undefined", in _result.
function(colonnade_sanitizer_flags sanitizers _result)
  set(flags -fsanitize=${sanitizers} -fno-omit-frame-pointer -g)
  if(sanitizers MATCHES "undefined")
    set(CMAKE_REQUIRED_FLAGS "-fsanitize=float-cast-overflow")
    set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=float-cast-overflow")
    check_cxx_source_compiles("int main() { return 0; }" COLONNADE_HAVE_FLOAT_CAST_OVERFLOW)
    unset(CMAKE_REQUIRED_FLAGS)
    unset(CMAKE_REQUIRED_LINK_OPTIONS)
    if(COLONNADE_HAVE_FLOAT_CAST_OVERFLOW)
      list(APPEND flags -fsanitize=float-cast-overflow)
    endif()
    list(APPEND flags -fno-sanitize-recover=all)
  endif()
  set(${_result} ${flags} PARENT_SCOPE)
endfunction()

if(COLONNADE_SANITIZE)
  colonnade_sanitizer_flags(${COLONNADE_SANITIZE} _flags)
  add_compile_options(${_flags})
  add_link_options(${_flags})
endif()
