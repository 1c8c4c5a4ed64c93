# make_sample.cmake: one painter's sample painting for the program folder,
# as the profile dialog shows it. Run at build time (resources/ui/samples):
#   cmake -DNAME=Simmo -DMODULE=<Simmo.ka2, or empty> -DMATERIAL=6
#         -DPHOTO=<photo> -DSMALL_PHOTO=<the photo at the sample's size>
#         -DWIDTH=300 -DHEIGHT=200 -DOUTPUT=<program folder>/SimmoSample.jpg
#         -DKAPAINT=... -DUISAMPLES=... -P make_sample.cmake
# A painter whose module is built paints SMALL_PHOTO through it at its own
# material with every slider at 50; one whose module is not built yet gets a
# labelled placeholder, which this same script replaces once the module
# exists. The sample is written beside OUTPUT and renamed over it.
foreach(variable NAME PHOTO SMALL_PHOTO WIDTH HEIGHT OUTPUT KAPAINT UISAMPLES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "make_sample.cmake: ${variable} is not given")
  endif()
endforeach()
if(NOT DEFINED MATERIAL OR MATERIAL STREQUAL "")
  set(MATERIAL 0)
endif()

get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(stem ${OUTPUT} NAME_WE)
get_filename_component(extension ${OUTPUT} LAST_EXT)
set(partial ${folder}/${stem}.partial${extension})

if(MODULE AND EXISTS "${MODULE}")
  execute_process(
    COMMAND ${KAPAINT} ${MODULE} ${SMALL_PHOTO} ${partial} --size ${WIDTH}x${HEIGHT} --quality 90
            --script "ImageID=7,Material=${MATERIAL},Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"
    RESULT_VARIABLE failed
    OUTPUT_QUIET)
else()
  string(TOUPPER "${NAME}" label)
  execute_process(
    COMMAND ${UISAMPLES} placeholder ${PHOTO} ${partial} --size ${WIDTH} ${HEIGHT} ${label} "NOT PAINTED YET"
    RESULT_VARIABLE failed)
endif()
if(failed)
  file(REMOVE ${partial})
  message(FATAL_ERROR "make_sample.cmake: no sample for ${NAME} (${failed})")
endif()
file(RENAME ${partial} ${OUTPUT})
