#!/usr/bin/env bash
# usage: scripts/qemu-win32.sh image
#        scripts/qemu-win32.sh run <job-dir> [<dir>...]
#
# Runs 32-bit Windows programs on machines whose kernel runs no 32-bit x86 code: a whole x86-64
# machine emulated by QEMU (software only, no KVM) boots Debian 12's own kernel, which does, and
# runs 32-bit Wine there.
#
#   scripts/qemu-win32.sh image
#       Makes the machine image once per machine (about 6 minutes, 3.5 GB) and prints its folder.
#       It is cached under /var/cache/velmora/ (or $VELMORA_QEMU_CACHE) by a hash of its recipe
#       (this script's image functions and scripts/wine-run.sh), so a changed recipe makes a new
#       image.
#
#   scripts/qemu-win32.sh run <job-dir> [<dir>...]
#       Makes the image if needed, boots it and runs <job-dir>/job.sh in the guest; prints what
#       the job prints (stdout and stderr) and exits with the job's exit status.
#       - <job-dir> and every further <dir> are shared with the guest, read-write, at the same
#         absolute paths as on this machine; nothing else of this machine is visible.
#       - job.sh runs under bash as root with <job-dir> as its working folder. Wine (wine, wine64,
#         wineserver), xvfb-run, ctest and scripts/wine-run.sh (as velmora-wine) are on PATH;
#         WINEPREFIX and VELMORA_WINEPREFIX name a ready 64-bit prefix that runs 32-bit and
#         64-bit programs; WINEDEBUG=-all. Windows paths: drive Z: is the guest's /.
#       - The image is never changed (the guest's own files are thrown away after each boot), so
#         runs may share it; only writes to the shared folders persist.
#       - Every boot has a time limit, $VELMORA_QEMU_TIMEOUT seconds (default 3600); a guest
#         that hangs or cannot boot fails the run with status 125 and the tail of its console.
#       - $VELMORA_QEMU_CPUS (default 2) and $VELMORA_QEMU_MEMORY (default 3G) size the guest.
#
#   -h, --help   print this and stop
set -euo pipefail
source "$(dirname "$0")/lib.sh"
script_arguments any "$@"

WINE_RUN="$VELMORA_ROOT/scripts/wine-run.sh"
GUEST_PREFIX=/opt/velmora/wine
CPUS="${VELMORA_QEMU_CPUS:-2}"
MEMORY="${VELMORA_QEMU_MEMORY:-3G}"
TIMEOUT="${VELMORA_QEMU_TIMEOUT:-3600}"

# Wine and its 32-bit part; what the editor test needs (an X server, fonts Wine can use, and
# software OpenGL for both sides of GLX: without a GL context Wine's DXGI fails and JUCE's window
# code crashes on the missing factory); ctest, so that a CTest tree can run its tests in the guest.
GUEST_PACKAGES=(linux-image-amd64 initramfs-tools kmod udev wine wine64 libwine wine32:i386
                xvfb xauth fonts-wine fonts-liberation fonts-dejavu-core
                libgl1-mesa-dri libgl1:i386 libgl1-mesa-dri:i386 cmake)

fail() { echo "qemu-win32.sh: $*" >&2; exit 125; }

usage_error() {
    echo "qemu-win32.sh: $*" >&2
    script_usage | sed '/^$/,$d' >&2
    echo "(--help says more)" >&2
    exit 2
}

cache_root() {
    if [ -n "${VELMORA_QEMU_CACHE:-}" ]; then
        echo "$VELMORA_QEMU_CACHE"
    elif mkdir -p /var/cache/velmora 2>/dev/null && [ -w /var/cache/velmora ]; then
        echo /var/cache/velmora
    else
        echo "${XDG_CACHE_HOME:-$HOME/.cache}/velmora"
    fi
}

