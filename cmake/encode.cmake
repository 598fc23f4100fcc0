# The writers' second module, qel_encode (src/encode/): samples encoded as
# big-endian file values in one pass.  Its kernels join the unit tests (and
# so the ASan + UBSan build); the Octave module is built beside qel_core.
set(QEL_ENCODE_SOURCES ${CMAKE_SOURCE_DIR}/src/encode/qel_encode.cpp ${CMAKE_SOURCE_DIR}/src/encode/encode.cpp)
target_sources(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/encode/encode.cpp)

if(QEL_OCTAVE AND MKOCTFILE AND NOT QEL_SANITIZE)
  set(QEL_ENCODE_MEX ${CMAKE_BINARY_DIR}/octave/qel_encode.mex)
  add_custom_command(
    OUTPUT ${QEL_ENCODE_MEX}
    COMMAND ${CMAKE_COMMAND} -E env "CXXFLAGS=${QEL_OCT_CXXFLAGS}"
            ${MKOCTFILE} --mex -I${CMAKE_SOURCE_DIR}/src -o ${QEL_ENCODE_MEX} ${QEL_ENCODE_SOURCES}
    DEPENDS ${QEL_ENCODE_SOURCES} ${CMAKE_SOURCE_DIR}/src/encode/encode.h ${QEL_SRC}/exact_flags.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/octave
    COMMENT "mkoctfile --mex qel_encode.mex")
  add_custom_target(encode_module ALL DEPENDS ${QEL_ENCODE_MEX})
  add_dependencies(octave_module encode_module)
endif()
