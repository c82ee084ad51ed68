# Installs the Debian packages that are missing; sourced by scripts/run and scripts/test.

# Building and running the program.
CANTRELO_RUN_PACKAGES=(
  g++ cmake ninja-build
  pkg-config                   # Qt's CMake files find xkbcommon (and its version) through it
  qt6-base-dev                 # Core, Gui, Widgets, Network, Sql, Xml, DBus, Test
  libqt6sql6-sqlite            # the SQLite driver of the game's in-memory store
  qt6-multimedia-dev
  qt6-svg-dev                  # the artwork is rendered from SVG at build time
  qt6-image-formats-plugins    # reads the TIFF artwork
  qt6-speech-dev               # speaking the text of the text controls
  qt6-declarative-dev          # qt6-speech-dev's CMake files need Qt6QmlIntegration, which only this ships
  gstreamer1.0-plugins-base    # Qt Multimedia plays through GStreamer: playback, Ogg and Vorbis,
  gstreamer1.0-plugins-good    #   WAV, FLAC and the MP4/M4A container,
  gstreamer1.0-libav           #   the MP3 and AAC decoders
  fonts-noto-color-emoji       # emoji in hints and names
  fonts-droid-fallback         # Chinese and Japanese in hints (a small font, not fonts-noto-cjk's 90 MB)
  fonts-baekmuk                # Korean in hints, which the fallback font lacks
  qt6-speech-flite-plugin      # an offline voice for Start Speaking
  libxcb1-dev                  # the window layer writes the window-manager hints through xcb
  libwayland-dev               # and asks a Wayland compositor for its monitors' own pixels
  libpng-dev                   # the artwork is read through libpng directly
  libfontconfig-dev            # the start-up reads the font configuration on a worker
)

# Building and running the tests and benchmarks.
CANTRELO_TEST_PACKAGES=(
  libgtest-dev
  libbenchmark-dev
  libxcb-damage0-dev           # the benchmarks time the first frame the X server receives (DAMAGE)
  lld                          # links the test and benchmark programs faster than ld.bfd
  openssl                      # a throw-away certificate for the local https server
  clang-format                 # the house style, checked on every C++ file
  fonts-noto-core fonts-cantarell # the ticker's layout is tested in KDE's and GNOME's interface fonts
  xvfb xauth x11-utils         # a virtual X server and xwd, to look at the program; the suite runs offscreen
  desktop-file-utils appstream # validate the desktop entry and the AppStream metainfo
  dbus-daemon dbus-bin         # private session buses (dbus-run-session): one program per user, a second hands over
  # tools/two-screens-*.sh: two-screen desktops to look at the program on
  weston qt6-wayland xwayland  #   a Wayland compositor with two outputs, Qt's Wayland platform, XWayland
  xserver-xorg-video-dummy     #   an X server with a framebuffer split into two monitors
  openbox x11-xserver-utils    #   a window manager; xrandr
  xdotool x11-apps imagemagick #   driving the program; xwd and convert for screenshots
  pulseaudio pulseaudio-utils  # a private sound server with a null sink, recorded by parec: what the room hears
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