image_dir() {
    local hash
    # The recipe: what builds the image and what goes into it (comments do not count).
    hash="$( { declare -f write_guest_init write_probe build_image; echo "${GUEST_PACKAGES[*]}"
               cat "$WINE_RUN"; } | sha256sum | cut -c1-16)"
    echo "$(cache_root)/win32-machine-$hash"
}

debian_mirror() {
    local uri=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        uri="$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources)"
    fi
    if [ -z "$uri" ] && [ -f /etc/apt/sources.list ]; then
        uri="$(awk '$1 == "deb" && $0 ~ /debian/ && $0 !~ /security/ {print $2; exit}' /etc/apt/sources.list)"
    fi
    echo "${uri:-http://deb.debian.org/debian}"
}

host_packages() {
    need_packages qemu-system-x86 debootstrap e2fsprogs g++-mingw-w64-i686-posix
}

#------------------------------------------------------------------------------------------------
# The guest's PID 1: mounts what the runner shares, runs the job, hands back its status, powers off.
write_guest_init() {
    cat > "$1" <<'INIT'
#!/bin/bash
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
mount -t tmpfs tmpfs /dev/shm
mount -t tmpfs tmpfs /run
mount -t tmpfs tmpfs /tmp
hostname velmora-win32
ip link set lo up 2>/dev/null || true

power_off() { sync; echo o > /proc/sysrq-trigger; sleep 60; }
trap power_off EXIT

modprobe -a 9p 9pnet_virtio 2>/dev/null
mkdir -p /velmora-run
if ! mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144 run /velmora-run; then
    echo "velmora-init: the runner's folder could not be mounted" > /dev/console
    exit 1
fi
# One line per share: its tag and the path it has on the host.
while IFS=$'\t' read -r tag path; do
    mkdir -p "$path"
    mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144,cache=none "$tag" "$path" \
        || echo "velmora-init: could not mount $path" >> /velmora-run/output
done < /velmora-run/mounts

job_dir="$(head -n 1 /velmora-run/job-dir)"
export WINEPREFIX=/opt/velmora/wine VELMORA_WINEPREFIX=/opt/velmora/wine WINEDEBUG=-all
status=0
(cd "$job_dir" && exec bash ./job.sh) >> /velmora-run/output 2>&1 < /dev/null || status=$?
echo "$status" > /velmora-run/status.tmp
mv /velmora-run/status.tmp /velmora-run/status
INIT
    chmod 755 "$1"
}

# A 32-bit Windows program the image must run before it is cached.
write_probe() {
    local dir="$1"
    cat > "$dir/probe.c" <<'C'
#include <stdio.h>
#include <windows.h>
static DWORD WINAPI worker(LPVOID arg) { *(int*) arg = 42; return 0; }
int main(void) {
    int value = 0;
    HANDLE thread = CreateThread(NULL, 0, worker, &value, 0, NULL);
    WaitForSingleObject(thread, INFINITE);
    printf("32-bit probe ok %d %d\n", (int) sizeof(void*), value);
    return 0;
}
C
    i686-w64-mingw32-gcc-posix -O1 -static "$dir/probe.c" -o "$dir/probe32.exe"
}

