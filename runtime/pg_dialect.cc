// PostgreSQL dialect adaptation, driven by tables as the SQLite one is:
// statements recognised by their leading words, words replaced in place,
// and column types. The tokeniser is the SQLite dialect's, so a rewrite
// never looks inside a quoted string.
#include "runtime/pg_dialect.h"

#include "runtime/sql_literal.h"
#include "runtime/pg_catalog.h"

#include "runtime/coltypes.h"
#include "runtime/decnum.h"
#include "runtime/typecodes.h"
#include "runtime/pg_values.h"
#include "runtime/timevals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using token = dialect_token;

// The table is tried from the top and the first rule whose words begin the statement decides, so a
// longer form must stand before its own prefix: "set lock mode" comes before "set", which would
// otherwise make it a no-op. A statement that matches no rule keeps the defaults of dialect_result
// and goes through the general rewrite. The ddl flag also switches on the table and column
// handling further on.
struct statement_rule {
    const char* words;
    dialect_result::action_t action;
    bool ddl;
};
// LOCK TABLE waits for nothing outside a transaction here, as on SQLite:
// the server takes its own locks for each statement.
const statement_rule statement_rules[] = {
    {"create database", dialect_result::create_database, false},
    {"drop database", dialect_result::drop_database, false},
    {"rollforward database", dialect_result::noop, false},
    {"set lock mode", dialect_result::run, false},
    {"set", dialect_result::noop, false},
    {"lock table", dialect_result::noop, false},
    {"unlock table", dialect_result::noop, false},
    {"update statistics", dialect_result::noop, false},
    {"grant", dialect_result::noop, false},
    {"revoke", dialect_result::noop, false},
    {"create procedure", dialect_result::run, true},
    {"drop procedure", dialect_result::run, true},
    {"execute procedure", dialect_result::run, false},
    {"create synonym", dialect_result::unsupported, false},
    {"create table", dialect_result::run, true},
    {"create temp table", dialect_result::run, true},
    {"drop table", dialect_result::run, true},
    {"alter table", dialect_result::run, true},
    {"create index", dialect_result::run, true},
    {"create unique index", dialect_result::run, true},
    {"create cluster index", dialect_result::run, true},
    {"drop index", dialect_result::run, true},
    {"create view", dialect_result::run, true},
    {"drop view", dialect_result::run, true},
};

// The word is compared with the token's lower-case text, so rules are written in lower case. These
// rules come last in the token loop: a word that an earlier branch has handled, such as EXTEND in
// a select list, does not reach them.
struct word_rule {
    const char* word;
    const char* replacement;
};
const word_rule word_rules[] = {
    {"today", "CURRENT_DATE"},
    {"extend", "sqlrun_extend"},
    {"unique", "DISTINCT"}, // only after SELECT; see below
    {"==", "="},
    {"nvl", "coalesce"},
    {"minus", "EXCEPT"},
};

// Column types: the dialect's word, its type code, and the server's type
// (printf form with the length or precision and scale where it has them).
enum type_args { no_args, length_arg, precision_scale, qualifier };
// A type without a code of the dialect's own: its column keeps no comment.
const int no_code = -1;
// One spelling of a column type. Several words may share a code, since it is the code and the
// length that are kept for the column, not the word the user wrote. The args member says what
// column_type() may read after the word: nothing, one length, precision and scale, or a DATETIME
// or INTERVAL qualifier.
struct type_rule {
    const char* word;
    int code;
    type_args args;
    const char* server;
    int default_length; // CHAR's 1; VARCHAR's 255
};
// An empty server type means that qualified_type() works it out from the qualifier. The default
// length goes into the declared type when no length is written, so plain VARCHAR is declared as
// 255; for the decimal types and the qualified ones column_type() replaces it with a packed value.
const type_rule type_rules[] = {
    // Character columns are the server's text, cut to their length by the
    // table's type trigger as the dialect cuts them (the server would refuse
    // a longer value before any trigger could).
    {"char", COL_CHAR, length_arg, "text", 1},
    {"character", COL_CHAR, length_arg, "text", 1},
    {"nchar", COL_CHAR, length_arg, "text", 1},
    {"varchar", COL_VARCHAR, length_arg, "text", 255},
    {"nvarchar", COL_VARCHAR, length_arg, "text", 255},
    {"lvarchar", COL_LVARCHAR, length_arg, "text", 2048},
    {"smallint", COL_SMALLINT, no_args, "smallint", 0},
    {"integer", COL_INTEGER, no_args, "integer", 0},
    {"int", COL_INTEGER, no_args, "integer", 0},
    {"int8", COL_INT8, no_args, "bigint", column_wide_integer},
    {"bigint", COL_INT8, no_args, "bigint", column_wide_integer},
    {"serial", COL_SERIAL, no_args, "serial", 0},
    {"serial8", COL_SERIAL8, no_args, "bigserial", column_wide_integer},
    {"bigserial", COL_SERIAL8, no_args, "bigserial", column_wide_integer},
    {"float", COL_FLOAT, length_arg, "double precision", 0},
    {"double", COL_FLOAT, no_args, "double", 0},
    {"smallfloat", COL_SMALLFLOAT, no_args, "real", 0},
    {"real", COL_SMALLFLOAT, no_args, "real", 0},
    {"decimal", COL_DECIMAL, precision_scale, "numeric", 16},
    {"dec", COL_DECIMAL, precision_scale, "numeric", 16},
    {"numeric", COL_DECIMAL, precision_scale, "numeric", 16},
    {"money", COL_MONEY, precision_scale, "numeric", 16},
    {"date", COL_DATE, no_args, "date", 0},
    {"datetime", COL_DATETIME, qualifier, "", 0},
    {"interval", COL_INTERVAL, qualifier, "", 0},
    {"text", COL_TEXT, no_args, "text", 0},
    {"byte", COL_BYTE, no_args, "bytea", 0},
    {"blob", COL_BYTE, no_args, "bytea", 0},
    {"boolean", COL_BOOL, no_args, "boolean", 1},
};

// Null is the answer for "not a type", and callers rely on it to tell a column definition from a
// constraint or a cast to a type of the server's own. A token that is not a word, such as a quoted
// string, is refused before its text is compared.
const type_rule* find_type(const token& t) {
    if (t.kind != token::word) return nullptr;
    for (const type_rule& r : type_rules)
        if (t.lower == r.word) return &r;
    return nullptr;
}

// The text may be a whole piece of SQL, such as "CAST(" or "DROP COLUMN a", and goes out as one
// token. No lowered copy is made of it, so a later test has to look at text to find such a token.
// Parentheses inside it are not counted by the scans that compare a token with "(" or ")".
token word(const std::string& text) {
    return token{token::word, text, ""};
}
token punct(const char* text) {
    return token{token::punct, text, ""};
}

