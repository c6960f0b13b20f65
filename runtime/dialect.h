// The SQL dialect of embedded statements, adapted to what SQLite speaks.
// Input: statement text as the preprocessor writes it (tokens separated by
// blanks, "?" placeholders, double-quoted string literals). Output: the
// SQLite text and what the call layer must do besides running it. Only the
// statement's own text is rewritten; values arrive through placeholders and
// never become SQL text.
#pragma once

#include <functional>
#include <string>
#include <vector>

// A column of a table, as its declared type reads (type code and length
// as column_decl holds them); serial: the table's numbered column;
// default_value: the SQL text of its DEFAULT ("" when it has none).
struct dialect_column {
    std::string name;
    int type;
    int length;
    bool serial = false;
    std::string default_value;
};
// A table as the rewrite of INSERT and UPDATE needs it: its name as made,
// the database holding it ("main" or "temp") and its columns in order.
struct dialect_table {
    std::string name;
    std::string schema;
    std::vector<dialect_column> columns;
};
// Looks up a table named as the statement writes it; false when there is
// none.
using dialect_schema = std::function<bool(const std::string& table, dialect_table* out)>;

// The column type a placeholder's value is stored as (type -1: none).
struct dialect_target {
    int type = -1;
    int length = 0;
};

struct dialect_result {
    enum action_t {
        run,             // run sql
        noop,            // accepted, no effect (SET, LOCK, UPDATE STATISTICS...)
        create_database, // name holds the database
        drop_database,   // name holds the database
        unsupported,     // name holds the statement's leading words
    };
    action_t action = run;
    std::string sql;                        // the statement for SQLite
    std::string name;                       // database name, or what is unsupported
    std::string insert_table;               // the table of an INSERT
    std::vector<std::string> prepare_first; // statements to run before sql is prepared
                                            // (they make a table it names)
    std::vector<std::string> before;        // statements to run before sql's first step
    std::vector<std::string> after;         // statements to run after sql succeeded
    std::string typed_table;                // a table CREATE or ALTER TABLE made or changed
    std::string renamed_from;               // ALTER TABLE ... RENAME TO: the old name
    bool creates = false;                   // CREATE TABLE (of typed_table)
    bool if_absent = false;                 // CREATE TABLE IF NOT EXISTS
    bool ddl = false;                       // changes the schema
    std::string temp_table;                 // SELECT ... INTO TEMP: the table it fills
    bool row_id = false;                    // a SELECT ... FOR UPDATE: its last column is the rowid
    std::string current_of;                 // UPDATE/DELETE ... WHERE CURRENT OF: the cursor, whose
                                            // current rowid is bound to the last placeholder
    std::vector<dialect_target> targets;    // INSERT and UPDATE: each placeholder's column type
};

// Translates one statement. A text that cannot be tokenised (an unclosed
// quote) is passed on unchanged so that SQLite reports the syntax error.
// With row_id set (a scroll cursor, which can fetch by row identifier) a
// plain SELECT also reads each row's rowid as a hidden last column; a
// SELECT DISTINCT or UNIQUE, or a compound one, is left as it is since the
// extra column would change its rows.
// With schema given, an INSERT or UPDATE converts what it stores into each
// typed column: a placeholder that is a whole value has its column's type
// in targets, for the caller to convert the bound value; any other value
// (a literal, an expression, a column of INSERT ... SELECT) is wrapped in
// sqlrun_store(type, length, value), which converts it or fails with the
// error number that refuses it. The value of a table's serial column passes
// through sqlrun_serial(schema, table, value), which numbers a NULL or 0.
dialect_result dialect_translate(const std::string& text, bool row_id = false,
                                 const dialect_schema* schema = nullptr);