build_image() {
    local dest="$1"
    local work="$dest.tmp.$$"
    local rootfs="$work/rootfs"
    rm -rf "$work"
    mkdir -p "$rootfs"
    trap 'umount -l "'"$rootfs"'/proc" 2>/dev/null || true; rm -rf "'"$work"'"' EXIT

    local mirror
    mirror="$(debian_mirror)"
    say "Emulated machine: Debian 12 from $mirror (debootstrap)"
    timed "machine debootstrap" debootstrap --variant=minbase --include=ca-certificates,iproute2 \
        bookworm "$rootfs" "$mirror" > "$work/debootstrap.log" 2>&1 \
        || { tail -n 30 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }

    say "Emulated machine: kernel, Wine with its 32-bit part, X server and fonts"
    printf 'deb %s bookworm main\ndeb %s bookworm-updates main\n' "$mirror" "$mirror" \
        > "$rootfs/etc/apt/sources.list"
    printf '#!/bin/sh\nexit 101\n' > "$rootfs/usr/sbin/policy-rc.d"
    chmod 755 "$rootfs/usr/sbin/policy-rc.d"
    mount -t proc proc "$rootfs/proc"
    timed "machine packages" chroot "$rootfs" /bin/sh -c "
        set -e
        dpkg --add-architecture i386
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ${GUEST_PACKAGES[*]}
        apt-get clean
        printf '%s\\n' virtio_pci virtio_blk 9p 9pnet 9pnet_virtio ext4 >> /etc/initramfs-tools/modules
        update-initramfs -u -k all" > "$work/packages.log" 2>&1 \
        || { umount -l "$rootfs/proc"; tail -n 30 "$work/packages.log" >&2; fail "installing the guest's packages failed"; }
    umount -l "$rootfs/proc"
    rm -f "$rootfs/usr/sbin/policy-rc.d"
    rm -rf "$rootfs/var/lib/apt/lists/"*

    write_guest_init "$rootfs/sbin/velmora-init"
    install -m 755 "$WINE_RUN" "$rootfs/usr/local/bin/velmora-wine"
    cp "$rootfs"/boot/vmlinuz-* "$work/vmlinuz"
    cp "$rootfs"/boot/initrd.img-* "$work/initrd.img"

    say "Emulated machine: disk image"
    timed "machine disk image" mke2fs -q -t ext4 -L velmora -d "$rootfs" "$work/disk.img" 8G
    rm -rf "$rootfs"

    # The Wine prefix must be made by Wine running in the guest (making it runs 32-bit programs
    # too), so the first boot keeps what it writes.
    say "Emulated machine: Wine prefix, made in the guest, and a 32-bit probe"
    local job="$work/setup"
    mkdir -p "$job"
    write_probe "$job"
    cat > "$job/job.sh" <<JOB
set -e
velmora-wine cmd /c exit 0
velmora-wine "$job/probe32.exe"
JOB
    local out
    out="$(VELMORA_QEMU_WRITABLE=1 IMAGE="$work" timed "machine wine prefix" boot "$job")" \
        || { printf '%s\n' "$out" >&2; fail "the new machine image could not make a Wine prefix or run a 32-bit program"; }
    printf '%s\n' "$out"
    [[ "$out" == *"32-bit probe ok 4 42"* ]] || fail "the new machine image does not run 32-bit Windows programs"
    rm -rf "$job"
    touch "$work/.complete"
    rm -rf "$dest"
    mv "$work" "$dest"
    trap - EXIT
}

ensure_image() {
    IMAGE="$(image_dir)"
    [ -f "$IMAGE/.complete" ] && return 0
    mkdir -p "$(dirname "$IMAGE")" || fail "cannot create the image cache $(dirname "$IMAGE")"
    host_packages || fail "the packages the emulated machine needs could not be installed"
    exec 9> "$IMAGE.lock"
    flock 9
    if [ ! -f "$IMAGE/.complete" ]; then
        say "Making the emulated 32-bit Windows machine once for this machine: $IMAGE"
        ( build_image "$IMAGE" ) || fail "the emulated machine image could not be made"
    fi
    exec 9>&-
}

