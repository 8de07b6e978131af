#!/usr/bin/env bash
# `cpack -G DEB` builds a package that holds every installed file under /usr
# and depends on the libraries, the SoundFont and the fonts the player needs.
set -u
build="$1"
icons="$2"
. "$(dirname "$0")/install_common.sh"
note_skipped_icons "$icons"

out="$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" 2>&1)" || fail "cpack: $out"
debs=("$work"/tonvale-player_*.deb)
[ -f "${debs[0]}" ] || fail "no .deb written: $out"
deb="${debs[0]}"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
while read -r file; do
    grep -qx "\./usr/$file" <<<"$contents" || fail "not in the package: /usr/$file"
done < <(expected_files "$icons")

[ "$(dpkg-deb -f "$deb" Package)" = tonvale-player ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libfluidsynth3 libsdl2-2.0-0 libsndfile1 libsoxr0 timgm6mb-soundfont fonts-ipafont-gothic fonts-liberation; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "deb: all checks passed ($(basename "$deb"))"
