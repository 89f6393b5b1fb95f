# Third-party libraries of the browser build (emscripten), in place of the host's packages.
# scripts/build-web builds SDL2, Bullet and zlib from Debian's source packages into
# QF_WEB_PREFIX and copies the header-only libraries (glm, nlohmann-json, stb, spdlog, fmt)
# there; this file makes the same targets the native build gets from find_package.
set(QF_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
    "where scripts/build-web installed the browser build's third-party libraries")
if(NOT EXISTS "${QF_WEB_PREFIX}/lib/libz.a")
  message(FATAL_ERROR "No third-party libraries in ${QF_WEB_PREFIX}: run scripts/build-web")
endif()

# Found libraries must come from the prefix (the toolchain only searches its roots).
list(APPEND CMAKE_FIND_ROOT_PATH "${QF_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${QF_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ZLIB_ROOT "${QF_WEB_PREFIX}")

add_library(qf_web_headers INTERFACE)
target_include_directories(qf_web_headers SYSTEM INTERFACE "${QF_WEB_PREFIX}/include")

add_library(glm::glm INTERFACE IMPORTED)
target_link_libraries(glm::glm INTERFACE qf_web_headers)
add_library(fmt::fmt INTERFACE IMPORTED)
target_link_libraries(fmt::fmt INTERFACE qf_web_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_link_libraries(nlohmann_json::nlohmann_json INTERFACE qf_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)

# The program reports errors with C++ exceptions; emscripten catches them only when asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Standard-library pieces this emscripten's libc++ lacks (floating-point charconv, jthread).
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/libcxx_compat.h>")
