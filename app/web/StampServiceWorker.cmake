# Writes SITE/sw.js from TEMPLATE: the files of the site it caches and a digest of their contents.
# Run as: cmake -DSITE=... -DTEMPLATE=... -P StampServiceWorker.cmake
# The large icon is not among them: only the manifest names it, and the browser fetches it itself
# when it installs the page as an app.
set(start_files quillorn.js quillorn.wasm levels.txt fonts/OpenSans-Regular.woff2
    fonts/OpenSans-Bold.woff2 manifest.webmanifest icon-192.png)
# Fetched by the page after its first frame; kept for offline play.
set(later_files meanings.txt)
# The previous word lists (fetched at a start with saves made before the pack changed): kept only
# when a new build replaces an older one.
set(update_files)
foreach(file bonus-words.txt daily.txt)  # in the site once the pack has them
  if(EXISTS ${SITE}/${file})
    list(APPEND later_files ${file})
  endif()
endforeach()
if(EXISTS ${SITE}/previous-words.txt)
  list(APPEND update_files previous-words.txt)
endif()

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
# The page is kept once, under "./" (the address the game is opened at); its digest counts all the same.
set(page "")
stamp_files(page index.html)
set(quoted "\"./\"")
stamp_files(quoted ${start_files})
set(later "")
stamp_files(later ${later_files})
set(update "")
stamp_files(update ${update_files})
file(READ ${TEMPLATE} template)
string(APPEND all "${template}")
string(SHA256 site_digest "${all}")
string(SUBSTRING ${site_digest} 0 16 QUILLORN_SITE_DIGEST)
set(QUILLORN_SITE_FILES "${quoted}")
set(QUILLORN_LATER_FILES "${later}")
set(QUILLORN_UPDATE_FILES "${update}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
