# The layer check: reads every #include "..." line of the game's own sources under ROOT and fails,
# naming the file, the line and the rule, on any that runs up a layer or across frontends.
#   cmake -DROOT=<source folder> -P cmake/Layers.cmake
# The layers, lowest first: engine/; the level pack's reader (scenes/levelpack/, plain data and dates);
# Scripts/ and platform/ side by side; the scene builders (scenes/); app/ and tools/ side by side. Tests
# and benchmarks may include anything.
if(NOT ROOT)
  message(FATAL_ERROR "ROOT must name the source folder: cmake -DROOT=<folder> -P Layers.cmake")
endif()

# Each rule: the including file's path, the included path (both regular expressions from ROOT) and why
# that may never be.
set(rules
  "^engine/"                        "^(Scripts|scenes|platform|app|tools)/"  "the engine knows no game and no device"
  "^scenes/levelpack/"              "^(Scripts/|platform/|app/|tools/|scenes/[^/]+$)" "the level pack's reader knows only the engine"
  "^Scripts/"                       "^(scenes/[^/]+$|platform/|app/|tools/)" "scripts reach devices only through the platform object and know no scene builder"
  "^platform/"                      "^(Scripts|scenes|app|tools)/"           "a backend knows the engine only, it asks for scene objects through what it is given"
  "^scenes/"                        "^(platform|app|tools)/"                 "scene builders sit below the devices' makers"
  "^app/"                           "^tools/"                                "the game does not depend on its tools"
  "^tools/"                         "^app/"                                  "the tools do not depend on the game's executables"
  "^platform/sdl/"                  "^platform/(web|headless)/"              "one frontend never reaches into another"
  "^platform/web/"                  "^platform/(sdl|headless)/"              "one frontend never reaches into another"
  "^platform/headless/"             "^platform/(sdl|web)/"                   "one frontend never reaches into another"
  "^platform/([^/]+$|simulated/|openal/|png/|url/)" "^platform/(sdl|web|headless)/" "shared devices know no frontend"
  "^app/web/"                       "^platform/(sdl|headless)/"              "the page's entry uses the page's devices"
  "^app/main\\.cpp$"                "^platform/web/"                         "the window's entry uses the window's devices"
  "^Scripts/LettersBoard\\."        "^Scripts/Letters[0-9]\\.h$"             "the board knows none of its controllers, the variants table makes them"
)

file(GLOB_RECURSE sources RELATIVE "${ROOT}"
  "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/Scripts/*.h" "${ROOT}/Scripts/*.cpp"
  "${ROOT}/scenes/*.h" "${ROOT}/scenes/*.cpp" "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp"
  "${ROOT}/app/*.h" "${ROOT}/app/*.cpp" "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
list(LENGTH rules count)
math(EXPR last "${count} - 1")
set(broken 0)
foreach(source IN LISTS sources)
  file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    foreach(i RANGE 0 ${last} 3)
      math(EXPR j "${i} + 1")
      math(EXPR k "${i} + 2")
      list(GET rules ${i} from)
      list(GET rules ${j} to)
      list(GET rules ${k} why)
      if(source MATCHES "${from}" AND included MATCHES "${to}")
        message(NOTICE "${source}: includes \"${included}\": ${why}")
        math(EXPR broken "${broken} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
list(LENGTH sources files)
if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layers (${files} files read)")
endif()
message(STATUS "The layers hold: ${files} files read")
