# The tests of a Windows build: the core's tests that hold on every system, and the Win32
# platform's own. Each executable is one test that runs all its cases, through the emulator
# (wine64) when the build crosses: starting Wine once per case would cost more than the cases.
# Test data is reached through Wine's Z: drive, which is the host's root.
set(QUILLET_WINEPREFIX "${CMAKE_BINARY_DIR}/wine-prefix" CACHE PATH
    "The Wine prefix the tests run in (made on the first run)")
if(CMAKE_CROSSCOMPILING)
    set(test_data "Z:${CMAKE_CURRENT_SOURCE_DIR}/data")
else()
    set(test_data "${CMAKE_CURRENT_SOURCE_DIR}/data")
endif()

# Under Wine, one server of the prefix for the whole run, and Wine's services started before the
# first test, all with their output nowhere: started by a test, they would hold its output pipe,
# and ctest would wait for them.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    get_filename_component(wine_folder "${CMAKE_CROSSCOMPILING_EMULATOR}" DIRECTORY)
    find_program(QUILLET_WINESERVER NAMES wineserver64 wineserver HINTS "${wine_folder}")
    set(nowhere "</dev/null >/dev/null 2>&1")
    add_test(NAME win.start_wine COMMAND sh -c
        "'${QUILLET_WINESERVER}' -p ${nowhere}; '${CMAKE_CROSSCOMPILING_EMULATOR}' wineboot -u ${nowhere}")
    add_test(NAME win.stop_wine COMMAND "${QUILLET_WINESERVER}" -k)
    # A new prefix is made without offering to install Wine's Mono and Gecko.
    set_tests_properties(win.start_wine PROPERTIES FIXTURES_SETUP wine TIMEOUT 300
        ENVIRONMENT "WINEPREFIX=${QUILLET_WINEPREFIX};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
    set_tests_properties(win.stop_wine PROPERTIES FIXTURES_CLEANUP wine
        ENVIRONMENT "WINEPREFIX=${QUILLET_WINEPREFIX}")
endif()

function(quillet_add_test name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE quillet_core quillet_warnings GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE QUILLET_TEST_DATA="${test_data}")
    add_test(NAME win.${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(win.${name} PROPERTIES
        ENVIRONMENT "WINEPREFIX=${QUILLET_WINEPREFIX};WINEDEBUG=-all" TIMEOUT 300
        FIXTURES_REQUIRED wine)
endfunction()

find_package(ZLIB REQUIRED)
quillet_add_test(png_test png_builder.cpp cpngtext_test.cpp crc32_test.cpp metadata_builder.cpp
    metadata_chunks_test.cpp)
quillet_add_test(document_test png_builder.cpp test_files.cpp cquillet_load_test.cpp
    cquillet_save_test.cpp reason_text_test.cpp save_path_test.cpp mapped_read_test.cpp
    pngsuite_test.cpp save_check_test.cpp text_edit_test.cpp text_encoding_test.cpp
    text_removal_test.cpp generated_image.cpp edit_files_test.cpp long_text_save_test.cpp)
target_link_libraries(document_test PRIVATE ZLIB::ZLIB)
# Once more with every PNG loaded through a mapping.
add_test(NAME win.mapped.document_test COMMAND document_test --gtest_brief=1)
set_tests_properties(win.mapped.document_test PROPERTIES
    ENVIRONMENT "WINEPREFIX=${QUILLET_WINEPREFIX};WINEDEBUG=-all;QUILLET_LOAD_WAY=map" TIMEOUT 300
    FIXTURES_REQUIRED wine)
quillet_add_test(codec_test cp932_test.cpp)
quillet_add_test(settings_test png_builder.cpp test_files.cpp ini_file_test.cpp settings_test.cpp)
quillet_add_test(crashers_test png_builder.cpp crashers_test.cpp)
quillet_add_test(cli_parts_test png_builder.cpp cli_parts_test.cpp output_pieces_test.cpp)
target_link_libraries(cli_parts_test PRIVATE quillet_cli)
quillet_add_test(replacement_test png_builder.cpp test_files.cpp replacement_test.cpp)
# Its own program: it replaces the global operator new to set a ceiling on the heap.
quillet_add_test(show_memory_test png_builder.cpp generated_image.cpp heap_ceiling.cpp
    show_memory_test.cpp)
target_link_libraries(show_memory_test PRIVATE quillet_cli ZLIB::ZLIB)
quillet_add_test(win32_platform_test png_builder.cpp win32_platform_test.cpp)
