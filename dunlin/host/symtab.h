// The symbol table of host variables. Declaration actions (decl.h) add
// variables, structure members, typedef names and structure tags; the brace
// tracking of the second pass and the "{" / "}" declaration units open and
// close block scopes; statements look names up. Look-ups run from the newest
// entry backwards, so an inner declaration hides an outer one, and closing a
// scope removes exactly the entries added since it opened.
//
// The host type codes are listed once, in HOST_TYPE_TABLE below; everything
// that needs a view of them (written C type, extension mark, character
// family) expands that table.
#pragma once
#include <cstdint>

struct diag_context;

// X(name, code, written, ext, chars) -- the host type codes.
//   name     constant suffix: host_<name>
//   code     the code passed to the runtime in the binding arrays
//   written  the C type the declaration is written back as (null: special)
//   ext      1 when the declared word is outside ANSI SQL (extension bit 1)
//   chars    1 for the character types (length = last array dimension)
#define HOST_TYPE_TABLE(X)                                                                         \
    X(char, 100, "char", 0, 1)                                                                     \
    X(short, 101, "short", 0, 0)                                                                   \
    X(int, 102, "int", 1, 0)                                                                       \
    X(long, 103, "long", 0, 0)                                                                     \
    X(float, 104, "float", 0, 0)                                                                   \
    X(double, 105, "double", 0, 0)                                                                 \
    X(decimal, 107, "dec_t", 1, 0)                                                                 \
    X(fixchar, 108, "char", 1, 1)                                                                  \
    X(string, 109, "char", 1, 1)                                                                   \
    X(date, 110, "long", 1, 0)                                                                     \
    X(money, 111, "dec_t", 1, 0)                                                                   \
    X(datetime, 112, "dtime_t", 1, 0)                                                              \
    X(locator, 113, "loc_t", 1, 0)                                                                 \
    X(varchar, 114, "char", 1, 1)                                                                  \
    X(interval, 115, "intrvl_t", 1, 0)                                                             \
    X(file, 116, "char", 1, 1)                                                                     \
    X(int8, 117, "long long", 1, 0)                                                                \
    X(boolean, 118, "char", 1, 0)                                                                  \
    X(lvarchar, 119, "char", 1, 1)                                                                 \
    X(void, -5, "void", 0, 0)                                                                      \
    X(struct, -2, "struct", 0, 0)                                                                  \
    X(typedef_name, -3, nullptr, 0, 0)                                                             \
    X(union, -4, "union", 0, 0)

enum host_type : std::int16_t {
#define HOST_TYPE_ENUM(name, code, written, ext, chars) host_##name = code,
    HOST_TYPE_TABLE(HOST_TYPE_ENUM)
#undef HOST_TYPE_ENUM
        host_pending = -1, // a declarator not yet completed
};

// Storage classes as the declaration writes them.
enum storage_class_code : std::int16_t {
    storage_none = 0,
    storage_auto = 1,
    storage_static = 2,
    storage_extern = 3,
    storage_register = 4,
};

// Datetime and interval field codes, as packed into a qualifier:
// digits * 256 + first field * 16 + last field.
enum qualifier_field : int {
    field_year = 0,
    field_month = 2,
    field_day = 4,
    field_hour = 6,
    field_minute = 8,
    field_second = 10,
    field_fraction = 12,
};

enum {
    symtab_max_scopes = 32,  // nested blocks before -33026
    symtab_max_structs = 16, // nested structure definitions before -33027
    symtab_max_name = 132,   // characters of a declared name before -33025
};

