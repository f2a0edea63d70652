# Shared helpers for the project's scripts (sourced, not run).

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_JOBS="${VELMORA_JOBS:-$(nproc)}"

say() { printf '\n=== %s\n' "$*"; }

# Installs the Debian packages that are missing; apt's index is refreshed once per run.
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -z "${VELMORA_APT_UPDATED:-}" ]; then
        apt-get update -qq
        export VELMORA_APT_UPDATED=1
    fi
    say "Installing ${missing[*]} (with what they need; a fresh machine takes a few minutes)"
    # apt's own lines, less its chatter: one line per package as it is unpacked and set up.
    local status=0
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" \
        > >(grep --line-buffered -E '^(Setting up|E:)' | sed -u 's/^/  /') || status=$?
    return $status
}

native_packages() {
    need_packages juce-modules-source fst-dev libgtest-dev cmake ninja-build g++ xvfb xauth fonts-lato fonts-dejavu-core
    # The update notice's tests: curl for JUCE's HTTPS, Xlib for screen captures, their own
    # HTTPS server (Python) with a certificate they make (openssl).
    need_packages libcurl4-gnutls-dev libx11-dev python3 openssl
}

# Configures and builds the native tree (plug-ins, tests, tools) in build/.
build_native() {
    cmake -S "$VELMORA_ROOT" -B "$VELMORA_ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$VELMORA_ROOT/build" -j "$VELMORA_JOBS"
}

# Prints when a stage starts and how long it took, as the run goes, so that a newcomer sees
# progress and the run's figures can be read off its log.
timed() {
    local name="$1"; shift
    local start=$SECONDS
    printf '[%s] %s ...\n' "$(date +%H:%M:%S)" "$name"
    "$@"
    local status=$?
    printf '[time] %s: %d s (%d s since the start)\n' "$name" $((SECONDS - start)) "$SECONDS"
    return $status
}
