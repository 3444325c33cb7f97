# enrolvex_layer(NAME [BELOW...]): the library enrolvex_NAME of src/NAME/.
#
# Every layer's headers are included as "NAME/header.h". Each layer gets an
# include root of its own in the build tree, holding only a link to its
# folder, and sees the roots of the layers it names below it and of theirs,
# never src/ itself: a header of a layer above, or of one beside it, is not
# found.
function(enrolvex_layer name)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  if(sources)
    add_library(enrolvex_${name} STATIC ${sources})
    target_include_directories(enrolvex_${name} PUBLIC ${root})
    list(TRANSFORM ARGN PREPEND enrolvex_)
    target_link_libraries(enrolvex_${name} PUBLIC ${ARGN})
  else()
    add_library(enrolvex_${name} INTERFACE)
    target_include_directories(enrolvex_${name} INTERFACE ${root})
    list(TRANSFORM ARGN PREPEND enrolvex_)
    target_link_libraries(enrolvex_${name} INTERFACE ${ARGN})
  endif()
endfunction()
