#!/usr/bin/env bash
# Fetches Debian's source packages of zlib, libpng, SDL2 and SDL2_image and
# builds them with emcc into PREFIX (static libraries and headers), once: a
# library whose stamp is in PREFIX is not built again.
#
# Usage: web/libraries.sh WORK_DIR PREFIX
#
# The sources come through apt-get source with a private apt configuration in
# WORK_DIR: its deb-src entries are the machine's own deb entries turned into
# deb-src, read here and written nowhere else, so the archive is the one this
# machine already trusts, and apt checks the packages' signatures as it does
# for binaries. The system's own apt configuration is left untouched.
set -euo pipefail

work=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=${VELQUARRAN_JOBS:-$(nproc)}
apt_dir=$work/apt
source_dir=$work/sources

built() { [ -f "$prefix/.built-$1" ]; }
mark_built() { touch "$prefix/.built-$1"; }

# The machine's deb entries as deb-src, in both of apt's formats.
write_source_list() {
  local list=$apt_dir/sources.list
  : >"$list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >>"$list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # One stanza a paragraph; a stanza that is not Types: deb, or is
    # Enabled: no, is left out; comments are dropped.
    awk -v out="$apt_dir/sources.d.sources" '
      function flush() {
        if (stanza != "" && deb && enabled) print stanza "\n" >> out
        stanza = ""; deb = 0; enabled = 1
      }
      BEGIN { enabled = 1 }
      /^[[:space:]]*#/ { next }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { deb = ($0 ~ /[[:space:]]deb([[:space:]]|$)/); stanza = stanza "Types: deb-src\n"; next }
      /^Enabled:[[:space:]]*no/ { enabled = 0 }
      { stanza = stanza $0 "\n" }
      END { flush() }
    ' "$file"
  done
  if [ -f "$apt_dir/sources.d.sources" ]; then
    mkdir -p "$apt_dir/parts"
    mv "$apt_dir/sources.d.sources" "$apt_dir/parts/machine.sources"
  fi
  if [ ! -s "$list" ] && [ ! -d "$apt_dir/parts" ]; then
    echo "web/libraries.sh: this machine's apt sources name no deb archive to fetch source packages from" >&2
    exit 1
  fi
}

# COMMAND (apt-get or apt-cache) with the private configuration.
apt_private() {
  local command=$1
  shift
  "$command" -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/parts" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User="$(id -un)" "$@"
}

# The newest source of PACKAGE, unpacked under sources/; prints its folder.
fetch() {
  local package=$1 folder
  folder=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit 2>/dev/null || true)
  if [ -z "$folder" ]; then
    mkdir -p "$source_dir"
    # Newest first; an archive may list a version it does not serve (an
    # update's pool can be out of reach), and the next one is tried then.
    local version
    for version in $(apt_private apt-cache -q showsrc --only-source "$package" 2>/dev/null | sed -n 's/^Version: //p' |
      sort -u | sort -r -V); do
      if (cd "$source_dir" && apt_private apt-get -q source --only-source "$package=$version" >&2); then
        break
      fi
      echo "web/libraries.sh: $package $version could not be fetched; trying an older one" >&2
    done
    folder=$(find "$source_dir" -mindepth 1 -maxdepth 1 -type d -name "$package-*" -print -quit)
  fi
  if [ -z "$folder" ]; then
    echo "web/libraries.sh: no source of $package could be fetched" >&2
    return 1
  fi
  printf '%s\n' "$folder"
}

prepare_apt() {
  [ -f "$apt_dir/updated" ] && return 0
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
  write_source_list
  apt_private apt-get -q update >&2
  touch "$apt_dir/updated"
}

# Compiles every listed C file with emcc and archives them as LIBRARY.
compile_archive() {
  local library=$1 folder=$2
  shift 2
  local objects=() file
  mkdir -p "$work/objects/$library"
  for file in "$@"; do
    objects+=("$work/objects/$library/$(basename "${file%.c}").o")
  done
  # The list is made before the pipe: a pipe's left side is a subshell.
  # shellcheck disable=SC2016 # the inner shell expands $0, $1 and EXTRA_FLAGS
  for file in "$@"; do
    printf '%s\0%s\0' "$folder/$file" "$work/objects/$library/$(basename "${file%.c}").o"
  done | xargs -0 -n 2 -P "$jobs" sh -c 'emcc -O2 -c "$0" -o "$1" $EXTRA_FLAGS'
  rm -f "$prefix/lib/$library"
  emar rcs "$prefix/lib/$library" "${objects[@]}"
}

build_zlib() {
  built zlib && return 0
  local folder
  folder=$(fetch zlib)
  # zlib's own CMake build fails on Debian's tarball (and renames zconf.h to
  # zconf.h.included as it goes): the plain C files are compiled instead.
  if [ -f "$folder/zconf.h.included" ]; then
    cp "$folder/zconf.h.included" "$folder/zconf.h"
  fi
  mkdir -p "$prefix/include" "$prefix/lib"
  EXTRA_FLAGS="-DHAVE_UNISTD_H -DHAVE_STDARG_H" compile_archive libz.a "$folder" \
    adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c inffast.c \
    inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$folder/zlib.h" "$folder/zconf.h" "$prefix/include/"
  mark_built zlib
}

build_libpng() {
  built libpng && return 0
  local folder
  folder=$(fetch libpng1.6)
  cp "$folder/scripts/pnglibconf.h.prebuilt" "$folder/pnglibconf.h"
  EXTRA_FLAGS="-I$prefix/include -DPNG_ARM_NEON_OPT=0" compile_archive libpng16.a "$folder" \
    png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c pngset.c \
    pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c
  ln -sf libpng16.a "$prefix/lib/libpng.a"
  cp "$folder/png.h" "$folder/pngconf.h" "$folder/pnglibconf.h" "$prefix/include/"
  mark_built libpng
}

build_sdl2() {
  built sdl2 && return 0
  local folder
  folder=$(fetch libsdl2)
  rm -rf "$work/sdl2-build"
  emcmake cmake -S "$folder" -B "$work/sdl2-build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$work/sdl2-configure.log"
  cmake --build "$work/sdl2-build" -j "$jobs" >"$work/sdl2-build.log"
  cmake --install "$work/sdl2-build" >"$work/sdl2-install.log"
  mark_built sdl2
}

build_sdl2_image() {
  built sdl2_image && return 0
  local folder
  folder=$(fetch libsdl2-image)
  rm -rf "$work/sdl2-image-build"
  # The libpng backend, PNG alone: stb's loader turns indexed pictures into
  # RGB, and the game recolours its pictures through their colour tables.
  emcmake cmake -S "$folder" -B "$work/sdl2-image-build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" >"$work/sdl2-image-configure.log"
  cmake --build "$work/sdl2-image-build" -j "$jobs" >"$work/sdl2-image-build.log"
  cmake --install "$work/sdl2-image-build" >"$work/sdl2-image-install.log"
  mark_built sdl2_image
}

if ! built zlib || ! built libpng || ! built sdl2 || ! built sdl2_image; then
  prepare_apt
fi
build_zlib
build_libpng
build_sdl2
build_sdl2_image
