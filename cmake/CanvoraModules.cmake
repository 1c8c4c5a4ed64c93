# Project functions: loadable modules with a fixed export list and embedded
# resources, painter modules by convention, tests.

set(CANVORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

# The identification text ("KEY", "Release") every painter module carries and
# every host compares: exactly 48 bytes, the same file for all of them.
set(CANVORA_RELEASE_KEY ${CMAKE_CURRENT_LIST_DIR}/../resources/identification/Release.key)
cmake_path(NORMAL_PATH CANVORA_RELEASE_KEY)
file(SIZE ${CANVORA_RELEASE_KEY} release_key_size)
if(NOT release_key_size EQUAL 48)
  message(FATAL_ERROR "${CANVORA_RELEASE_KEY} holds ${release_key_size} bytes; the identification text is 48")
endif()

# The generated brushes, one folder per painter (canvora_add_painter).
set(CANVORA_BRUSH_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/brushes)
cmake_path(NORMAL_PATH CANVORA_BRUSH_DIR)
set(CANVORA_BITMAP1_DIR ${CMAKE_CURRENT_LIST_DIR}/../resources/brushes1)
cmake_path(NORMAL_PATH CANVORA_BITMAP1_DIR)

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
  # The source only names the files (.incbin) and is rewritten only when it
  # changes: a resource edited at the same size must still rebuild the object.
  set_source_files_properties(${out} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_link_libraries(${target} PRIVATE canvora_platform)
endfunction()

# canvora_add_module(<target> FILE <file name> EXPORTS names... SOURCES ... LIBS ... RESOURCES ...
#                    [TEST] [FOLDER <subfolder>])
# A loadable library that exports only EXPORTS and the resource lookup;
# everything else stays hidden, so module state is per module, and its own
# references bind to its own definitions. It lands in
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
  # A module's calls and function addresses bind to its own definitions, so a
  # host exporting the same name (CanvoraFindResource, say) cannot capture them.
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
  if(NOT CANVORA_SANITIZE AND NOT CANVORA_TSAN)
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  canvora_embed_resources(${target} RESOURCES ${ARG_RESOURCES})
endfunction()

# canvora_add_painter(<Name> SKILL <1|2> [TEST] [UNFINISHED] [FOLDER <subfolder>]
#                     [BRUSHES <folder>] [BITMAPS <set>...] [COLORMAP <file>]
#                     [LIBS <libraries>...])
# A painter module built from the calling folder by convention: every *.cpp of
# the folder, the file <Name>.ka<skill> exporting Entry, linked with the engine
# of its skill, and these resources when their files exist:
#   resources/<Name>.pro         "PRO" named <NAME> (upper case); with a
#                                CANVORA_PROFILE_BASELINE set (painters2/), the
#                                painter's departures merged with that baseline
#                                (tools/profile_merge)
#   resources/colormap.cmp       "CMP" named COLORMAP (or the COLORMAP file)
#   <X>.brs of the brush folder  "BRS" named <X>
#   <X>.dib of each BITMAPS set  "BITMAP" named <X>: the skill-1 brush bitmaps,
#                                resources/brushes1/<set>/ at the top of the
#                                source tree (tools/brushes/generate_bitmaps1),
#                                a set shared by the painters that name it
# and always the shared ("KEY", "Release"). A painter's brushes are the ones
# the brush generator writes for it, resources/brushes/<name in lower case>/
# at the top of the source tree (tools/brushes/generate_brushes), so a brush
# is made and reviewed in one place; BRUSHES names another folder (a test
# painter borrowing a painter's brushes). Real painters land in the program
# folder beside Base.dl; TEST painters in the test folder, by default in
# withbase/ beside a copy of the real Base.dl. Every painter is appended to the
# global property CANVORA_PAINTERS (target names; each target carries
# CANVORA_PAINTER_NAME, CANVORA_PAINTER_SKILL and CANVORA_PAINTER_TEST), the
# rows of the all-painter test and of the profile lint, which are configured
# after every painter folder. The same sources are compiled once more for the
# profile lint, ending in a registration of what the program reads instead
# of a module (engine/frame/painter_module.h); the lint links every one
# (global property CANVORA_PAINTER_DECLARATIONS); a skill-1 painter is declared
# under its file name (Simmo.ka1), beside the skill-2 painter of the same name.
# LIBS links libraries the painter shares with others (painters1/common).
# UNFINISHED marks a painter whose program still stops at a step not built
# yet: the all-painter test checks it runs to that step and stops there
# (CANVORA_PAINTER_UNFINISHED). CANVORA_PAINTER_PROFILE tells whether the
# module carries a profile.
function(canvora_add_painter name)
  cmake_parse_arguments(ARG "TEST;UNFINISHED" "SKILL;FOLDER;BRUSHES;COLORMAP" "LIBS;BITMAPS" ${ARGN})
  if(NOT ARG_SKILL MATCHES "^[12]$")
    message(FATAL_ERROR "canvora_add_painter(${name}): SKILL 1 or SKILL 2")
  endif()
  set(engine canvora_engine${ARG_SKILL})
  if(NOT TARGET ${engine})
    message(FATAL_ERROR "canvora_add_painter(${name}): ${engine} is not built")
  endif()
  set(target painter${ARG_SKILL}_${name})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "canvora_add_painter(${name}): no sources in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()

  # Globs rather than EXISTS, so adding a resource file re-runs the configuration.
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/resources)
  string(TOUPPER ${name} upper)
  string(TOLOWER ${name} lower)
  set(resources KEY Release ${CANVORA_RELEASE_KEY})
  file(GLOB profile CONFIGURE_DEPENDS ${dir}/${name}.pro)
  if(profile AND CANVORA_PROFILE_BASELINE)
    set(merged ${CMAKE_CURRENT_BINARY_DIR}/${name}.pro)
    add_custom_command(OUTPUT ${merged}
      COMMAND profile_merge ${CANVORA_PROFILE_BASELINE} ${profile} ${merged}
      DEPENDS profile_merge ${CANVORA_PROFILE_BASELINE} ${profile}
      COMMENT "Merging ${name}'s profile with its baseline"
      VERBATIM)
    set(profile ${merged})
  endif()
  if(profile)
    list(APPEND resources PRO ${upper} ${profile})
  endif()
  file(GLOB colormap CONFIGURE_DEPENDS ${dir}/colormap.cmp)
  if(ARG_COLORMAP)
    set(colormap ${ARG_COLORMAP})
  endif()
  if(colormap)
    list(APPEND resources CMP COLORMAP ${colormap})
  endif()
  set(brush_dir ${CANVORA_BRUSH_DIR}/${lower})
  if(ARG_BRUSHES)
    set(brush_dir ${ARG_BRUSHES})
  endif()
  file(GLOB brushes CONFIGURE_DEPENDS ${brush_dir}/*.brs)
  list(SORT brushes)
  foreach(brush IN LISTS brushes)
    get_filename_component(brush_name ${brush} NAME_WE)
    list(APPEND resources BRS ${brush_name} ${brush})
  endforeach()
  foreach(set IN LISTS ARG_BITMAPS)
    file(GLOB bitmaps CONFIGURE_DEPENDS ${CANVORA_BITMAP1_DIR}/${set}/*.dib)
    if(NOT bitmaps)
      message(FATAL_ERROR "canvora_add_painter(${name}): no bitmaps in resources/brushes1/${set}")
    endif()
    list(SORT bitmaps)
    foreach(bitmap IN LISTS bitmaps)
      get_filename_component(bitmap_name ${bitmap} NAME_WE)
      list(APPEND resources BITMAP ${bitmap_name} ${bitmap})
    endforeach()
  endforeach()

  set(placement "")
  if(ARG_TEST)
    set(subfolder withbase)
    if(ARG_FOLDER)
      set(subfolder ${ARG_FOLDER})
    endif()
    set(placement TEST FOLDER ${subfolder})
  elseif(ARG_FOLDER)
    set(placement FOLDER ${ARG_FOLDER})
  endif()
  canvora_add_module(${target} FILE ${name}.ka${ARG_SKILL} ${placement}
    SOURCES ${sources} EXPORTS Entry LIBS ${engine} ${ARG_LIBS} RESOURCES ${resources})
  get_target_property(folder ${target} LIBRARY_OUTPUT_DIRECTORY)
  if(NOT folder STREQUAL CANVORA_BIN_DIR)
    canvora_base_beside(${folder} copy)
    add_dependencies(${target} ${copy})
  else()
    add_dependencies(${target} base_module)
  endif()
  set(test_painter OFF)
  if(ARG_TEST)
    set(test_painter ON)
  endif()
  set(unfinished OFF)
  if(ARG_UNFINISHED)
    set(unfinished ON)
  endif()
  set(has_profile OFF)
  if(profile)
    set(has_profile ON)
  endif()
  set_target_properties(${target} PROPERTIES CANVORA_PAINTER_NAME ${name} CANVORA_PAINTER_SKILL ${ARG_SKILL}
    CANVORA_PAINTER_TEST ${test_painter} CANVORA_PAINTER_UNFINISHED ${unfinished}
    CANVORA_PAINTER_PROFILE ${has_profile})
  set_property(GLOBAL APPEND PROPERTY CANVORA_PAINTERS ${target})

  set(declared ${name})
  if(ARG_SKILL EQUAL 1)
    set(declared ${name}.ka1)
  endif()
  add_library(${target}_declaration OBJECT ${sources})
  target_compile_definitions(${target}_declaration PRIVATE CANVORA_PROFILE_DECLARATION="${declared}")
  target_link_libraries(${target}_declaration PRIVATE ${engine} ${ARG_LIBS})
  set_property(GLOBAL APPEND PROPERTY CANVORA_PAINTER_DECLARATIONS ${target}_declaration)
endfunction()

# canvora_link_painter_declarations(<target>): links every painter's
# declaration into target; call it deferred to the end of the configuration
# (cmake_language(DEFER)), when every painter folder has added its own.
function(canvora_link_painter_declarations target)
  get_property(declarations GLOBAL PROPERTY CANVORA_PAINTER_DECLARATIONS)
  target_link_libraries(${target} PRIVATE ${declarations})
endfunction()

# canvora_base_beside(<folder> <out-var>): a target that copies the real
# Base.dl into folder (made once per folder); its name goes to out-var.
function(canvora_base_beside folder out)
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${folder})
  string(MAKE_C_IDENTIFIER "base_beside_${relative}" copy)
  if(NOT TARGET ${copy})
    add_custom_command(OUTPUT ${folder}/Base.dl
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:base_module> ${folder}/Base.dl
      DEPENDS base_module
      COMMENT "Copying Base.dl into ${relative}")
    add_custom_target(${copy} DEPENDS ${folder}/Base.dl)
  endif()
  set(${out} ${copy} PARENT_SCOPE)
endfunction()

# canvora_add_test(<target> SOURCES ... LIBS ... [LABELS ...]): one GoogleTest
# program under CTest, built into the test folder. CANVORA_PROGRAM_DIR names
# the program folder, for tests of the deliverables that ship there. LABELS
# tsan puts the program into tsan_tests, the ThreadSanitizer build's set.
function(canvora_add_test target)
  cmake_parse_arguments(ARG "" "SANITIZER_OPTIONS" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CANVORA_TEST_BIN_DIR})
  target_compile_definitions(${target} PRIVATE CANVORA_PROGRAM_DIR="${CANVORA_BIN_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(CANVORA_SANITIZE)
    # Checks AddressSanitizer makes only when asked: stack frames used after
    # their function returned, and globals used before they are made.
    set(asan_options ":detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
    if(ARG_SANITIZER_OPTIONS)
      string(APPEND asan_options ":${ARG_SANITIZER_OPTIONS}")
    endif()
    list(APPEND properties ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append:${asan_options}")
  endif()
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if("tsan" IN_LIST ARG_LABELS)
    add_dependencies(tsan_tests ${target})
  endif()
  gtest_discover_tests(${target} WORKING_DIRECTORY ${CANVORA_TEST_BIN_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ${properties})
endfunction()

# canvora_add_qt_test(<target> SOURCES ... LIBS ...): one QtTest program of
# widget tests under CTest, run on Qt's offscreen platform and built into the
# test folder. Its slots are its test cases; CANVORA_PROGRAM_DIR names the
# program folder.
function(canvora_add_qt_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CANVORA_TEST_BIN_DIR} AUTOMOC ON)
  target_compile_definitions(${target} PRIVATE CANVORA_PROGRAM_DIR="${CANVORA_BIN_DIR}")
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} Qt6::Test Qt6::Widgets canvora_qt_leak_suppressions)
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CANVORA_TEST_BIN_DIR})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  if(CANVORA_SANITIZE)
    # As canvora_add_test: the checks AddressSanitizer makes only when asked.
    set_tests_properties(${target} PROPERTIES ENVIRONMENT_MODIFICATION
      "ASAN_OPTIONS=string_append::detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1")
  endif()
endfunction()
