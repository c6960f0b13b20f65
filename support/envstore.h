// The settings block and its filler. The block is 1868 bytes with one field
// per known name at a fixed offset (the table in env_fields.def). Kinds:
// string (NUL-terminated, at most size-1 bytes, empty = unset), flag (one
// character, "Y"/"y" = set), pointer (4 bytes), private (never read).
//
// Pointer fields: a 4-byte field cannot hold a 64-bit address, so a pointer
// field holds the 32-bit byte offset, from the start of the block, of the
// NUL-terminated value; QuarnRegEnv grows the block with the reallocator it is
// given and stores the values behind the 1868 fixed bytes. 0 means unset.
// env_block_pointer_value turns a field into the value's address.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int env_block_size = 1868;

enum env_kind { env_string, env_flag, env_pointer, env_private };

struct env_field {
    const char* name;
    int offset;
    int size;
    env_kind kind;
};

// The known names in block order; env_field_count entries.
extern const env_field env_fields[];
extern const int env_field_count;

// Root key of the per-user settings; the only key the library asks for.
constexpr std::intptr_t quarn_hkey_current_user = static_cast<std::intptr_t>(0x80000001u);

using env_realloc_fn = void* (*)(void*, std::size_t);

// Fills *block (env_block_size bytes, zero-filled by the caller) from the
// per-user settings (settings_source.h: the process environment, on Windows
// the registry behind it): each known name's value, cut to fit its field;
// private fields are neither read nor filled. May
// reallocate *block through reallocate to hold pointer values. 0 on success,
// -1 when *block is null or memory runs short (the fixed fields stay filled).
int QuarnRegEnv(std::intptr_t root_key, int mode, char** block, env_realloc_fn reallocate);

// Value of the pointer field at offset in block, or null when unset.
const char* env_block_pointer_value(const char* block, int offset);
