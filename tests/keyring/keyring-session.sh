#!/usr/bin/env bash
# keyring-session.sh present|unusable|absent PROGRAM [ARGS...]
# present: runs PROGRAM on a D-Bus session bus of its own with an unlocked Secret Service on it;
# unusable: the Secret Service runs but has no keyring to store into and cannot ask for one (no
# display), as on a headless machine with a session bus; absent: no session bus can be found. Keyrings and the runtime folder are
# temporary either way, so the tests never touch the machine's own keyring.
set -euo pipefail
mode=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch"
export SHOP_KEYRING="$mode"
mkdir -p "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

case "$mode" in
present)
    # The daemon reads the password of the login keyring from its input, creates that keyring
    # (it refuses an empty password) and is on the bus once it has returned; it leaves with
    # the bus.
    dbus-run-session -- bash -c \
        'printf "test" | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
        bash "$@"
    ;;
unusable)
    # Without a password the daemon creates no login keyring; storing asks for one through a
    # prompt that cannot open.
    dbus-run-session -- bash -c \
        'gnome-keyring-daemon --start --components=secrets >/dev/null && "$@"' bash "$@"
    ;;
absent)
    unset DBUS_SESSION_BUS_ADDRESS
    "$@"
    ;;
*)
    echo "usage: $0 present|unusable|absent PROGRAM [ARGS...]" >&2
    exit 2
    ;;
esac
