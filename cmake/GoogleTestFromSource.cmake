# GoogleTest built from the sources Debian's googletest package installs, for a cross build,
# under the names find_package(GTest) gives. Sets GTest_FOUND when the sources are there.
set(QUILLET_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(EXISTS "${QUILLET_GOOGLETEST_SOURCE}/CMakeLists.txt")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory("${QUILLET_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
    # GoogleTest's own build names its targets GTest::gtest, GTest::gtest_main and GTest::gmock.
    set(GTest_FOUND TRUE)
endif()
