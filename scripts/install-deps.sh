#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Vantorel need: with --test also
# what the tests and `make package` use, with --format only clang-format.
# Only installs what is missing, so it is cheap to call before every build.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libspdlog-dev libfmt-dev rapidjson-dev libsimdjson-dev nlohmann-json3-dev
  libicu-dev libcurl4-openssl-dev libnotify-dev libnotify-bin
  libgtest-dev libgmock-dev libbenchmark-dev
  help2man
  fonts-dejavu-core fonts-wqy-zenhei fonts-noto-color-emoji
  # What the app runs or talks to: xdg-open for links, a session bus for notifications.
  xdg-utils dbus-user-session
)
if [ "${1:-}" = "--format" ]; then
  packages=(clang-format)
fi
if [ "${1:-}" = "--test" ]; then
  # The window smoke test and screenshots need a virtual display; the packaging tests validate the
  # desktop entry and the AppStream metadata, and build the .deb (dpkg-shlibdeps, file).
  packages+=(xvfb xauth desktop-file-utils appstream dpkg-dev file)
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
