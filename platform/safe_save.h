// Saving a small file so that it is always whole: a new file beside it, synced, renamed over it.
#pragma once

#include <cstdio>
#include <string>

// Writes a file's whole text to `out`; the saver checks the stream for errors.
typedef void (*FileWriter)(FILE* out, const void* context);

// Writes `name` (or the file its symbolic link leads to, so that the link stays a link) through
// a new file beside it (`name` + ".new") that takes the old file's mode, and its owner and group
// where permitted, synced and renamed over it, the folder synced after. Where no new file can be
// made there, the file is rewritten in place. False when it could not be saved; a failure after
// the new file was made leaves the previous file whole.
bool saveFileSafely(const std::string& name, FileWriter write, const void* context);
