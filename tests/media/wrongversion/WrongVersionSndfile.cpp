// A stand-in for libsndfile whose functions have the right names but are
// defined with another version of the interface (WrongVersionSndfile.map), as
// a library built for another interface would be. Never called: only loaded.

extern "C" {
void sf_open_fd() {}
void sf_close() {}
void sf_readf_float() {}
void sf_seek() {}
void sf_command() {}
void sf_error() {}
void sf_error_number() {}
}
