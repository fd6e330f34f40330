# The browser build (the web toolchain's CMake wrapper sets EMSCRIPTEN). The toolchain searches only
# its own system root, so the header-only libraries the game uses come from the machine's include
# folder, each through a folder of its own: adding the whole system include folder would bring the
# machine's C library headers in over the toolchain's.
set(SB_SYSTEM_INCLUDE "/usr/include" CACHE PATH "Where the header-only libraries (nlohmann, glm, stb) are")
set(sb_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${sb_web_include}")
foreach(lib nlohmann glm stb)
  if(NOT EXISTS "${SB_SYSTEM_INCLUDE}/${lib}")
    message(FATAL_ERROR "${SB_SYSTEM_INCLUDE}/${lib} is missing: run scripts/setup.sh (or set SB_SYSTEM_INCLUDE)")
  endif()
  file(CREATE_LINK "${SB_SYSTEM_INCLUDE}/${lib}" "${sb_web_include}/${lib}" SYMBOLIC)
endforeach()

add_library(sb_web_headers INTERFACE)
target_include_directories(sb_web_headers SYSTEM INTERFACE "${sb_web_include}")
add_library(nlohmann_json::nlohmann_json ALIAS sb_web_headers)
add_library(glm::glm ALIAS sb_web_headers)

# Exceptions are part of the game's design (bad data, misuse), so they stay on in the browser.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The toolchain's JavaScript optimiser needs the acorn parser (Debian's node-acorn, a dependency of
# its emscripten package), which a Node.js from elsewhere does not look for in Debian's folder.
set(SB_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Node.js finds the toolchain's JavaScript modules")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=${SB_NODE_PATH}")

# What a phone waits for is the download: whole-program optimisation, the smallest code, and the
# toolchain's small allocator (the game allocates mostly while it loads) take about a tenth off the
# compressed wasm (308 KB to 279 KB with brotli).
add_compile_options(-flto -Oz)
add_link_options(-flto -Oz -sMALLOC=emmalloc)
