# Fails when a source file under DIR includes a header of a layer above it (FORBIDDEN, a
# regular expression of include paths) or when LINKS (a target's link libraries) names one.
#   cmake -DDIR=... -DFORBIDDEN=... -DLINKS=... -P check_layer.cmake
file(GLOB_RECURSE sources ${DIR}/*.cpp ${DIR}/*.hpp)
set(faults "")
foreach(src ${sources})
  file(STRINGS ${src} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](${FORBIDDEN})/")
  foreach(hit ${hits})
    string(APPEND faults "\n  ${src}: ${hit}")
  endforeach()
endforeach()
foreach(lib ${LINKS})
  if(lib MATCHES "^hexdrop_(${FORBIDDEN})$")
    string(APPEND faults "\n  links ${lib}")
  endif()
endforeach()
if(faults)
  message(FATAL_ERROR "${DIR} reaches above its layer:${faults}")
endif()
