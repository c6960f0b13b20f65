// Settings lookup: the known names come from the settings block (made once,
// at the first lookup, by QuarnRegEnv), every other name from the process
// environment; a value too long for its string field is answered whole (see
// keep_whole_values). A lookup never fails loudly: when the block cannot be made,
// known names read as unset and the set-up is tried again at the next call.
#include "support/env.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "support/envstore.h"
#include "support/locale.h"

namespace {
char* settings_block = nullptr;
bool setup_under_way = false;
// For each string field that its value did not fit: the whole value from the
// process environment, as it was when the block was made; else null.
constexpr int known_names = 50;
char* whole_values[known_names] = {};

// Process environment access, behind small functions for other platforms.
char* os_getenv(const char* name) {
    return std::getenv(name);
}
int os_putenv(char* text) {
    return ::putenv(text);
}
int os_unsetenv(const char* name) {
    return ::unsetenv(name);
}

struct put_text {
    put_text* next;
};
put_text* put_texts = nullptr;
int name_equal_nocase(const char* a, const char* b) {
    return ::strcasecmp(a, b) == 0;
}

const env_field* known_field(const char* name) {
    if (name == nullptr || name[0] == '\0') return nullptr;
    for (int i = 0; i < env_field_count; ++i)
        if (name_equal_nocase(env_fields[i].name, name)) return &env_fields[i];
    return nullptr;
}

// A string field holds at most size-1 bytes of a value. Where the field is
// full and the process environment holds a longer value that begins with
// the field's bytes, the field is that value cut short: the whole value is
// kept beside the block, so that every rule on the setting sees what the user
// set (a DBDATE keeps its calendar mode, an overlong DBLANG is refused as
// such) instead of a part of it.
void keep_whole_values() {
    for (int i = 0; i < env_field_count && i < known_names; ++i) {
        const env_field& f = env_fields[i];
        if (f.kind != env_string) continue;
        const char* field = settings_block + f.offset;
        std::size_t room = static_cast<std::size_t>(f.size - 1);
        if (std::strlen(field) != room) continue;
        const char* value = os_getenv(f.name);
        if (value == nullptr || std::strlen(value) <= room || std::strncmp(value, field, room) != 0)
            continue;
        whole_values[i] = ::strdup(value);
    }
}

void make_block() {
    char* block = static_cast<char*>(std::calloc(1, env_block_size));
    if (block == nullptr) return;
    settings_block = block; // set first: QuarnRegEnv may move it
    QuarnRegEnv(quarn_hkey_current_user, 1, &settings_block, std::realloc);
    keep_whole_values();
}

void setup() {
    if (settings_block != nullptr) return;
    if (!setup_under_way) {
        // Creating the library context may start the locale, whose own
        // lookups come back here and make the block on the way.
        setup_under_way = true;
        library_context_ensure();
        setup_under_way = false;
    }
    if (settings_block == nullptr) make_block();
}
} // namespace

bool env_is_known_name(const char* name) {
    return known_field(name) != nullptr;
}

char* env_get(const char* name) {
    setup();
    const env_field* f = known_field(name);
    if (f == nullptr) return (name == nullptr || name[0] == '\0') ? nullptr : os_getenv(name);
    if (settings_block == nullptr) return nullptr;
    char* field = settings_block + f->offset;
    switch (f->kind) {
    case env_string: {
        std::ptrdiff_t i = f - env_fields;
        if (i < known_names && whole_values[i] != nullptr) return whole_values[i];
        return field[0] != '\0' ? field : nullptr;
    }
    case env_flag: {
        static char yes[] = "y";
        return (field[0] == 'Y' || field[0] == 'y') ? yes : nullptr;
    }
    case env_pointer:
        return const_cast<char*>(env_block_pointer_value(settings_block, f->offset));
    case env_private:
        return nullptr;
    }
    return nullptr;
}

int env_put(const char* name, const char* value) {
    if (name == nullptr) return -2;
    if (value == nullptr) value = "";
    std::size_t n = std::strlen(name), v = std::strlen(value);
    // The allocation belongs to the environment from now on; a link in front
    // keeps every text handed out on one list, so none is ever lost.
    auto* node = static_cast<put_text*>(std::malloc(sizeof(put_text) + n + v + 3));
    if (node == nullptr) return -2;
    char* text = reinterpret_cast<char*>(node + 1);
    std::memcpy(text, name, n);
    text[n] = '=';
    std::memcpy(text + n + 1, value, v + 1);
    if (v == 0) {
        // "NAME=" removes the variable where putenv does so; here unsetenv
        // does it.
        std::free(node);
        return os_unsetenv(name) == 0 ? 0 : -2;
    }
    if (os_putenv(text) != 0) {
        std::free(node);
        return -2;
    }
    node->next = put_texts;
    put_texts = node;
    return 0;
}

void env_reset_for_tests() {
    std::free(settings_block);
    settings_block = nullptr;
    for (char*& whole : whole_values) {
        std::free(whole);
        whole = nullptr;
    }
}
