#!/usr/bin/env bash
# `cpack -G DEB` builds a package that holds every installed file under /usr,
# depends on the libraries, the SoundFont and the fonts the player needs,
# recommends Qt's Wayland plugin, and whose changelog and metainfo name its
# version.
set -u
build="$1"
icons="$2"
. "$(dirname "$0")/install_common.sh"
note_skipped_icons "$icons"

build_deb "$build"

contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
while read -r file; do
    grep -qx "\./usr/$file" <<<"$contents" || fail "not in the package: /usr/$file"
done < <(expected_files "$icons")

[ "$(dpkg-deb -f "$deb" Package)" = tonvale-player ] || fail "package name $(dpkg-deb -f "$deb" Package)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libfluidsynth3 libsdl2-2.0-0 libsndfile1 libsoxr0 timgm6mb-soundfont fonts-ipafont-gothic fonts-liberation; do
    grep -q "$needed" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qw qt6-wayland <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"

# The changelog's and the metainfo's newest release are the package's version.
version="$(dpkg-deb -f "$deb" Version)"
dpkg-deb -x "$deb" "$work/root"
doc="$work/root/usr/share/doc/tonvale-player"
changelog_version="$(zcat "$doc/changelog.gz" | sed -n '1s/^tonvale-player (\([^)]*\)).*/\1/p')"
[ "$changelog_version" = "$version" ] || fail "changelog's release '$changelog_version', package $version"
metainfo_version="$(grep -o -m1 '<release version="[^"]*"' "$work/root/usr/share/metainfo/org.tonvale_player.player.metainfo.xml" | cut -d'"' -f2)"
[ "$metainfo_version" = "$version" ] || fail "metainfo's release '$metainfo_version', package $version"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "copyright names no GPL-3+ licence"
echo "deb: all checks passed ($(basename "$deb"))"
