// Texts of name and descriptor operands, built from the templates of cmisc.
#include "dunlin/codegen/names_text.h"

#include "dunlin/codegen/cmisc.h"

std::string name_text(const name_operand* name) {
    if (!name) return std::string(NULL_CHARP);
    // A positive number wins over any text: number 7 gives "_Cn7" even when text is set.
    if (name->number > 0) return format_text(T_NAME_CONSTANT, name->number);
    return std::string(name->text && *name->text ? name->text : NULL_CHARP);
}

std::string cursor_expression(const name_operand* name, int purpose) {
    return format_text(T_LOCATE_CURSOR, name_text(name).c_str(), purpose);
}

std::string descriptor_text(const descriptor_operand* desc, int want_sql, const char* fallback) {
    // Both flags are reduced to bool before comparing, so any nonzero value means an SQL
    // descriptor; a descriptor of the other sort yields the fallback.
    if (desc && desc->name && *desc->name && (desc->is_sql_descriptor != 0) == (want_sql != 0))
        return std::string(desc->name);
    return std::string(fallback);
}
