set(ZEMBRAK_SANITIZE "" CACHE STRING "Sanitizer to build with: address (with undefined behaviour), thread or none")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE)
    # Optimised, with enough debug information for a backtrace.
    add_compile_options($<IF:$<BOOL:${ZEMBRAK_SANITIZE}>,-O1,-O2> -g1)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

add_library(zembrak_sanitizer INTERFACE)
if(ZEMBRAK_SANITIZE STREQUAL "address")
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(ZEMBRAK_SANITIZE STREQUAL "thread")
    set(sanitizer_flags -fsanitize=thread)
elseif(ZEMBRAK_SANITIZE STREQUAL "fuzz")
    # Needs Clang; see tests/fuzz/run. RapidJSON adds to a null pointer whenever its stack is new.
    set(sanitizer_flags -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=pointer-overflow
        -fno-sanitize-recover=undefined)
elseif(ZEMBRAK_SANITIZE)
    message(FATAL_ERROR "ZEMBRAK_SANITIZE is address, thread or fuzz, not ${ZEMBRAK_SANITIZE}")
endif()
target_compile_options(zembrak_sanitizer INTERFACE ${sanitizer_flags})
target_link_options(zembrak_sanitizer INTERFACE ${sanitizer_flags})

# What all of our own code is built with.
add_library(zembrak_options INTERFACE)
target_link_libraries(zembrak_options INTERFACE zembrak_sanitizer)
target_compile_options(zembrak_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises both falsely inside std::string and std::optional.
    target_compile_options(zembrak_options INTERFACE -Wno-restrict -Wno-maybe-uninitialized)
endif()