// A name as the server reads it: backquoted names (letters beyond ASCII)
// in double quotes.
std::string server_name(const token& t) {
    // A word that does not begin with a backquote is returned as written, with its case unchanged.
    if (t.kind != token::word || t.text.empty() || t.text[0] != '`') return t.text;
    std::string raw;
    // The loop leaves out the enclosing backquotes and reads a doubled one inside as a single
    // character, so `a``b` gives a`b.
    for (size_t k = 1; k + 1 < t.text.size(); k++) {
        raw += t.text[k];
        if (t.text[k] == '`') k++;
    }
    // A double quote within the name must be doubled, or it would end the quoted name early: a"b
    // becomes "a""b".
    std::string q = "\"";
    for (char c : raw) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// "(a)" or "(a, b)" at i: the numbers, i past them.
int paren_numbers(const std::vector<token>& v, size_t* i, int* a, int* b) {
    // The result is how many numbers were read: "(10)" gives 1 and moves i by three tokens, "(8,
    // 2)" gives 2 and moves it by five. On 0 the position is unchanged, so a type without numbers
    // is read on from the same token. *a may have been written even then, so the count has to be
    // checked before a is used.
    size_t k = *i;
    if (k + 2 >= v.size() + 0 || v[k].text != "(" || v[k + 1].kind != token::number) return 0;
    *a = std::atoi(v[k + 1].text.c_str());
    if (v[k + 2].text == ")") {
        *i = k + 3;
        return 1;
    }
    if (k + 4 < v.size() && v[k + 2].text == "," && v[k + 3].kind == token::number &&
        v[k + 4].text == ")") {
        *b = std::atoi(v[k + 3].text.c_str());
        *i = k + 5;
        return 2;
    }
    return 0;
}

// The server's type for a DATETIME or INTERVAL qualifier.
std::string qualified_type(int q, bool interval) {
    // Fields are numbered from 0 for year to 6 for fraction, so a range that starts at 3 or later
    // has no date part and becomes a time. HOUR TO MINUTE gives time(0), YEAR TO FRACTION(3) gives
    // timestamp(3). The precision counts only when the range ends in the fraction.
    qual_range r = qual_split(q);
    char buf[64];
    if (!interval) {
        int p = r.last == 6 ? r.frac_digits : 0;
        if (r.first >= 3)
            std::snprintf(buf, sizeof buf, "time(%d)", p);
        else
            std::snprintf(buf, sizeof buf, "timestamp(%d)", p);
        return buf;
    }
    // "second" stands twice because the server has no fraction field: the fraction is the
    // precision of its seconds. A range ending at field 6 is therefore named as ending in seconds.
    static const char* const names[] = {"year",   "month",  "day",   "hour",
                                        "minute", "second", "second"};
    std::string fields = names[r.first];
    // SECOND TO FRACTION is left out here, since it would read "second to second"; it stays plain
    // "second" and takes its digits below.
    if (r.last != r.first && !(r.first == 5 && r.last == 6))
        fields += std::string(" to ") + names[r.last];
    // The server has no MONTH TO ... or DAY-first ranges beyond its own list;
    // those that it lacks take the whole interval.
    static const char* const known[] = {"year",
                                        "month",
                                        "day",
                                        "hour",
                                        "minute",
                                        "second",
                                        "year to month",
                                        "day to hour",
                                        "day to minute",
                                        "day to second",
                                        "hour to minute",
                                        "hour to second",
                                        "minute to second"};
    bool ok = false;
    for (const char* k : known)
        if (fields == k) ok = true;
    std::string t = ok ? "interval " + fields : "interval";
    // The digits follow the fields, or the bare word when the range is not in the list: DAY TO
    // FRACTION(3) gives "interval day to second(3)", and a range the server lacks that ends in a
    // fraction gives "interval(3)".
    if (r.last == 6) {
        std::snprintf(buf, sizeof buf, "(%d)", r.frac_digits);
        t += buf;
    }
    return t;
}

// The literal of a DATETIME (...) or INTERVAL (...): its text as the
// server reads it for the qualifier's type.
std::string literal(const std::string& body, int q, bool interval, bool* ok) {
    // An empty result with *ok false means that the body does not fit the qualifier; the caller
    // then leaves the words as they were written.
    long f[DT_SLOTS], g[DT_SLOTS];
    char buf[96];
    // The parsers take the qualifier by address, so they get a copy; q itself must stay as
    // declared for the formatting and for the cast's type.
    int qq = q;
    *ok = false;
    if (interval) {
        short neg = 0;
        if (inv_parse_fields(body.c_str(), static_cast<int>(body.size()), &qq, &neg, f) != 0)
            return std::string();
        // The interval goes by way of its text in the dialect's own form: it is parsed into
        // fields, written out for the qualifier, then turned by pg_from_cell() into the text the
        // server reads. The cell points into buf, so buf must not be reused before that call.
        cell c;
        c.kind = cell::text;
        if (inv_format_fields(f, neg, q, buf, sizeof buf) != 0) return std::string();
        c.p = buf;
        c.n = static_cast<int>(std::strlen(buf));
        std::string text;
        bool binary;
        if (pg_from_cell(pg_interval, c, &text, &binary) != 0) return std::string();
        *ok = true;
        return "CAST(" + sql_literal(text) + " AS " + qualified_type(q, true) + ")";
    }
    if (dt_parse_fields(body.c_str(), static_cast<int>(body.size()), &qq, f) != 0)
        return std::string();
    qual_range r = qual_split(q);
    bool clock = r.first >= 3;
    // The server reads no partial date such as 2024-03 as a timestamp, so the fields are extended
    // to the full range first: from the year when the qualifier has a date part, from the hour
    // when it has only a clock part. The cast still names the type of the original qualifier.
    int full = qual_make(clock ? 3 : 0, 6, 5, false, 0);
    dt_extend_fields(f, q, g, full);
    if (dt_format_fields(g, full, buf, sizeof buf) != 0) return std::string();
    *ok = true;
    return "CAST(" + sql_literal(buf) + " AS " + qualified_type(q, false) + ")";
}

// CURRENT [qualifier]: the clock's value of that range.
std::string current_value(int q) {
    // This serves CURRENT outside the select list, where a value of a server type is wanted rather
    // than text. YEAR TO DAY gives CURRENT_DATE, HOUR TO SECOND gives LOCALTIME(0) and YEAR TO
    // FRACTION(3) gives LOCALTIMESTAMP(3).
    qual_range r = qual_split(q);
    char buf[48];
    int p = r.last == 6 ? r.frac_digits : 0;
    if (r.first == 0 && r.last <= 2) return "CURRENT_DATE";
    if (r.first >= 3) {
        std::snprintf(buf, sizeof buf, "LOCALTIME(%d)", p);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "LOCALTIMESTAMP(%d)", p);
    return buf;
}

// The server's format of a DATETIME qualifier's literal text, for to_char.
std::string text_format(int q) {
    // parts and seps are both indexed by field number, and a separator is written before its field
    // except for the first one. YEAR TO MINUTE gives "YYYY-MM-DD HH24:MI" and SECOND TO
    // FRACTION(3) gives "SS.FF3".
    static const char* const parts[] = {"YYYY", "MM", "DD", "HH24", "MI", "SS", "FF"};
    static const char seps[] = {0, '-', '-', ' ', ':', ':', '.'};
    qual_range r = qual_split(q);
    std::string f;
    for (int k = r.first; k <= r.last && k < 7; k++) {
        if (k > r.first) f += seps[k];
        f += parts[k];
        if (k == 6) f += std::to_string(r.frac_digits);
    }
    return f;
}

// Holds what the server's type cannot tell: CHAR(10) becomes plain text there, so the declared
// type and length are written to the column's comment once the table statement has run. The name
// is already in the server's form.
struct column_note {
    std::string name;
    column_decl decl;
};

// Reads a column type at i (the word after a column's name); appends the
// server's type to out and the declared type to *decl. False when the
// word is no type of the dialect.
bool column_type(const std::vector<token>& v, size_t* i, std::vector<token>& out, column_decl* decl,
                 long* serial_start) {
    // On success exactly one token is added to out, which is why callers that pass an empty vector
    // read type[0]. When the word is no type, nothing has been changed: neither out, nor *decl,
    // nor the position.
    const type_rule* rule = find_type(v[*i]);
    if (rule == nullptr) return false;
    size_t k = *i + 1;
    int a = 0, b = -1;
    char buf[64];
    std::string server = rule->server;
    decl->type = rule->code;
    decl->length = rule->default_length;
    switch (rule->args) {
    case no_args:
        // SERIAL(100) gives a start of 100. Without a number *serial_start is not touched, so the
        // caller's own 0 stands for "none given".
        if ((rule->code == COL_SERIAL || rule->code == COL_SERIAL8) &&
            paren_numbers(v, &k, &a, &b) == 1)
            *serial_start = a;
        if (std::strcmp(rule->word, "double") == 0 && k < v.size() && v[k].lower == "precision")
            k++;
        if (std::strcmp(rule->word, "double") == 0) server = "double precision";
        break;
    case length_arg:
        // paren_numbers() is called before the code is tested, so that the "(n)" of FLOAT(n) is
        // passed over too; its value is dropped and the length set to 0. VARCHAR(40, 10) gives
        // length 40 and minimum 10. Without a second number b stays -1 and no minimum is recorded.
        if (paren_numbers(v, &k, &a, &b) >= 1 && rule->code != COL_FLOAT) decl->length = a;
        if (rule->code == COL_VARCHAR && b > 0) decl->min_length = b;
        if (rule->code == COL_FLOAT) decl->length = 0;
        break;
    case precision_scale: {
        int n = paren_numbers(v, &k, &a, &b);
        // DECIMAL(8) has a precision but no scale and so floats, while MONEY without a scale has
        // 2. With no numbers at all the precision is 16.
        int precision = n >= 1 ? a : 16;
        int scale = n == 2 ? b : (rule->code == COL_MONEY ? 2 : DEC_FLOATING);
        if (n == 0 && rule->code == COL_MONEY) scale = 2;
        // Precision and scale are packed into the one length: DECIMAL(10, 2) is 10 * 256 + 2 =
        // 2562 and plain MONEY is 16 * 256 + 2 = 4098. A floating decimal becomes the server's
        // numeric without arguments, so its precision is kept only here.
        decl->length = precision * 256 + scale;
        if (scale == DEC_FLOATING)
            server = "numeric";
        else {
            std::snprintf(buf, sizeof buf, "numeric(%d,%d)", precision, scale);
            server = buf;
        }
        break;
    }
    case qualifier: {
        bool interval = rule->code == COL_INTERVAL;
        int q = dialect_qualifier(v, &k, interval);
        // A zero qualifier means that none was written. INTERVAL is then read as DAY TO
        // FRACTION(5) and DATETIME as YEAR TO FRACTION(3). The qualifier itself is stored as the
        // length, which is where casts() and pg_type_trigger() look for it.
        if (q == 0) q = interval ? qual_make(2, 6, 5, true, 9) : qual_make(0, 6, 3, false, 0);
        decl->length = q;
        server = qualified_type(q, interval);
        break;
    }
    }
    out.push_back(word(server));
    *i = k;
    return true;
}

bool is_clause_end(const token& t) {
    return t.text == "," || t.text == ")";
}

// A procedure of the dialect's stored-procedure language as a server
// function in PL/pgSQL:
//   CREATE PROCEDURE name ([param type, ...]) [RETURNING type, ...;]
//     DEFINE v type; LET v = e; IF c THEN ... [ELIF c THEN ...] [ELSE ...]
//     END IF; FOR v = a TO b [STEP s] ... END FOR; WHILE c ... END WHILE;
//     RETURN [e, ...] [WITH RESUME]; SQL statements;
//   END PROCEDURE
// The values a procedure returns are the columns of its rows, so that
// EXECUTE PROCEDURE reads them as a SELECT does. False when the text is not
// of that form (the server then reports it).
bool procedure_text(const std::vector<token>& v, std::string* out) {
    // These words mark where the next statement begins after a FOR or WHILE header, which has no
    // closing word of its own in the dialect.
    static const char* const starts[] = {"define", "let",    "if",     "elif",    "else",
                                         "end",    "for",    "while",  "return",  "select",
                                         "insert", "update", "delete", "execute", "raise"};
    auto starts_statement = [&](size_t k) {
        if (v[k].kind != token::word) return false;
        for (const char* w : starts)
            if (v[k].lower == w) return true;
        return false;
    };
    // Tokens from k up to the first of stop words at depth 0 (or ";").
    auto until = [&](size_t& k, std::initializer_list<const char*> stops, bool statement_start) {
        // The token that ends the part is not consumed, so callers step over a stop word
        // themselves. A stop word or ";" inside parentheses belongs to the expression. With
        // statement_start set, a word of the list above also ends the part, but not as its first
        // token, so the scan takes in at least one token before such a word can end it.
        std::vector<token> part;
        int level = 0;
        for (; k < v.size(); k++) {
            if (v[k].text == "(") level++;
            if (v[k].text == ")") level--;
            if (level == 0 && v[k].text == ";") break;
            bool stop = false;
            for (const char* w : stops)
                if (level == 0 && (v[k].lower == w || v[k].text == w)) stop = true;
            if (stop || (statement_start && level == 0 && !part.empty() && starts_statement(k)))
                break;
            part.push_back(v[k]);
        }
        return dialect_join(part, 0, part.size());
    };
    // The first two tokens are CREATE PROCEDURE, which the caller has already matched.
    size_t i = 2;
    if (i >= v.size()) return false;
    std::string name = server_name(v[i++]);
    if (i >= v.size() || v[i].text != "(") return false;
    i++;
    std::string params;
    while (i < v.size() && v[i].text != ")") {
        if (v[i].text == ",") {
            i++;
            continue;
        }
        // A parameter must have a type of the dialect, or the whole text is given up. Only the
        // server's type is used, so a CHAR(10) parameter is declared as text and its length is
        // dropped.
        std::vector<token> type;
        column_decl d;
        long start = 0;
        std::string pname = server_name(v[i++]);
        if (i >= v.size() || !column_type(v, &i, type, &d, &start)) return false;
        if (!params.empty()) params += ", ";
        params += pname + " " + type[0].text;
    }
    if (i >= v.size()) return false;
    i++;
    // The server types of the returned values, in order. Their number fixes the columns sqlrun_r1,
    // sqlrun_r2 and so on, which the RETURN branch assigns and the function's header declares; the
    // two must keep the same names.
    std::vector<std::string> returns;
    if (i < v.size() && v[i].lower == "returning") {
        i++;
        while (i < v.size() && v[i].text != ";") {
            if (v[i].text == ",") {
                i++;
                continue;
            }
            std::vector<token> type;
            column_decl d;
            long start = 0;
            if (!column_type(v, &i, type, &d, &start)) return false;
            returns.push_back(type[0].text);
        }
        i++;
    }
    // Declarations are gathered apart from the statements, because PL/pgSQL wants them in one
    // block ahead of BEGIN, while DEFINE may be met anywhere in the text.
    std::string declare, body;
    while (i < v.size()) {
        const token& t = v[i];
        if (t.text == ";") {
            i++;
            continue;
        }
        // PL/pgSQL closes FOR and WHILE alike with END LOOP, so any END other than END IF and END
        // PROCEDURE becomes that. END PROCEDURE stops the reading, and tokens after it are
        // dropped.
        if (t.lower == "end" && i + 1 < v.size()) {
            const std::string& what = v[i + 1].lower;
            i += 2;
            if (what == "procedure") break;
            body += what == "if" ? "END IF; " : "END LOOP; ";
            continue;
        }
        if (t.lower == "define") {
            // DEFINE a, b type [, c type]: each name takes the type after it.
            i++;
            std::vector<std::string> names;
            while (i < v.size() && v[i].text != ";") {
                if (v[i].text == ",") {
                    i++;
                    continue;
                }
                std::vector<token> type;
                column_decl d;
                long start = 0;
                // The type is tried on a copy of the position, so a word that is no type is read
                // again as a name. The test for pending names comes first, so a variable that is
                // itself called "date" is taken as a name at the start of a list. DEFINE a, b
                // INTEGER gives "a integer; b integer; ".
                size_t k = i;
                if (!names.empty() && column_type(v, &k, type, &d, &start)) {
                    for (const std::string& n : names)
                        declare += n + " " + type[0].text + "; ";
                    names.clear();
                    i = k;
                    continue;
                }
                names.push_back(server_name(v[i++]));
            }
            // Names left over without a type mean that the text is not of the expected form.
            if (!names.empty()) return false;
            continue;
        }
        if (t.lower == "let") {
            i++;
            std::string target = until(i, {"="}, false);
            i++;
            // The expression is translated as the list of a SELECT, so that it gets the same
            // rewrites as an expression in a query, such as division that keeps its fraction.
            // substr(7) then removes the seven characters of "select " again.
            body += target +
                    " := " + pg_dialect_translate("select " + until(i, {}, false)).sql.substr(7) +
                    "; ";
            continue;
        }
        if (t.lower == "if" || t.lower == "elif") {
            i++;
            std::string cond = until(i, {"then"}, false);
            i++;
            body += std::string(t.lower == "if" ? "IF " : "ELSIF ") + cond + " THEN ";
            continue;
        }
        if (t.lower == "else") {
            i++;
            body += "ELSE ";
            continue;
        }
        if (t.lower == "for") {
            i++;
            std::string var = until(i, {"="}, false);
            i++;
            std::string from = until(i, {"to"}, false);
            i++;
            // The upper bound ends at STEP or at the first word of the loop's body. FOR n = 1 TO
            // 10 STEP 2 becomes "FOR n IN 1 .. 10 BY 2 LOOP ".
            std::string to = until(i, {"step"}, true);
            std::string step;
            if (i < v.size() && v[i].lower == "step") {
                i++;
                step = " BY " + until(i, {}, true);
            }
            body += "FOR " + var + " IN " + from + " .. " + to + step + " LOOP ";
            continue;
        }
        if (t.lower == "while") {
            i++;
            body += "WHILE " + until(i, {}, true) + " LOOP ";
            continue;
        }
        if (t.lower == "return") {
            i++;
            std::vector<std::string> values;
            bool resume = false;
            while (i < v.size() && v[i].text != ";") {
                if (v[i].lower == "with" && i + 1 < v.size() && v[i + 1].lower == "resume") {
                    resume = true;
                    i += 2;
                    continue;
                }
                if (v[i].text == ",") {
                    i++;
                    continue;
                }
                // "with" is a stop word so that WITH RESUME is not swallowed by the last value;
                // the loop then sees it and sets the flag.
                values.push_back(until(i, {",", "with"}, false));
            }
            for (size_t n = 0; n < values.size() && n < returns.size(); n++)
                body += "sqlrun_r" + std::to_string(n + 1) + " := " + values[n] + "; ";
            // The function returns a set, so a RETURN first adds a row made of the current
            // sqlrun_r columns, and then leaves. WITH RESUME omits the second step, and the
            // statements after it go on to add more rows. Values beyond the declared number have
            // no column and are dropped.
            if (!returns.empty()) body += "RETURN NEXT; ";
            if (!resume) body += "RETURN; ";
            continue;
        }
        // An SQL statement of the procedure.
        std::string sql = until(i, {}, false);
        body += pg_dialect_translate(sql).sql + "; ";
    }
    // RETURNING INTEGER, CHAR(5) gives "TABLE(sqlrun_r1 integer, sqlrun_r2 text)". The body is put
    // between $sqlrun$ marks, so quotes inside it need no doubling.
    std::string result = "void";
    if (!returns.empty()) {
        result = "TABLE(";
        for (size_t n = 0; n < returns.size(); n++)
            result += (n ? ", sqlrun_r" : "sqlrun_r") + std::to_string(n + 1) + " " + returns[n];
        result += ")";
    }
    *out = "CREATE OR REPLACE FUNCTION " + name + "(" + params + ") RETURNS " + result +
           " LANGUAGE plpgsql AS $sqlrun$ " + (declare.empty() ? "" : "DECLARE " + declare) +
           "BEGIN " + body + "END $sqlrun$";
    return true;
}

// CAST(value AS type) to a type of the dialect: the server's type, and the
// conversion a column of the dialect's type makes. CHAR(n) and VARCHAR(n)
// cut the text to n; an integer type drops a fraction rather than rounding
// it; a DATETIME keeps the fields of its qualifier (in the select list as
// its literal text, as other DATETIME values there). A CAST to a type the
// dialect does not know is the server's.
void casts(std::vector<token>& v) {
    // ALTER statements are left alone, and so are CREATE statements other than CREATE VIEW. The
    // statements inside a procedure come here one by one, when procedure_text() translates each of
    // them.
    bool statement = !v.empty() && v[0].lower != "alter" &&
                     !(v[0].lower == "create" && v.size() > 1 && v[1].lower != "view");
    if (!statement) return;
    for (size_t i = 0; i + 1 < v.size(); i++) {
        if (v[i].kind != token::word || v[i].lower != "cast" || v[i + 1].text != "(") continue;
        size_t close = v.size(), as = 0;
        int depth = 0;
        for (size_t k = i + 1; k < v.size(); k++) {
            if (v[k].text == "(") depth++;
            if (v[k].text == ")" && --depth == 0) {
                close = k;
                break;
            }
            // Only an AS directly within this CAST's parentheses counts; one that belongs to a
            // CAST nested in the value lies deeper.
            if (depth == 1 && as == 0 && v[k].kind == token::word && v[k].lower == "as") as = k;
        }
        if (close == v.size() || as == 0 || as == i + 2) continue;
        std::vector<token> type;
        column_decl d;
        long start = 0;
        size_t k = as + 1;
        // The type must reach exactly to the closing parenthesis. If tokens remain after it, it is
        // no plain type of the dialect and the CAST is kept as written.
        if (!column_type(v, &k, type, &d, &start) || k != close || d.type == COL_TEXT ||
            d.type == COL_BYTE)
            continue;
        // Whether the CAST is an item of the outermost select list.
        bool select_item = v[0].lower == "select";
        // Depth is counted from the start of the statement, so a FROM inside a subquery of the
        // select list does not end the list.
        int level = 0;
        for (size_t j = 0; j < i && select_item; j++) {
            if (v[j].text == "(") level++;
            if (v[j].text == ")") level--;
            if (level == 0 && (v[j].lower == "from" || v[j].lower == "into")) select_item = false;
        }
        std::string server = type[0].text, head = "CAST(", tail = "AS " + server + ")";
        char buf[48];
        qual_range q = qual_split(d.length);
        switch (d.type) {
        case COL_CHAR:
        case COL_VARCHAR:
            // The columns are text, but the cast names char(n) or varchar(n): an explicit cast to
            // these cuts a longer value on the server without an error, and a cast to text would
            // keep all of it. CAST(x AS CHAR) has the default length and becomes char(1).
            std::snprintf(buf, sizeof buf, d.type == COL_CHAR ? "char(%d)" : "varchar(%d)",
                          d.length);
            tail = std::string("AS ") + buf + ")";
            break;
        case COL_SMALLINT:
        case COL_INTEGER:
        case COL_SERIAL:
            // serial is a column shorthand of the server and not a type that a value can be cast
            // to.
            if (server == "serial") server = "integer";
            if (server == "bigserial") server = "bigint";
            // The server's cast from numeric to integer rounds, so the fraction is cut first: 2.7
            // gives 2, where a direct cast gives 3.
            head = "CAST(trunc(CAST(";
            tail = "AS numeric)) AS " + server + ")";
            break;
        case COL_DATETIME:
            // In the select list the value becomes text in the qualifier's form. Elsewhere it
            // stays a timestamp and sqlrun_extend() clears the fields below the qualifier. A range
            // that starts at the hour has no date for that function to work on and keeps the plain
            // cast to time.
            if (select_item) {
                head = "to_char(CAST(";
                tail = "AS " + server + "), " + sql_literal(text_format(d.length)) + ")";
            } else if (q.first < 3) {
                head = "public.sqlrun_extend(CAST(";
                tail = "AS timestamp), " + std::to_string(d.length) + ")";
            }
            break;
        default:
            break;
        }
        // The value's tokens are copied unchanged between head and tail, and the scan goes on at
        // the first of them, so a CAST nested in the value is rewritten in its turn. The
        // parentheses that open and close the new call are inside the head and tail tokens, which
        // keeps later depth counts balanced.
        std::vector<token> out(v.begin(), v.begin() + static_cast<long>(i));
        out.push_back(word(head));
        out.insert(out.end(), v.begin() + static_cast<long>(i) + 2,
                   v.begin() + static_cast<long>(as));
        out.push_back(word(tail));
        out.insert(out.end(), v.begin() + static_cast<long>(close) + 1, v.end());
        v.swap(out);
    }
}

// UPDATE t SET * = (...): the server wants the columns named, so "*"
// becomes the table's columns in order (one alone without parentheses).
void name_all_columns(std::vector<token>& v, const pg_columns& columns) {
    if (v.size() < 5 || v[0].lower != "update" || v[1].kind != token::word) return;
    std::string table = server_name(v[1]);
    size_t k = 2;
    if (v[k].text == "." && v[k + 1].kind == token::word) {
        table += "." + server_name(v[k + 1]);
        k += 2;
    }
    if (k >= v.size() || v[k].lower != "set") return;
    std::vector<std::string> names;
    size_t i = k + 1;
    int depth = 0;
    for (; i < v.size(); i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")") depth--;
        if (depth == 0 && v[i].lower == "where") break;
        // A "*" counts as the column list only right after SET or after a comma between
        // assignments, and only with "=" behind it; elsewhere it is a multiplication.
        bool item_start = v[i - 1].lower == "set" || (depth == 0 && v[i - 1].text == ",");
        if (!item_start || v[i].text != "*" || i + 1 >= v.size() || v[i + 1].text != "=") continue;
        // The lookup is made when the first such "*" is found and its answer is reused for later
        // ones. No names means that the table's columns are not known, and the statement is left
        // for the server to judge.
        if (names.empty()) names = columns(table);
        if (names.empty()) return;
        std::vector<token> list;
        if (names.size() > 1) list.push_back(punct("("));
        for (size_t n = 0; n < names.size(); n++) {
            if (n > 0) list.push_back(punct(","));
            list.push_back(token{token::word, names[n], ""});
        }
        if (names.size() > 1) list.push_back(punct(")"));
        v.erase(v.begin() + static_cast<long>(i));
        v.insert(v.begin() + static_cast<long>(i), list.begin(), list.end());
        // Moves to the last inserted token, so the loop goes on with the "=". With columns a and
        // b, SET * = (1, 2) becomes SET (a, b) = (1, 2).
        i += list.size() - 1;
    }
}

} // namespace

