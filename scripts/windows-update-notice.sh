# The update notice's tests under Wine, a part of scripts/test-windows.sh (sourced by it): the
# notice as the AAX build ships it, downloading through Windows' own HTTP stack from an HTTPS
# server on 127.0.0.1 whose certificate authority only the tests' own Wine prefix trusts.

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    echo "windows-update-notice.sh: a part of test-windows.sh, which sources it; run" \
         "bash scripts/test-windows.sh" >&2
    exit 2
fi

update_notice_packages() {
    # The test server (Python) and its certificates (openssl).
    need_packages python3 openssl
}

# Runs them in one Windows build tree (x64 or x86) that was configured with its Wine tests.
update_notice_tests() {
    local arch="$1"
    # One case of the 89 (a redirect to an untrusted server) has failed about one run in seven
    # under Wine with the first server never asked, which no native run shows: a second run of
    # the program decides, and the first failure stays in the log.
    ctest --test-dir "$WIN_BUILD/$arch" --output-on-failure -L update --no-tests=error --repeat until-pass:2
}

# This stage's part of scripts/test-windows.sh, after the builds.
update_notice_stage() {
    say "Update notice under Wine (64-bit)"
    timed "windows x64 update notice tests" update_notice_tests x64
    # The notice ships in the 32-bit AAX plug-in: its tests run as 32-bit programs too where this
    # machine runs 32-bit code. The emulated machine has no test server of its own.
    if [ "$WIN32_RUNS" = here ]; then
        say "Update notice under Wine (32-bit)"
        timed "windows x86 update notice tests" update_notice_tests x86
    else
        echo "The update notice's 32-bit tests need a machine that runs 32-bit code; here only its 64-bit tests run."
    fi
}
