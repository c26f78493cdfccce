# The libraries of the stack, all from Debian packages (see scripts/setup).
find_package(PkgConfig REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
add_library(SDL2_mixer::SDL2_mixer ALIAS PkgConfig::SDL2_MIXER)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
add_library(epoxy::epoxy ALIAS PkgConfig::EPOXY)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
add_library(Bullet::Bullet ALIAS PkgConfig::BULLET)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
add_library(sodium::sodium ALIAS PkgConfig::SODIUM)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
add_library(Fontconfig::Fontconfig ALIAS PkgConfig::FONTCONFIG)
list(APPEND coralwick_platform_libs Fontconfig::Fontconfig)
# Xlib, to ask an X11 display whether a window manager runs (platform/window_manager.cpp).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
list(APPEND coralwick_platform_libs PkgConfig::X11)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
add_library(turbojpeg::turbojpeg ALIAS PkgConfig::TURBOJPEG)

# stb is header-only; its implementation is compiled once in engine/render/stb_impl.cpp.
add_library(stb::stb INTERFACE IMPORTED)
set_target_properties(stb::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES /usr/include/stb)

# JNI headers only, for the phone's Java bridge (platform/java_bridge_jni.cpp), which is compiled and
# tested on desktop with the tests; the game links no JVM, its test loads libjvm at run time. The game
# alone does without it (and without a JDK).
if(CORALWICK_BUILD_TESTS)
  find_package(JNI REQUIRED)
  include_directories(SYSTEM ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
else()
  list(APPEND coralwick_excluded_sources /platform/java_bridge_jni\\.cpp$)
endif()
