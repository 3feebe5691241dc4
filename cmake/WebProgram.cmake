# The browser program: build/web/index.html with its script, its wasm and the packed content.
set(GG_WEB_OUTPUT ${PROJECT_SOURCE_DIR}/build/web CACHE PATH "Where the page is written")
set(web_page ${PROJECT_SOURCE_DIR}/src/platform/web/page/shell.html)
# The labels' font travels with the content, where the renderer looks for it first.
set(GG_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The labels' font")

# The content is packed at link time, so a changed content file links the page again.
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)

add_executable(groovegrid_web ${CMAKE_CURRENT_SOURCE_DIR}/web/main.cpp)
target_link_libraries(groovegrid_web PRIVATE groove_app_game groove_platform_web groove_gpu)
gg_target_defaults(groovegrid_web)
set_target_properties(groovegrid_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${GG_WEB_OUTPUT} LINK_DEPENDS "${web_page};${web_content}")
target_link_options(groovegrid_web PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
    "-sEXPORTED_FUNCTIONS=_main,_gg_debug_state,_gg_run_frames"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString"
    "SHELL:--shell-file ${web_page}"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${GG_WEB_FONT}@/content/fonts/DejaVuSans.ttf")
