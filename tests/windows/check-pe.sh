#!/usr/bin/env bash
# Checks a Windows plug-in binary as a Windows host sees it before loading it: its format, the
# names it exports, and that it needs no DLL beyond those every Windows has.
#   check-pe.sh <objdump> <file> <pei-i386|pei-x86-64> [--exactly] <export name>...
# With --exactly, the named exports must be all the names it exports.
set -uo pipefail

objdump="$1" file="$2" format="$3"
shift 3
exactly=0
if [ "${1:-}" = "--exactly" ]; then
    exactly=1
    shift
fi
failed=0
fail() { echo "FAILED: $*"; failed=1; }

if [ ! -f "$file" ]; then
    echo "FAILED: $file does not exist (is the build installed?)"
    exit 1
fi

headers="$("$objdump" -p "$file")" || { echo "FAILED: $objdump cannot read $file"; exit 1; }
"$objdump" -f "$file" | grep -q "file format $format\$" || fail "$file is not $format"

exports="$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | sed -n 's/^\s*\[ *[0-9]*\] \(.*\)$/\1/p')"
imports="$(sed -n 's/^\s*DLL Name: \(.*\)$/\1/p' <<<"$headers")"
echo "$file ($format)"
echo "exports: $(echo $exports)"
echo "imports: $(echo $imports)"

for name in "$@"; do
    grep -qxF "$name" <<<"$exports" || fail "does not export $name"
done

if [ "$exactly" = 1 ]; then
    extra="$(comm -23 <(sort <<<"$exports") <(printf '%s\n' "$@" | sort))"
    [ -z "$extra" ] || fail "exports more than asked for: $(echo $extra)"
fi

# DLLs that are part of Windows itself (msvcrt.dll included); the C++ runtime, winpthreads, zlib
# and the image libraries are linked in statically.
windows_dlls=(advapi32 comctl32 comdlg32 crypt32 dwmapi dxgi gdi32 imm32 kernel32 msvcrt ole32
              oleaut32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme version wininet winmm ws2_32
              wsock32)
for dll in $imports; do
    lower="$(tr '[:upper:]' '[:lower:]' <<<"$dll")"
    known=0
    for windows_dll in "${windows_dlls[@]}"; do
        [ "$lower" = "$windows_dll.dll" ] && known=1
    done
    [ "$known" = 1 ] || fail "needs $dll, which Windows does not provide"
done

[ -n "$imports" ] || fail "no import table found"
exit $failed
