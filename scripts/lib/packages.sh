# Installs the Debian packages that are missing; sourced by scripts/run and scripts/test.

CANTRELO_RUN_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libqt6sql6-sqlite qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins
  qt6-speech-dev qt6-declarative-dev qt6-l10n-tools
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  librsvg2-bin
)
CANTRELO_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils
)

cantrelo_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}
