#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when they are all there.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev libxcb1-dev libxml2-dev libjpeg62-turbo-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xauth xdg-utils poppler-utils
  python3 libxml2-utils strace acl e2fsprogs bindfs fuse3
  clang libclang-rt-dev lld locales
  libxlsxwriter-dev libzip-dev libfreexl-dev mdbtools-dev python3-openpyxl python3-docx python3-xlwt
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests of the decimal comma run in a German locale; without it they are skipped.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 could not be made: its tests will be skipped"
fi
# The date editors' tests also run in a Hebrew locale (its own short date, right to left).
if ! locale -a 2>/dev/null | grep -qix 'he_IL.utf8'; then
  localedef -i he_IL -f UTF-8 he_IL.UTF-8 || echo "he_IL.UTF-8 could not be made: its tests will be skipped"
fi
