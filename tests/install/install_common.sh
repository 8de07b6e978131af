# Sourced by the install tests: a scratch folder $work removed at exit, fail,
# and the list of files an installation must hold.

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
share/metainfo/tonvale-player.metainfo.xml
share/man/man1/tonvale-player.1
LIST
    if [ "$1" = 1 ]; then
        for size in 16 32 48 64; do
            echo "share/icons/hicolor/${size}x${size}/apps/tonvale-player.png"
        done
    fi
}

# Says so when the icons are left out.
note_skipped_icons() {
    [ "$1" = 1 ] || echo "SKIPPED: the four icons are not checked: ui/pictures has no icon target yet"
}
