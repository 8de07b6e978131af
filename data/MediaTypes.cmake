# The media types the player opens, offered by the desktop entry (MimeType),
# the metainfo (mediatype) and MPRIS (SupportedMimeTypes): MIDI, and each kind
# of sound file that libsndfile reads and the shared MIME database tells by
# its content. The database's name first, then an alias in wide use.
# tests/mpris/MediaTypesTest holds the list against the files the engine opens.
set(TONVALE_MEDIA_TYPES
  audio/x-wav audio/wav
  audio/midi audio/x-midi
  audio/flac audio/x-flac
  audio/x-vorbis+ogg
  audio/x-opus+ogg
  audio/mpeg
  audio/x-aiff
  audio/basic)
