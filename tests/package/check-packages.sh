#!/usr/bin/env bash
# Builds the two Debian packages from a finished Release build (scripts/package) and checks them:
#   - lintian reports no error;
#   - the console's package holds the console, its command, the desktop entry, the icon, the shipped
#     defaults and the office's settings template; the test server's holds the server and kelvora-demo;
#   - the console's dependencies name the package of every Qt library it links, and the CJK fonts;
#   - the packaged console, unpacked into a scratch root and started offscreen with a scratch HOME and no
#     KELVORA_HOME, makes the user's program folder (owner-only) from the shipped defaults, reads the
#     office's deployment settings from the unpacked etc/kelvora, writes nothing into the package's folders
#     and shows its login window.
#   tests/package/check-packages.sh [BUILD_FOLDER]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${KV_BUILD_DIR:-$root/build}}
work=$(mktemp -d)
console_pid=""
cleanup() {
    if [ -n "$console_pid" ]; then
        kill "$console_pid" 2>/dev/null
        wait "$console_pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

echo "-- building the packages"
KV_BUILD_DIR=$build KV_PACKAGE_OUT=$work/debs "$root/scripts/package" >"$work/package.out" 2>&1 || {
    cat "$work/package.out"
    echo "FAIL: scripts/package"
    exit 1
}
console_deb=$(ls "$work"/debs/kelvora-console_*.deb 2>/dev/null | head -1)
server_deb=$(ls "$work"/debs/kelvora-testserver_*.deb 2>/dev/null | head -1)
[ -f "$console_deb" ] && [ -f "$server_deb" ] || {
    ls -l "$work/debs"
    echo "FAIL: both packages are made"
    exit 1
}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$console_deb" Version)" = "$version" ] ||
    fail "the console's package version is the project's ($version): $(dpkg-deb -f "$console_deb" Version)"

echo "-- lintian"
lintian --tag-display-limit 0 "$console_deb" "$server_deb" >"$work/lintian.out" 2>&1
sed 's/^/   /' "$work/lintian.out"
grep -q '^E: ' "$work/lintian.out" && fail "lintian reports errors"

echo "-- contents"
dpkg-deb --contents "$console_deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/console.files"
for f in /usr/lib/kelvora/kelvora-console /usr/bin/kelvora-console \
    /usr/share/applications/kelvora-console.desktop /usr/share/icons/hicolor/scalable/apps/kelvora-console.svg \
    /usr/share/kelvora/defaults/deployment.ini /usr/share/kelvora/defaults/addr_info.ini \
    /usr/share/kelvora/defaults/DOC/addr1.dat /etc/kelvora/deployment.ini \
    /usr/share/doc/kelvora-console/copyright; do
    grep -qx -- "$f" "$work/console.files" || fail "kelvora-console holds $f"
done
dpkg-deb --contents "$server_deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/server.files"
for f in /usr/lib/kelvora/kelvora-testserver /usr/bin/kelvora-demo /usr/lib/kelvora/demo; do
    grep -qx -- "$f" "$work/server.files" || fail "kelvora-testserver holds $f"
done
grep -q '^/etc/kelvora/deployment.ini$' <(dpkg-deb --ctrl-tarfile "$console_deb" | tar -xO ./conffiles 2>/dev/null) ||
    fail "the office's settings are a conffile (kept across upgrades)"

echo "-- dependencies"
depends=$(dpkg-deb -f "$console_deb" Depends)
echo "   Depends: $depends"
has_dep() { tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qx -- "$1"; }
has_dep fonts-noto-cjk || fail "Depends names fonts-noto-cjk"
mkdir -p "$work/root"
dpkg-deb -x "$console_deb" "$work/root"
qt_libs=$(objdump -p "$work/root/usr/lib/kelvora/kelvora-console" | awk '$1 == "NEEDED" && $2 ~ /^libQt6/ { print $2 }')
[ -n "$qt_libs" ] || fail "the console links Qt libraries"
for lib in $qt_libs; do
    path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
    pkg=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)
    if [ -z "$pkg" ]; then
        fail "the package of $lib is known"
    elif ! has_dep "$pkg"; then
        fail "Depends names $pkg (for $lib)"
    fi
done

echo "-- the unpacked console starts"
# The office's settings, as whoever installs writes them: an update host where nothing listens, so the
# start's update check shows that this file was read.
cat >"$work/root/etc/kelvora/deployment.ini" <<'INI'
[update]
host=http://127.0.0.1:1
INI
mkdir -p "$work/home"
user_folder=$work/home/.local/share/kelvora
touch "$work/stamp"
env -u KELVORA_HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    QTWEBENGINE_DISABLE_SANDBOX=1 \
    QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking --disable-component-update" \
    "$work/root/usr/bin/kelvora-console" >"$work/console.out" 2>&1 &
console_pid=$!
shown=""
for _ in $(seq 1 120); do
    if cat "$user_folder"/LOG/*.log 2>/dev/null | grep -aq 'Login Form Show'; then
        shown=yes
        break
    fi
    kill -0 "$console_pid" 2>/dev/null || break
    sleep 0.5
done
log=$(cat "$user_folder"/LOG/*.log 2>/dev/null)
if [ -z "$shown" ]; then
    tail -40 "$work/console.out"
    echo "$log" | tail -40
    fail "the unpacked console shows its login window"
fi
kill -0 "$console_pid" 2>/dev/null || fail "the console is still running at its login window"
kill "$console_pid" 2>/dev/null
wait "$console_pid" 2>/dev/null
console_pid=""

[ -d "$user_folder" ] || fail "the user's program folder is made"
[ "$(stat -c %a "$user_folder")" = 700 ] || fail "the user's program folder is owner-only: $(stat -c %a "$user_folder")"
for f in deployment.ini addr_info.ini DOC/addr1.dat; do
    cmp -s "$work/root/usr/share/kelvora/defaults/$f" "$user_folder/$f" || fail "the user's folder gets the shipped $f"
done
grep -aqF "Program Folder : $user_folder (installed, programs in $work/root/usr/lib/kelvora)" <<<"$log" ||
    fail "the log names the user's folder and the package's programs folder"
grep -aqF "Deployment Settings : $work/root/etc/kelvora/deployment.ini, $user_folder/deployment.ini" <<<"$log" ||
    fail "the log names the office's and the user's deployment settings"
grep -aqF "Update Check Start : http://127.0.0.1:1/ZEV_MAIN_INFO.xml" <<<"$log" ||
    fail "the office's deployment settings are read"
written=$(find "$work/root" -newer "$work/stamp" -print)
[ -z "$written" ] || fail "nothing is written into the package's folders: $written"

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed"
    exit 1
fi
echo "package checks passed: $(basename "$console_deb") $(basename "$server_deb")"
