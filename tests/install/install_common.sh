# Sourced by the install tests: a scratch folder $work removed at exit, fail,
# the list of files an installation must hold, and the Debian package.

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The files relative to the prefix, one a line. $1 is 1 when the build makes the icon's PNG files
# (ui/pictures has its icon target); until then the icons are left out.
expected_files() {
    cat <<'LIST'
bin/tonvale-player
share/applications/tonvale-player.desktop
share/mime/packages/tonvale-player.xml
share/metainfo/org.tonvale_player.player.metainfo.xml
share/man/man1/tonvale-player.1.gz
share/doc/tonvale-player/copyright
share/doc/tonvale-player/changelog.gz
LIST
    if [ "$1" = 1 ]; then
        for size in 16 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/tonvale-player.png"
        done
        echo "share/icons/hicolor/scalable/apps/tonvale-player.svg"
    fi
}

# Builds the Debian package of build folder $1 into $work and sets $deb to it.
build_deb() {
    local out debs
    out="$(cpack -G DEB --config "$1/CPackConfig.cmake" -B "$work" 2>&1)" || fail "cpack: $out"
    debs=("$work"/tonvale-player_*.deb)
    [ -f "${debs[0]}" ] || fail "no .deb written: $out"
    deb="${debs[0]}"
}

# Says so when the icons are left out.
note_skipped_icons() {
    [ "$1" = 1 ] || echo "SKIPPED: the icons are not checked: ui/pictures has no icon target yet"
}
