# Writes SITE/sw.js from TEMPLATE: the files of the site it caches and a digest of their contents.
# Run as: cmake -DSITE=... -DTEMPLATE=... -P StampServiceWorker.cmake
set(start_files index.html quillorn.js quillorn.wasm levels.txt fonts/OpenSans-Regular.woff2
    fonts/OpenSans-Bold.woff2 manifest.webmanifest icon-192.png icon-512.png)
# Fetched by the page after its first frame (the previous word lists: at a start with saves made
# before the pack changed); kept for offline play.
set(later_files meanings.txt)
foreach(file bonus-words.txt previous-words.txt)  # in the site once the pack has them
  if(EXISTS ${SITE}/${file})
    list(APPEND later_files ${file})
  endif()
endforeach()

# Adds each file's name and digest, a line each, to `all`, and its quoted name to the list held in
# the variable named `names` ("a", "b", ...), after what that list holds already.
function(stamp_files names)
  set(list "${${names}}")
  foreach(file ${ARGN})
    if(NOT EXISTS ${SITE}/${file})
      message(FATAL_ERROR "The site has no ${file}")
    endif()
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND all "${file} ${digest}\n")
    if(NOT list STREQUAL "")
      string(APPEND list ", ")
    endif()
    string(APPEND list "\"${file}\"")
  endforeach()
  set(all "${all}" PARENT_SCOPE)
  set(${names} "${list}" PARENT_SCOPE)
endfunction()

set(all "")
set(quoted "\"./\"")
stamp_files(quoted ${start_files})
set(later "")
stamp_files(later ${later_files})
file(READ ${TEMPLATE} template)
string(APPEND all "${template}")
string(SHA256 site_digest "${all}")
string(SUBSTRING ${site_digest} 0 16 QUILLORN_SITE_DIGEST)
set(QUILLORN_SITE_FILES "${quoted}")
set(QUILLORN_LATER_FILES "${later}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
