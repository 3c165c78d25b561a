find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(PkgConfig REQUIRED)
pkg_check_modules(utf8proc REQUIRED IMPORTED_TARGET libutf8proc)
if(ZENTIK_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
# Raster export: Cairo surfaces, Pango text through fontconfig, gdk-pixbuf image decoding, libpng encoding,
# libheif reading HEIF sizes without decoding.
pkg_check_modules(cairo REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(pangocairo REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(gdkpixbuf REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(libpng REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(libheif REQUIRED IMPORTED_TARGET libheif)
if(ZENTIK_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
  # Only the benchmarks use it, as a reference for parsing speed.
  find_package(simdjson REQUIRED CONFIG)
endif()
