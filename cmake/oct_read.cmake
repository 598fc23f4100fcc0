# qel_oct_read.oct, the reader's second module (src/oct/): an Octave module
# beside qel_core.mex that the .m readers call when it is on the path.  Its
# host-free body (read_pieces.cpp, tag_headers.cpp, tag_chain.cpp) is also part of the unit tests.
set(QEL_OCT_READ_SOURCES ${QEL_SRC}/oct/qel_oct_read.cc ${QEL_SRC}/oct/read_pieces.cpp
    ${QEL_SRC}/oct/tag_headers.cpp ${QEL_SRC}/oct/tag_chain.cpp ${QEL_SRC}/codec/kernels.cpp
    ${QEL_SRC}/oct/filt_oct.cpp ${QEL_SRC}/oct/filt_fir.cpp ${QEL_SRC}/oct/sum_pages.cpp)
target_sources(unit_tests PRIVATE ${QEL_SRC}/oct/read_pieces.cpp ${QEL_SRC}/oct/tag_headers.cpp
    ${QEL_SRC}/oct/tag_chain.cpp ${QEL_SRC}/oct/sum_pages.cpp)

if(QEL_OCTAVE AND MKOCTFILE AND NOT QEL_SANITIZE)
  set(QEL_OCT_READ ${CMAKE_BINARY_DIR}/octave/qel_oct_read.oct)
  add_custom_command(
    OUTPUT ${QEL_OCT_READ}
    COMMAND ${CMAKE_COMMAND} -E env "CXXFLAGS=${QEL_OCT_CXXFLAGS}"
            ${MKOCTFILE} -I${QEL_SRC} -o ${QEL_OCT_READ} ${QEL_OCT_READ_SOURCES} -lfftw3
    DEPENDS ${QEL_OCT_READ_SOURCES} ${QEL_HEADERS} ${QEL_SRC}/exact_flags.txt
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/octave
    COMMENT "mkoctfile qel_oct_read.oct")
  add_custom_target(octave_read_module ALL DEPENDS ${QEL_OCT_READ})
  add_dependencies(octave_module octave_read_module)
endif()
