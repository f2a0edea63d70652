#!/usr/bin/env bash
# usage: bash scripts/test-windows.sh
#
# Cross-builds the Windows plug-ins with mingw-w64 (the 64-bit VST2 and the 32-bit VST3), lays them
# out in dist/windows/ as a user installs them, and tests them: their export and import tables,
# and the project's test host, built for Windows, hosting each of them under Wine. The unit tests
# are built for Windows and run under Wine too. The 32-bit programs run in an emulated x86-64
# machine (scripts/qemu-win32.sh) where this machine's kernel runs no 32-bit x86 code, or always
# with VELMORA_WIN32_EMULATED=1.
#
# Everything it builds lives in build-windows/: the target's static libpng and libjpeg (deps/),
# one build tree per architecture (x64/, x86/), the Wine prefix (wine/). A second run reuses them.
#
#   -h, --help   print this and stop
#
# Environment:
#   VELMORA_WIN32_EMULATED=1  the 32-bit programs in the emulated machine even where this one
#                             could run them
#   VELMORA_JOBS              build and test jobs (default: one per core)
#   VELMORA_APT_WAIT_SECONDS  how long to wait for another program that holds the package
#                             manager (default 600)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments 0 "$@"
source "$(dirname "$0")/windows-update-notice.sh"

echo "Velmora for Windows: cross-building the 64-bit VST2 and 32-bit VST3 plug-ins and testing them under Wine"

WIN_BUILD="$VELMORA_ROOT/build-windows"
DEPS="$WIN_BUILD/deps"
DIST="$VELMORA_ROOT/dist/windows"
export VELMORA_WINEPREFIX="$WIN_BUILD/wine"
WINE_RUN="$VELMORA_ROOT/scripts/wine-run.sh"
QEMU_WIN32="$VELMORA_ROOT/scripts/qemu-win32.sh"

loud() {
    local line
    printf '\n!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n' >&2
    for line in "$@"; do printf '!!! %s\n' "$line" >&2; done
    printf '!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n\n' >&2
}

#------------------------------------------------------------------------------------------------
windows_packages() {
    # wine32 comes from the i386 architecture.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        unset VELMORA_APT_UPDATED
    fi
    need_packages cmake ninja-build juce-modules-source fst-dev libgtest-dev dpkg-dev xvfb xauth \
        g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
    # 32-bit OpenGL too: without a GL context Wine's DXGI fails, and JUCE's window code crashes
    # on the missing factory.
    if ! need_packages wine wine64 wine32:i386 libgl1:i386 libgl1-mesa-dri:i386; then
        loud "Wine could not be installed: the Windows plug-ins cannot be tested here." \
             "This run FAILS."
        return 1
    fi
}

# Debian's source packages are the only source of libpng and libjpeg for the target. The deb-src
# entries mirror the machine's own Debian entries.
ensure_deb_src() {
    local list=/etc/apt/sources.list.d/velmora-deb-src.sources
    [ -f "$list" ] || [ -f "${list%.sources}.list" ] && return 0
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -e 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > "$list"
    elif grep -q '^deb ' /etc/apt/sources.list 2>/dev/null; then
        list="${list%.sources}.list"
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$list"
    else
        echo "No Debian apt source found to derive a deb-src entry from" >&2
        return 1
    fi
    apt_get update -qq
}

# Downloads and unpacks a source package into $DEPS/src/<name>. The newest version in the source
# index is not always on the mirror yet, so older listed versions are tried in turn.
fetch_source() {
    local pkg="$1" dest="$DEPS/src/$2"
    [ -f "$dest/.unpacked" ] && return 0
    local dl="$DEPS/src/download-$pkg"
    rm -rf "$dl" "$dest"; mkdir -p "$dl"
    local version fetched=""
    for version in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
        if (cd "$dl" && apt-get source -qq --download-only "$pkg=$version" >/dev/null 2>&1); then
            fetched="$version"; break
        fi
        echo "Source of $pkg $version could not be fetched; trying an older one"
    done
    [ -n "$fetched" ] || { echo "No version of the source package $pkg could be fetched" >&2; return 1; }
    local dsc
    dsc="$(ls "$dl"/*.dsc)"
    dpkg-source --no-check -x "$dsc" "$dest" >/dev/null
    echo "$pkg $fetched" > "$dest/.unpacked"
    rm -rf "$dl"
}

