# The libraries of the design: SDL2, librsvg over cairo, Pango with fontconfig, nlohmann-json.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SNOUTWICK_PC REQUIRED IMPORTED_TARGET
    sdl2 librsvg-2.0 cairo pangocairo pango fontconfig)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Threads REQUIRED)

# The media libraries (window, sound device, pictures, text), which only the runtime and the tools that
# draw by themselves use.
add_library(snoutwick_media INTERFACE)
add_library(snoutwick::media ALIAS snoutwick_media)
# System headers: their own warnings are not ours to fix.
get_target_property(_pc_includes PkgConfig::SNOUTWICK_PC INTERFACE_INCLUDE_DIRECTORIES)
target_include_directories(snoutwick_media SYSTEM INTERFACE ${_pc_includes})
target_link_libraries(snoutwick_media INTERFACE PkgConfig::SNOUTWICK_PC Threads::Threads)

# Everything at once, for tests and tools that reach into the libraries themselves.
add_library(snoutwick_deps INTERFACE)
add_library(snoutwick::deps ALIAS snoutwick_deps)
target_link_libraries(snoutwick_deps INTERFACE snoutwick::media nlohmann_json::nlohmann_json)
