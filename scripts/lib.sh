# Shared helpers for the project's scripts (sourced, not run).

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    echo "lib.sh: helpers that the other scripts in scripts/ source (test-all.sh, test-windows.sh," \
         "test-fuzz.sh, test-ardour.sh, run-demo.sh, qemu-win32.sh); it does nothing on its own" >&2
    exit 2
fi

VELMORA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELMORA_JOBS="${VELMORA_JOBS:-$(nproc)}"

say() { printf '\n=== %s\n' "$*"; }

# A script's command line: -h or --help prints its usage (the script's header comment) and ends
# the script; an option it does not know, or more names (files, folders) than it takes, is refused
# rather than taken as a name. script_arguments <most names, or any> "$@"
script_arguments() {
    local most="$1" arg problem=""
    shift
    for arg in "$@"; do
        case "$arg" in
            -h|--help) script_usage; exit 0 ;;
        esac
    done
    for arg in "$@"; do
        case "$arg" in
            -*) problem="unknown option $arg (a name that starts with - can be given as ./$arg)"; break ;;
        esac
    done
    if [ -z "$problem" ] && [ "$most" != any ] && [ $# -gt "$most" ]; then
        if [ "$most" -eq 0 ]; then problem="it takes no arguments, got: $*"; else problem="too many arguments: $*"; fi
    fi
    [ -z "$problem" ] && return 0
    printf '%s: %s\n' "$(basename "$0")" "$problem" >&2
    script_usage | sed '/^$/,$d' >&2
    echo "(--help says more)" >&2
    exit 2
}

script_usage() {
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
}

# How long apt-get waits for another program that holds the package manager (a fresh machine
# often updates itself in the background after boot) before the command gives up.
VELMORA_APT_WAIT_SECONDS="${VELMORA_APT_WAIT_SECONDS:-600}"

# apt-get, waiting while another program holds one of apt's or dpkg's locks. apt's own
# DPkg::Lock::Timeout covers dpkg's locks only, not the package lists' lock of `apt-get update`:
# every lock is waited for here alike. apt-get stops before it changes anything when it cannot
# take a lock, so it is simply run again.
apt_get() {
    local errors status holder start=$SECONDS attempt reported=-1
    errors="$(mktemp)"
    while true; do
        status=0
        attempt=$SECONDS
        apt-get "$@" 2>"$errors" || status=$?
        if [ $status -eq 0 ] || ! grep -q '^E: Could not get lock' "$errors"; then
            [ $reported -lt 0 ] || echo "(The package manager was free again after $((attempt - start)) s of waiting.)" >&2
            cat "$errors" >&2
            rm -f "$errors"
            return $status
        fi
        holder="$(grep -m1 '^E: Could not get lock' "$errors" \
                  | sed -e 's/^E: Could not get lock //' -e 's/\. It is held by /, held by /' -e 's/\.$//')"
        local waited=$((SECONDS - start))
        if [ $waited -ge "$VELMORA_APT_WAIT_SECONDS" ]; then
            {
                echo "E: The package manager stayed busy for $waited s: another program still holds its lock"
                echo "   ($holder)."
                echo "   Let that program finish, then run this command again; VELMORA_APT_WAIT_SECONDS sets how"
                echo "   long to wait (now $VELMORA_APT_WAIT_SECONDS s)."
            } >&2
            rm -f "$errors"
            return 100
        fi
        # Said on stderr: the caller may filter what apt-get prints on stdout.
        if [ $reported -lt 0 ]; then
            echo "The package manager is busy: another program holds its lock ($holder)." >&2
            echo "Waiting for it to finish, for up to $VELMORA_APT_WAIT_SECONDS s (VELMORA_APT_WAIT_SECONDS)." >&2
            reported=$waited
        elif [ $((waited - reported)) -ge 60 ]; then
            echo "Still waiting for the package manager: $waited s of $VELMORA_APT_WAIT_SECONDS s ($holder)." >&2
            reported=$waited
        fi
        local left=$((VELMORA_APT_WAIT_SECONDS - waited))
        sleep $((left < 5 ? left : 5))
    done
}

# Installs the Debian packages that are missing; apt's index is refreshed once per run.
need_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ -z "${VELMORA_APT_UPDATED:-}" ]; then
        apt_get update -qq || return
        export VELMORA_APT_UPDATED=1
    fi
    say "Installing ${missing[*]} (with what they need; a fresh machine takes a few minutes)"
    # apt's own lines, less its chatter: one line per package as it is unpacked and set up.
    local status=0
    DEBIAN_FRONTEND=noninteractive apt_get install -y -q --no-install-recommends "${missing[@]}" \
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
