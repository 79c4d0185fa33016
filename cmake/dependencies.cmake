# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)

add_library(bullet_deps INTERFACE)
target_include_directories(bullet_deps SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(bullet_deps INTERFACE ${BULLET_LIBRARIES})

# Everything the engine layer links; only engine/ includes these headers.
set(SLOPEMERGE_ENGINE_DEPS
  PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::OPENAL PkgConfig::SNDFILE PkgConfig::FREETYPE
  PkgConfig::HARFBUZZ PkgConfig::FRIBIDI PkgConfig::RSVG PkgConfig::PNG
  nlohmann_json::nlohmann_json glm::glm bullet_deps Threads::Threads)
