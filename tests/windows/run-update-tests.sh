#!/usr/bin/env bash
# Runs the update notice's Windows tests under Wine, on a display of their own, in the Wine prefix
# PREFIX that only they use (their certificate authority is trusted there while they run).
#   run-update-tests.sh PREFIX TEST.exe [gtest arguments]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export VELMORA_WINEPREFIX="$1"
shift

# The test server is on loopback: Windows' HTTP stack under Wine reads the proxy variables too.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

exec xvfb-run -a -s "-screen 0 1024x768x24" "$root/scripts/wine-run.sh" "$@"
