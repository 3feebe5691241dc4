# The emscripten build: its toolchain searches only its own sysroot, so the header-only JSON and
# stb libraries from the host are offered through a folder that holds nothing else.
set(GG_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${GG_HOST_HEADERS})
foreach(library IN ITEMS nlohmann stb)
    file(CREATE_LINK /usr/include/${library} ${GG_HOST_HEADERS}/${library} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${GG_HOST_HEADERS})
set(nlohmann_json_FOUND TRUE)

# Exceptions carry the game's error messages, so they stay on in the browser, as WebAssembly's
# own exceptions: without emscripten's JavaScript call wrappers (invoke_*) the wasm is a quarter
# smaller and the start quicker. Chrome 95, Firefox 100 and Safari 15.2 and later have them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Emscripten's libc++ has only <experimental/coroutine>, which the engine's coroutine header uses
# on purpose; its notice that the experimental traits will go away is not about this code.
add_compile_options(-Wno-deprecated-experimental-coroutine)
