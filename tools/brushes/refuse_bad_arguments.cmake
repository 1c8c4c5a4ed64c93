# Bad arguments end encode_brush with exit 1 before any picture is read, as
# its usage text says; a plane that cannot be read is exit 2.
set(missing ${OUTPUT}/missing.png)
set(cases
  "--texture-percent,101" 1
  "--hole-percent,-1" 1
  "--texture-percent,many" 1
  "--colour,red" 1
  "--texture-percent,100" 2)
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  list(GET cases ${i} option)
  math(EXPR j "${i} + 1")
  list(GET cases ${j} expected)
  string(REPLACE "," ";" option "${option}")
  execute_process(COMMAND ${ENCODER} ${OUTPUT}/never.brs --shape ${missing} ${option}
                  RESULT_VARIABLE result ERROR_QUIET)
  if(NOT result EQUAL expected)
    message(FATAL_ERROR "encode_brush ${option}: exit ${result}, expected ${expected}")
  endif()
endforeach()
if(EXISTS ${OUTPUT}/never.brs)
  message(FATAL_ERROR "a refused call wrote a brush")
endif()
