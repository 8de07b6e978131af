# A Debian package of the installed player: `cpack -G DEB` in a build folder.
# The libraries it links come from dpkg-shlibdeps; what it opens at run time
# without linking (FluidSynth, SDL2, libsndfile, libsoxr, the SoundFont, the
# window's fonts) is named here. The copyright file and the changelog come
# from data/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tonvale-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Player for play lists of Wave and MIDI files")
# The long description in lines of under 80 characters, as the control file
# wants them; CPack indents each line.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A small desktop player whose one window holds a play list of 50 slots, each"
  "with a song title and a Wave or MIDI file, with latching Play and Pause"
  "buttons, automatic advance, Repeat, a time display and a seek bar. MIDI files"
  "are rendered with a General MIDI SoundFont.")
# No real address exists yet: a role address under the reserved .invalid
# domain stands in for it.
set(CPACK_PACKAGE_CONTACT "Tonvale Player developers <maintainers@tonvale-player.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libfluidsynth3, libsdl2-2.0-0, libsndfile1, libsoxr0, timgm6mb-soundfont | sf2-soundfont-gm, fonts-ipafont-gothic, fonts-liberation")
# Qt's Wayland plugin: without it the window needs an X server (XWayland on a
# Wayland desktop); with neither the program says so and ends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
