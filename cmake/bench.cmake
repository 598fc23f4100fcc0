# Benchmarks (make bench): the native one against the built-in host, and the
# host-floor module that the Octave benchmark compares commands 11 to 13 with.
# Neither is built by default.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(bench_native EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/bench_native.cpp)
  target_include_directories(bench_native PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/host)
  target_link_libraries(bench_native PRIVATE qel_module qel_host benchmark::benchmark)
  target_compile_options(bench_native PRIVATE ${QEL_WARNINGS})
endif()

if(QEL_OCTAVE AND MKOCTFILE AND NOT QEL_SANITIZE)
  set(QEL_FLOOR_MEX ${CMAKE_BINARY_DIR}/octave/floor_mex.mex)
  add_custom_command(
    OUTPUT ${QEL_FLOOR_MEX}
    COMMAND ${CMAKE_COMMAND} -E env "CXXFLAGS=${QEL_OCT_CXXFLAGS}"
            ${MKOCTFILE} --mex -o ${QEL_FLOOR_MEX} ${CMAKE_SOURCE_DIR}/bench/floor_mex.cpp
    DEPENDS ${CMAKE_SOURCE_DIR}/bench/floor_mex.cpp
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/octave
    COMMENT "mkoctfile --mex floor_mex.mex")
  add_custom_target(bench_floor_mex DEPENDS ${QEL_FLOOR_MEX})
endif()
