#pragma once

// Plays the files one after another in real time through the system's audio
// output, as the window does: one player, the next file opened when the
// notice of the last one's end comes. A file that fails gives "FILE: MESSAGE"
// on standard error and the next one plays. After the last file the output
// is drained before it closes. Returns 0 when every file played to its end,
// 1 when any failed. A SIGTERM stops the play and closes the player; the
// process then ends as killed by SIGTERM (status 143 in a shell).
int playFiles(int count, char** paths);
