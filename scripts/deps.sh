# Installs the Debian packages that are missing. Sourced by ./play and ./check.
# Usage: install_missing PACKAGE...
install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing Debian packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" || return 1
}

BUILD_PACKAGES=(build-essential cmake freeglut3-dev libgl-dev libglu1-mesa-dev libx11-dev
  libopenal-dev libsndfile1-dev libinih-dev libenet-dev libsdl2-dev pkg-config)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick
  clang libclang-rt-14-dev valgrind libtinyobjloader-dev
  desktop-file-utils appstream man-db groff-base)
