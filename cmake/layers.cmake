# enrolvex_layer(NAME [BELOW...]): the library enrolvex_NAME of src/NAME/.
#
# Every layer's headers are included as "NAME/header.h". Each layer gets an
# include root of its own in the build tree, holding only a link to its
# folder, and sees the roots of the layers it names below it and of theirs,
# never src/ itself: a header of a layer above, or of one beside it, is not
# found. An include by any other path, such as one climbing out of the
# layer's folder, fails the build (cmake/layer_includes.cmake).
function(enrolvex_layer name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  set(files ${sources} ${headers})
  list(JOIN files "|" listed)
  set(stamp ${root}.includes)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} -DFILES=${listed} -DSTAMP=${stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/layer_includes.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/layer_includes.cmake
    COMMENT "Checking the includes of src/${name}/" VERBATIM)
  add_custom_target(enrolvex_${name}_includes DEPENDS ${stamp})
  if(sources)
    add_library(enrolvex_${name} STATIC ${sources})
    target_include_directories(enrolvex_${name} PUBLIC ${root})
    list(TRANSFORM ARGN PREPEND enrolvex_)
    target_link_libraries(enrolvex_${name} PUBLIC ${ARGN})
    add_dependencies(enrolvex_${name} enrolvex_${name}_includes)
  else()
    add_library(enrolvex_${name} INTERFACE)
    target_include_directories(enrolvex_${name} INTERFACE ${root})
    list(TRANSFORM ARGN PREPEND enrolvex_)
    target_link_libraries(enrolvex_${name} INTERFACE ${ARGN})
    add_dependencies(enrolvex_${name} enrolvex_${name}_includes)
  endif()
endfunction()