// The pieces of the translation that another backend's dialect builds on.
// A token of statement text: quoted strings whole (in single quotes, a
// quote inside doubled), words with their lower-case form, "?" placeholders.
// A name with bytes beyond ASCII is kept in backquotes.
struct dialect_token {
    enum kind_t { word, number, string, punct, placeholder } kind;
    std::string text;  // as SQLite should see it
    std::string lower; // words: lower case
};
// False for a text with an unclosed quote.
bool dialect_tokenise(const std::string& text, std::vector<dialect_token>* out);
// The same for a text in SQLite's own form (as it keeps a trigger): a name
// in double quotes or backquotes is a word, kept in backquotes.
bool dialect_tokenise_sqlite(const std::string& text, std::vector<dialect_token>* out);
// A qualifier ("field [(n)] TO field [(n)]") at *i: its code, *i advanced
// past it; 0 when there is none.
int dialect_qualifier(const std::vector<dialect_token>& v, size_t* i, bool interval);
// The parentheses open during a walk over a statement's tokens, and for
// each whether it holds EXTEND's arguments.
struct dialect_parens {
    int depth = 0;
    std::vector<bool> extend_args;
    // Takes the token at i into account, before the walk looks at it.
    void step(const std::vector<dialect_token>& v, size_t i);
};
// At the comma v[i]: when it starts EXTEND's second argument, a qualifier
// followed by ")", the qualifier's code and *end at that ")"; else 0. In any
// other list a field name after a comma is a column's name ("(k, day)").
int dialect_extend_qualifier(const dialect_parens& parens, const std::vector<dialect_token>& v,
                             size_t i, size_t* end);
// The tokens from..to joined with single blanks.
std::string dialect_join(const std::vector<dialect_token>& v, size_t from, size_t to);
// True when v begins with the blank-separated lower-case words; *count is
// the number of tokens they take.
bool dialect_starts_with(const std::vector<dialect_token>& v, const char* words, size_t* count);
// The literal inside DATETIME ( ... ) or INTERVAL ( ... ): the tokens joined
// without blanks except between two numbers.
std::string dialect_literal_body(const std::vector<dialect_token>& v, size_t from, size_t to);
// Tokens [from, to) split at the commas outside parentheses.
std::vector<std::pair<size_t, size_t>> dialect_split_commas(const std::vector<dialect_token>& v,
                                                            size_t from, size_t to);
// The index of the ")" that closes the "(" at open, or v.size().
size_t dialect_closing(const std::vector<dialect_token>& v, size_t open);
// True for the column types whose values are converted or refused when
// stored.
bool dialect_typed_column(const dialect_column& c);
// FROM a, OUTER b ... as LEFT JOINs whose ON conditions come from WHERE;
// an OUTER table without a condition joins "ON 1".
void dialect_outer_joins(std::vector<dialect_token>* v);
// The statements of a text, split at its semicolons (those outside quoted
// strings and names, and inside a CREATE TRIGGER only the one after its
// END), each without its semicolon and without surrounding blanks; empty
// statements are dropped. A text with an unclosed quote is one statement.
std::vector<std::string> dialect_split(const std::string& text);

// The SQL functions the translated text calls besides SQLite's own, each
// implemented by the backend: name, number of arguments (-1 any).
struct dialect_function {
    const char* name;
    int args;
};
extern const dialect_function dialect_functions[];
extern const int dialect_function_count;

// The name of the trigger that numbered a table's serial column in
// databases made before the runtime numbered them itself.
std::string dialect_serial_trigger(const std::string& table);
// The table of each serial column's highest number so far (one row a table:
// tabname, high, colname).
extern const char* const dialect_serial_marks;

// Rewrites the INSERT or UPDATE in v as dialect_translate describes, and
// fills r->targets; other statements are left as they are. In a CREATE
// TRIGGER each INSERT and UPDATE of its body is rewritten so, except that a
// value is wrapped in sqlrun_trigger_store (the same function by a name of
// its own) and the value of a column left out in sqlrun_left_out (which
// gives its argument): so the trigger can be made again from SQLite's text
// when its tables' columns change.
void dialect_store_values(std::vector<dialect_token>* v, const dialect_schema& schema,
                          dialect_result* r);
// A trigger as SQLite keeps it (text: its CREATE TRIGGER), made again for
// the columns its INSERT and UPDATE statements store into as the tables
// have them now: true with the new CREATE TRIGGER in *out when that
// differs.
bool dialect_trigger_again(const std::string& text, const dialect_schema& schema, std::string* out);
