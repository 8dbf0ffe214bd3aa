# The one version: project(pomurako VERSION ...) in the top CMakeLists.txt.
#
# pomurako_top_version(OUT): that version read from the file, for the page's
# own project (web/CMakeLists.txt), which is configured apart.
# pomurako_version_header(TARGET): writes pomurako_version.h for the current
# project's version into the build folder and puts it on TARGET's public
# include path.

function(pomurako_top_version out)
  set(_file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../CMakeLists.txt)
  file(READ ${_file} _top)
  # A new version there configures the page's project again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  if(NOT _top MATCHES "project\\(pomurako VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)")
    message(FATAL_ERROR "no project(pomurako VERSION x.y.z) in the top CMakeLists.txt")
  endif()
  set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

function(pomurako_version_header target)
  # The caption has one digit for the minor version and one for the patch.
  if(PROJECT_VERSION_MINOR GREATER 9 OR PROJECT_VERSION_PATCH GREATER 9)
    message(FATAL_ERROR "version ${PROJECT_VERSION}: the caption (Ver.2.00) has one digit each "
                        "for the minor version and the patch")
  endif()
  set(POMURAKO_CAPTION_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}${PROJECT_VERSION_PATCH}")
  set(_dir ${CMAKE_BINARY_DIR}/generated)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/pomurako_version.h.in ${_dir}/pomurako_version.h @ONLY)
  target_include_directories(${target} PUBLIC ${_dir})
endfunction()
