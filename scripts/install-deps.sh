#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vantorel need: with --test also
# what the tests and `make package` use, with --format only clang-format, with --faults what the
# fault tool adds (`make faults`).
# Only installs what is missing, so it is cheap to call before every build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libspdlog-dev libfmt-dev rapidjson-dev libsimdjson-dev libxxhash-dev nlohmann-json3-dev
  libicu-dev libcurl4-openssl-dev libnotify-dev libnotify-bin libgettextpo-dev
  libvorbis-dev libglib2.0-dev libxcb1-dev
  # The desktop keyring, where the cloud sign-in and the basic login's password are kept.
  libsecret-1-dev
  # What the app opens by soname on first use (HTTP, the mixer, notifications, the keyring): linked by
  # nothing now, so named here and not only through the -dev packages.
  libcurl4 libsdl2-mixer-2.0-0 libnotify4 libsecret-1-0
  libgtest-dev libgmock-dev libbenchmark-dev
  help2man
  fonts-dejavu-core fonts-wqy-zenhei fonts-noto-color-emoji
  # What the app runs or talks to: xdg-open for links, a session bus for notifications, xdg-user-dir for
  # the documents folder that exports go to.
  xdg-utils dbus-user-session xdg-user-dirs
)
# The cloud server (server/): Debian's Boost 1.81 (not libboost-dev, which is 1.74), TLS,
# argon2id and PostgreSQL's client library.
packages+=(libboost1.81-dev libssl-dev libsodium-dev libpq-dev)
if [ "${1:-}" = "--test" ]; then
  # Its tests start their own PostgreSQL cluster and open its pages in chromium (through node).
  packages+=(postgresql chromium openssl)
  command -v node >/dev/null || packages+=(nodejs npm)
fi
if [ "${1:-}" = "--cloud-bench" ]; then
  # Its load run measures it beside nginx serving the same JSON.
  packages+=(wrk nginx-light)
fi
if [ "${1:-}" = "--sounds" ]; then
  # Only for making the music tracks again (tools/sounds/); the build never runs them.
  packages=(python3-numpy fluidsynth fluid-soundfont-gm vorbis-tools)
fi
if [ "${1:-}" = "--format" ]; then
  packages=(clang-format)
fi
if [ "${1:-}" = "--faults" ]; then
  # clang with libFuzzer and the sanitizers' runtimes for the fuzz targets (16: 14 cannot compile the
  # app's C++20), llvm-symbolizer for their reports, Debian's Python for the tool, mount for the tmpfs.
  packages=(clang-16 libclang-rt-16-dev llvm-16 python3 mount)
fi
if [ "${1:-}" = "--test" ]; then
  # The window smoke test and screenshots need a virtual display; the packaging tests validate the
  # desktop entry and the AppStream metadata, and build the .deb (dpkg-shlibdeps, file); the
  # media-controls test needs a private session bus and a client to call it with.
  packages+=(xvfb xauth desktop-file-utils appstream dpkg-dev file dbus-daemon libglib2.0-bin)
  # The exports are read back with Python's csv module and the icalendar package.
  packages+=(python3 python3-icalendar)
  # The credential test keeps secrets in a real keyring on a private session bus.
  packages+=(gnome-keyring)
  # The translation files are checked with msgfmt as translators' tools check them.
  packages+=(gettext)
fi
if [ "${1:-}" = "--bench" ]; then
  # The window benchmarks run the app under a virtual display.
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
