find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf fontconfig)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(ZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(SOUNDTOUCH REQUIRED IMPORTED_TARGET soundtouch)
pkg_check_modules(SOXR REQUIRED IMPORTED_TARGET soxr)
pkg_check_modules(CODECS REQUIRED IMPORTED_TARGET alsa flac vorbis vorbisenc vorbisfile ogg zlib)

# Debian's own, ahead of any other on the PATH.
find_program(PYTHON python3 HINTS /usr/bin REQUIRED)

# Pinned: other JDKs may be installed beside it.
file(GLOB installed_jdk /usr/lib/jvm/java-17-openjdk-*)
find_path(ZEMBRAK_JDK include/jni.h PATHS ${installed_jdk} NO_DEFAULT_PATH REQUIRED DOC "Home of a JDK 17")
add_library(jni_headers INTERFACE)
target_include_directories(jni_headers SYSTEM INTERFACE ${ZEMBRAK_JDK}/include ${ZEMBRAK_JDK}/include/linux)

find_path(JUCE_MODULES juce_core/juce_core.h PATHS /usr/share/juce/modules REQUIRED)
add_library(juce_modules STATIC)
foreach(module juce_core juce_events juce_audio_basics juce_audio_devices juce_audio_formats)
    target_sources(juce_modules PRIVATE ${JUCE_MODULES}/${module}/${module}.cpp)
    target_compile_definitions(juce_modules PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()
target_include_directories(juce_modules SYSTEM PUBLIC ${JUCE_MODULES})
target_compile_definitions(juce_modules PUBLIC
    NDEBUG JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_STANDALONE_APPLICATION=0 JUCE_USE_CURL=0
    JUCE_ALSA=1 JUCE_JACK=0 JUCE_USE_MP3AUDIOFORMAT=1)
# JUCE's own arithmetic is not ours to mend; its memory accesses and races still concern us.
target_compile_options(juce_modules PRIVATE -w ${sanitizer_flags} -fno-sanitize=undefined)
target_link_libraries(juce_modules PRIVATE PkgConfig::CODECS Threads::Threads ${CMAKE_DL_LIBS})
