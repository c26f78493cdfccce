# The web build (emscripten; see the `web` preset and scripts/web): the same libraries as the desktop,
# built for the browser by scripts/web-deps into CORALWICK_WEB_DEPS, under the same target names, and
# the page around the game.
set(CORALWICK_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Where scripts/web-deps installed the web libraries")
set(CORALWICK_MAKE_ICONS "" CACHE FILEPATH "The desktop build's make_icons, which draws the page's icons")
# The page holds two builds of the game: this one, with threads sharing memory, for pages that have
# shared memory (cross-origin isolated), and the one without threads (the web-nothreads preset) for
# every other page. The build with threads makes the page and takes the other's game into it.
option(CORALWICK_WEB_THREADS "Build the game with threads (the page's main build)" ON)
set(CORALWICK_WEB_NOTHREADS_PAGE "" CACHE PATH "The page folder of the build without threads (scripts/web builds it first)")
if(NOT EXISTS "${CORALWICK_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${CORALWICK_WEB_DEPS}: run scripts/web-deps (scripts/web does)")
endif()
if(CORALWICK_WEB_THREADS AND NOT CORALWICK_MAKE_ICONS)
  message(FATAL_ERROR "CORALWICK_MAKE_ICONS must name the desktop build's make_icons (scripts/web builds it)")
endif()
if(CORALWICK_WEB_THREADS AND NOT EXISTS "${CORALWICK_WEB_NOTHREADS_PAGE}/coralwick-nothreads.js")
  message(FATAL_ERROR "CORALWICK_WEB_NOTHREADS_PAGE must name the page folder of the web-nothreads build (scripts/web builds it)")
endif()
find_package(Threads REQUIRED)

set(web_lib ${CORALWICK_WEB_DEPS}/lib)
set(web_include ${CORALWICK_WEB_DEPS}/include)
function(web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

# The header-only libraries are Debian's own files; each is seen through a folder of its own, since
# the host's /usr/include must not be searched by the cross compiler.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(folder glm nlohmann)
  file(MAKE_DIRECTORY ${host_headers}/${folder})
  file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder}/${folder} SYMBOLIC)
endforeach()
web_library(glm::glm INCLUDES ${host_headers}/glm)
web_library(nlohmann_json::nlohmann_json INCLUDES ${host_headers}/nlohmann)
web_library(stb::stb INCLUDES /usr/include/stb)

