# Fails when a source file includes a header of a folder above its own on the data path:
#   format -> engine -> input -> soil -> pile -> plate -> cap -> report -> run
# A folder may include its own headers and those of any folder below it. The front end
# (cli) is a program of its own and includes only its own headers.
#   cmake -DSOURCE_DIR=<tree with src/> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check_layers: SOURCE_DIR is not set")
endif()

set(LAYERS format engine input soil pile plate cap report run)

# Includes allowed to run up the path: none, and none may be added.
set(KNOWN_VIOLATIONS)

set(violations "")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
  ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" folder "${source}")
  list(FIND LAYERS "${folder}" own)
  file(STRINGS ${SOURCE_DIR}/src/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
    list(FIND LAYERS "${target}" theirs)
    if(folder STREQUAL "cli")
      set(bad NOT target STREQUAL "cli")
    elseif(own LESS 0)
      set(bad TRUE)  # a folder with no place on the path
    else()
      set(bad theirs LESS 0 OR theirs GREATER own)
    endif()
    if(${bad})
      string(STRIP "${line}" line)
      set(entry "src/${source}: ${line}")
      list(FIND KNOWN_VIOLATIONS "${entry}" known)
      if(known LESS 0)
        list(APPEND violations "${entry}")
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  list(JOIN LAYERS " -> " order)
  message(FATAL_ERROR "Includes against the layer order (${order}; cli alone):\n  ${text}")
endif()
