// Where the settings block's values come from (QuarnRegEnv, envstore.cc). In:
// a known setting's name. Out: its value, or none. Elsewhere the per-user
// settings are the process environment; on Windows they are the registry's
// values under HKEY_CURRENT_USER\Software\Quarn\Environment (one string
// value per setting, named as the setting), and a variable of the process
// environment, when set and not empty, takes precedence over the registry.
#pragma once
#include <string>

// The key below HKEY_CURRENT_USER that holds the settings on Windows.
constexpr const char* settings_registry_key = "Software\\Quarn\\Environment";

// True and the value in *out when the setting has a non-empty value.
bool settings_source_value(const char* name, std::string* out);
