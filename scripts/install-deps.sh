#!/usr/bin/env bash
# Installs the Debian packages that Kestrova's build and tests need and that
# are missing. Checks with dpkg first, so a machine that has them all is not
# touched; uses sudo when not root.
set -euo pipefail

packages=(
    # build
    cmake g++ make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
    # the alarm sound: the desktop's event-sound library and its sound theme
    libcanberra-dev sound-theme-freedesktop
    # the X tray selection, and asking whether an X display answers before Qt starts
    libxcb1-dev
    # running natively on Wayland
    qt6-wayland
    # fonts: a rounded sans for the main window's "Comic Sans MS"
    fonts-comic-neue fonts-dejavu-core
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
    # benchmarks
    libbenchmark-dev
    # desktop integration: launcher and metadata validators, the .deb's library dependencies
    desktop-file-utils appstream dpkg-dev file
    # the command line's countdown for scripts, run with its clock moved from outside
    faketime
)

missing=()
for p in "${packages[@]}"; do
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
