// The settings' values from the process environment, else from the
// registry; see settings_source.h.
#include "support/settings_source.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {
// A string value (REG_SZ, or REG_EXPAND_SZ with its variables expanded) of
// the settings key; false when there is none.
bool os_registry_value(const char* name, std::string* out) {
    DWORD size = 0;
    // A REG_EXPAND_SZ value is expanded and answers as a REG_SZ one.
    const DWORD types = RRF_RT_REG_SZ;
    if (RegGetValueA(HKEY_CURRENT_USER, settings_registry_key, name, types, nullptr, nullptr,
                     &size) != ERROR_SUCCESS ||
        size == 0)
        return false;
    std::vector<char> buffer(size + 1);
    if (RegGetValueA(HKEY_CURRENT_USER, settings_registry_key, name, types, nullptr, buffer.data(),
                     &size) != ERROR_SUCCESS)
        return false;
    buffer[size] = '\0';
    *out = buffer.data();
    return true;
}
} // namespace

bool settings_source_value(const char* name, std::string* out) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') {
        *out = value;
        return true;
    }
    return os_registry_value(name, out) && !out->empty();
}
