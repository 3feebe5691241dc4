# The emscripten build: its toolchain searches only its own sysroot, so the header-only JSON
# library from the host is offered through a folder that holds nothing else.
set(GG_HOST_JSON_DIR ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${GG_HOST_JSON_DIR})
file(CREATE_LINK /usr/include/nlohmann ${GG_HOST_JSON_DIR}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${GG_HOST_JSON_DIR})
set(nlohmann_json_FOUND TRUE)

# Exceptions carry the game's error messages, so they stay on in the browser.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