#------------------------------------------------------------------------------------------------
# Boots $IMAGE with the job folder (and any further folders) shared; streams the job's output.
boot() {
    local job_dir="$1"; shift
    [ -f "$job_dir/job.sh" ] || fail "$job_dir/job.sh does not exist"
    local run
    run="$(mktemp -d "${TMPDIR:-/tmp}/velmora-qemu.XXXXXX")"
    : > "$run/output"
    local shares=(-virtfs "local,path=$run,mount_tag=run,security_model=none")
    local n=0 dir
    : > "$run/mounts"
    for dir in "$job_dir" "$@"; do
        printf 'share%d\t%s\n' "$n" "$dir" >> "$run/mounts"
        shares+=(-virtfs "local,path=$dir,mount_tag=share$n,security_model=none")
        n=$((n + 1))
    done
    # A folder inside another shared one is mounted after it, so that it stays visible.
    sort -t $'\t' -k 2 -o "$run/mounts" "$run/mounts"

    # The guest starts this wrapper, which mounts the shares again through the guest's page cache
    # before it runs the job: Wine loads Windows programs and DLLs with big reads that come out
    # partly zeroed from an uncached 9p mount (the program then crashes on its first call).
    printf '%s\n' /velmora-run > "$run/job-dir"
    cat > "$run/job.sh" <<'WRAPPER'
while IFS=$'\t' read -r tag path; do umount "$path"; done < <(tac /velmora-run/mounts)
while IFS=$'\t' read -r tag path; do
    mount -t 9p -o trans=virtio,version=9p2000.L,msize=262144,cache=loose "$tag" "$path" \
        || { echo "qemu-win32.sh: could not share $path with the guest" >&2; exit 125; }
done < /velmora-run/mounts
WRAPPER
    # Written data sits in the guest's cache until synced.
    printf 'cd %q && bash ./job.sh; status=$?; sync; exit $status\n' "$job_dir" >> "$run/job.sh"

    local snapshot=on
    [ -n "${VELMORA_QEMU_WRITABLE:-}" ] && snapshot=off

    # -cpu max alone makes the guest kernel oops on wine64's return to user mode: SMAP must be off.
    nice -n 10 timeout -k 10 "$TIMEOUT" qemu-system-x86_64 \
        -accel tcg,thread=multi -cpu max,-smap -smp "$CPUS" -m "$MEMORY" \
        -nographic -no-reboot -nic none -monitor none -serial "file:$run/console" \
        -kernel "$IMAGE/vmlinuz" -initrd "$IMAGE/initrd.img" \
        -append "root=/dev/vda rw console=ttyS0 quiet loglevel=3 panic=-1 init=/sbin/velmora-init" \
        -drive "file=$IMAGE/disk.img,format=raw,if=virtio,snapshot=$snapshot" \
        "${shares[@]}" > /dev/null 2>"$run/qemu.err" &
    local qemu=$!
    tail -n +1 -f --pid="$qemu" "$run/output" &
    local tailer=$!
    local qemu_status=0
    wait "$qemu" || qemu_status=$?
    wait "$tailer" 2>/dev/null || true

    if [ ! -f "$run/status" ]; then
        {
            if [ "$qemu_status" = 124 ] || [ "$qemu_status" = 137 ]; then
                echo "qemu-win32.sh: the emulated machine did not finish within $TIMEOUT s and was stopped"
            else
                echo "qemu-win32.sh: the emulated machine stopped (status $qemu_status) without finishing the job"
            fi
            echo "--- end of its console:"; tail -n 40 "$run/console" 2>/dev/null
            cat "$run/qemu.err" 2>/dev/null
        } >&2
        rm -rf "$run"
        return 125
    fi
    local status
    status="$(cat "$run/status")"
    rm -rf "$run"
    return "$status"
}

#------------------------------------------------------------------------------------------------
case "${1:-}" in
    image)
        [ $# -eq 1 ] || usage_error "image takes no further arguments, got: ${*:2}"
        ensure_image
        echo "$IMAGE"
        ;;
    run)
        [ $# -ge 2 ] || usage_error "run needs the job folder"
        shift
        dirs=()
        for d in "$@"; do
            [ -d "$d" ] || usage_error "$d is not a folder"
            dirs+=("$(cd "$d" && pwd)")
        done
        ensure_image >&2
        status=0
        boot "${dirs[@]}" || status=$?
        exit "$status"
        ;;
    *)
        [ $# -eq 0 ] && usage_error "it needs a command"
        usage_error "unknown command $1"
        ;;
esac
