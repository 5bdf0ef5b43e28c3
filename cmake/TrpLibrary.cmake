# trp_library(NAME DIR [PUBLIC libs...] [PRIVATE libs...] [EXCLUDE regex])
# A static library made of every source in one folder, so a new file needs no edit
# here. Each library gets an include root of its own, holding only its folder
# (build/include/NAME/DIR links to the folder): "DIR/x.h" is found by the library
# and by what links it, and by nothing else, so an include of a layer the library
# does not link fails to compile. System headers (Firebird's, Qt's modules) are
# checked by the test "layers" (cmake/CheckLayers.cmake).
function(trp_library name dir)
  cmake_parse_arguments(ARG "" "EXCLUDE" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h
    ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.qrc)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A layer not written yet: an empty target keeps the link lines stable.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    return()
  endif()
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# trp_test(NAME DIR libs...): one GoogleTest program per folder of tests/.
function(trp_test name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} trp_test_main GTest::gtest)
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
