// The settings' values from the process environment; see settings_source.h.
#include "support/settings_source.h"

#include <cstdlib>

bool settings_source_value(const char* name, std::string* out) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') return false;
    *out = value;
    return true;
}
