// The settings filler. Each known name's value (settings_source.h: the
// process environment, and on Windows the registry behind it) is copied into
// its field of the block, cut to the field's size. Private fields (the WIN32 host, user,
// password and connection fields) are never filled, so no credential is ever
// copied into the block. Pointer fields hold the block offset of the value,
// which is appended behind the fixed 1868 bytes (see envstore.h).
#include "support/envstore.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "support/settings_source.h"

const env_field env_fields[] = {
#define ENV_FIELD(name, offset, size, kind) {#name, offset, size, kind},
#include "support/env_fields.def"
#undef ENV_FIELD
};
const int env_field_count = static_cast<int>(sizeof(env_fields) / sizeof(env_fields[0]));

namespace {
void put_u32(char* p, std::uint32_t v) {
    auto* b = reinterpret_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v >> 24);
    b[1] = static_cast<unsigned char>(v >> 16);
    b[2] = static_cast<unsigned char>(v >> 8);
    b[3] = static_cast<unsigned char>(v);
}

std::uint32_t get_u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) |
           std::uint32_t{b[3]};
}

// A flag field holds one character, as the registry would store it: the
// value's first. Whether it reads as set is env_get's question ("Y"/"y").
char flag_char(const char* value) {
    return value[0];
}
} // namespace

int QuarnRegEnv(std::intptr_t root_key, int mode, char** block, env_realloc_fn reallocate) {
    (void)root_key;
    (void)mode;
    if (block == nullptr || *block == nullptr) return -1;
    std::size_t used = env_block_size;
    int result = 0;
    for (int i = 0; i < env_field_count; ++i) {
        const env_field& f = env_fields[i];
        if (f.kind == env_private) continue;
        std::string found;
        if (!settings_source_value(f.name, &found)) continue;
        const char* value = found.c_str();
        char* field = *block + f.offset;
        switch (f.kind) {
        case env_string: {
            std::size_t n = std::strlen(value);
            std::size_t room = static_cast<std::size_t>(f.size - 1);
            if (n > room) n = room;
            std::memcpy(field, value, n);
            field[n] = '\0';
            break;
        }
        case env_flag:
            field[0] = flag_char(value);
            break;
        case env_pointer: {
            std::size_t n = std::strlen(value) + 1;
            if (reallocate == nullptr || used + n > 0x7FFFFFFFu) {
                result = -1;
                break;
            }
            char* grown = static_cast<char*>(reallocate(*block, used + n));
            if (grown == nullptr) {
                result = -1;
                break;
            }
            *block = grown;
            std::memcpy(grown + used, value, n);
            put_u32(grown + f.offset, static_cast<std::uint32_t>(used));
            used += n;
            break;
        }
        case env_private:
            break;
        }
    }
    return result;
}

const char* env_block_pointer_value(const char* block, int offset) {
    if (block == nullptr) return nullptr;
    std::uint32_t at = get_u32(block + offset);
    return at >= static_cast<std::uint32_t>(env_block_size) ? block + at : nullptr;
}
