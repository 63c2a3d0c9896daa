# Run by the sources_built test:
#   cmake -DSOURCE_DIR=... -DBUILT=.../built_sources.txt -DGUI=ON|OFF -P CheckSourcesBuilt.cmake
# Fails on a .cpp file under src/ that no target compiles. Without the GUI
# the ui/ folders are left out of the build on purpose.
cmake_minimum_required(VERSION 3.22)
file(STRINGS ${BUILT} built)
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp)
set(missing "")
foreach(source ${sources})
  if(NOT GUI AND source MATCHES "/ui/")
    continue()
  endif()
  if(NOT source IN_LIST built)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    list(APPEND missing ${name})
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "source files no target builds:\n  ${missing}")
endif()