# Static libpng and libjpeg for one target, installed under $DEPS/<arch>.
build_static_libs() {
    local arch="$1" toolchain="$2"
    local prefix="$DEPS/$arch" work="$DEPS/build-$arch"
    [ -f "$prefix/.built" ] && return 0
    rm -rf "$prefix" "$work"
    mkdir -p "$prefix/include" "$prefix/lib"
    local common=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
                  -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev)

    cmake -S "$DEPS/src/libpng" -B "$work/png" "${common[@]}" \
          -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF >/dev/null
    cmake --build "$work/png" -j "$VELMORA_JOBS" --target png_static >/dev/null
    cp "$DEPS/src/libpng/png.h" "$DEPS/src/libpng/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"
    cp "$work/png/libpng16.a" "$prefix/lib/"

    cmake -S "$DEPS/src/libjpeg" -B "$work/jpeg" "${common[@]}" \
          -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF >/dev/null
    cmake --build "$work/jpeg" -j "$VELMORA_JOBS" --target jpeg-static >/dev/null
    cp "$DEPS/src/libjpeg/"{jpeglib.h,jmorecfg.h,jerror.h,jpegint.h} "$work/jpeg/jconfig.h" "$prefix/include/"
    cp "$work/jpeg/libjpeg.a" "$prefix/lib/"
    # JUCE includes jpeglib.h inside a namespace of its own after <windows.h> has defined boolean
    # globally: the header's type must exist in that namespace too.
    sed -i 's|^#ifndef __RPCNDR_H__ .*$|#if 1|' "$prefix/include/jconfig.h"
    grep -q '^#if 1$' "$prefix/include/jconfig.h"

    rm -rf "$work"
    touch "$prefix/.built"
}

dependencies() {
    ensure_deb_src
    fetch_source libpng1.6 libpng
    fetch_source libjpeg-turbo libjpeg
    build_static_libs x64 "$VELMORA_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
    build_static_libs x86 "$VELMORA_ROOT/cmake/toolchains/mingw-w64-i686.cmake"
}

#------------------------------------------------------------------------------------------------
# Wine: the project's own prefix runs the 64-bit programs. 32-bit programs run there too where the
# machine's kernel runs 32-bit x86 code; where it runs none, they run in an emulated x86-64 machine
# whose kernel does (scripts/qemu-win32.sh).
WIN32_RUNS=""

probe_program() {
    local triple="$1" out="$2"
    mkdir -p "$(dirname "$out")"
    printf '#include <stdio.h>\nint main(void) { puts("probe ok"); return 0; }\n' > "$out.c"
    "$triple-gcc-posix" -O1 -static "$out.c" -o "$out"
}

runs_under_wine() {
    local out
    out="$(timeout 300 "$WINE_RUN" "$1" 2>&1)" || true
    [[ "$out" == *"probe ok"* ]]
}

