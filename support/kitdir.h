// The kit tree of a program started from its bin directory. In: the
// process environment and the program's own file (/proc/self/exe). Out:
// QUARNDIR in the process environment. What stays true: a QUARNDIR that is
// set is never changed; without one, the directory above the program's own
// becomes QUARNDIR only when it holds the message catalogs (msg/).
#pragma once

// Called first thing in main, before any setting is read (the settings
// block takes QUARNDIR once). True when QUARNDIR names the kit tree to use:
// set before, or found now; false when there is neither.
bool kit_dir_locate();

// The text a program writes when there is neither QUARNDIR nor a kit tree
// around it (no catalog can hold it); %s is the program's name.
extern const char* const kit_dir_missing_text;
