# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds the programs alone in BINARY_DIR, as `make run` does on a machine without
# GoogleTest: the tests off, and GoogleTest out of reach should anything still look for it.
# cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DWERROR=ON|OFF -P fresh_build.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -DCMAKE_BUILD_TYPE=RelWithDebInfo
          -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DPOEM_WERROR=${WERROR}
  COMMAND_ERROR_IS_FATAL ANY)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} -j ${jobs}
                COMMAND_ERROR_IS_FATAL ANY)
