# Run by the install_tree test: cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DGUI=ON|OFF -P CheckInstall.cmake
set(prefix ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${prefix})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected bin/quelm share/man/man1/quelm.1)
if(GUI)
  list(APPEND expected bin/wquelm libexec/wquelm/quelm-render
       share/applications/wquelm.desktop share/icons/hicolor/scalable/apps/wquelm.svg
       share/icons/hicolor/48x48/apps/wquelm.png share/icons/hicolor/256x256/apps/wquelm.png
       share/mime/packages/wquelm.xml)
endif()
foreach(f ${expected})
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
foreach(f bin/quelm bin/wquelm libexec/wquelm/quelm-render)
  if(EXISTS ${prefix}/${f})
    run(test -x ${prefix}/${f})
  endif()
endforeach()

# The man page formats without warnings.
find_program(MAN man)
if(MAN)
  run(${MAN} --warnings -l -E UTF-8 -P cat ${prefix}/share/man/man1/quelm.1)
  if(NOT run_out MATCHES "--problem")
    message(FATAL_ERROR "quelm.1 does not format:\n${run_out}")
  endif()
endif()

# The installed quelm solves a problem file.
set(problem ${prefix}/decay.wqp)
file(WRITE ${problem} "wquelm-problem 1\nmode = 1\neq1 = \"-x1\"\ninit1 = 1\nt_end = 1\nstep = 0.5\n")
run(${prefix}/bin/quelm solve --problem ${problem} --precise)
if(NOT run_out STREQUAL "0 1\n0.5 0.60677083333333326\n1 0.36817084418402779\n")
  message(FATAL_ERROR "unexpected rows from the installed quelm:\n${run_out}")
endif()

if(GUI)
  find_program(VALIDATE desktop-file-validate)
  if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is missing (scripts/install-deps installs desktop-file-utils)")
  endif()
  run(${VALIDATE} ${prefix}/share/applications/wquelm.desktop)
  file(READ ${prefix}/share/applications/wquelm.desktop entry)
  foreach(line "Exec=wquelm %f" "Icon=wquelm" "MimeType=application/x-wquelm-problem;"
          "Categories=Education;Science;")
    string(FIND "${entry}" "${line}" at)
    if(at LESS 0)
      message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
  endforeach()
  file(READ ${prefix}/share/mime/packages/wquelm.xml mime)
  if(NOT mime MATCHES "type=\"application/x-wquelm-problem\"" OR NOT mime MATCHES "pattern=\"\\*\\.wqp\"")
    message(FATAL_ERROR "the MIME description lacks the type or its glob")
  endif()
  find_program(XMLLINT xmllint)
  if(XMLLINT)
    run(${XMLLINT} --noout ${prefix}/share/mime/packages/wquelm.xml)
  endif()
  # quelm finds quelm-render in libexec/wquelm, and draws from the file what
  # it draws from the same settings given as options.
  run(${prefix}/bin/quelm render --problem ${problem} --draw --out ${prefix}/file.png)
  run(${prefix}/bin/quelm render --mode 1 --eq1 -x1 --init 1 --domain 0,1 --step 0.5 --draw
      --out ${prefix}/options.png)
  run(${CMAKE_COMMAND} -E compare_files ${prefix}/file.png ${prefix}/options.png)
endif()
file(REMOVE_RECURSE ${prefix})
