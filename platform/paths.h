// Maps the catalogue's backslash-separated, mixed-case paths onto the file system.
#pragma once

#include <string>

// Turns each backslash into "/" and resolves the path component by component under the working
// directory: a component that exists exactly as written is taken as it is, otherwise the first
// directory entry equal to it without regard to letter case. Returns true when every component
// was found; otherwise false, with `mapped` holding the components found so far followed by the
// rest as written, so that opening it fails and the caller's message names a real path.
bool mapCatalogPath(const char* catalogPath, std::string& mapped);
