# The browser program: build/web/index.html with its script, its wasm and the packed content under
# hashed names, the offline worker, the manifest and a gzip and a brotli copy of each file.
set(GG_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(web_page_dir ${PROJECT_SOURCE_DIR}/src/platform/web/page)
# The labels' font travels with the content, where the renderer looks for it first, cut down to
# the glyphs the content uses.
set(GG_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The labels' font")
# Debian's own python3, which has python3-fonttools, rather than one a version manager puts first.
find_program(GG_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
find_program(GG_NODE node REQUIRED)

# The content is packed at link time, so a changed content file links the page again.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
file(GLOB web_page_files CONFIGURE_DEPENDS ${web_page_dir}/* ${web_page_dir}/icons/*)

set(web_font ${CMAKE_CURRENT_BINARY_DIR}/fonts/DejaVuSans.ttf)
set(subset_tool ${PROJECT_SOURCE_DIR}/tools/fonts/subset_font.py)
add_custom_command(OUTPUT ${web_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
    COMMAND ${GG_PYTHON3} ${subset_tool} ${GG_WEB_FONT} ${PROJECT_SOURCE_DIR}/content ${web_font}
    DEPENDS ${subset_tool} ${GG_WEB_FONT} ${web_content}
    COMMENT "Cutting the labels' font down to the content's glyphs")
add_custom_target(groovegrid_web_font DEPENDS ${web_font})

set(web_built ${CMAKE_CURRENT_BINARY_DIR}/page)
add_executable(groovegrid_web ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/web/web_start.cpp ${CMAKE_CURRENT_SOURCE_DIR}/web/web_canvas.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/web/page_console.cpp ${CMAKE_CURRENT_SOURCE_DIR}/web/web_atlas.cpp)
add_dependencies(groovegrid_web groovegrid_web_font)
target_link_libraries(groovegrid_web PRIVATE groove_app_game groove_publisher_kit
    groove_platform_web groove_gpu groove_engine)
gg_target_defaults(groovegrid_web)
set_target_properties(groovegrid_web PROPERTIES OUTPUT_NAME index SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${web_built} LINK_DEPENDS "${web_content};${web_font}")
target_link_options(groovegrid_web PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lopenal
    "-sEXPORTED_FUNCTIONS=_main,_gg_debug_state,_gg_run_frames,_gg_started"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${web_font}@/content/fonts/DejaVuSans.ttf")
# The served folder is packed from the link's files and the page's own at every build, so a
# changed page file needs no link.
add_custom_target(groovegrid_web_page ALL
    COMMAND ${GG_NODE} ${PROJECT_SOURCE_DIR}/tools/web/pack_page.mjs ${web_built} ${web_page_dir}
        ${GG_WEB_OUTPUT}
    DEPENDS groovegrid_web ${web_page_files} ${PROJECT_SOURCE_DIR}/tools/web/pack_page.mjs
    COMMENT "Packing the page into ${GG_WEB_OUTPUT}")
