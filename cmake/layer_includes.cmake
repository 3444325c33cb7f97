# cmake -DLAYER=NAME -DFILES=a.cpp|b.h -DSTAMP=file -P layer_includes.cmake
#
# A quoted include is looked up beside the including file before the include
# roots, so "../run/exit_status.h" would reach a layer above. Every quoted
# include of a layer names a header as "layer/header.h", which only the
# include roots can find; any other form fails the build.
string(REPLACE "|" ";" files "${FILES}")
set(refused "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/[A-Za-z0-9_]+\\.h\"")
      string(APPEND refused "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "src/${LAYER}/ includes a header by a path that does not name its layer "
                      "(write \"layer/header.h\"):${refused}")
endif()
file(TOUCH ${STAMP})
