# Run by CPack on the staged tree before the Debian package is made of it: the manual pages
# compressed as Debian ships them (gzip -9n: no name or time stamp, so builds are
# reproducible), and the licence where Debian looks for a package's copyright.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "the staged tree ${root} is missing")
endif()

file(GLOB pages "${root}/share/man/man1/*.1")
foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip of ${page} failed: ${status}")
    endif()
endforeach()

file(MAKE_DIRECTORY "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(COPY_FILE "${CPACK_RESOURCE_FILE_LICENSE}" "${root}/share/doc/${CPACK_PACKAGE_NAME}/copyright")
