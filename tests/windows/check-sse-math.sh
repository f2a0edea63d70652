#!/usr/bin/env bash
# The analysis is exact to the last bit only when 32-bit x86 code computes in SSE registers, as
# 64-bit code does: x87 arithmetic rounds through 80-bit registers. Checks that the given object
# files hold no x87 arithmetic (x87 loads and stores remain: the 32-bit ABI returns floats in
# st(0)).
#   check-sse-math.sh <objdump> <object file>...
set -uo pipefail

objdump="$1"
shift
[ $# -gt 0 ] || { echo "FAILED: no object files given"; exit 1; }
failed=0

for object in "$@"; do
    listing="$("$objdump" -d --no-show-raw-insn "$object")" || { echo "FAILED: cannot read $object"; exit 1; }
    x87="$(awk -F'\t' 'NF >= 2 { split($2, word, " "); print word[1] }' <<<"$listing" \
           | grep -E '^f(i?(add|sub|subr|mul|div|divr)p?[slq]?|sqrt|sin|cos|sincos|ptan|patan|yl2x|yl2xp1|2xm1|scale|prem1?|rndint)$' \
           | sort | uniq -c | tr -s ' \n' ' ')"
    if [ -n "$x87" ]; then
        echo "FAILED: $(basename "$object") computes with x87 instructions:$x87"
        failed=1
    else
        echo "$(basename "$object"): SSE arithmetic only"
    fi
done

exit $failed