# Creates the prefix (first run only) and finds out where the 32-bit programs run.
wine_ready() {
    probe_program x86_64-w64-mingw32 "$WIN_BUILD/probe/probe64.exe"
    probe_program i686-w64-mingw32 "$WIN_BUILD/probe/probe32.exe"
    if ! runs_under_wine "$WIN_BUILD/probe/probe64.exe"; then
        loud "Wine cannot run 64-bit Windows programs on this machine." \
             "The Windows plug-ins cannot be tested here: this run FAILS."
        return 1
    fi
    if [ "${VELMORA_WIN32_EMULATED:-0}" = 1 ]; then
        echo "VELMORA_WIN32_EMULATED=1: the 32-bit programs run in the emulated machine"
        WIN32_RUNS=emulated
    elif runs_under_wine "$WIN_BUILD/probe/probe32.exe"; then
        echo "This machine runs 32-bit x86 code: the 32-bit programs run under Wine here"
        WIN32_RUNS=here
    elif [[ "$(/usr/lib/wine/wine --version 2>&1)" == *"Exec format error"* ]]; then
        echo "This machine's kernel runs no 32-bit x86 code: the 32-bit programs run in an emulated machine"
        WIN32_RUNS=emulated
    else
        loud "Wine cannot run 32-bit Windows programs although this machine runs 32-bit x86 code." \
             "The 32-bit VST3 cannot be tested: this run FAILS."
        return 1
    fi
    if [ "$WIN32_RUNS" = emulated ]; then
        if ! "$QEMU_WIN32" image; then
            loud "The emulated machine that runs the 32-bit Windows programs could not be made." \
                 "The 32-bit VST3 cannot be tested: this run FAILS."
            return 1
        fi
    fi
}

#------------------------------------------------------------------------------------------------
configure_and_build() {
    local arch="$1" toolchain="$2"
    cmake -S "$VELMORA_ROOT" -B "$WIN_BUILD/$arch" -G Ninja \
          -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
          -DVELMORA_WINDOWS_DEPS="$DEPS/$arch" -DCMAKE_INSTALL_PREFIX="$DIST" \
          -DVELMORA_WINDOWS_WINE_TESTS=ON >/dev/null
    cmake --build "$WIN_BUILD/$arch" -j "$VELMORA_JOBS"
    cmake --install "$WIN_BUILD/$arch" >/dev/null
}

windows_tests() {
    local arch="$1"
    ctest --test-dir "$WIN_BUILD/$arch" --output-on-failure -j "$VELMORA_JOBS" -LE update
}

# The 32-bit tree's Wine tests in one boot of the emulated machine, which sees this clone at the
# same path; the static checks of the DLL run here.
windows_tests_emulated() {
    ctest --test-dir "$WIN_BUILD/x86" --output-on-failure -j "$VELMORA_JOBS" -LE wine
    local job="$WIN_BUILD/x86-emulated"
    rm -rf "$job" "$WIN_BUILD/x86/screenshots"
    mkdir -p "$job"
    # The emulated machine runs several times slower than this one: the editor checks play each
    # chord longer so that the analysis hears it before the screenshot.
    printf 'export VELMORA_EDITOR_CHORD_SECONDS=6\nctest --test-dir %q --output-on-failure -L wine -LE update\n' \
        "$WIN_BUILD/x86" > "$job/job.sh"
    "$QEMU_WIN32" run "$job" "$VELMORA_ROOT"
}

#------------------------------------------------------------------------------------------------
timed "windows packages" windows_packages
timed "windows update notice packages" update_notice_packages
say "Static libpng and libjpeg for Windows (from Debian's source packages)"
timed "windows libraries" dependencies
say "Wine prefix and what it can run"
timed "wine prefix" wine_ready

rm -rf "$DIST"
say "64-bit Windows build (VST2 plug-in)"
timed "windows x64 build" configure_and_build x64 "$VELMORA_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake"
say "32-bit Windows build (VST3 plug-in)"
timed "windows x86 build" configure_and_build x86 "$VELMORA_ROOT/cmake/toolchains/mingw-w64-i686.cmake"

say "Windows plug-ins as installed"
(cd "$DIST" && find . -type f | sort)

update_notice_stage

say "Windows tests (64-bit)"
timed "windows x64 tests" windows_tests x64
if [ "$WIN32_RUNS" = here ]; then
    say "Windows tests (32-bit)"
    timed "windows x86 tests" windows_tests x86
else
    say "Windows tests (32-bit, in the emulated x86-64 machine)"
    timed "windows x86 tests" windows_tests_emulated
fi
echo "Windows plug-ins: $DIST"