// One variable, structure member, typedef name, structure tag, or (in the
// input and output lists) one host-variable reference.
struct sym_entry {
    char* name;      // the declared name; for a reference, the reference text (owned)
    sym_entry* next; // list order (declaration order)
    sym_entry* prev;
    std::int16_t type_code;       // host type code; host_pending while a declarator is pending
    std::int32_t length;          // character length, decimal encoding p*256+s, or qualifier
    std::int16_t scope_level;     // block depth at the declaration (0 = file scope)
    std::int16_t precision;       // declared decimal or money precision (0 if none)
    std::int16_t scale;           // declared decimal or money scale (255 = floating)
    std::int16_t array_dims;      // array dimensions, the base type's included
    sym_entry* base;              // the typedef or structure entry the type came from, or null
    sym_entry* members;           // structure or union: its first member (chained by next)
    char* indicator_text;         // reference: the indicator's reference text (owned), or null
    sym_entry* indicator;         // reference: copy of the indicator's entry (owned), or null
    std::int16_t subscripts_used; // reference: subscripts written in it
    std::int16_t derefs_used;     // reference: "*" operators written in it
    std::int16_t member_count;    // structure or union: number of members
    std::int16_t pointer_depth;   // "*" levels and empty "[]", the base type's included
    std::int16_t first_dim;       // first dimension (character types: the one before the last)
    std::int16_t visiting;        // set while a structure is being walked (self-containment)
    std::int16_t storage_class;   // storage_class_code
    std::int32_t is_parameter;    // declared with PARAMETER or inside a parameter block
    std::int16_t owns_members;    // this entry's member tree is freed with it
    std::int16_t is_tag;          // type list: a structure or union tag, not a typedef name
    std::int16_t reported;        // reference: an error was reported for it already
    std::int16_t cast_data;       // the type is const, volatile or of a signed or unsigned
                                  // char: its address is cast to (char *) when bound
};

// A list with its ends and count (variables, types, forward tags,
// a statement's input or output references).
struct sym_list {
    sym_entry* first;
    sym_entry* last;
    int count;
};

extern sym_list variable_list;    // every declared variable, in declaration order
extern sym_list type_list;        // typedef names and structure and union tags
extern sym_list forward_tag_list; // structure tags used before their definition

// Written C type of a host type code (null for typedef names and unknown codes).
const char* host_type_written(int code);
// Extension bit 1 of a declared host type.
int host_type_is_extension(int code);
// 1 for the character types 100, 108, 109, 114 and 116.
int is_char_type(int code);
// 1 for the integer types 1, 2, 101, 102 and 103.
int is_integer_type(int code);

// Back to an empty table at scope 0 (start of a run; tests).
void symtab_reset();
// Current block depth (0 = file scope).
int scope_level();

// Opens a C block: saves both lists' ends and counts; beyond 32 levels
// reports -33026 (the level still grows).
void scope_push(diag_context& diag);
// Closes a C block: entries added since the matching push leave the lists and
// are freed; below level 0 reports -33204 and does nothing else.
void scope_pop(diag_context& diag);

// The brace tracking of C code and the "{" / "}" declaration units call these
// rather than scope_push/scope_pop: the "{" after a PARAMETER block (the
// function body) reuses the scope the block opened.
void scope_brace_open(diag_context& diag);
void scope_brace_close(diag_context& diag);
// PARAMETER: at file scope opens the parameter block's scope once; inside a
// block reports -33205. Returns 0, or 1 after the error.
int scope_parameter_block(diag_context& diag);
// 1 while a parameter block is open and its body "{" has not been seen.
int scope_in_parameter_block();

// The visible variable of that name, innermost first, or null.
sym_entry* find_variable(const char* name);
// The visible typedef name or tag of that name, or null.
sym_entry* find_type(const char* name);
// A member of a structure or union entry (variable, member or type), or null.
sym_entry* find_member(const sym_entry* structure, const char* name);
// The member list of a structure or union entry, found on the entry itself
// or along its base chain (a tag defined after the variable), or null.
sym_entry* entry_members(const sym_entry* entry);
// The number of members entry_members gives.
int entry_member_count(const sym_entry* entry);
// While code <= 0 and a base exists, take the base's code and base.
int resolve_type(int code, const sym_entry* base);
// The length of the entry, or when 0 the first non-zero length along base.
std::int32_t resolve_length(const sym_entry* entry);

// Allocates a zeroed entry owning a copy of name (null name allowed).
sym_entry* sym_entry_new(diag_context& diag, const char* name);
// Frees an entry, its texts, its indicator copy and (if it owns them) its
// members.
void sym_entry_free(sym_entry* entry);
// Appends an entry at the end of a list.
void sym_list_append(sym_list* list, sym_entry* entry);
// Unlinks an entry from a list (the entry is not freed).
void sym_list_remove(sym_list* list, sym_entry* entry);
