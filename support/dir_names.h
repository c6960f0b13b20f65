// Which names a directory holds, listed once and kept while the directory
// is unchanged: the catalog search asks for up to nine candidate paths per
// catalog, and most of them name no file. Asking a kept listing instead of
// the file system leaves only the directories' status to read again (a
// changed or freshly changed directory is listed again), so a search makes
// no failed probe when its directories exist.
#pragma once

// Whether path names an entry of its directory (the part before the last
// "/", or the current directory). A directory that cannot be read holds
// nothing.
bool dir_names_has(const char* path);

// Forgets every listing.
void dir_names_reset();
