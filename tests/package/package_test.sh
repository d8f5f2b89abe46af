#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from this build, unpacked, both
# programs run from the unpacked tree until their windows exist, its file list, menu entries,
# metadata and lintian's verdict checked.
# Usage: package_test.sh BUILD_DIR TALDRIN_DESKTOP_ID FITNESS_DESKTOP_ID VERSION
set -euo pipefail
build=$1 taldrin_id=$2 fitness_id=$3 version=$4

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli Xvfb \
            xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "Skipped: $tool is missing (./dev installs it from packages.txt)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- the package ---------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb=$(find "$work/cpack" -maxdepth 1 -name '*.deb')
[[ -f "$deb" ]] || { cat "$work/cpack.log"; echo "FAIL: no .deb"; exit 1; }
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# From the libraries the executables link (dpkg-shlibdeps), and the plug-ins named by hand.
for dep in libc6 libqt6core6 libqt6widgets6 libqt6sql6-sqlite libqt6svg6; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done

# --- its files -----------------------------------------------------------------------------
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|' | sort >"$work/files"
required=(
  /usr/bin/taldrin /usr/bin/fitness
  /usr/share/taldrin/Help/index.html
  /usr/share/fitness/Brand/brand.ini /usr/share/fitness/DB/food.db
  "/usr/share/applications/$taldrin_id.desktop" "/usr/share/applications/$fitness_id.desktop"
  "/usr/share/metainfo/$taldrin_id.metainfo.xml" "/usr/share/metainfo/$fitness_id.metainfo.xml"
  /usr/share/doc/taldrin/copyright /usr/share/doc/taldrin/changelog.gz
  /usr/share/man/man1/taldrin.1.gz /usr/share/man/man1/fitness.1.gz
)
for id in "$taldrin_id" "$fitness_id"; do
  required+=("/usr/share/icons/hicolor/scalable/apps/$id.svg")
  for size in 16 24 32 48 64 128 256; do
    required+=("/usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
done
for f in "${required[@]}"; do
  grep -qxF "$f" "$work/files" || fail "missing from the package: $f"
done
# Nothing else: each program's shipped folders, the desktop's folders, the documents.
stray=$(grep -vE '^/usr/bin/(taldrin|fitness)$|^/usr/share/(taldrin|fitness)(/[^./][^/]*)+$|^/usr/share/(applications|metainfo)/[^/]+$|^/usr/share/icons/hicolor/[^/]+/apps/[^/]+$|^/usr/share/doc/taldrin/[^/]+$|^/usr/share/man/man1/(taldrin|fitness)\.1\.gz$' \
        "$work/files" || true)
[[ -z "$stray" ]] || fail "unexpected files in the package: $stray"
echo "files: $(wc -l <"$work/files")"

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share

# --- menu entries, metadata, help ----------------------------------------------------------
for id in "$taldrin_id" "$fitness_id"; do
  out=$(desktop-file-validate "$share/applications/$id.desktop" 2>&1) ||
    fail "desktop-file-validate $id: $out"
  [[ -z "$out" ]] || echo "desktop-file-validate $id: $out"
  out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1) ||
    fail "appstreamcli validate $id: $out"
  grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
    fail "$id metainfo does not name release $version"
  # Its screenshot is one of the help page's, shipped in the package.
  shot=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$share/metainfo/$id.metainfo.xml")
  [[ -n "$shot" && -f "$share/taldrin/Help/$shot" ]] || fail "$id screenshot '$shot' not shipped"
done
for img in $(sed -n 's/.*src="\([^"]*\)".*/\1/p' "$share/taldrin/Help/index.html"); do
  [[ -f "$share/taldrin/Help/$img" ]] || fail "help page shows $img, which is not shipped"
done

# --- the programs: --version and --help need no display -----------------------------------
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" "$@"; }
mkdir -p "$work/home"
[[ $(headless "$root/usr/bin/taldrin" --version) == "Taldrin $version" ]] || fail "taldrin --version"
[[ $(headless "$root/usr/bin/fitness" --version) == "Fitness Tracker $version" ]] || fail "fitness --version"
headless "$root/usr/bin/taldrin" --help | grep -q '\[day\]' || fail "taldrin --help names no day"
headless "$root/usr/bin/fitness" --help | grep -q -- '--version' || fail "fitness --help"

# --- the programs: windows on a display, as the menu entries name them ---------------------
wmclass() { sed -n 's/^StartupWMClass=//p' "$share/applications/$1.desktop"; }
cat >"$work/run.sh" <<'RUN'
set -u
root=$1 planner_class=$2 fitness_class=$3
unset QT_QPA_PLATFORM XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
# The window of that WM class and title, within 30 seconds.
wait_window() {
  for _ in $(seq 150); do
    for w in $(xdotool search --onlyvisible --class "^$1\$" 2>/dev/null); do
      [[ $(xdotool getwindowname "$w") == "$2" ]] && { echo "window: $1 \"$2\""; return 0; }
    done
    sleep 0.2
  done
  echo "FAIL: no window of class $1 titled \"$2\""
  return 1
}
status=0
"$root/usr/bin/taldrin" 45292 &
planner=$!
"$root/usr/bin/fitness" &
fitness=$!
wait_window "$planner_class" Taldrin || status=1
wait_window "$fitness_class" "Fitness Tracker" || status=1
# The health tracker took its food table from the package's shared folder.
for _ in $(seq 50); do
  [[ -f $HOME/.local/share/Quorvane/Sorrelin/DB/food.db ]] && break
  sleep 0.2
done
cmp -s "$root/usr/share/fitness/DB/food.db" "$HOME/.local/share/Quorvane/Sorrelin/DB/food.db" ||
  { echo "FAIL: the health tracker did not copy its shipped food table"; status=1; }
kill -TERM "$planner" "$fitness" 2>/dev/null
wait "$planner" "$fitness" 2>/dev/null
exit $status
RUN
# Xvfb picks a free display itself (-displayfd): xvfb-run -a can race another
# server started at the same moment and lose its display mid-run.
exec {dfd}<> <(:)
Xvfb -displayfd "$dfd" -screen 0 1280x1024x24 -nolisten tcp 2>"$work/xvfb.err" &
xvfb=$!
display=
for _ in $(seq 100); do
  read -r -t 0.1 display <&"$dfd" && break
  kill -0 "$xvfb" 2>/dev/null || break
done
exec {dfd}<&-
if [[ -z $display ]]; then
  cat "$work/xvfb.err"
  fail "Xvfb did not start"
else
  DISPLAY=:$display HOME=$work/home \
    bash "$work/run.sh" "$root" "$(wmclass "$taldrin_id")" "$(wmclass "$fitness_id")" 2>"$work/run.err" ||
    { cat "$work/run.err"; fail "the programs did not come up from the unpacked package"; }
fi
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null

# --- lintian: no errors; warnings are listed -----------------------------------------------
lintian --allow-root --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
grep -E '^[EW]: ' "$work/lintian" || true
if grep -qE '^E: ' "$work/lintian"; then
  fail "lintian reports errors"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "package checks passed"
