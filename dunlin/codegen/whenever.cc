// The WHENEVER table. Condition order in the table is the grammar's
// (SQLERROR, NOT FOUND, SQLWARNING); finish_statement decides the order of
// the tests it writes.
#include "dunlin/codegen/whenever.h"

#include <cstring>

namespace {

whenever_entry table[3] = {{act_continue, ""}, {act_continue, ""}, {act_continue, ""}};

} // namespace

int set_whenever(int condition, int action, const char* target) {
    if (condition < 0 || condition > 2) return 1;
    whenever_entry& entry = table[condition];
    if (action == act_goto || action == act_call) {
        std::size_t n = target ? std::strlen(target) : 0;
        if (n > whenever_target_max) return 1;
        std::memcpy(entry.target, target ? target : "", n);
        entry.target[n] = '\0';
    }
    entry.action = action;
    return 0;
}

const whenever_entry& whenever_get(int condition) {
    return table[condition];
}

void whenever_reset() {
    for (whenever_entry& entry : table) {
        entry.action = act_continue;
        entry.target[0] = '\0';
    }
}
