#!/usr/bin/env bash
# Installs from Debian 12's packages everything the build, the tests and the benchmarks need.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config python3 clang-format
  qtbase5-dev libqt5svg5-dev libqt5charts5-dev qttools5-dev-tools
  libboost-thread-dev libboost-system-dev libboost-date-time-dev libboost-dev
  liblua5.3-dev libtinyxml-dev libqscintilla2-qt5-dev libsqlite3-dev libqt5sql5-sqlite libssl-dev libcurl4-openssl-dev libudev-dev
  libxlsxwriter-dev libminizip-dev libfreexl-dev
  python3-openpyxl python3-xlwt python3-websockets python3-pyftpdlib
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-cjk fonts-dseg xvfb xauth locales qttranslations5-l10n poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A comma-decimal locale, for the tests that check that number texts ignore the user's locale.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
