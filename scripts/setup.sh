#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mirel needs,
# and fetches the emoji package (@iconify-json/noto, the Noto designs as SVG)
# with npm into a cache folder outside the sources, where the content build
# takes its pictures from. Safe to run again: what is present is skipped.
# Without the network the emoji package is left out with one line (emoji are
# then drawn from the bitmap font) and the script still succeeds.
#   MIREL_EMOJI_CACHE  the cache folder (default ~/.cache/mirel/emoji)
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libx11-dev
  fonts-noto-color-emoji fonts-dejavu-core librsvg2-dev
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  curl openssl xvfb xauth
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

# The emoji package, one pinned version checked against its pinned integrity
# hash; only its pictures and licence note are kept, nothing of it is run.
# The version is the one whose designs are those of Debian's Noto Color
# Emoji (2.042): later ones redraw emoji the font still draws the old way.
# Its npm client is Debian's, unless one is there already (a Node.js build
# of its own brings one, and conflicts with Debian's); without either the
# package is left out like without the network.
emoji_cache=${MIREL_EMOJI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mirel/emoji}

# fetch_emoji_package NAME@VERSION INTEGRITY FOLDER FILE... : the package's FILEs
# (paths inside the tarball, below package/) into $emoji_cache/FOLDER.
fetch_emoji_package() {
  local package=$1 integrity=$2 folder=$3
  shift 3
  local dir="$emoji_cache/$folder" f
  if [ "$(cat "$dir/VERSION" 2>/dev/null)" = "$package" ]; then return 0; fi
  if ! command -v npm >/dev/null; then
    echo "setup: emoji package $package not fetched (no npm client); emoji are drawn from the bitmap font"
    return 0
  fi
  local fetch
  fetch=$(mktemp -d "${TMPDIR:-/tmp}/mirel-emoji.XXXXXX")
  local members=()
  for f in "$@"; do members+=("package/$f"); done
  local got=""
  if (cd "$fetch" && timeout 300 npm pack --loglevel=error --ignore-scripts --fetch-retries=1 \
        --fetch-retry-mintimeout=2000 --fetch-retry-maxtimeout=5000 "$package" >/dev/null 2>"$fetch/npm.err"); then
    local tarball
    tarball=$(ls "$fetch"/*.tgz 2>/dev/null | head -n 1 || true)
    # npm checked the tarball against the registry's hash; this checks it
    # against the one pinned here, so a republished tarball is not taken.
    got="sha512-$(openssl dgst -sha512 -binary "$tarball" 2>/dev/null | base64 -w0 || true)"
    if [ "$got" != "$integrity" ]; then
      echo "integrity $got, pinned $integrity" >"$fetch/npm.err"
    elif tar -xzf "$tarball" -C "$fetch" "${members[@]}" 2>>"$fetch/npm.err"; then
      mkdir -p "$emoji_cache"
      rm -rf "$dir.new"
      for f in "$@"; do
        mkdir -p "$(dirname "$dir.new/$f")"
        mv "$fetch/package/$f" "$dir.new/$f"
        # The tarball's times are all the same old date: a fresh one lets
        # the build see that the package changed.
        touch "$dir.new/$f"
      done
      echo "$package" >"$dir.new/VERSION"
      rm -rf "$dir"
      mv "$dir.new" "$dir"
      rm -rf "$fetch"
      echo "setup: emoji package $package in $dir"
      return 0
    fi
  fi
  echo "setup: emoji package $package not fetched ($(grep -v "^npm ERR! *$" "$fetch/npm.err" 2>/dev/null | head -n 1)); emoji are drawn from the bitmap font"
  rm -rf "$fetch"
}

emoji_package="@iconify-json/noto@1.1.20"
if [ "$(cat "$emoji_cache/noto-iconify/VERSION" 2>/dev/null)" != "$emoji_package" ] && ! command -v npm >/dev/null; then
  echo "setup: installing npm"
  { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends npm; } || true
fi
# Apache-2.0 (named in its info.json; the package has no LICENSE file).
fetch_emoji_package "$emoji_package" \
  "sha512-2M5vaKwnVGhj+lacOkuFjxm0a2/ki8hVBphhO8KqDZY4uZe40SYXq0M/W8zV7Yi5xwETypHwTb+hUo4bfth0Ig==" \
  noto-iconify icons.json chars.json info.json
