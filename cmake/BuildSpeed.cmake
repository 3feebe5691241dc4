# How fast the tree builds. The sanitizer build is what `make test` and `make check` wait for, so
# these settings buy time without changing what is compiled or what the tests catch.

# Each target compiles its sources in batches: the standard library, JSON and test framework headers
# are parsed, and their templates instantiated, once a batch rather than once a file. A file whose
# private names clash with a neighbour's fails its batch at once, naming both; rename the helper or
# move a shared one into a header. The bench preset builds file by file, so that its figures stay
# comparable with earlier runs.
option(GG_UNITY_BUILD "Compile each target's sources in batches" ON)
set(GG_UNITY_BATCH_SIZE 8 CACHE STRING "Sources a batch holds when GG_UNITY_BUILD is on")
set(CMAKE_UNITY_BUILD ${GG_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${GG_UNITY_BATCH_SIZE})

# lld links the large sanitizer programs several times faster than the default linker.
if(NOT EMSCRIPTEN)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld GG_HAVE_LLD)
    if(GG_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# The sanitizer build keeps line tables only: its reports still name the function, file and line of
# every frame, while objects shrink by a third and compile and link sooner. GG_FULL_DEBUG_INFO brings
# back the variables a debugger shows.
option(GG_FULL_DEBUG_INFO "Full debug information in the sanitizer build" OFF)
if(GG_SANITIZE AND NOT GG_FULL_DEBUG_INFO)
    add_compile_options(-g1)
endif()

# In the sanitizer build the libraries, where the tests spend their time, are optimised as far as
# debugging allows (-Og), so the instrumented tests run faster; the many test sources stay at -O0,
# which compiles them sooner (gg_library reads this).
set(GG_LIBRARY_OPTIMISATION "")
if(GG_SANITIZE)
    set(GG_LIBRARY_OPTIMISATION -Og)
endif()
