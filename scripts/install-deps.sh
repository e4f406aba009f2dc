#!/usr/bin/env bash
# Installs every Debian package that the build, the tests, the fuzz targets and the demo need.
# Non-interactive and safe to run again.
set -euo pipefail

packages=(
  # toolchain, and Python for the layer check
  g++ cmake make ninja-build pkg-config clang-14 libclang-rt-14-dev python3
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev tcl8.6 tcl8.6-dev
  # the certificate of the tests' HTTPS server
  openssl
  # libraries under the platform layers
  qt6-base-dev libjpeg62-turbo-dev libvorbis-dev libsdl2-dev libmpv-dev libarchive-dev zlib1g-dev libx11-dev
  # the authorities against which HTTPS downloads check their servers
  ca-certificates
  # fonts that stand in for the course fonts
  fonts-dejavu-core fonts-liberation2
  # opening documents and folders; a virtual display for the demo and the end-to-end tests
  xdg-utils xvfb xauth
)

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -E bash "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
