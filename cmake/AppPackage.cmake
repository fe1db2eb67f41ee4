# The app package is the read-only zip that holds every asset. Any folder of the build may add to it.
set(ZEMBRAK_APP_PACKAGE ${PROJECT_BINARY_DIR}/app-package.zip)
# The static files that the demo service serves.
set(ZEMBRAK_CATALOG_DIR ${PROJECT_BINARY_DIR}/catalog)

# zembrak_add_asset(<name> <path> [DEPENDS <files>...])
#
# Stores the file or folder `path` as "assets/<name>". The package is written again when a file of
# DEPENDS changes, which is `path` itself by default; a folder must name its files or a stamp.
function(zembrak_add_asset name path)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" DEPENDS)
    cmake_path(ABSOLUTE_PATH path)
    if(NOT arg_DEPENDS)
        set(arg_DEPENDS ${path})
    endif()
    set_property(GLOBAL APPEND_STRING PROPERTY ZEMBRAK_ASSET_LIST "${name}\t${path}\n")
    set_property(GLOBAL APPEND PROPERTY ZEMBRAK_ASSET_FILES ${arg_DEPENDS})
endfunction()

# Names the targets that generate assets or catalog files; whatever needs the package builds them first.
function(zembrak_add_asset_targets)
    set_property(GLOBAL APPEND PROPERTY ZEMBRAK_ASSET_TARGETS ${ARGN})
endfunction()

function(zembrak_write_app_package)
    foreach(property LIST FILES TARGETS)
        get_property(asset_${property} GLOBAL PROPERTY ZEMBRAK_ASSET_${property})
    endforeach()
    set(list_file ${PROJECT_BINARY_DIR}/app-package.txt)
    set(packer ${PROJECT_SOURCE_DIR}/tools/pack_app.py)
    file(CONFIGURE OUTPUT ${list_file} CONTENT "${asset_LIST}")
    add_custom_command(OUTPUT ${ZEMBRAK_APP_PACKAGE}
        COMMAND ${PYTHON} ${packer} ${list_file} ${ZEMBRAK_APP_PACKAGE}
        DEPENDS ${packer} ${list_file} ${asset_FILES} ${asset_TARGETS}
        COMMENT "Packing the app package")
    add_custom_target(app_package ALL DEPENDS ${ZEMBRAK_APP_PACKAGE})
endfunction()
