# Copies the shipped run-directory files without touching what a user changed at run time
# (ini files and data/ are only copied when they do not exist yet).
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  set(target ${DST}/${f})
  if(f MATCHES "^(ini|data)/" AND EXISTS ${target})
    continue()
  endif()
  get_filename_component(d ${target} DIRECTORY)
  file(MAKE_DIRECTORY ${d})
  file(COPY_FILE ${SRC}/${f} ${target} ONLY_IF_DIFFERENT)
  if(f STREQUAL "ini/security.ini")
    # It holds the database key: readable by its owner only.
    file(CHMOD ${target} PERMISSIONS OWNER_READ OWNER_WRITE)
  endif()
endforeach()
file(MAKE_DIRECTORY ${DST}/data ${DST}/image ${DST}/tmp)
