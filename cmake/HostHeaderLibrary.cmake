# A header-only library of the host (nlohmann-json) for a cross build: an INTERFACE target that
# shows the one folder of /usr/include it needs, through a link in the build tree, and not the
# host's whole /usr/include, whose C library headers must not stand in for the target's.
function(quillet_host_header_library target folder)
    if(TARGET ${target})
        return()
    endif()
    if(NOT EXISTS "/usr/include/${folder}")
        message(FATAL_ERROR "/usr/include/${folder} is missing: install the package that has it")
    endif()
    set(dir "${CMAKE_BINARY_DIR}/include/host-${folder}")
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "/usr/include/${folder}" "${dir}/${folder}" SYMBOLIC)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dir}")
endfunction()
