# Targets that keep the layering in the link graph.
#
# Each library of the core lives in one folder and its headers are included as "folder/name.h".
# Rather than exporting the whole source tree, a library exports a directory of the build tree
# that holds one symbolic link, folder -> the source folder. A target therefore sees the headers
# of its own folder and of the libraries it links, and nothing else: an include that goes against
# the layering fails to build.

# Sets OUT_VAR to the include directory that shows FOLDER's headers and no others.
function(quillet_folder_include_dir folder out_var)
    set(dir "${CMAKE_BINARY_DIR}/include/${folder}")
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
    set(${out_var} "${dir}" PARENT_SCOPE)
endfunction()

# The folder of the CMakeLists.txt that calls, relative to the project's root ("png", "ui").
function(quillet_current_folder out_var)
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(${out_var} "${folder}" PARENT_SCOPE)
endfunction()

# quillet_add_library(NAME SOURCES...): a static library of the sources in the calling folder.
# Whoever links it sees that folder's headers; what it uses itself, it links on its own,
# PUBLIC where its headers include the other library's headers, PRIVATE otherwise.
function(quillet_add_library name)
    add_library(${name} STATIC ${ARGN})
    quillet_current_folder(folder)
    quillet_folder_include_dir("${folder}" include_dir)
    target_include_directories(${name} PUBLIC "$<BUILD_INTERFACE:${include_dir}>")
    target_link_libraries(${name} PRIVATE quillet_warnings)
endfunction()

# quillet_add_program(NAME SOURCES...): an executable of the sources in the calling folder, which
# sees that folder's headers and the version header ("quillet/version.h").
function(quillet_add_program name)
    add_executable(${name} ${ARGN})
    quillet_current_folder(folder)
    quillet_folder_include_dir("${folder}" include_dir)
    target_include_directories(${name} PRIVATE "${include_dir}")
    target_link_libraries(${name} PRIVATE quillet_warnings quillet_version)
endfunction()
