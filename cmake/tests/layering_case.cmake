# Configures (and builds) the layering fixture for one case and checks the
# outcome: cmake -DCASE=... -DEXPECT=configure-fails|build-fails|builds
# [-DMESSAGE=regex] -DSOURCE=... -DBINARY=... -DVELMORA_CMAKE_DIR=...
# -DGENERATOR=... -DCOMPILER=... -P layering_case.cmake
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${COMPILER}
          -DVELMORA_CMAKE_DIR=${VELMORA_CMAKE_DIR} -DVELMORA_FIXTURE_CASE=${CASE}
  RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
set(stage configure)
if(configured EQUAL 0)
  set(stage build)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY}
    RESULT_VARIABLE built OUTPUT_VARIABLE output ERROR_VARIABLE output)
endif()

if(EXPECT STREQUAL "builds")
  if(NOT configured EQUAL 0 OR NOT built EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the ${stage} failed, but it should work:\n${output}")
  endif()
elseif(EXPECT STREQUAL "configure-fails")
  if(configured EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the configuration went through, but it should stop:\n${output}")
  endif()
elseif(EXPECT STREQUAL "build-fails")
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the configuration failed, but only the build should:\n${output}")
  endif()
  if(built EQUAL 0)
    message(FATAL_ERROR "case ${CASE}: the build went through, but it should fail:\n${output}")
  endif()
else()
  message(FATAL_ERROR "unknown EXPECT '${EXPECT}'")
endif()
if(MESSAGE)
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  if(NOT flat MATCHES "${MESSAGE}")
    message(FATAL_ERROR "case ${CASE}: the output does not say '${MESSAGE}':\n${output}")
  endif()
endif()
file(REMOVE_RECURSE ${BINARY})
