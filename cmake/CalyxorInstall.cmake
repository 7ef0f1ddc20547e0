# Files installed compressed, as Debian wants man pages and changelogs: at
# gzip's best compression, without the name and time stamp gzip would
# otherwise keep in the header, so that the same source gives the same bytes.

find_program(CALYXOR_GZIP gzip REQUIRED)
# Every compressed file, for what needs them all built (an installation).
add_custom_target(calyxor_compressed ALL)

# calyxor_gzip(SOURCE OUTPUT_VARIABLE): builds SOURCE.gz under the build
# tree's gz/ folder, built with calyxor_compressed; its path goes to
# OUTPUT_VARIABLE.
function(calyxor_gzip source output_variable)
    get_filename_component(name ${source} NAME)
    set(folder ${PROJECT_BINARY_DIR}/gz)
    set(compressed ${folder}/${name}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${name}
        COMMAND ${CALYXOR_GZIP} -9 -n -f ${folder}/${name}
        DEPENDS ${source}
        COMMENT "Compressing ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} DEPENDS ${compressed})
    add_dependencies(calyxor_compressed ${target})
    set(${output_variable} ${compressed} PARENT_SCOPE)
endfunction()

# calyxor_install_man_page(NAME.SECTION): docs/man/NAME.SECTION, compressed,
# into share/man/manSECTION.
function(calyxor_install_man_page page)
    string(REGEX MATCH "[0-9]$" section ${page})
    calyxor_gzip(${PROJECT_SOURCE_DIR}/docs/man/${page} compressed)
    install(FILES ${compressed} DESTINATION share/man/man${section})
endfunction()