// Works in three stages. Rewrites that move or merge tokens run first, over v. The statement table
// and the special forms then either return early or let the statement through. Last, one pass
// copies v to out with words, types and literals replaced, and out is finished off. With columns
// null, SET * is left alone; row_id asks for the hidden row identifier on a plain SELECT.
// Statements in r.after belong behind r.sql, as they name what it makes or removes.
dialect_result pg_dialect_translate(const std::string& text, bool row_id,
                                    const pg_columns* columns) {
    dialect_result r;
    std::vector<token> v;
    // Text that cannot be split into tokens goes to the server unchanged, for it to report.
    if (!dialect_tokenise(text, &v)) {
        r.sql = text;
        return r;
    }
    if (columns != nullptr) name_all_columns(v, *columns);
    // Placeholders are numbered as written, before any rewrite moves them.
    int params = 0;
    for (token& t : v)
        if (t.kind == token::placeholder) t.text = "$" + std::to_string(++params);
    // SELECT [SKIP m] [FIRST n | LIMIT n] ...: the server's LIMIT and OFFSET
    // at the end of the statement, before FOR UPDATE, FOR READ ONLY or INTO
    // TEMP at the outermost level; a count that is a placeholder keeps its
    // number.
    if (v.size() > 3 && v[0].lower == "select") {
        // SKIP, FIRST and LIMIT count only when a number or a placeholder follows, so a column
        // that happens to be called first is not taken for one. The pairs may come in any order.
        size_t k = 1;
        while (k + 1 < v.size() &&
               (v[k].lower == "skip" || v[k].lower == "first" || v[k].lower == "limit") &&
               (v[k + 1].kind == token::number || v[k + 1].kind == token::placeholder))
            k += 2;
        if (k > 1) {
            std::vector<token> tail;
            for (size_t m = 1; m + 1 < k; m += 2) {
                tail.push_back(word(v[m].lower == "skip" ? "OFFSET" : "LIMIT"));
                tail.push_back(v[m + 1]);
            }
            v.erase(v.begin() + 1, v.begin() + static_cast<long>(k));
            // The clause goes to the end unless a trailing clause is found at depth 0. SELECT SKIP
            // 10 FIRST 5 a FROM t FOR UPDATE becomes SELECT a FROM t OFFSET 10 LIMIT 5 FOR UPDATE.
            // In SELECT FIRST ? a FROM t WHERE b = ? the count moves behind the condition but is
            // still $1, so the caller's values keep their order.
            size_t at = v.size();
            int level = 0;
            for (size_t i = 1; i + 1 < v.size(); i++) {
                if (v[i].text == "(") level++;
                if (v[i].text == ")") level--;
                if (level == 0 && ((v[i].lower == "for" &&
                                    (v[i + 1].lower == "update" || v[i + 1].lower == "read")) ||
                                   (v[i].lower == "into" && v[i + 1].lower == "temp"))) {
                    at = i;
                    break;
                }
            }
            v.insert(v.begin() + static_cast<long>(at), tail.begin(), tail.end());
        }
    }
    // name.NEXTVAL and name.CURRVAL: the functions the set-up defines, which
    // name a missing sequence as a sequence.
    for (size_t i = 0; i + 2 < v.size(); i++) {
        if (v[i].kind != token::word || v[i + 1].text != "." || v[i + 2].kind != token::word)
            continue;
        // This refers into v, so the new text has to be built before the erase below shifts the
        // tokens. s.NEXTVAL becomes public.sqlrun_nextval('s'), with the name in lower case. A
        // name that itself follows a dot is left alone.
        const std::string& what = v[i + 2].lower;
        if ((what != "nextval" && what != "currval") || (i > 0 && v[i - 1].text == ".")) continue;
        v[i] = word("public.sqlrun_" + what + "(" + sql_literal(v[i].lower) + ")");
        v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
    }
    // Must run before the token loop below, since it needs the dialect's type words and qualifiers
    // still as separate tokens.
    casts(v);
    // DECODE(e, a, x, b, y [, other]): CASE e WHEN a THEN x ... ELSE other END.
    for (size_t i = 0; i + 1 < v.size(); i++) {
        if (v[i].lower != "decode" || v[i + 1].text != "(") continue;
        // Each argument is a range of tokens, its end not included. Only commas at the depth of
        // this DECODE split it, so a call inside an argument stays whole.
        std::vector<std::pair<size_t, size_t>> args;
        int level = 0;
        size_t start = i + 2, close = v.size();
        for (size_t k = i + 1; k < v.size(); k++) {
            if (v[k].text == "(") level++;
            if (v[k].text == ")" && --level == 0) {
                args.push_back({start, k});
                close = k;
                break;
            }
            if (level == 1 && v[k].text == ",") {
                args.push_back({start, k});
                start = k + 1;
            }
        }
        if (close == v.size() || args.size() < 3) continue;
        std::vector<token> c{word("CASE")};
        auto arg = [&](size_t n) {
            c.insert(c.end(), v.begin() + static_cast<long>(args[n].first),
                     v.begin() + static_cast<long>(args[n].second));
        };
        arg(0);
        // Arguments are taken in pairs after the first, and one left over is the ELSE. DECODE(a,
        // 1, 'x', 'y') has four, giving CASE a WHEN 1 THEN 'x' ELSE 'y' END. With three there is
        // no ELSE, and the result for no match is null. A DECODE inside an argument is copied as
        // it is and found later by the same scan.
        size_t n = 1;
        for (; n + 1 < args.size(); n += 2) {
            c.push_back(word("WHEN"));
            arg(n);
            c.push_back(word("THEN"));
            arg(n + 1);
        }
        if (n < args.size()) {
            c.push_back(word("ELSE"));
            arg(n);
        }
        c.push_back(word("END"));
        v.erase(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(close) + 1);
        v.insert(v.begin() + static_cast<long>(i), c.begin(), c.end());
    }
    for (const statement_rule& rule : statement_rules) {
        size_t count;
        if (!dialect_starts_with(v, rule.words, &count)) continue;
        r.action = rule.action;
        r.ddl = rule.ddl;
        if (rule.action == dialect_result::create_database ||
            rule.action == dialect_result::drop_database) {
            // The whole result comes from the translator shared with the SQLite dialect and
            // replaces what was set here, action included.
            r = dialect_translate(text);
            return r;
        }
        if (rule.action == dialect_result::unsupported) {
            r.name = rule.words;
            return r;
        }
        // A no-op returns with no SQL text; the action tells the caller that there is nothing to
        // send.
        if (rule.action == dialect_result::noop) return r;
        if (std::strcmp(rule.words, "set lock mode") == 0) {
            // SET LOCK MODE TO WAIT [n] | NOT WAIT: how long a lock is waited for.
            std::string ms = "0";
            // lock_timeout is in milliseconds, and 0 means no limit. NOT WAIT therefore takes 1,
            // the shortest wait there is, WAIT 10 gives 10000, and WAIT without a number keeps 0
            // and waits as long as it takes.
            if (v.size() > 4 && v[4].lower == "not") ms = "1";
            if (v.size() > 5 && v[4].lower == "wait" && v[5].kind == token::number)
                ms = std::to_string(std::atol(v[5].text.c_str()) * 1000);
            r.sql = "SET lock_timeout = " + ms;
            return r;
        }
        break;
    }
    // DROP SEQUENCE name: a sequence that is not there fails as a missing
    // table does in DROP TABLE (the server itself would name a missing
    // sequence): the name is looked up as a relation first.
    if (v.size() == 3 && v[0].lower == "drop" && v[1].lower == "sequence" &&
        v[2].kind == token::word && v[2].text.find('$') == std::string::npos) {
        // The name is written inside a block quoted with $sqlrun$, which is why a name with a "$"
        // does not come this way. The cast to regclass must run before the DROP, as it is what
        // raises the missing-relation error.
        std::string name = server_name(v[2]);
        r.sql = "DO $sqlrun$ BEGIN PERFORM " + sql_literal(name) + "::regclass; DROP SEQUENCE " +
                name + "; END $sqlrun$";
        return r;
    }
    if (v.size() > 2 && v[1].lower == "procedure") {
        if (v[0].lower == "create") {
            // A procedure that procedure_text() cannot read is sent as written, so the error comes
            // from the server.
            if (!procedure_text(v, &r.sql)) r.sql = text;
            return r;
        }
        if (v[0].lower == "drop") {
            r.sql = "DROP FUNCTION " + server_name(v[2]);
            return r;
        }
        // EXECUTE PROCEDURE p(args): the function's rows.
        std::vector<token> call(v.begin() + 2, v.end());
        // The function returns a set of rows, so it stands in FROM. A procedure named without
        // parentheses still needs an empty argument list there: EXECUTE PROCEDURE p becomes SELECT
        // * FROM p().
        r.sql = "SELECT * FROM " + dialect_join(call, 0, call.size());
        if (call.size() == 1) r.sql += "()";
        return r;
    }
    bool create_table = r.ddl && v.size() > 2 && v[0].lower == "create" &&
                        (v[1].lower == "table" || v[2].lower == "table");
    bool alter_table = r.ddl && v.size() > 2 && v[0].lower == "alter" && v[1].lower == "table";
    std::string table;
    if (create_table) {
        // The name follows TABLE, one word later when TEMP comes between, and three words later
        // still after IF NOT EXISTS.
        size_t t = v[1].lower == "table" ? 2 : 3;
        if (t + 3 < v.size() && v[t].lower == "if" && v[t + 1].lower == "not" &&
            v[t + 2].lower == "exists")
            t += 3;
        if (t < v.size()) table = server_name(v[t]);
    }
    if (alter_table) table = server_name(v[2]);
    if (!v.empty() && v[0].lower == "insert" && v.size() > 2) r.insert_table = server_name(v[2]);

    std::vector<token> out;
    std::vector<column_note> notes;
    std::string serial_column;
    long serial_start = 0;
    dialect_parens parens;
    // A reference, so it shows the depth after each call of parens.step() without being copied
    // again.
    const int& depth = parens.depth;
    bool expect_column = false; // the next word names a column being defined
    // A DATETIME value of the select list is read as the literal text of its
    // qualifier, since the server's types keep no qualifier of their own.
    bool select_list = !v.empty() && v[0].lower == "select";
    bool arithmetic = !v.empty() && (v[0].lower == "select" || v[0].lower == "insert" ||
                                     v[0].lower == "update" || v[0].lower == "delete");
    // A branch that reads ahead sets i to the last token it used, and the loop's own step moves
    // past it. The tokens it passes over are not seen by parens.step(), so such a run must contain
    // its parentheses in pairs, or depth is wrong for the rest of the statement.
    for (size_t i = 0; i < v.size(); i++) {
        token t = v[i];
        parens.step(v, i);
        if (depth == 0 && (t.lower == "from" || t.lower == "into")) select_list = false;
        // In the select list the whole call becomes text: EXTEND(d, YEAR TO DAY) gives
        // to_char(public.sqlrun_in_range(d), 'YYYY-MM-DD'). The last comma at the call's own depth
        // begins the qualifier, which must reach to the closing parenthesis. If it does not, the
        // call falls through to the general branches and becomes sqlrun_extend().
        if (select_list && t.lower == "extend" && i + 1 < v.size() && v[i + 1].text == "(") {
            size_t close = i + 1, comma = 0;
            int level = 0;
            for (; close < v.size(); close++) {
                if (v[close].text == "(") level++;
                if (v[close].text == ")" && --level == 0) break;
                if (level == 1 && v[close].text == ",") comma = close;
            }
            size_t k = comma + 1;
            int q = comma ? dialect_qualifier(v, &k, false) : 0;
            if (close < v.size() && (comma == 0 || (q != 0 && k == close))) {
                if (q == 0) q = qual_make(0, 6, 3, false, 0);
                out.push_back(word("to_char(public.sqlrun_in_range("));
                for (size_t a = i + 2; a < (comma ? comma : close); a++) {
                    token arg = v[a];
                    if (arg.kind == token::word && arg.text[0] == '`') arg.text = server_name(arg);
                    out.push_back(arg);
                }
                out.push_back(word("), " + sql_literal(text_format(q)) + ")"));
                i = close;
                continue;
            }
        }
        // The step above has already counted this "(", so depth 1 means the parenthesis that opens
        // the column list, or a comma between definitions. Those inside a CHECK or a key list lie
        // deeper and start no column.
        if (create_table && depth == 1 && (t.text == "(" || t.text == ",")) {
            out.push_back(t);
            expect_column = true;
            continue;
        }
        if (alter_table && t.kind == token::word && t.lower == "drop" && i + 1 < v.size() &&
            v[i + 1].text == "(") {
            // DROP (a, b): one DROP COLUMN each.
            size_t k = i + 2;
            // The separator depends on whether a column has been written, not on the commas read:
            // DROP (a, b) becomes DROP COLUMN a, DROP COLUMN b.
            bool first = true;
            for (; k < v.size() && v[k].text != ")"; k++) {
                if (v[k].text == ",") continue;
                if (!first) out.push_back(punct(","));
                out.push_back(word("DROP COLUMN " + server_name(v[k])));
                first = false;
            }
            i = k;
            continue;
        }
        if (alter_table && t.kind == token::word && (t.lower == "add" || t.lower == "modify")) {
            // ALTER TABLE t ADD (a type, b type) and MODIFY (a type): one
            // action each for the server.
            bool modify = t.lower == "modify";
            size_t k = i + 1;
            if (k < v.size() && v[k].lower == "column") k++;
            // Each item is a token range for one column. In the form with parentheses only commas
            // at level 1 split it, so the comma of DECIMAL(8, 2) stays within its column. Without
            // parentheses there is one item, up to the next comma at depth 0 or the end.
            std::vector<std::pair<size_t, size_t>> items;
            if (k < v.size() && v[k].text == "(") {
                int level = 0;
                size_t start = k + 1;
                for (size_t j = k; j < v.size(); j++) {
                    if (v[j].text == "(") level++;
                    if (v[j].text == ")" && --level == 0) {
                        items.push_back({start, j});
                        k = j + 1;
                        break;
                    }
                    if (level == 1 && v[j].text == ",") {
                        items.push_back({start, j});
                        start = j + 1;
                    }
                }
            } else {
                size_t j = k;
                int level = 0;
                while (j < v.size() && !(level == 0 && v[j].text == ",")) {
                    if (v[j].text == "(") level++;
                    if (v[j].text == ")") level--;
                    j++;
                }
                items.push_back({k, j});
                k = j;
            }
            for (size_t n = 0; n < items.size(); n++) {
                size_t b = items[n].first, e = items[n].second;
                if (b >= e) continue;
                if (n > 0) out.push_back(punct(","));
                column_note note;
                note.name = server_name(v[b]);
                std::vector<token> type;
                size_t p = b + 1;
                long start = 0;
                // ADD CONSTRAINT also comes this way: the word after the first is then no type,
                // nothing is noted, and the rest of the item is copied as written. For a real
                // column, whatever follows the type, such as a default, is copied after it.
                bool typed = p < e && column_type(v, &p, type, &note.decl, &start);
                if (modify) {
                    out.push_back(word("ALTER COLUMN " + note.name + " TYPE"));
                } else {
                    out.push_back(word("ADD"));
                    out.push_back(word(note.name));
                }
                out.insert(out.end(), type.begin(), type.end());
                if (!typed) p = b + 1;
                for (; p < e; p++)
                    out.push_back(modify ? v[p] : v[p]);
                if (typed && note.decl.type != no_code) notes.push_back(note);
            }
            i = k - 1;
            continue;
        }
        if (t.kind == token::word && t.text[0] == '`') t.text = server_name(t);
        if (t.kind != token::word) {
            size_t k;
            // Outside the select list the qualifier of EXTEND becomes one number, the second
            // argument of sqlrun_extend(), so that its words do not reach the server.
            if (int q = t.text == "," ? dialect_extend_qualifier(parens, v, i, &k) : 0) {
                out.push_back(t);
                out.push_back(token{token::number, std::to_string(q), ""});
                i = k - 1;
                continue;
            }
            if (t.text == "==") t.text = "=";
            // column[a, b] and column[a]: the characters a to b of a value.
            if (t.text == "[" && !out.empty() && out.back().kind == token::word) {
                size_t k = i + 1;
                int a = 0, b = 0;
                bool two = k + 4 < v.size() && v[k].kind == token::number && v[k + 1].text == "," &&
                           v[k + 2].kind == token::number && v[k + 3].text == "]";
                bool one = k + 1 < v.size() && v[k].kind == token::number && v[k + 1].text == "]";
                if (two || one) {
                    // substr() wants a start and a length, so the length is b - a + 1: name[2, 4]
                    // becomes substr(name, 2, 3), and name[3] becomes substr(name, 3, 1).
                    a = std::atoi(v[k].text.c_str());
                    b = two ? std::atoi(v[k + 2].text.c_str()) : a;
                    size_t from = out.size() - 1;
                    // The column is already in out, perhaps with a table and an owner before it.
                    // Walking back over "word ." pairs brings the whole reference inside the call,
                    // so t.name[1, 3] does not become t.substr(...).
                    while (from >= 2 && out[from - 1].text == "." &&
                           out[from - 2].kind == token::word)
                        from -= 2;
                    std::string ref = dialect_join(out, from, out.size());
                    out.resize(from);
                    out.push_back(word("substr(" + ref + ", " + std::to_string(a) + ", " +
                                       std::to_string(b - a + 1) + ")"));
                    i = two ? k + 3 : k + 1;
                    continue;
                }
            }
            // Division keeps the fraction, as the dialect's numbers do:
            // a / b becomes a * 1.0 / b, which binds the same way.
            if (t.text == "/" && !r.ddl && !out.empty() && arithmetic) {
                out.push_back(punct("*"));
                out.push_back(token{token::number, "1.0", ""});
            }
            out.push_back(t);
            continue;
        }
        // The first word of a definition is copied as the column's name, whatever it is. If no
        // type follows, as in PRIMARY KEY (a), nothing is noted and the remaining words take the
        // ordinary way through the loop. The name is already quoted for the server here, since the
        // backquote step came first.
        if (create_table && expect_column) {
            expect_column = false;
            out.push_back(t);
            size_t k = i + 1;
            column_note note;
            note.name = t.text;
            long start = 0;
            if (k < v.size() && column_type(v, &k, out, &note.decl, &start)) {
                if (note.decl.type == COL_SERIAL || note.decl.type == COL_SERIAL8) {
                    serial_column = note.name;
                    serial_start = start;
                }
                if (note.decl.type != no_code) notes.push_back(note);
                i = k - 1;
            }
            continue;
        }
        if (t.lower == "datetime" || t.lower == "interval") {
            bool interval = t.lower == "interval";
            if (i + 1 < v.size() && v[i + 1].text == "(") {
                // The qualifier stands behind the closing parenthesis, as in DATETIME (2024-03-05)
                // YEAR TO DAY. If it is missing, or the body does not fit it, only the keyword is
                // copied and the following tokens are handled one at a time.
                size_t close = i + 2;
                while (close < v.size() && v[close].text != ")")
                    close++;
                size_t k = close + 1;
                int q = dialect_qualifier(v, &k, interval);
                bool ok = false;
                if (close < v.size() && q != 0) {
                    std::string lit =
                        literal(dialect_literal_body(v, i + 2, close), q, interval, &ok);
                    if (ok) {
                        out.push_back(word(lit));
                        i = k - 1;
                        continue;
                    }
                }
            }
            out.push_back(t);
            continue;
        }
        // CURRENT OF names a cursor and is kept for the step after the loop. Otherwise CURRENT
        // HOUR TO MINUTE gives to_char(LOCALTIMESTAMP, 'HH24:MI') in the select list and
        // LOCALTIME(0) elsewhere; without a qualifier it is YEAR TO FRACTION(3).
        if (t.lower == "current" && !(i + 1 < v.size() && v[i + 1].lower == "of")) {
            size_t k = i + 1;
            int q = dialect_qualifier(v, &k, false);
            if (q == 0) q = qual_make(0, 6, 3, false, 0);
            if (select_list)
                out.push_back(word("to_char(LOCALTIMESTAMP, " + sql_literal(text_format(q)) + ")"));
            else
                out.push_back(word(current_value(q)));
            i = k - 1;
            continue;
        }
        // x [NOT] MATCHES pattern: the operators the set-up defines.
        if (t.lower == "matches") {
            // The NOT was copied on an earlier turn and has to be taken back, as the negated
            // operator already contains it.
            bool negated = !out.empty() && out.back().lower == "not";
            if (negated) out.pop_back();
            out.push_back(word(negated ? "OPERATOR(public.!~~~)" : "OPERATOR(public.~~~)"));
            continue;
        }
        if (t.lower == "into" && i + 2 < v.size() && v[i + 1].lower == "temp" &&
            v[0].lower == "select" && depth == 0) {
            // INTO TEMP comes after the query, so out holds the complete SELECT by now and can be
            // placed behind CREATE TEMP TABLE ... AS. WITH NO LOG has no counterpart on the server
            // and is dropped; other tokens after the name are kept. The statement now makes a
            // table, hence ddl.
            std::string name = server_name(v[i + 2]);
            r.sql = "CREATE TEMP TABLE " + name + " AS " + dialect_join(out, 0, out.size());
            size_t k = i + 3;
            if (k + 2 < v.size() && v[k].lower == "with" && v[k + 1].lower == "no" &&
                v[k + 2].lower == "log")
                k += 3;
            std::vector<token> rest(v.begin() + static_cast<long>(k), v.end());
            if (!rest.empty()) r.sql += " " + dialect_join(rest, 0, rest.size());
            r.ddl = true;
            return r;
        }
        if (create_table && t.lower == "with" && i + 2 < v.size() && v[i + 1].lower == "no" &&
            v[i + 2].lower == "log") {
            i += 2;
            continue;
        }
        if (t.lower == "cluster" && i == 1 && v[0].lower == "create") continue;
        bool replaced = false;
        for (const word_rule& wr : word_rules) {
            if (t.lower != wr.word) continue;
            // UNIQUE means DISTINCT only as the second word of a SELECT. In CREATE UNIQUE INDEX or
            // a column constraint it must stay as it is.
            if (t.lower == "unique" && !(i == 1 && v[0].lower == "select")) continue;
            out.push_back(word(wr.replacement));
            replaced = true;
            break;
        }
        if (!replaced) out.push_back(t);
    }
    (void)is_clause_end;
    // SELECT ... FOR UPDATE, or a scroll cursor's plain SELECT: each row's
    // identifier as a last, hidden column, which WHERE CURRENT OF names.
    if (!out.empty() && out[0].lower == "select") {
        int level = 0;
        size_t from = 0, for_update = 0;
        // Rows that are combined, grouped or made distinct are no longer single rows of a table
        // and have no ctid, so the request for a row identifier is ignored for them. The word rule
        // for UNIQUE puts DISTINCT in as new text without a lowered copy, hence the extra test on
        // text below.
        bool plain = out.size() > 1 && out[1].lower != "distinct";
        for (size_t i = 0; i < out.size(); i++) {
            if (out[i].text == "(") level++;
            if (out[i].text == ")") level--;
            if (level != 0) continue;
            if (from == 0 && out[i].lower == "from") from = i;
            if (out[i].lower == "for" && i + 1 < out.size() && out[i + 1].lower == "update")
                for_update = i;
            if (out[i].lower == "union" || out[i].lower == "intersect" ||
                out[i].lower == "except" || out[i].lower == "group" || out[i].text == "DISTINCT")
                plain = false;
        }
        if (from != 0 && (for_update != 0 || (row_id && plain))) {
            if (for_update != 0) {
                // FOR UPDATE OF columns: the server locks the rows of tables.
                out.resize(for_update);
                out.push_back(word("FOR UPDATE"));
            }
            // The client reads it as a number (pg_values.h), which
            // sqlrun_tid turns back.
            out.insert(out.begin() + static_cast<long>(from), {punct(","), word("ctid")});
            r.row_id = true;
        }
    }
    for (size_t i = 0; i + 3 < out.size(); i++) {
        if (out[i].lower == "where" && out[i + 1].lower == "current" && out[i + 2].lower == "of") {
            // Only CURRENT, OF and the cursor's name are replaced; WHERE stays. The row's
            // identifier takes the number after the statement's own placeholders: UPDATE t SET a =
            // ? WHERE CURRENT OF c uses $1 for a and $2 for the row. current_of gives the caller
            // the cursor whose row it has to supply.
            r.current_of = out[i + 3].lower;
            out.erase(out.begin() + static_cast<long>(i) + 1,
                      out.begin() + static_cast<long>(i) + 4);
            out.insert(out.begin() + static_cast<long>(i) + 1,
                       word("ctid = public.sqlrun_tid($" + std::to_string(params + 1) + ")"));
            break;
        }
    }
    if (!out.empty() && out[0].lower == "select") {
        // A join condition that is just the number 1 is replaced by TRUE, as the server accepts
        // only a boolean after ON.
        dialect_outer_joins(&out);
        for (size_t i = 0; i + 1 < out.size(); i++)
            if (out[i].text == "ON" && out[i + 1].kind == token::number && out[i + 1].text == "1")
                out[i + 1] = word("TRUE");
    }
    if (r.sql.empty()) r.sql = dialect_join(out, 0, out.size());
    if ((create_table || alter_table) && !table.empty()) {
        // After ALTER TABLE a RENAME TO b the table has to be looked up as b, since a is gone once
        // the statement has run.
        r.typed_table = table;
        if (alter_table && v.size() > 5 && v[3].lower == "rename" && v[4].lower == "to")
            r.typed_table = server_name(v[5]);
    }
    if (r.ddl && v.size() > 2 && v[0].lower == "drop" && v[1].lower == "table") {
        // The type function can go only after the table, because the table's trigger depends on
        // it. CASCADE is added only when the name ends the statement, so one the user wrote is not
        // doubled.
        size_t t = v.size() > 4 && v[2].lower == "if" && v[3].lower == "exists" ? 4 : 2;
        r.after.push_back("DROP FUNCTION IF EXISTS " + pg_type_function(server_name(v[t])) + "()");
        // The views of the table go with it, as the dialect drops them; the
        // server would refuse to drop a table that a view reads.
        if (v.size() == t + 1) r.sql += " CASCADE";
    }
    for (const column_note& n : notes)
        r.after.push_back("COMMENT ON COLUMN " + table + "." + n.name + " IS " +
                          sql_literal(pg_decl_comment(n.decl)));
    // The catalog's number of a table or view just made, and a view's text
    // as written.
    if (create_table && !table.empty()) r.after.push_back(pg_catalog_number(table, ""));
    if (r.ddl && v.size() > 2 && v[0].lower == "create" && v[1].lower == "view")
        r.after.push_back(
            pg_catalog_number(server_name(v[2]), "CREATE VIEW " + dialect_join(v, 2, v.size())));
    if (!serial_column.empty() && !table.empty()) {
        std::string names = sql_literal(table) + ", " + sql_literal(serial_column);
        // With false as the last argument setval() makes the given number the next one handed out,
        // so SERIAL(100) starts at 100. A start of 1 or none is what a new sequence does anyway.
        if (serial_start > 1)
            r.after.push_back("SELECT setval(pg_get_serial_sequence(" + names + "), " +
                              std::to_string(serial_start) + ", false)");
        // This trigger gives a null or zero serial value the next number, and moves the sequence
        // on when a larger number is inserted by hand.
        r.after.push_back("CREATE TRIGGER sqlrun_serial BEFORE INSERT ON " + table +
                          " FOR EACH ROW EXECUTE FUNCTION public.sqlrun_serial(" +
                          sql_literal(serial_column) + ")");
    }
    return r;
}

