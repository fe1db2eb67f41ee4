# Build settings: cache variables that the code reads as macros of the same name from "BuildSettings.h".
set(settings_header "#pragma once\n\n")
macro(zembrak_setting name default description)
    set(${name} "${default}" CACHE STRING "${description}")
    string(APPEND settings_header "#define ${name} R\"setting(${${name}})setting\"\n")
endmacro()

zembrak_setting(ZEMBRAK_USER_DATA_KEY "7a656d6272616b2d646576656c6f706d656e742d6b65792d6e6f742d73616665"
    "AES-256 key of the user-data store, 64 hex digits; every release must keep it")
zembrak_setting(ZEMBRAK_USER_DATA_IV "7a656d6272616b2d6465762d69762d31"
    "Initialisation vector of the user-data store, 32 hex digits; every release must keep it")

# Without a trailing "/". The engine routes the default host to the demo service, or to --service.
zembrak_setting(ZEMBRAK_API_URL "http://content.localhost" "Base address of the content API")
zembrak_setting(ZEMBRAK_STORAGE_URL "http://content.localhost" "Base address of the kit and lesson packages")
zembrak_setting(ZEMBRAK_WEB_URL "http://content.localhost" "Base address of the consent-region check")
zembrak_setting(ZEMBRAK_TEST_LAB_URL "http://content.localhost" "Base address of the test lab")

# Limits, as whole numbers from 1 to 9999999, which the code reads as numbers. Anything else stops the
# configuration here: a limit that read as none, or as nothing at all, would let any package in or none.
macro(zembrak_limit name default description)
    set(${name} "${default}" CACHE STRING "${description}")
    if(NOT "${${name}}" MATCHES "^[1-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$")
        message(FATAL_ERROR "${name} must be a whole number from 1 to 9999999, not \"${${name}}\"")
    endif()
    string(APPEND settings_header "#define ${name} ${${name}}\n")
endmacro()

# A server or a package that says otherwise is refused as the bytes arrive, before the disk fills.
zembrak_limit(ZEMBRAK_MAX_DOWNLOAD_MIB "256" "Largest download, in MiB")
zembrak_limit(ZEMBRAK_MAX_PACKAGE_MIB "1024" "Largest total of a zip package's unpacked files, in MiB")
# Each entry costs a file, a sync and a rename, whatever it holds.
zembrak_limit(ZEMBRAK_MAX_PACKAGE_ENTRIES "4096" "Most entries of a zip package")

# Shared among the pads of a kit: past it, the longest are cut short, all at the same length in seconds,
# whatever their channels or rate.
zembrak_limit(ZEMBRAK_MAX_KIT_SOUND_MIB "256" "Most decoded sound that one kit holds, in MiB")

zembrak_setting(ZEMBRAK_TEST_LAB_TOKEN "" "Bearer token that saves tests to the test lab")

include(Links)

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/settings/BuildSettings.h CONTENT "${settings_header}")
add_library(zembrak_settings INTERFACE)
target_include_directories(zembrak_settings INTERFACE ${PROJECT_BINARY_DIR}/settings)
