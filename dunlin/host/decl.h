// Declaration actions: the grammar calls one of these for each piece of a
// host-variable declaration, typedef or structure body, in source order.
// They write the declaration back as plain C while it is parsed (host types
// C does not know become the runtime's C types), enter variables, members,
// typedef names and tags into the symbol table, and hand datetime and
// interval variables to the qualifier initialization (init.h).
//
// Order of calls for one declaration (brackets: optional, braces: repeated):
//   decl_begin
//   [decl_parameter] [decl_typedef]
//   [decl_storage_class | decl_storage_string] [decl_type_qualifier]
//   one type action:
//     decl_type_basic | decl_type_decimal | decl_type_qualified | decl_type_name
//     | decl_struct_head, then either decl_struct_reference (no body) or
//       decl_struct_open { member } decl_struct_close
//   { declarator: decl_declarator_begin [decl_declarator_at] {decl_declarator_star}
//                 decl_declarator_name {decl_declarator_dimension}
//                 decl_declarator_end(has_initializer) [decl_initializer] }
//   decl_end                                            (at the ";")
// A member inside a structure body:
//   decl_member_begin, the type action(s), its declarators, decl_member_end.
// After a syntax or semantic error the grammar recovers at the ";" and calls
// decl_recover, which drops the unfinished declaration; what was written
// stays written.
//
// Actions that can report an error return 0, or 1 after reporting it (the
// grammar then starts its error recovery without a second report).
#pragma once

struct diag_context;

// Back to the state of a new run (structure counter, stacks); tests and the
// start of the second pass.
void decl_reset();

// Start of one declaration or typedef.
void decl_begin();
// PARAMETER: the declaration's variables are parameters; opens the parameter
// block's scope at file level (-33205 inside a block). Not written.
int decl_parameter(diag_context& diag);
// TYPEDEF: the declarators name types; writes "typedef ".
void decl_typedef();
// REGISTER, EXTERN, STATIC or AUTO (storage_class_code), written as the word
// followed by a blank.
void decl_storage_class(int storage_class, const char* word);
// "@" "(" string ")" before the type: writes the string's content and a
// blank; "?NE_VARDCL..." makes the class extern, "?NE_VARDEF..." none.
void decl_storage_string(const char* quoted);
// CONST or VOLATILE, written as the word followed by a blank.
void decl_type_qualifier(const char* word);
// CONST or VOLATILE after the type words, written as a blank and the word.
void decl_type_qualifier_after(const char* word);
// enum [tag]: an int, written as "enum" and the tag.
void decl_type_enum(const char* tag);
// The enum's body, the raw text between its braces: written as " {", the
// text, "}".
void decl_enum_body(const char* text);

// A type without parameters: char, short [int], long [int], int, float,
// double, dec_t, fixchar, string, varchar, date, datetime and interval
// without qualifier, dtime_t, intrvl_t, locator, loc_t, file, the 64-bit
// integers (int8, bigint, long long), boolean, lvarchar, void. code is the
// host type code; written is the C text when it differs from the table's
// (for "short int", "long int", "unsigned long"), else null. A variable of
// type void (a void pointer) is written back but is no host variable.
void decl_type_basic(int code, const char* written);
// decimal or money (code 107 or 111) with the precision and scale texts as
// written, null when absent. Checks -33012 and -33044.
int decl_type_decimal(diag_context& diag, int code, const char* precision, const char* scale);
// datetime or interval (code 112 or 115) with a qualifier: the field codes
// (qualifier_field) and the texts of "(n)" after the first field (interval
// only) and after a FRACTION last field, null when absent. Checks -1261,
// -1268 and the support library's qualifier check.
int decl_type_qualified(diag_context& diag, int code, int first_field, const char* first_precision,
                        int last_field, const char* last_precision);
// A typedef name used as a type; -33200 when it is not a visible typedef.
int decl_type_name(diag_context& diag, const char* name);

// struct or union (code -2 or -4) with the optional "@" "(" string ")" text
// (quoted, or null) and tag (or null); writes the keyword and tag.
void decl_struct_head(int code, const char* at_string, const char* tag);
// The structure is used without a body: a known tag, or a forward tag.
int decl_struct_reference(diag_context& diag);
// "{" of a structure body. Past 16 levels reports -33027, and a tag defined
// again at the same level -33011 and -33050; either way the body is still
// read (the too deep one defines nothing), so parsing goes on normally.
int decl_struct_open(diag_context& diag);
// "}" of a structure body: stores the members, restores the enclosing
// structure.
int decl_struct_close();
// Start and ";" of one member declaration inside a structure body.
void decl_member_begin();
void decl_member_end();

// Start of a declarator; writes the "," that separates it from the previous
// one.
void decl_declarator_begin();
// "@" "(" string ")" inside a declarator: writes its content and a blank.
void decl_declarator_at(const char* quoted);
// One "*" of the declarator.
void decl_declarator_star();
// CONST or VOLATILE after a "*" of the declarator.
void decl_declarator_qualifier(const char* word);
// "(" parameters ")" after the declarator's name: a function prototype,
// written back and entered nowhere.
void decl_declarator_parameters(const char* text);
// The declarator's name: writes the blank, the stars and the name.
void decl_declarator_name(const char* name);
// One "[...]" dimension with the raw text between the brackets ("" for []).
// An integer expression of literals, + - * / and parentheses is written as
// its value; anything else is copied as written.
void decl_declarator_dimension(const char* text);
// End of the declarator's name and dimensions, before its "=", "," or ";":
// enters the variable, member or typedef name. has_initializer is 1 when "="
// follows. Checks -33025, -33009, -33014, -33011, -33050, -33207; a faulty
// declarator is reported and dropped here, and the declaration goes on, so
// this returns 0.
int decl_declarator_end(diag_context& diag, int has_initializer);
// The initializer text after "=", up to (not including) the ";": written as
// " = " and the text; later declarators inside it are not entered.
void decl_initializer(const char* text);
// The declaration's ";": writes ";" and a newline, then the statements that
// set the qualifiers of automatic datetime and interval variables.
void decl_end(diag_context& diag);
// Error recovery reached the declaration's ";": drops the unfinished
// declaration and any open structure bodies.
void decl_recover();

// A lone "{" or "}" declaration unit: written, and the block scope follows
// it (a "{" right after a parameter block reuses that block's scope).
void decl_block_open(diag_context& diag);
void decl_block_close(diag_context& diag);

// Extension bit 1 when a type word used since the last call is outside ANSI
// SQL; the grammar adds it to the statement's marks. Reading clears it.
int decl_extension_marks();

// Evaluates an integer dimension expression of literals, + - * / and
// parentheses. Returns 1 and the value, or 0 when the text is anything else
// (or divides by zero or overflows).
int dimension_value(const char* text, long* value);
