#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), configures and builds into build/. The build
# itself lays out the program folder there: the executable, Data/ with the two database files
# (created from data/schema/ only when missing) and what ships with the program.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${KAVORIN_BUILD:-$root/build}

# libpq5 is the PostgreSQL client library that the program opens with its first server connection
# (the build takes only its headers and name from libpq-dev).
packages=(build-essential cmake ninja-build pkg-config ccache git sqlite3 libsqlite3-dev
  libicu-dev libpq-dev libpq5 postgresql-15 pgbouncer libcurl4-openssl-dev libsodium-dev libxlsxwriter-dev libgtest-dev libgmock-dev
  libbenchmark-dev unzip qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  libgl-dev zlib1g-dev qt6-translations-l10n
  fonts-dejavu fonts-liberation xvfb xauth xdg-utils poppler-utils python3 python3-openpyxl
  locales cups printer-driver-cups-pdf
  openbox xdotool x11-xkb-utils x11-utils
  clang-16 libclang-rt-16-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The locale the workshop runs with (decimal comma): the tests run under it.
if ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
  sed -i 's/^# *\(tr_TR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^tr_TR\.UTF-8 UTF-8' /etc/locale.gen || echo 'tr_TR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# A printer to print on: the print service and its PDF queue "KavorinPDF".
"$root/scripts/print-queue.sh"

export CCACHE_DIR=${CCACHE_DIR:-$root/.ccache}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KAVORIN_BUILD_TYPE:-Release} >/dev/null
jobs=$(nproc)
cmake --build "$build" -j "$jobs"
