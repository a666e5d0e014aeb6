#!/usr/bin/env bash
# Installs the Debian packages of the named groups that are missing. Checks with dpkg first, so
# a machine that has them all is not touched; uses sudo when not root.
#   scripts/install-deps.sh run          building and running the program (./run)
#   scripts/install-deps.sh run test     and everything the test suite uses (./test)
#   scripts/install-deps.sh run bench    and what the benchmarks use (bench/run.sh)
#   scripts/install-deps.sh run test desktops   and the whole desktops of ./test --desktops
#   scripts/install-deps.sh --list GROUP...   prints the packages, installs nothing
# A group's packages are only those it adds: ./test names "run" as well.
set -euo pipefail

usage() { echo "usage: scripts/install-deps.sh [--list] run|test|bench|desktops..." >&2; exit 2; }

group_run=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
    # the translations: Qt's lupdate and lrelease with their CMake package, and Qt's own texts
    # (the message boxes' standard buttons) in the same languages
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    # the alarm sound: the desktop's event-sound library and its sound theme
    libcanberra-dev sound-theme-freedesktop
    # its PulseAudio backend (PipeWire's pulse server too): a sound cancelled at Exit stops at
    # once, where through ALSA's pulse plugin it plays to its end from a thread of the library's
    libcanberra-pulse
    # ALSA, where the event-sound library falls back without a sound server: its error printing
    libasound2-dev
    # the X tray selection, and asking whether an X display answers before Qt starts
    libxcb1-dev
    # running natively on Wayland; Copy from the tray reaches Wayland programs through the
    # compositor's data control, by wl-copy, where the compositor's registry (read with
    # libwayland-client) offers it
    qt6-wayland wl-clipboard libwayland-dev
    # fonts: a rounded sans for the main window's "Comic Sans MS"
    fonts-comic-neue fonts-dejavu-core
)

group_test=(
    # end-to-end tests: X server, window manager, tray host, drivers
    xvfb xauth x11-utils x11-apps xdotool xclip imagemagick trayer openbox
    dbus at-spi2-core python3-pyatspi python3-gi procps
    # end-to-end tests of the alarm sound: a sound server with a null sink, recorded
    pulseaudio pulseaudio-utils sox
    # end-to-end tests on StatusNotifierItem tray hosts: the XFCE panel with
    # its window manager and settings daemon, the LXQt panel
    xfce4-panel xfwm4 xfconf lxqt-panel
    # the Wayland smoke run: compositor with XWayland, tray host, bus and tree readers
    sway xwayland waybar systemd jq
    # fuzzing: clang with libFuzzer and the sanitizer runtimes
    clang libclang-rt-14-dev
    # desktop integration: launcher and metadata validators, the .deb's library dependencies,
    # the manual page's checker and the package's
    desktop-file-utils appstream dpkg-dev file man-db lintian
    # the command line's countdown for scripts, run with its clock moved from outside
    faketime
    # the control interface called as the README shows it, with busctl and gdbus
    systemd libglib2.0-bin
    # the source's formatting check
    clang-format
    # the widget tests switch Qt's accessibility on as a desktop's bridge does, through Qt's
    # private platform interface
    qt6-base-private-dev
    # the windows at the fonts and themes desktops hand to Qt programs: GNOME's and today's
    # default faces, the GTK and qt6ct platform themes
    fonts-cantarell fonts-noto-core qt6-gtk-platformtheme qt6ct
)

group_desktops=(
    # end-to-end tests on whole desktops (./test --desktops): KDE Plasma 5 on X11, and GNOME
    # Shell with the AppIndicator extension, its notification server (gjs) and gdbus/gsettings
    plasma-workspace kwin-x11 plasma-desktop
    gnome-shell gnome-shell-extension-appindicator xwayland libglib2.0-bin libnotify-bin gjs
)

group_bench=(
    # the core's micro-benchmark (the bench targets are built only where it is installed)
    libbenchmark-dev
    # the whole-program run: X server, window manager, tray host, bus, accessibility reader
    xvfb x11-utils xdotool openbox trayer dbus at-spi2-core python3-pyatspi procps
    # the tick's instructions, which a busy machine does not change
    valgrind
)

list=0
packages=()
[[ $# -gt 0 ]] || usage
for arg in "$@"; do
    case "$arg" in
        --list) list=1 ;;
        run) packages+=("${group_run[@]}") ;;
        test) packages+=("${group_test[@]}") ;;
        bench) packages+=("${group_bench[@]}") ;;
        desktops) packages+=("${group_desktops[@]}") ;;
        *) usage ;;
    esac
done
[[ ${#packages[@]} -gt 0 ]] || usage
if [[ $list -eq 1 ]]; then
    printf '%s\n' "${packages[@]}" | sort -u
    exit 0
fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
