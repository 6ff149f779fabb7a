# What a Windows build needs beyond the common rules: every program and DLL
# in one folder (Windows finds a program's DLLs beside it), the compiler's
# runtime DLLs copied there, the shared core exporting its symbols as a
# shared object does, and GoogleTest built from source with the tests (the
# distribution's libraries are built for Linux only).
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_WINDOWS_EXPORT_ALL_SYMBOLS ON)
# Windows names a DLL without the "lib" of a shared object.
set(CMAKE_SHARED_LIBRARY_PREFIX "")
# Unicode (wide) Windows API names by default; file names are UTF-8 inside
# and turned into UTF-16 at the system boundary.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

set(MIGWIZARD_RUNTIME_DLLS)
if(MINGW)
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    find_file(runtime_${dll} ${dll} PATHS ${MINGW_RUNTIME_DIRS} NO_DEFAULT_PATH
              NO_CMAKE_FIND_ROOT_PATH)
    if(NOT runtime_${dll})
      message(FATAL_ERROR "MinGW runtime library ${dll} not found in ${MINGW_RUNTIME_DIRS}")
    endif()
    list(APPEND MIGWIZARD_RUNTIME_DLLS ${runtime_${dll}})
  endforeach()
  # The distribution ships them with their debugging information (libstdc++
  # alone is over 20 MB): the copies beside the programs, which the packages
  # take, are stripped of it.
  set(stripped_dlls)
  foreach(dll ${MIGWIZARD_RUNTIME_DLLS})
    get_filename_component(name ${dll} NAME)
    set(stripped ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name})
    if(NOT EXISTS ${stripped} OR ${dll} IS_NEWER_THAN ${stripped})
      file(MAKE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
      execute_process(COMMAND ${CMAKE_STRIP} --strip-debug -o ${stripped} ${dll}
                      RESULT_VARIABLE strip_result)
      if(NOT strip_result EQUAL 0)
        message(FATAL_ERROR "Cannot strip ${dll} into ${stripped}")
      endif()
    endif()
    list(APPEND stripped_dlls ${stripped})
  endforeach()
  set(MIGWIZARD_RUNTIME_DLLS ${stripped_dlls})
endif()

# The version resource of a program or DLL (its file properties): the
# version, the source revision (Revision.h, written at every build) and a
# description. `kind` is APP or DLL.
enable_language(RC)
function(migwizard_version_resource target description kind)
  set(MIGWIZARD_RC_DESCRIPTION "${description}")
  if(kind STREQUAL "APP")
    set(MIGWIZARD_RC_FILE_NAME "${target}.exe")
    set(MIGWIZARD_RC_FILE_TYPE VFT_APP)
  else()
    set(MIGWIZARD_RC_FILE_NAME "${target}.dll")
    set(MIGWIZARD_RC_FILE_TYPE VFT_DLL)
  endif()
  set(rc ${CMAKE_BINARY_DIR}/generated/${target}-version.rc)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/VersionInfo.rc.in ${rc} @ONLY)
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
                              ${CMAKE_BINARY_DIR}/generated/Revision.h)
  target_sources(${target} PRIVATE ${rc})
  target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
  add_dependencies(${target} migwizard_revision)
endfunction()

# GoogleTest from the source the distribution ships, as GTest::gtest and
# GTest::gmock like the packaged one.
macro(migwizard_find_gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  find_path(MIGWIZARD_GTEST_SOURCE CMakeLists.txt PATHS /usr/src/googletest NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH)
  if(NOT MIGWIZARD_GTEST_SOURCE)
    message(FATAL_ERROR "GoogleTest source not found in /usr/src/googletest (package googletest)")
  endif()
  add_subdirectory(${MIGWIZARD_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gmock ALIAS gmock)
  endif()
endmacro()

# CLI11, toml++, dtl and nlohmann-json are header-only: their headers are
# taken from the distribution's packages through folders of their own, so
# that no other Linux header can stand in for a Windows one.
function(migwizard_header_library target folder)
  if(CMAKE_CROSSCOMPILING AND NOT TARGET ${target})
    file(COPY /usr/include/${folder} DESTINATION ${CMAKE_BINARY_DIR}/headers/${folder}/include)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/headers/${folder}/include)
  endif()
endfunction()
migwizard_header_library(CLI11::CLI11 CLI)
migwizard_header_library(tomlplusplus::tomlplusplus toml++)
# The native build finds dtl and nlohmann-json in the system's include
# folder without a target; the Windows build gives every target their folders.
if(CMAKE_CROSSCOMPILING)
  foreach(folder dtl nlohmann)
    file(COPY /usr/include/${folder} DESTINATION ${CMAKE_BINARY_DIR}/headers/${folder}/include)
    include_directories(SYSTEM ${CMAKE_BINARY_DIR}/headers/${folder}/include)
  endforeach()
endif()
