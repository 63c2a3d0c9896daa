# Run by the layering test: cmake -DSOURCE_DIR=... -P CheckLayers.cmake
# Holds the includes under src/ to the table src/layers.txt: a file includes
# only its own folder and the folders its row lists; a core folder lists no
# ui/ folder; the table has no cycle, so no include runs back up. Within the
# tree no two modules (a header and its .cpp) include each other, directly
# or through others.
cmake_minimum_required(VERSION 3.22)
set(src ${SOURCE_DIR}/src)
set(errors "")

# What lies on a cycle of the graph whose edges from node n are the list
# ${prefix}n: the nodes left after taking away, again and again, the nodes
# whose edges all lead to nodes already taken away. Empty when there is none.
function(nodes_on_cycles nodes prefix out)
  set(left ${nodes})
  set(done "")
  while(left)
    set(progress FALSE)
    foreach(node ${left})
      set(ready TRUE)
      foreach(to ${${prefix}${node}})
        if(NOT to IN_LIST done)
          set(ready FALSE)
          break()
        endif()
      endforeach()
      if(ready)
        list(APPEND done ${node})
        list(REMOVE_ITEM left ${node})
        set(progress TRUE)
      endif()
    endforeach()
    if(NOT progress)
      break()
    endif()
  endwhile()
  set(${out} "${left}" PARENT_SCOPE)
endfunction()


# The table: "folder: allowed folders  # what it holds".
file(STRINGS ${src}/layers.txt rows)
set(folders "")
foreach(row ${rows})
  string(REGEX REPLACE "#.*" "" row "${row}")
  if(NOT row MATCHES "^([^ :]+):(.*)$")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" allowed)
  separate_arguments(allowed UNIX_COMMAND "${allowed}")
  list(APPEND folders ${folder})
  set(allowed_${folder} ${allowed})
  foreach(a ${allowed})
    if(NOT folder MATCHES "/ui$" AND a MATCHES "/ui$")
      list(APPEND errors "layers.txt: the core folder ${folder} lists the ui folder ${a}")
    endif()
  endforeach()
endforeach()

# The table has no cycle, so no include runs back up.
nodes_on_cycles("${folders}" allowed_ cyclic)
if(cyclic)
  list(APPEND errors "layers.txt: these folders include each other, or one not in the table: ${cyclic}")
endif()

# Two windows that show each other (the main menu and the graph window) and
# the phase plane's slider form, which redraws through its commands: the
# cycles left until each subsystem owns its windows in one module object.
set(uses_left_alone "app/ui/tmain>app/ui/quelmscrn1"
                    "phaseplane/ui/tsliderform>phaseplane/ui/phaseplanecommands")

# The includes of every source file.
file(GLOB_RECURSE sources RELATIVE ${src} ${src}/*.h ${src}/*.cpp)
set(modules "")
foreach(file ${sources})
  get_filename_component(folder ${file} DIRECTORY)
  string(REGEX REPLACE "\\.(h|cpp)$" "" module ${file})
  list(APPEND modules ${module})
  if(NOT folder IN_LIST folders)
    list(APPEND errors "${file}: its folder ${folder} has no row in layers.txt")
    continue()
  endif()
  file(STRINGS ${src}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${src}/${included})
      continue()  # not ours, or generated (moc)
    endif()
    get_filename_component(to ${included} DIRECTORY)
    if(NOT to STREQUAL folder AND NOT to IN_LIST allowed_${folder})
      list(APPEND errors "${file}: includes ${included}, above ${folder} (layers.txt)")
    endif()
    string(REGEX REPLACE "\\.(h|cpp)$" "" target ${included})
    if(NOT target STREQUAL module AND NOT "${module}>${target}" IN_LIST uses_left_alone)
      list(APPEND uses_${module} ${target})
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES modules)

# Modules that include each other, directly or through others.
nodes_on_cycles("${modules}" uses_ cyclic)
if(cyclic)
  list(JOIN cyclic ", " cyclic)
  list(APPEND errors "modules that include each other, or lie between two that do: ${cyclic}")
endif()

if(errors)
  list(JOIN errors "\n  " errors)
  message(FATAL_ERROR "the layering does not hold:\n  ${errors}")
endif()
