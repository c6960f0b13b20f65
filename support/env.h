// Settings lookup. env_get answers the 50 known names (compared without
// regard to case) from the settings block that QuarnRegEnv fills once per
// process, every other name from the process environment. Values belong to
// the library: callers may change their characters in place but never free
// them. env_put changes only the process environment.
#pragma once

// Value of a setting, or null when unset. A null or empty name counts as an
// unknown name (so it is looked up in the process environment: null).
char* env_get(const char* name);
// Sets name=value in the process environment; a null or empty value removes
// the variable. 0, or -2 when the allocation or putenv fails.
int env_put(const char* name, const char* value);

// True when name is one of the known names of the settings block.
bool env_is_known_name(const char* name);

// Drops the settings block so that the next env_get fills it again from the
// current process environment. For tests only; the programs never call it.
void env_reset_for_tests();
