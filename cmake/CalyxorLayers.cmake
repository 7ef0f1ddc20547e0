# calyxor_add_layer(TARGET FOLDERS folder... [BELOW layer...] SOURCES file...)
#
# A layer is a static library whose sources live in FOLDERS (relative to
# src/). It compiles against an include folder made for it in the build tree
# that shows, through symbolic links, its own folders and those of the layers
# BELOW it, and nothing else: "Classes/View/..." does not resolve from a file
# of the link, so a dependency that runs upwards fails to build instead of
# creeping in. Whatever links a layer sees the same folders, so tests and
# tools are held to the layers they link.
function(calyxor_add_layer target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;BELOW;SOURCES" ${ARGN})
    set(visible ${ARG_FOLDERS})
    foreach(lower IN LISTS ARG_BELOW)
        get_target_property(lowerFolders ${lower} CALYXOR_LAYER_FOLDERS)
        list(APPEND visible ${lowerFolders})
    endforeach()
    list(REMOVE_DUPLICATES visible)

    set(view ${CMAKE_BINARY_DIR}/layers/${target})
    file(REMOVE_RECURSE ${view})
    foreach(folder IN LISTS visible)
        get_filename_component(parent ${view}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    endforeach()

    add_library(${target} STATIC ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES CALYXOR_LAYER_FOLDERS "${visible}")
    target_include_directories(${target} PUBLIC ${view})
    target_link_libraries(${target} PUBLIC ${ARG_BELOW})
endfunction()
