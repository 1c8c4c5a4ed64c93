# Project functions: loadable modules with a fixed export list and embedded resources.

set(CANVORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

# canvora_embed_resources(<target> [RESOURCES type name path ...])
# Compiles the listed files into <target> and gives it the exported lookup
# CanvoraFindResource(type, name, &size). A target without resources still
# gets the (empty) lookup, so every module answers it.
function(canvora_embed_resources target)
  cmake_parse_arguments(ARG "" "" "RESOURCES" ${ARGN})
  set(entries "")
  set(depends "")
  list(LENGTH ARG_RESOURCES n)
  math(EXPR rem "${n} % 3")
  if(NOT rem EQUAL 0)
    message(FATAL_ERROR "canvora_embed_resources(${target}): RESOURCES takes triples type name path")
  endif()
  set(i 0)
  while(i LESS n)
    list(GET ARG_RESOURCES ${i} type)
    math(EXPR j "${i} + 1")
    list(GET ARG_RESOURCES ${j} name)
    math(EXPR k "${i} + 2")
    list(GET ARG_RESOURCES ${k} path)
    if(NOT IS_ABSOLUTE "${path}")
      set(path ${CMAKE_CURRENT_SOURCE_DIR}/${path})
    endif()
    list(APPEND entries "${type}|${name}|${path}")
    list(APPEND depends ${path})
    math(EXPR i "${i} + 3")
  endwhile()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "@" joined "${entries}")
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${out} "-DENTRIES=${joined}" -P ${CANVORA_EMBED_SCRIPT}
    DEPENDS ${depends} ${CANVORA_EMBED_SCRIPT}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
  target_link_libraries(${target} PRIVATE canvora_platform)
endfunction()

# canvora_add_module(<target> FILE <file name> EXPORTS names... SOURCES ... LIBS ... RESOURCES ...
#                    [TEST] [FOLDER <subfolder>])
# A loadable library that exports only EXPORTS and the resource lookup;
# everything else stays hidden, so module state is per module. It lands in
# the program folder, or with TEST (stand-ins, test painters) in the test
# folder; FOLDER puts it in a subfolder of either.
function(canvora_add_module target)
  cmake_parse_arguments(ARG "TEST" "FILE;FOLDER" "EXPORTS;SOURCES;LIBS;RESOURCES" ${ARGN})
  add_library(${target} MODULE ${ARG_SOURCES})
  get_filename_component(stem ${ARG_FILE} NAME_WE)
  get_filename_component(ext ${ARG_FILE} LAST_EXT)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${stem} SUFFIX ${ext})
  set(folder ${CANVORA_BIN_DIR})
  if(ARG_TEST)
    set(folder ${CANVORA_TEST_BIN_DIR})
  endif()
  if(ARG_FOLDER)
    set(folder ${folder}/${ARG_FOLDER})
  endif()
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${folder})
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
  set(globals "")
  foreach(name IN LISTS ARG_EXPORTS ITEMS CanvoraFindResource)
    string(APPEND globals "    ${name};\n")
  endforeach()
  file(WRITE ${script} "{\n  global:\n${globals}  local: *;\n};\n")
  target_link_options(${target} PRIVATE -Wl,--version-script=${script})
  if(NOT CANVORA_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  canvora_embed_resources(${target} RESOURCES ${ARG_RESOURCES})
endfunction()

# canvora_add_test(<target> SOURCES ... LIBS ...): one GoogleTest program under
# CTest, built into the test folder. CANVORA_PROGRAM_DIR names the program
# folder, for tests of the deliverables that ship there.
function(canvora_add_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CANVORA_TEST_BIN_DIR})
  target_compile_definitions(${target} PRIVATE CANVORA_PROGRAM_DIR="${CANVORA_BIN_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CANVORA_TEST_BIN_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
