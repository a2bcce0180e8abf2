# COLONNADE_SANITIZE=address,undefined or thread builds everything with those sanitizers.
if(COLONNADE_SANITIZE)
  set(_flags -fsanitize=${COLONNADE_SANITIZE} -fno-omit-frame-pointer -g)
  if(COLONNADE_SANITIZE MATCHES "undefined")
    list(APPEND _flags -fno-sanitize-recover=undefined)
  endif()
  add_compile_options(${_flags})
  add_link_options(-fsanitize=${COLONNADE_SANITIZE})
endif()
