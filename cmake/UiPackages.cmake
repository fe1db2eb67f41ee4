# Builds UI packages from their sources (docs/ui-format.md). The product's form one set, which is checked
# and translated as a whole; the packages of each test area form a set of their own, which may use them.
set(ZEMBRAK_UI_DIR ${PROJECT_BINARY_DIR}/ui)
set(ZEMBRAK_UI_LANGUAGES es pt)
set(ZEMBRAK_UI_FONTS UniSans-Heavy Unisans-Regular)
set(ZEMBRAK_ICON_NAMES /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss)

function(_zembrak_pack_ui name work)
    set(folders)
    set(sources)
    foreach(folder ${ARGN})
        cmake_path(ABSOLUTE_PATH folder NORMALIZE)
        file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*)
        list(APPEND folders ${folder})
        list(APPEND sources ${files})
    endforeach()
    # Changes when a source is deleted, which no time stamp would show.
    file(CONFIGURE OUTPUT ${work}/inputs.txt CONTENT "${sources}")
    set(packer ${PROJECT_SOURCE_DIR}/tools/ui/pack.py)
    add_custom_command(OUTPUT ${work}/package/${name}.fui
        COMMAND ${PYTHON} -B ${packer} ${name} ${work} $<TARGET_FILE:ui_atlas> ${folders}
        DEPENDS ${packer} ui_atlas ${work}/inputs.txt ${sources}
        COMMENT "Packing the UI package ${name}" VERBATIM)
endfunction()

# _zembrak_check_ui(<folder of the set> PACKAGES <names>... [OPTIONS ...] [DEPENDS ...] [BYPRODUCTS ...])
function(_zembrak_check_ui set)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PACKAGES;OPTIONS;DEPENDS;BYPRODUCTS")
    foreach(font ${ZEMBRAK_UI_FONTS})
        list(APPEND arg_OPTIONS --font ${font})
    endforeach()
    foreach(name ${arg_PACKAGES})
        list(APPEND arg_OPTIONS ${set}/${name})
        list(APPEND arg_DEPENDS ${set}/${name}/package/${name}.fui)
    endforeach()
    add_custom_command(OUTPUT ${set}/checked BYPRODUCTS ${arg_BYPRODUCTS}
        COMMAND ui_check --icons ${ZEMBRAK_ICON_NAMES} ${arg_OPTIONS}
        COMMAND ${CMAKE_COMMAND} -E touch ${set}/checked
        DEPENDS ui_check ${arg_DEPENDS}
        COMMENT "Checking UI packages" VERBATIM)
endfunction()

# zembrak_ui_package(<name> FOLDERS <folders>... [ASSETS <folders of the app package>...] [ZIP <file>])
#
# Builds a package of the product; `ui_<name>` is its target. A file of a later folder replaces the one of
# the same name in an earlier folder, so packages can share sources. ZIP is its form for download.
function(zembrak_ui_package name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" ZIP "FOLDERS;ASSETS")
    set(package ${ZEMBRAK_UI_DIR}/${name}/package)
    _zembrak_pack_ui(${name} ${ZEMBRAK_UI_DIR}/${name} ${arg_FOLDERS})
    foreach(asset ${arg_ASSETS})
        zembrak_add_asset(${asset} ${package} DEPENDS ${package}/${name}.fui)
    endforeach()
    if(arg_ZIP)
        cmake_path(GET arg_ZIP PARENT_PATH zip_folder)
        add_custom_command(OUTPUT ${arg_ZIP}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_folder}
            COMMAND sh -c "cd \"$0\" && \"$1\" -m zipfile -c \"$2\" *" ${package} ${PYTHON} ${arg_ZIP}
            DEPENDS ${package}/${name}.fui
            COMMENT "Zipping the UI package ${name}" VERBATIM)
    endif()
    add_custom_target(ui_${name} DEPENDS ${package}/${name}.fui ${arg_ZIP})
    set_property(GLOBAL APPEND PROPERTY ZEMBRAK_UI_PACKAGES ${name})
endfunction()

# After the last zembrak_ui_package. `ui_packages` builds and checks them all, and merges their translations.
function(zembrak_finish_ui_packages)
    get_property(names GLOBAL PROPERTY ZEMBRAK_UI_PACKAGES)
    list(TRANSFORM names PREPEND ui_ OUTPUT_VARIABLE targets)
    list(TRANSFORM ZEMBRAK_UI_LANGUAGES PREPEND "--language;" OUTPUT_VARIABLE languages)
    file(MAKE_DIRECTORY ${ZEMBRAK_UI_DIR})
    foreach(language en ${ZEMBRAK_UI_LANGUAGES})
        list(APPEND merged ${ZEMBRAK_UI_DIR}/${language}.xml)
        zembrak_add_asset(localization/${language}.xml ${ZEMBRAK_UI_DIR}/${language}.xml)
    endforeach()
    _zembrak_check_ui(${ZEMBRAK_UI_DIR} PACKAGES ${names} DEPENDS ${targets} BYPRODUCTS ${merged}
        OPTIONS ${languages} --translations ${ZEMBRAK_UI_DIR})
    add_custom_target(ui_packages DEPENDS ${ZEMBRAK_UI_DIR}/checked)
    zembrak_add_asset_targets(ui_packages)
endfunction()

# Builds every <area>/ui/<Package>/ below the current folder before `target`. They need no translations.
# A test lays one over the app package: setAssets("fairy", buildPath("tests/ui/<area>/<Package>/package")).
function(zembrak_test_ui_packages target area)
    file(GLOB names CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${area}/ui ${area}/ui/*)
    if(NOT names)
        return()
    endif()
    set(set ${CMAKE_CURRENT_BINARY_DIR}/ui/${area})
    foreach(name ${names})
        _zembrak_pack_ui(${name} ${set}/${name} ${area}/ui/${name})
    endforeach()
    _zembrak_check_ui(${set} PACKAGES ${names} OPTIONS --library ${ZEMBRAK_UI_DIR}
        DEPENDS ui_packages ${ZEMBRAK_UI_DIR}/checked)
    add_custom_target(${target}_ui DEPENDS ${set}/checked)
    add_dependencies(${target} ${target}_ui)
endfunction()
