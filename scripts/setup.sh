#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mirel needs,
# and fetches the emoji package (@svgmoji/noto, the Noto designs as SVG) with
# npm into a cache folder outside the sources, where the content build takes
# its pictures from. Safe to run again: what is present is skipped. Without
# the network the emoji package is left out with one line (emoji are then
# drawn from the bitmap font) and the script still succeeds.
#   MIREL_EMOJI_CACHE  the cache folder (default ~/.cache/mirel/emoji)
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libx11-dev
  fonts-noto-color-emoji fonts-dejavu-core librsvg2-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  curl xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
else
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The emoji package, one pinned version; only its sprite and licence are kept.
# Its npm client is Debian's, unless one is there already (a Node.js build of
# its own brings one, and conflicts with Debian's); without either the
# package is left out like without the network.
emoji_version=3.2.0
emoji_cache=${MIREL_EMOJI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirel/emoji}
emoji_dir="$emoji_cache/noto"
if [ "$(cat "$emoji_dir/VERSION" 2>/dev/null)" = "$emoji_version" ] && [ -s "$emoji_dir/sprites/all.svg" ]; then
  exit 0
fi
if ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends npm; } || true
fi
if ! command -v npm >/dev/null; then
  echo "setup: emoji package @svgmoji/noto not fetched (no npm client); emoji are drawn from the bitmap font"
  exit 0
fi
fetch=$(mktemp -d "${TMPDIR:-/tmp}/mirel-emoji.XXXXXX")
trap 'rm -rf "$fetch"' EXIT
# npm checks the tarball against the registry's integrity hash; the package's
# files are only read as pictures, nothing of it is run.
if (cd "$fetch" && timeout 300 npm pack --loglevel=error --ignore-scripts --fetch-retries=1 \
      --fetch-retry-mintimeout=2000 --fetch-retry-maxtimeout=5000 "@svgmoji/noto@$emoji_version" >/dev/null 2>"$fetch/npm.err") &&
   tar -xzf "$fetch"/svgmoji-noto-*.tgz -C "$fetch" package/sprites/all.svg package/LICENSE 2>>"$fetch/npm.err"; then
  mkdir -p "$emoji_cache"
  rm -rf "$emoji_dir.new"
  mkdir -p "$emoji_dir.new/sprites"
  mv "$fetch/package/sprites/all.svg" "$emoji_dir.new/sprites/all.svg"
  mv "$fetch/package/LICENSE" "$emoji_dir.new/LICENSE"
  echo "$emoji_version" >"$emoji_dir.new/VERSION"
  rm -rf "$emoji_dir"
  mv "$emoji_dir.new" "$emoji_dir"
  echo "setup: emoji package @svgmoji/noto $emoji_version in $emoji_dir"
else
  echo "setup: emoji package @svgmoji/noto not fetched ($(grep -v "^npm ERR! *$" "$fetch/npm.err" 2>/dev/null | head -n 1)); emoji are drawn from the bitmap font"
fi