std::string pg_type_function(const std::string& table) {
    // DROP TABLE and pg_type_trigger() both take the name from here and must agree on it, or the
    // function would outlive its table. The quotes around a quoted name are removed first, since
    // the name becomes part of a longer quoted one: orders gives public."sqlrun_types_orders".
    std::string raw = table;
    if (raw.size() >= 2 && raw.front() == '"') raw = raw.substr(1, raw.size() - 2);
    std::string q = "public.\"sqlrun_types_";
    for (char c : raw) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

namespace {

// Refuses a value beyond the dialect's range of its type, with the
// server's own code for such values.
std::string out_of_range(const char* type) {
    // The type is put into a quoted message as it stands, so it must contain no quote; the callers
    // pass fixed words.
    return std::string("RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = '") + type +
           " out of range for type " + type + "';";
}

} // namespace

std::vector<std::string> pg_type_trigger(const std::string& table,
                                         const std::vector<pg_typed_column>& columns) {
    // The body converts each typed column whose value needs it. The tests
    // are the function's own: a condition on the trigger would be read anew
    // by the server for every statement, the function's statements once a
    // session. The text columns are tested together, each by its length in
    // bytes first (which the server has at hand, where it counts
    // characters), and converted together when one needs it: the
    // conversions leave a value that needs none as it is.
    std::string body, text_test, text_change;
    // In PL/pgSQL a condition that is null does not take the IF, so a null column passes each of
    // these tests unchanged.
    auto when = [&body](const std::string& condition, const std::string& action) {
        body += "IF " + condition + " THEN " + action + " END IF; ";
    };
    auto text = [&text_test, &text_change](const std::string& condition,
                                           const std::string& action) {
        text_test += (text_test.empty() ? "" : " OR ") + condition;
        text_change += " " + action;
    };
    static const char* const fields[] = {"year", "month", "day", "hour", "minute", "second"};
    for (const pg_typed_column& c : columns) {
        std::string name = "NEW." + c.name;
        char len[16];
        // A declared length below 1 is taken as 1.
        std::snprintf(len, sizeof len, "%d", c.decl.length > 0 ? c.decl.length : 1);
        if (c.decl.type == COL_CHAR) {
            // The byte test may let through a value that fits: three characters of two bytes are 6
            // bytes in a CHAR(3), and left() then returns them unchanged. It cannot miss one that
            // is too long, as a character has at least one byte. Trailing blanks are tested for as
            // well, since a CHAR keeps none.
            text("octet_length(" + name + ") > " + len + " OR " + name + " LIKE '% '",
                 name + " := rtrim(left(" + name + ", " + len + "), ' ');");
        } else if (c.decl.type == COL_VARCHAR || c.decl.type == COL_LVARCHAR) {
            text("octet_length(" + name + ") > " + len,
                 name + " := left(" + name + ", " + len + ");");
        } else if (c.decl.type == COL_DATE) {
            std::string outside = name + " NOT BETWEEN DATE '0001-01-01' AND DATE '9999-12-31'";
            when(outside, out_of_range("date"));
        } else if (c.decl.type == COL_DATETIME) {
            qual_range q = qual_split(c.decl.length);
            if (!q.valid) continue;
            if (q.first < 3) {
                std::string outside = name + " NOT BETWEEN TIMESTAMP '0001-01-01' AND TIMESTAMP "
                                             "'9999-12-31 23:59:59.99999'";
                when(outside, out_of_range("timestamp"));
            }
            // A range that ends in the fraction has no whole field to clear. This also keeps
            // q.last within the six names of the fields table.
            if (q.last >= 6) continue;
            std::string f = sql_literal(fields[q.last]);
            // date_trunc() works on a timestamp, so a clock value is added to a fixed date first
            // and turned back into a time afterwards. In an HOUR TO MINUTE column 10:25:40 becomes
            // 10:25:00.
            std::string cut = q.first >= 3
                                  ? "date_trunc(" + f + ", DATE '2000-01-01' + " + name + ")::time"
                                  : "date_trunc(" + f + ", " + name + ")";
            when(name + " <> " + cut, name + " := " + cut + ";");
        } else if (c.decl.type == COL_INTERVAL) {
            // The leading field holds as many digits as the qualifier gives it.
            qual_range q = qual_split(c.decl.length);
            // The qualifier's length counts the digits of all its fields, and the difference
            // between end and start is the number of digits after the leading field. For DAY(3) TO
            // SECOND the total is 9 and hours, minutes and seconds take 6, which leaves 3.
            int lead = TU_LEN(c.decl.length) - (TU_END(c.decl.length) - TU_START(c.decl.length));
            if (!q.valid || lead < 1 || lead > 18) continue;
            // Seconds in one unit of the leading field. Year and month are blank because they are
            // measured in months instead, a month having no fixed number of seconds.
            static const char* const units[] = {"", "", "86400", "3600", "60", "1", "1"};
            std::string amount =
                q.first <= 1 ? "abs(extract(year FROM " + name + ") * 12 + extract(month FROM " +
                                   name + "))" + (q.first == 0 ? " / 12" : "")
                             : "abs(extract(epoch FROM " + name + ")) / " + units[q.first];
            // The amount is cut to whole units and compared with the first number that has too
            // many digits. For DAY(2) the limit is 1e2: 99 days and 23 hours gives 99 and passes,
            // 100 days is refused. The absolute value makes the limit the same for negative
            // intervals.
            std::string beyond = "trunc(" + amount + ") >= 1e" + std::to_string(lead);
            when(beyond, out_of_range("interval"));
        }
    }
    if (!text_test.empty()) body = "IF " + text_test + " THEN" + text_change + " END IF; " + body;
    std::string fn = pg_type_function(table);
    // The old trigger is removed first in either case, since the server refuses to drop a function
    // that a trigger still uses. When no column needs a conversion the function goes as well, and
    // the table's inserts and updates carry no extra cost.
    std::vector<std::string> out = {"DROP TRIGGER IF EXISTS sqlrun_types ON " + table};
    if (body.empty()) {
        out.push_back("DROP FUNCTION IF EXISTS " + fn + "()");
        return out;
    }
    out.push_back("CREATE OR REPLACE FUNCTION " + fn +
                  "() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN " + body +
                  "RETURN NEW; END $f$");
    // The server fires triggers of the same kind in order of their names, so on an insert
    // sqlrun_serial has filled in its number before sqlrun_types runs.
    out.push_back("CREATE TRIGGER sqlrun_types BEFORE INSERT OR UPDATE ON " + table +
                  " FOR EACH ROW EXECUTE FUNCTION " + fn + "()");
    return out;
}

// Looks for the function that the set-up script creates last, so finding it means that the script
// ran to its end. A database that has it is not set up again; for a changed script to reach such
// databases, the function's name must change both here and in the script.
const char* const pg_dialect_setup_check =
    "SELECT 1 FROM pg_proc WHERE proname = 'sqlrun_setup_1' AND pronamespace = "
    "'public'::regnamespace";

// MATCHES patterns: "*" any text, "?" one character, "[...]" a class ("^"
// first negates it), "\" takes the next character as it is; the pattern's
// trailing blanks do not count, as a CHAR value keeps none.
const char* const pg_dialect_setup = R"SQL(
CREATE OR REPLACE FUNCTION public.sqlrun_match_regex(p text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $f$
DECLARE
  r text := '^';
  i int := 1;
  n int;
  c text;
  in_class boolean := false;
BEGIN
  p := rtrim(p, ' ');
  n := length(p);
  WHILE i <= n LOOP
    c := substr(p, i, 1);
    IF in_class THEN
      IF c = ']' THEN in_class := false; r := r || ']';
      ELSIF c = '\' THEN r := r || '\'; ELSE r := r || c; END IF;
    ELSIF c = '\' AND i < n THEN
      i := i + 1;
      r := r || regexp_replace(substr(p, i, 1), '([^A-Za-z0-9 ])', '\\\1', 'g');
    ELSIF c = '*' THEN r := r || '.*';
    ELSIF c = '?' THEN r := r || '.';
    ELSIF c = '[' THEN
      in_class := true; r := r || '[';
      IF substr(p, i + 1, 1) = '^' THEN r := r || '^'; i := i + 1; END IF;
    ELSE r := r || regexp_replace(c, '([^A-Za-z0-9 ])', '\\\1', 'g');
    END IF;
    i := i + 1;
  END LOOP;
  RETURN r || '$';
END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_matches(v text, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT v ~ public.sqlrun_match_regex(p) $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_not_matches(v text, p text) RETURNS boolean
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT NOT (v ~ public.sqlrun_match_regex(p)) $f$;
DROP OPERATOR IF EXISTS public.~~~ (text, text);
DROP OPERATOR IF EXISTS public.!~~~ (text, text);
CREATE OPERATOR public.~~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = public.sqlrun_matches);
CREATE OPERATOR public.!~~~ (LEFTARG = text, RIGHTARG = text,
                             FUNCTION = public.sqlrun_not_matches);
CREATE OR REPLACE FUNCTION public.sqlrun_tid(n bigint) RETURNS tid
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT ('(' || (n >> 16) || ',' || (n & 65535) || ')')::tid $f$;
CREATE OR REPLACE FUNCTION public.day(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT extract(day FROM d)::integer $f$;
CREATE OR REPLACE FUNCTION public.month(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT extract(month FROM d)::integer $f$;
CREATE OR REPLACE FUNCTION public.year(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT extract(year FROM d)::integer $f$;
CREATE OR REPLACE FUNCTION public.weekday(d timestamp) RETURNS integer
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT extract(dow FROM d)::integer $f$;
CREATE OR REPLACE FUNCTION public.mdy(m integer, d integer, y integer) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $f$ SELECT make_date(y, m, d) $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_extend(d timestamp, q integer DEFAULT 1546)
RETURNS timestamp LANGUAGE sql IMMUTABLE STRICT AS $f$
SELECT CASE WHEN (q & 15) >= 11 THEN d
            WHEN (q & 15) >= 10 THEN date_trunc('second', d)
            WHEN (q & 15) >= 8 THEN date_trunc('minute', d)
            WHEN (q & 15) >= 6 THEN date_trunc('hour', d)
            WHEN (q & 15) >= 4 THEN date_trunc('day', d)
            WHEN (q & 15) >= 2 THEN date_trunc('month', d)
            ELSE date_trunc('year', d) END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_serial() RETURNS trigger
LANGUAGE plpgsql AS $f$
DECLARE
  c text := TG_ARGV[0];
  s text := pg_get_serial_sequence(quote_ident(TG_TABLE_SCHEMA) || '.' ||
                                   quote_ident(TG_TABLE_NAME), c);
  v bigint := (to_jsonb(NEW) ->> c)::bigint;
BEGIN
  IF v IS NULL OR v = 0 THEN
    NEW := jsonb_populate_record(NEW, jsonb_build_object(c, nextval(s)));
  ELSIF v > coalesce(pg_sequence_last_value(s::regclass), 0) THEN
    PERFORM setval(s, v);
  END IF;
  RETURN NEW;
END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_in_range(d timestamp) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE STRICT AS $f$ BEGIN
  IF d NOT BETWEEN TIMESTAMP '0001-01-01' AND TIMESTAMP '9999-12-31 23:59:59.99999' THEN
    RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'date out of range for type date';
  END IF;
  RETURN d;
END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_nextval(s text) RETURNS bigint
LANGUAGE plpgsql AS $f$ BEGIN
  RETURN nextval(s::regclass);
EXCEPTION WHEN undefined_table THEN
  RAISE EXCEPTION USING ERRCODE = '42P01', MESSAGE = 'sequence "' || s || '" does not exist';
END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_currval(s text) RETURNS bigint
LANGUAGE plpgsql AS $f$ BEGIN
  RETURN currval(s::regclass);
EXCEPTION WHEN undefined_table THEN
  RAISE EXCEPTION USING ERRCODE = '42P01', MESSAGE = 'sequence "' || s || '" does not exist';
END $f$;
CREATE OR REPLACE FUNCTION public.sqlrun_setup_1() RETURNS integer
LANGUAGE sql IMMUTABLE AS $f$ SELECT 1 $f$;
)SQL";
