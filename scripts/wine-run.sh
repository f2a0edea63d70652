#!/usr/bin/env bash
# usage: scripts/wine-run.sh <Windows program> [its arguments...]
#
# Runs a Windows program under Wine in the project's own prefix (build-windows/wine unless
# VELMORA_WINEPREFIX names another), quietly, and returns the program's exit status.
# The Windows cross builds use it as CMake's cross-compiling emulator, so CTest runs their tests
# through it.
#
#   -h, --help   print this and stop (as the first argument; later ones are the program's)
set -uo pipefail

# Standalone: the emulated machine's image carries this script alone.
case "${1:-}" in
    -h|--help)
        awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
        exit 0 ;;
    ""|-*)
        echo "wine-run.sh: ${1:+unknown option $1; }the first argument is the Windows program to run" >&2
        echo "usage: scripts/wine-run.sh <Windows program> [its arguments...]" >&2
        exit 2 ;;
esac

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export WINEPREFIX="${VELMORA_WINEPREFIX:-$root/build-windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No .NET or Gecko installers: nothing here needs them and they would ask over the network.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64

# Debian's `wine` starts the 32-bit loader whenever wine32 is installed; the 64-bit loader runs
# 64-bit programs itself and hands 32-bit ones to the 32-bit loader.
loader=/usr/lib/wine/wine64
if [ ! -x "$loader" ] || ! command -v wineserver >/dev/null 2>&1; then
    echo "wine-run.sh: Wine (wine64) is not installed; Windows programs cannot run on this machine" >&2
    exit 127
fi

if [ ! -f "$WINEPREFIX/.velmora-ready" ]; then
    mkdir -p "$WINEPREFIX"
    if ! "$loader" wineboot -i >/dev/null 2>&1; then
        echo "wine-run.sh: wineboot could not create the prefix $WINEPREFIX" >&2
        exit 127
    fi
    # A crash must end the program with an error status, not wait on a dialog nobody can click.
    "$loader" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # One virtual desktop window instead of an X window per Windows window: without a window
    # manager, Wine would wait a second for every window it hides.
    "$loader" reg add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default /f >/dev/null 2>&1
    "$loader" reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768 /f >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.velmora-ready"
fi

"$loader" "$@"
status=$?
# Each program gets a wineserver of its own, so one started under another X display (or none)
# is not reused.
wineserver -w
exit $status
