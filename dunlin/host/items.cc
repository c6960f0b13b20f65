// Item words and the checks of descriptor and diagnostics transfers.
#include "dunlin/host/items.h"

#include <string>
#include <vector>

#include "dunlin/base/diag.h"
#include "dunlin/host/ref_checks.h"
#include "dunlin/host/symtab.h"
#include "support/locale.h"
#include "support/text.h"

namespace {

// Matches the item word of a descriptor or diagnostics transfer against a table and decides
// whether the variable or literal on its other side fits. Both checks look the word up, test the
// type, test the statement form and then test the reference's levels, stopping at the first of the
// earlier tests that fails. A row's index must equal its code or position, because the checks use
// the lookup result as an array index.
struct descriptor_word {
    const char* word;
    int code;
    int integer_only;
};
const descriptor_word descriptor_words[] = {
#define DESC_ROW(word, code, integer_only) {word, code, integer_only},
    DESCRIPTOR_ITEM_TABLE(DESC_ROW)
#undef DESC_ROW
};

struct diagnostics_word {
    const char* word;
    int position;
    int integer_only;
    int statement_form;
};
const diagnostics_word diagnostics_words[] = {
#define DIAG_ROW(word, position, integer_only, statement_form)                                     \
    {word, position, integer_only, statement_form},
    DIAGNOSTICS_ITEM_TABLE(DIAG_ROW)
#undef DIAG_ROW
};

std::string upper(const char* word) {
    std::vector<char> buffer(word, word + text_size(word) + 1);
    text_to_upper(buffer.data());
    return std::string(buffer.data());
}

// A reference with its levels checked; a character pointer whose length
// cannot be told is -33201.
void check_reference(diag_context& diag, const sym_entry* e, const char* text) {
    level_check(diag, e, text);
    // level_check lets a character reference stop one level short, so a fixchar pointer written
    // without "*" (1 level declared, 0 used) passes there and is caught only here.
    if (e->type_code == host_fixchar && pointer_incomplete(e))
        diag_error(diag, msg(dm_fixchar_pointer), text);
}

} // namespace

int descriptor_item_lookup(const char* word) {
    std::string w = upper(word ? word : "");
    for (const descriptor_word& d : descriptor_words)
        if (w == d.word) return d.code;
    return -1;
}

int diagnostics_item_lookup(const char* word) {
    std::string w = upper(word ? word : "");
    for (const diagnostics_word& d : diagnostics_words)
        if (w == d.word) return d.position;
    return -1;
}

bool pointer_incomplete(const sym_entry* e) {
    // Missing subscripts alone do not count: an array of 1 dimension with no pointer levels has 0
    // derefs against depth 0, so the result is false.
    return !ref_complete(e) && e->derefs_used != e->pointer_depth;
}

int check_descriptor_item(diag_context& diag, const char* word, const sym_entry* e,
                          const char* text, int header, int xopen) {
    int code = descriptor_item_lookup(word);
    if (xopen && (code == item_ilength || code == item_itype || code == item_idata))
        diag_warning(diag, msg(dm_xopen_item_extension));
    // A literal has no entry and skips the type test. A misfit takes the same -1 as an unknown
    // word, so both end in one report.
    if (code >= 0 && e && descriptor_words[code].integer_only && !is_integer_type(e->type_code))
        code = -1;
    if (code < 0) {
        diag_error(diag, msg(dm_host_variable_misfit), text);
        return -1;
    }
    if ((header != 0) != (code == item_count)) {
        diag_error(diag, msg(dm_item_not_allowed), word);
        return -1;
    }
    if (e) check_reference(diag, e, text);
    return code;
}

int check_diagnostics_item(diag_context& diag, const char* word, const sym_entry* e,
                           const char* text, int header) {
    int position = diagnostics_item_lookup(word);
    if (position >= 0 && e && diagnostics_words[position].integer_only &&
        !is_integer_type(e->type_code))
        position = -1;
    if (position < 0) {
        diag_error(diag, msg(dm_host_variable_misfit), text);
        return -1;
    }
    if ((header != 0) != (diagnostics_words[position].statement_form != 0)) {
        diag_error(diag, msg(dm_item_not_allowed), word);
        return -1;
    }
    if (!e) return -1;
    check_reference(diag, e, text);
    // Position 0 (NUMBER) is a valid result, so a caller has to test for a negative value, not for
    // zero.
    return position;
}
