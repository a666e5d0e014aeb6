#!/usr/bin/env bash
# Builds the Debian package from a build folder into a scratch folder and checks its control
# fields and contents, then validates the launcher and metadata as they land on disk:
#   check_package.sh <build folder> <version>
set -uo pipefail
build=$1 version=$2
app_id=org.kestrova.Kestrova
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# cpack's own install step first builds every target of the tree (its preinstall target), which
# has no place inside a test run. So the files are installed the way cpack installs them, under
# a DESTDIR with the /usr prefix, and cpack packs that tree with its own configuration: control
# fields, dependency scan and file name are what `cpack -G DEB` makes. --strip does what the
# package configuration's CPACK_STRIP_FILES has cpack do.
if ! DESTDIR="$scratch/stage" cmake --install "$build" --prefix /usr --strip \
        >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" \
        -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=$scratch/stage;." \
        >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not build the package" >&2
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$scratch/out/kestrova_${version}_${arch}.deb
if [[ ! -f "$deb" ]]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(ls "$scratch/out")" >&2
    exit 1
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == kestrova ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)'"
[[ "$(field Section)" == utils ]] || fail "Section is '$(field Section)'"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ "$(field Maintainer)" == *@* ]] || fail "Maintainer has no address: '$(field Maintainer)'"
[[ -n "$(field Description | head -n 1)" ]] || fail "Description has no summary"
depends=$(field Depends)
# Debian renamed some libraries with a t64 suffix; either name satisfies the loader.
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libstdc++6 libwayland-client0 \
    libcanberra0; do
    grep -Eq "(^|, )${package//+/\\+}(t64)?( |,|$)" <<<"$depends" \
        || fail "Depends lacks $package: $depends"
done
[[ "$(field Recommends)" == *qt6-wayland* ]] \
    || fail "Recommends lacks qt6-wayland: '$(field Recommends)'"
[[ "$(field Recommends)" == *wl-clipboard* ]] \
    || fail "Recommends lacks wl-clipboard: '$(field Recommends)'"

# Contents: exactly where the desktop looks for them, nothing outside /usr.
dpkg-deb -c "$deb" >"$scratch/contents"
expected=(
    ./usr/bin/kestrova
    ./usr/share/applications/$app_id.desktop
    ./usr/share/metainfo/$app_id.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
    ./usr/share/doc/kestrova/LICENSE
    ./usr/share/doc/kestrova/copyright
    ./usr/share/doc/kestrova/changelog.gz
    ./usr/share/man/man1/kestrova.1.gz
    ./usr/bin/kestrova-cli
    ./usr/share/man/man1/kestrova-cli.1.gz
)
for size in 16 32 48 64 128 256; do
    expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png)
done
for path in "${expected[@]}"; do
    grep -q " $path\$" "$scratch/contents" || fail "package lacks $path"
done
grep -q '^-rwxr-xr-x .* \./usr/bin/kestrova$' "$scratch/contents" \
    || fail "usr/bin/kestrova is not an executable file"
grep -q '^-rwxr-xr-x .* \./usr/bin/kestrova-cli$' "$scratch/contents" \
    || fail "usr/bin/kestrova-cli is not an executable file"
grep -Eq ' \./usr/lib/([^/]+/)?kestrova/kestrova-cli-bus\.so$' "$scratch/contents" \
    || fail "package lacks kestrova-cli's bus module"
outside=$(awk '{print $NF}' "$scratch/contents" | grep -Ev '^\./(usr(/.*)?)?$')
[[ -z "$outside" ]] || fail "files outside /usr: $outside"

# Unpacked: the launcher's Exec and Icon name what the package ships, the icons have the sizes
# their folders claim, and both validators accept the files as installed.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
desktop=$root/usr/share/applications/$app_id.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x "$root/usr/bin/$exec_name" ]] || fail "Exec=$exec_name is not in /usr/bin"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[[ "$icon_name" == "$app_id" ]] || fail "Icon=$icon_name, not $app_id"
for size in 16 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
    [[ -f "$png" ]] || continue
    # The PNG header holds width and height as big-endian 32-bit numbers at byte 16.
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
    width=$(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))
    height=$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4))
    [[ "$width x $height" == "$size x $size" ]] \
        || fail "${size}x${size} icon is ${width}x${height}"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
appstreamcli validate-tree --no-net "$root" >"$scratch/tree.log" 2>&1 \
    || { cat "$scratch/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed tree"; }

# The manual page as installed reads without a warning, and the changelog names this version.
man_page=$root/usr/share/man/man1/kestrova.1.gz
if [[ -f "$man_page" ]]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$man_page" >"$scratch/man.txt" \
        2>"$scratch/man.err" || fail "man could not show the installed manual page"
    [[ -s "$scratch/man.err" ]] && fail "man warns about the installed page: $(cat "$scratch/man.err")"
    grep -q 'kestrova - ' "$scratch/man.txt" || fail "the installed manual page has no NAME line"
fi
# The installed tool finds its bus module: with no bus it writes the store as it is told.
cli_home=$scratch/cli-home
if ! out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
        XDG_CONFIG_HOME="$cli_home" XDG_RUNTIME_DIR="$scratch" \
        "$root/usr/bin/kestrova-cli" set 12/31/2030 2>&1); then
    fail "the installed kestrova-cli set failed: $out"
fi
[[ $out == 12/31/2030 ]] || fail "the installed kestrova-cli set printed '$out'"

changelog=$root/usr/share/doc/kestrova/changelog.gz
if [[ -f "$changelog" ]]; then
    first=$(zcat "$changelog" | head -n 1)
    [[ "$first" == "kestrova ($version) "* ]] || fail "changelog starts with '$first'"
fi

# Debian's own package checker finds no error (warnings and notes are shown, not failed on).
if command -v lintian >/dev/null; then
    if ! lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1; then
        cat "$scratch/lintian.log" >&2
        fail "lintian reports errors"
    else
        grep -E '^[EW]: ' "$scratch/lintian.log" >&2 || true
    fi
else
    fail "lintian is not installed (scripts/install-deps.sh test installs it)"
fi

[[ $failures -eq 0 ]] && echo "$(basename "$deb"): all checks passed"
exit $((failures > 0))