web_library(SDL2::SDL2 INCLUDES ${web_include} ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a)
web_library(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
web_library(Bullet::Bullet INCLUDES ${web_include}/bullet
            LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
web_library(sodium::sodium INCLUDES ${web_include} LIBS ${web_lib}/libsodium.a)
web_library(turbojpeg::turbojpeg INCLUDES ${web_include} LIBS ${web_lib}/libturbojpeg.a)
# WebGL 2 needs no loader: the web GL header stands where libepoxy's does.
web_library(epoxy::epoxy INCLUDES ${PROJECT_SOURCE_DIR}/platform/web/include)

# The pieces of the browser beside the desktop's, and the desktop's that a browser has no use for.
list(APPEND coralwick_platform_dirs platform/web)
list(APPEND coralwick_app_dirs app/web)
set(coralwick_main app/web/web_main.cpp)
list(APPEND coralwick_excluded_sources
  /platform/java_bridge_jni\\.cpp$ /platform/system_services_desktop\\.cpp$ /platform/system_languages_desktop\\.cpp$ /platform/memory_desktop\\.cpp$
  /platform/crash_report\\.cpp$ /platform/font_file\\.cpp$
  /app/frame_fence\\.cpp$ /app/console_screenshot\\.cpp$)

# The page: index.html, coralwick.js/.wasm/.worker.js/.data, the manifest, the icons and the
# service worker, all in ${CMAKE_BINARY_DIR}/page.
set(coralwick_page_dir ${CMAKE_BINARY_DIR}/page)
# The fonts the renderer and the art recipes ask for, packaged at Debian's paths
# (platform/web/font_file_web.cpp hands them out).
set(coralwick_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
function(coralwick_web_page target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${coralwick_page_dir} SUFFIX ".js")
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/po/*.po)
  set(page_scripts page.js saved_folder.js one_tab.js)
  list(TRANSFORM page_scripts PREPEND ${PROJECT_SOURCE_DIR}/platform/web/)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${content_files} ${page_scripts})
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    # 10,000 extra fish fit in the first 256 MB; a phone's browser reserves the whole maximum of a
    # shared memory up front, so it stays at 1 GB.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sMAXIMUM_MEMORY=1GB
    # What SDL's own page code calls: the sound's start at the first touch, and its audio callback.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/platform/web/sdl_page_functions.txt"
    -sEXPORTED_FUNCTIONS=_main,_coralwick_console,_coralwick_page_hidden,_coralwick_leave_saved_folder,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/po@/po")
  foreach(script IN LISTS page_scripts)
    target_link_options(${target} PRIVATE "SHELL:--pre-js ${script}")
  endforeach()
  foreach(font IN LISTS coralwick_fonts)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${font}@${font}")
  endforeach()
  if(NOT CORALWICK_WEB_THREADS)
    # Its own names, beside the main build's in the page.
    set_target_properties(${target} PROPERTIES OUTPUT_NAME coralwick-nothreads)
    target_link_options(${target} PRIVATE -sENVIRONMENT=web)
    return()
  endif()
  target_link_options(${target} PRIVATE
    # The asset makers and the content loader start their threads while the page's thread waits for
    # them, so every worker they may need must be there beforehand.
    "-sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency+2"
    -sENVIRONMENT=web,worker)

  # The pictures the game's art code draws: the icons at the manifest's sizes, the maskable icon and
  # the picture of the "Turn your phone" screen (tools/make_icons.cpp).
  set(pictures ${CMAKE_BINARY_DIR}/pictures)
  set(picture_names icon-192.png icon-256.png icon-512.png icon-maskable-512.png turn-phone.png)
  list(TRANSFORM picture_names PREPEND ${pictures}/ OUTPUT_VARIABLE picture_files)
  string(REPLACE ";" "," picture_list "${picture_names}")  # one argument of the command below
  file(GLOB art_recipes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.json)
  add_custom_command(OUTPUT ${picture_files}
    COMMAND ${CORALWICK_MAKE_ICONS} --page ${PROJECT_SOURCE_DIR}/content ${pictures}
    DEPENDS ${CORALWICK_MAKE_ICONS} ${PROJECT_SOURCE_DIR}/content/app_icon.json
            ${PROJECT_SOURCE_DIR}/content/app_icon_maskable.json
            ${PROJECT_SOURCE_DIR}/content/turn_phone.json ${art_recipes}
    COMMENT "Drawing the page's pictures" VERBATIM)

  # The page's own files, the other build's game, and the service worker's list of every file of the
  # page with a version that changes whenever one of them does.
  set(page_sources ${PROJECT_SOURCE_DIR}/platform/web)
  set(nothreads_files)
  foreach(suffix js wasm data)
    list(APPEND nothreads_files ${CORALWICK_WEB_NOTHREADS_PAGE}/coralwick-nothreads.${suffix})
  endforeach()
  add_custom_command(OUTPUT ${coralwick_page_dir}/sw.js ${coralwick_page_dir}/index.html
                            ${coralwick_page_dir}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${coralwick_page_dir} -DSOURCES=${page_sources} -DPO_DIR=${PROJECT_SOURCE_DIR}/po
            -DPICTURES=${pictures} -DPICTURE_NAMES=${picture_list}
            -DNOTHREADS_PAGE=${CORALWICK_WEB_NOTHREADS_PAGE} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    DEPENDS ${target} ${picture_files} ${nothreads_files} ${page_sources}/index.html ${page_sources}/page_texts.js ${page_sources}/page_versions.js ${page_sources}/sw.js
            ${page_sources}/manifest.webmanifest ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    COMMENT "Writing the page and its service worker" VERBATIM)
  add_custom_target(web_page ALL DEPENDS ${coralwick_page_dir}/sw.js ${picture_files})
endfunction()
