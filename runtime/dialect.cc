// Dialect adaptation, driven by three tables: statements recognised by their
// leading words, single words replaced in place, and column types. The
// tokeniser keeps quoted strings whole, so a rewrite never looks inside one.
#include "runtime/dialect.h"

#include "runtime/sql_literal.h"
#include "runtime/codeset.h"
#include "runtime/exprtypes.h"
#include "runtime/incl/datetime.h"
#include "runtime/typecodes.h"
#include "runtime/timevals.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

using token = dialect_token;

bool tokenise(const std::string& s, std::vector<token>& out, bool sqlite_text = false) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            i++;
            continue;
        }
        token t;
        if (sqlite_text && (c == '"' || c == '`')) {
            // A quoted name of SQLite's text: a word, kept in backquotes.
            std::string raw;
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == static_cast<char>(c)) {
                    if (j + 1 < n && s[j + 1] == static_cast<char>(c)) {
                        raw += s[j];
                        j += 2;
                        continue;
                    }
                    closed = true;
                    j++;
                    break;
                }
                raw += s[j++];
            }
            if (!closed) return false;
            t.kind = token::word;
            t.text = "`";
            for (char ch : raw) {
                if (ch == '`') t.text += '`';
                t.text += ch;
                t.lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            t.text += "`";
            out.push_back(t);
            i = j;
            continue;
        }
        if (std::isalpha(c) || c == '_' || c >= 0x80) {
            // Bytes from 0x80 up start letters of the client's code set; each
            // such character is taken whole, since its trail bytes may be any
            // of "\", "O" or "|". Those letters keep their case.
            const unsigned char* b = reinterpret_cast<const unsigned char*>(s.c_str());
            rt_codeset cs = client_codeset();
            bool wide = false;
            size_t j = i;
            while (j < n) {
                unsigned char d = b[j];
                if (d >= 0x80) {
                    size_t len = static_cast<size_t>(char_length(cs, b + j));
                    t.lower.append(s, j, len);
                    j += len;
                    wide = true;
                } else if (std::isalnum(d) || d == '_' || d == '$') {
                    t.lower += static_cast<char>(std::tolower(d));
                    j++;
                } else {
                    break;
                }
            }
            t.kind = token::word;
            // SQLite takes a name with such bytes whole only when quoted.
            // Backquotes, not double quotes: SQLite reads a double-quoted
            // name that names no column as a string. A trail byte "`" is
            // doubled.
            t.text = s.substr(i, j - i);
            if (wide) {
                std::string q = "`";
                for (char ch : t.text) {
                    if (ch == '`') q += '`';
                    q += ch;
                }
                t.text = q + "`";
            }
            i = j;
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < n && std::isdigit((unsigned char)s[i + 1]))) {
            size_t j = i;
            while (j < n && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '.'))
                j++;
            t.kind = token::number;
            t.text = s.substr(i, j - i);
            i = j;
        } else if (c == '\'' || c == '"') {
            // A string: '' (or "") inside stands for one quote character.
            std::string body;
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s[j] == static_cast<char>(c)) {
                    if (j + 1 < n && s[j + 1] == static_cast<char>(c)) {
                        body += s[j];
                        j += 2;
                        continue;
                    }
                    closed = true;
                    j++;
                    break;
                }
                body += s[j++];
            }
            if (!closed) return false;
            t.kind = token::string;
            t.text = "'";
            for (char ch : body) {
                if (ch == '\'') t.text += '\'';
                t.text += ch;
            }
            t.text += "'";
            i = j;
        } else if (c == '?') {
            t.kind = token::placeholder;
            t.text = "?";
            i++;
        } else {
            static const char* const two[] = {"<=", ">=", "<>", "!=", "||", "==", nullptr};
            t.kind = token::punct;
            t.text = s.substr(i, 1);
            for (int k = 0; two[k]; k++)
                if (s.compare(i, 2, two[k]) == 0) t.text = two[k];
            i += t.text.size();
        }
        out.push_back(t);
    }
    return true;
}

// Statements recognised by their leading words.
struct statement_rule {
    const char* words; // blank-separated, lower case
    dialect_result::action_t action;
    bool ddl;
};
const statement_rule statement_rules[] = {
    {"create database", dialect_result::create_database, false},
    {"drop database", dialect_result::drop_database, false},
    {"rollforward database", dialect_result::noop, false},
    {"set", dialect_result::noop, false},
    {"lock table", dialect_result::noop, false},
    {"unlock table", dialect_result::noop, false},
    {"update statistics", dialect_result::noop, false},
    {"grant", dialect_result::noop, false},
    {"revoke", dialect_result::noop, false},
    {"create procedure", dialect_result::unsupported, false},
    {"drop procedure", dialect_result::unsupported, false},
    {"execute procedure", dialect_result::unsupported, false},
    {"create synonym", dialect_result::unsupported, false},
    {"create table", dialect_result::run, true},
    {"create temp table", dialect_result::run, true},
    {"drop table", dialect_result::run, true},
    {"alter table", dialect_result::run, true},
    {"create index", dialect_result::run, true},
    {"create unique index", dialect_result::run, true},
    {"drop index", dialect_result::run, true},
    {"create view", dialect_result::run, true},
    {"drop view", dialect_result::run, true},
    {"create sequence", dialect_result::run, false},
    {"drop sequence", dialect_result::run, false},
};

// The table that holds each sequence's next value and step.
const char* const sequence_table = "CREATE TABLE IF NOT EXISTS sqlrun_sequences (name TEXT PRIMARY "
                                   "KEY, next INTEGER NOT NULL, step INTEGER NOT NULL)";

// Words replaced wherever they stand as a word of their own.
struct word_rule {
    const char* word;
    const char* replacement;
};
const word_rule word_rules[] = {
    {"today", "sqlrun_today()"},
    {"matches", "MATCH"},
    {"extend", "sqlrun_extend"},
};

// Functions of the dialect that SQLite knows by another name or not at all,
// replaced only where a "(" follows the word, so columns keep such names.
const word_rule function_rules[] = {
    {"nvl", "ifnull"},
    {"decode", "sqlrun_decode"},
};

// Column types of CREATE TABLE that SQLite would misread.
struct type_rule {
    const char* word;
    const char* replacement;
    bool serial;
};
const type_rule type_rules[] = {
    {"serial", "INTEGER", true},
    {"serial8", "SERIAL8 INTEGER", true},
    {"bigserial", "SERIAL8 INTEGER", true},
    {"byte", "BYTE", false},
    // A DATE column takes no numeric affinity: text such as "03022024" (a
    // date without separators) must reach the store trigger as text, to be
    // read in the DBDATE order, not as the day number 3022024.
    {"date", "DATE BLOB", false},
};

// The qualifier field words, with their slots.
struct field_word {
    const char* word;
    int slot;
};
const field_word field_words[] = {{"year", 0},   {"month", 1},  {"day", 2},     {"hour", 3},
                                  {"minute", 4}, {"second", 5}, {"fraction", 6}};

int field_slot(const token& t) {
    if (t.kind != token::word) return -1;
    for (const field_word& f : field_words)
        if (t.lower == f.word) return f.slot;
    return -1;
}

// Reads "field [(n)] TO field [(n)]" (or a single field) at i; returns the
// qualifier code and advances i, or 0 when there is none.
int read_qualifier(const std::vector<token>& v, size_t& i, bool interval) {
    size_t k = i;
    if (k >= v.size()) return 0;
    int first = field_slot(v[k]);
    if (first < 0) return 0;
    k++;
    int lead = 0, frac = 0;
    auto paren_number = [&](int& out) {
        if (k + 2 < v.size() && v[k].text == "(" && v[k + 1].kind == token::number &&
            v[k + 2].text == ")") {
            out = std::atoi(v[k + 1].text.c_str());
            k += 3;
        }
    };
    paren_number(lead);
    int last = first;
    if (k < v.size() && v[k].lower == "to") {
        k++;
        last = k < v.size() ? field_slot(v[k]) : -1;
        if (last < 0) return 0;
        k++;
        if (last == 6) paren_number(frac);
    }
    if (first == 6 && last == 6 && frac == 0) frac = lead;
    i = k;
    return qual_make(first, last, frac, interval, interval ? lead : 0);
}

bool strcasecmp_ascii(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t k = 0; k < n; k++)
        if (std::tolower(static_cast<unsigned char>(a[k])) != b[k]) return false;
    return true;
}

std::string join(const std::vector<token>& v, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to && i < v.size(); i++) {
        if (!s.empty()) s += ' ';
        s += v[i].text;
    }
    return s;
}

bool starts_with(const std::vector<token>& v, const char* words, size_t* count) {
    size_t i = 0;
    const char* p = words;
    while (*p) {
        const char* e = std::strchr(p, ' ');
        size_t len = e ? static_cast<size_t>(e - p) : std::strlen(p);
        if (i >= v.size() || v[i].kind != token::word ||
            v[i].lower.compare(0, std::string::npos, p, len) != 0)
            return false;
        i++;
        p += len;
        while (*p == ' ')
            p++;
    }
    *count = i;
    return true;
}

// The literal inside DATETIME ( ... ) or INTERVAL ( ... ): the tokens joined
// without blanks except between two numbers (date and time parts).
std::string literal_body(const std::vector<token>& v, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; i++) {
        if (i > from && v[i].kind == token::number && v[i - 1].kind == token::number) s += ' ';
        s += v[i].text;
    }
    return s;
}

// A name as SQLite keeps it: without the backquotes of a name with bytes
// beyond ASCII.
std::string unquoted_name(const std::string& text) {
    if (text.size() < 2 || text[0] != '`') return text;
    std::string raw;
    for (size_t k = 1; k + 1 < text.size(); k++) {
        raw += text[k];
        if (text[k] == '`') k++;
    }
    return raw;
}

} // namespace

std::vector<std::pair<size_t, size_t>> dialect_split_commas(const std::vector<token>& v,
                                                            size_t from, size_t to) {
    std::vector<std::pair<size_t, size_t>> parts;
    int depth = 0;
    size_t start = from;
    for (size_t i = from; i < to; i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")") depth--;
        if (depth == 0 && v[i].text == ",") {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    parts.push_back({start, to});
    return parts;
}

size_t dialect_closing(const std::vector<token>& v, size_t open) {
    int depth = 0;
    for (size_t i = open; i < v.size(); i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")" && --depth == 0) return i;
    }
    return v.size();
}

namespace {

// ALTER TABLE t ADD (c1 type, c2 type), DROP (c3, c4), ADD c5 type: SQLite
// takes one column a statement, so each becomes an ALTER TABLE of its own,
// the first in r.sql and the others run after it. False (the statement is
// left as it is, for SQLite to refuse) when a clause is not ADD or DROP.
bool split_alter(const std::vector<token>& v, dialect_result& r) {
    if (v.size() < 5) return false;
    std::string head = "ALTER TABLE " + v[2].text + " ";
    std::vector<std::string> statements;
    for (const auto& clause : dialect_split_commas(v, 3, v.size())) {
        size_t b = clause.first, e = clause.second;
        if (b >= e) return false;
        bool add = v[b].lower == "add", drop = v[b].lower == "drop";
        if (!add && !drop) return false;
        const char* verb = add ? "ADD " : "DROP COLUMN ";
        size_t k = b + 1;
        if (k < e && v[k].lower == "column") k++;
        if (k < e && v[k].text == "(") {
            size_t close = dialect_closing(v, k);
            if (close != e - 1) return false;
            for (const auto& item : dialect_split_commas(v, k + 1, close)) {
                if (item.first >= item.second) return false;
                statements.push_back(head + verb + join(v, item.first, item.second));
            }
        } else {
            if (k >= e) return false;
            statements.push_back(head + verb + join(v, k, e));
        }
    }
    r.sql = statements[0];
    r.after.insert(r.after.begin(), statements.begin() + 1, statements.end());
    return true;
}

bool ends_clause(const token& t) {
    static const char* const words[] = {"where",     "group",  "order", "having", "union",
                                        "intersect", "except", "into",  "for",    "limit"};
    if (t.kind != token::word) return false;
    for (const char* w : words)
        if (t.lower == w) return true;
    return false;
}

// The end of the clause that starts at from: the next clause word outside
// parentheses, a closing parenthesis of an enclosing level, or the end.
size_t clause_end(const std::vector<token>& v, size_t from) {
    int depth = 0;
    for (size_t i = from; i < v.size(); i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")" && --depth < 0) return i;
        if (depth == 0 && ends_clause(v[i])) return i;
    }
    return v.size();
}

// FROM a, OUTER b [alias], OUTER c ... WHERE ...: each OUTER table becomes a
// LEFT JOIN whose ON condition holds the WHERE conditions (joined by AND)
// that name it, or a later OUTER table, by "name." -- those conditions
// decide which of its rows join, and the rows of the other tables stay
// whether or not one does. Only the outermost SELECT's FROM list is read;
// one with an OUTER table before a plain one, or an OUTER (a, b) group, is
// left as it is for SQLite to refuse.
void outer_joins(std::vector<token>& v) {
    size_t from = 0;
    int depth = 0;
    for (size_t i = 0; i < v.size(); i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")") depth--;
        if (depth == 0 && v[i].lower == "from") {
            from = i;
            break;
        }
    }
    if (from == 0) return;
    size_t list_end = clause_end(v, from + 1);
    auto items = dialect_split_commas(v, from + 1, list_end);
    std::vector<std::string> refs; // the name each OUTER table is known by
    size_t first_outer = items.size();
    for (size_t k = 0; k < items.size(); k++) {
        size_t b = items[k].first, e = items[k].second;
        bool outer = b < e && v[b].lower == "outer";
        if (!outer) {
            if (first_outer != items.size()) return;
            continue;
        }
        if (first_outer == items.size()) first_outer = k;
        if (b + 1 >= e || v[b + 1].kind != token::word) return;
        refs.push_back(v[e - 1].lower.empty() ? v[e - 1].text : v[e - 1].lower);
    }
    if (refs.empty() || first_outer == 0) return;
    // The WHERE conditions, split at the ANDs outside parentheses (not the
    // AND of a BETWEEN).
    std::vector<std::pair<size_t, size_t>> conds;
    size_t where = list_end, where_end = list_end;
    if (where < v.size() && v[where].lower == "where") {
        where_end = clause_end(v, where + 1);
        size_t start = where + 1;
        int level = 0;
        bool between = false;
        for (size_t i = where + 1; i < where_end; i++) {
            if (v[i].text == "(") level++;
            if (v[i].text == ")") level--;
            if (level != 0) continue;
            if (v[i].lower == "between") between = true;
            if (v[i].lower == "and") {
                if (between) {
                    between = false;
                    continue;
                }
                conds.push_back({start, i});
                start = i + 1;
            }
        }
        conds.push_back({start, where_end});
    }
    std::vector<std::vector<size_t>> on(refs.size());
    std::vector<size_t> rest;
    for (size_t c = 0; c < conds.size(); c++) {
        int owner = -1;
        for (size_t i = conds[c].first; i + 1 < conds[c].second; i++) {
            if (v[i].kind != token::word || v[i + 1].text != ".") continue;
            for (size_t k = 0; k < refs.size(); k++)
                if (v[i].lower == refs[k] && static_cast<int>(k) > owner)
                    owner = static_cast<int>(k);
        }
        if (owner >= 0)
            on[owner].push_back(c);
        else
            rest.push_back(c);
    }
    auto word = [](const char* w) { return token{token::word, w, ""}; };
    auto conjunction = [&](const std::vector<size_t>& which, std::vector<token>& to) {
        for (size_t n = 0; n < which.size(); n++) {
            if (n > 0) to.push_back(word("AND"));
            to.push_back(token{token::punct, "(", ""});
            to.insert(to.end(), v.begin() + static_cast<long>(conds[which[n]].first),
                      v.begin() + static_cast<long>(conds[which[n]].second));
            to.push_back(token{token::punct, ")", ""});
        }
    };
    std::vector<token> out(v.begin(), v.begin() + static_cast<long>(items[first_outer].first));
    if (out.back().text == ",") out.pop_back();
    for (size_t k = first_outer; k < items.size(); k++) {
        out.push_back(word("LEFT JOIN"));
        out.insert(out.end(), v.begin() + static_cast<long>(items[k].first) + 1,
                   v.begin() + static_cast<long>(items[k].second));
        out.push_back(word("ON"));
        if (on[k - first_outer].empty())
            out.push_back(token{token::number, "1", ""});
        else
            conjunction(on[k - first_outer], out);
    }
    if (!rest.empty()) {
        out.push_back(word("WHERE"));
        conjunction(rest, out);
    }
    out.insert(out.end(), v.begin() + static_cast<long>(where_end), v.end());
    v.swap(out);
}

// The binary arithmetic operators, each a call of a function of ours that
// knows the dialect's types (arith.h): SQLite would answer a division by
// zero with NULL, a text that is no number with 0, and the difference of
// two DATETIME texts with a meaningless number.
struct arith_rule {
    const char* op;
    const char* function;
    int level; // 2 binds tighter than 1
};
const arith_rule arith_rules[] = {
    {"*", "sqlrun_mul", 2}, {"/", "sqlrun_div", 2}, {"%", "sqlrun_mod", 2},
    {"+", "sqlrun_add", 1}, {"-", "sqlrun_sub", 1},
};

// Words that never stand for a value, so that "SELECT *" or "THEN -1"
// is not read as an operation.
const char* const clause_words[] = {
    "select",    "from",    "where",  "and",    "or",      "not",     "in",     "is",     "like",
    "between",   "as",      "on",     "group",  "by",      "order",   "having", "union",  "all",
    "distinct",  "unique",  "into",   "values", "set",     "update",  "delete", "insert", "when",
    "then",      "else",    "end",    "asc",    "desc",    "join",    "outer",  "left",   "inner",
    "cross",     "natural", "exists", "limit",  "offset",  "escape",  "for",    "of",     "using",
    "intersect", "except",  "glob",   "regexp", "collate", "current", "first",  "skip",   "with",
    "any",       "some",    "match",  "right",  "full",    "minus",   "offset",
};

bool clause_word(const token& t) {
    if (t.kind != token::word) return false;
    const std::string& w = t.lower.empty() ? t.text : t.lower;
    for (const char* k : clause_words)
        if (strcasecmp_ascii(w, k)) return true;
    return false;
}

// Parenthesised groups nested deeper than this are left as they are: SQLite
// refuses an expression far less deep, and the rewrite must not exhaust the
// stack on a hostile text.
const int arith_max_depth = 64;

struct arith_parser {
    const std::vector<token>& v;
    size_t end;
    size_t i;
    int depth;

    bool operand_start(size_t k) const {
        while (k < end && (v[k].text == "-" || v[k].text == "+") && v[k].kind == token::punct)
            k++;
        if (k >= end) return false;
        const token& t = v[k];
        switch (t.kind) {
        case token::number:
        case token::string:
        case token::placeholder:
            return true;
        case token::word:
            return t.lower == "case" || !clause_word(t);
        case token::punct:
            return t.text == "(";
        }
        return false;
    }
    const arith_rule* binary(int level) const {
        if (i >= end || v[i].kind != token::punct || !operand_start(i + 1)) return nullptr;
        for (const arith_rule& r : arith_rules)
            if (r.level == level && v[i].text == r.op) return &r;
        return nullptr;
    }
    // Tokens [from, to) with their operations rewritten.
    std::vector<token> inside(size_t from, size_t to) const;
    // The token at i, what follows it up to stop rewritten, and the token at stop.
    void group(std::vector<token>& out, size_t stop) {
        out.push_back(v[i]);
        std::vector<token> in = inside(i + 1, stop);
        out.insert(out.end(), in.begin(), in.end());
        if (stop < end) out.push_back(v[stop]);
        i = stop < end ? stop + 1 : end;
    }
    std::vector<token> primary() {
        std::vector<token> out;
        const token& t = v[i];
        if (t.text == "(") {
            group(out, closing_in(i));
        } else if (t.kind == token::word && t.lower == "case") {
            int nest = 0;
            size_t k = i;
            for (; k < end; k++) {
                if (v[k].lower == "case") nest++;
                if (v[k].lower == "end" && --nest == 0) break;
            }
            group(out, k);
        } else if (t.kind == token::word) {
            out.push_back(t);
            i++;
            while (i + 1 < end && v[i].text == "." &&
                   (v[i + 1].kind == token::word || v[i + 1].text == "*")) {
                out.push_back(v[i]);
                out.push_back(v[i + 1]);
                i += 2;
            }
            if (i < end && v[i].text == "(") group(out, closing_in(i));
        } else {
            out.push_back(t);
            i++;
        }
        // || binds tighter than the arithmetic operators.
        while (i < end && v[i].text == "||" && operand_start(i + 1)) {
            out.push_back(v[i++]);
            std::vector<token> next = unary();
            out.insert(out.end(), next.begin(), next.end());
        }
        return out;
    }
    size_t closing_in(size_t open) const {
        size_t c = dialect_closing(v, open);
        return c < end ? c : end;
    }
    std::vector<token> unary() {
        std::vector<token> out;
        while (v[i].kind == token::punct && (v[i].text == "-" || v[i].text == "+"))
            out.push_back(v[i++]);
        std::vector<token> rest = primary();
        out.insert(out.end(), rest.begin(), rest.end());
        return out;
    }
    static std::vector<token> call(const arith_rule& r, const std::vector<token>& a,
                                   const std::vector<token>& b) {
        std::vector<token> out{token{token::word, r.function, ""}, token{token::punct, "(", ""}};
        out.insert(out.end(), a.begin(), a.end());
        out.push_back(token{token::punct, ",", ""});
        out.insert(out.end(), b.begin(), b.end());
        out.push_back(token{token::punct, ")", ""});
        return out;
    }
    std::vector<token> expression(int level) {
        std::vector<token> left = level == 2 ? unary() : expression(2);
        while (const arith_rule* r = binary(level)) {
            i++;
            std::vector<token> right = level == 2 ? unary() : expression(2);
            left = call(*r, left, right);
        }
        return left;
    }
};

std::vector<token> arith_parser::inside(size_t from, size_t to) const {
    if (depth >= arith_max_depth)
        return std::vector<token>(v.begin() + static_cast<long>(from),
                                  v.begin() + static_cast<long>(to));
    arith_parser p{v, to, from, depth + 1};
    std::vector<token> out;
    while (p.i < to) {
        if (p.operand_start(p.i)) {
            std::vector<token> e = p.expression(1);
            out.insert(out.end(), e.begin(), e.end());
        } else {
            out.push_back(v[p.i++]);
        }
    }
    return out;
}

// SELECT [SKIP m] [FIRST n | LIMIT n] ...: SQLite counts rows with LIMIT n
// OFFSET m at the end of the statement, so the words move there: before
// FOR UPDATE, FOR READ ONLY or INTO TEMP, whichever comes first at the
// outermost level. A SKIP without FIRST passes over m rows and returns the
// rest (LIMIT -1). Only the outermost SELECT is adapted. A count may be a
// placeholder: the placeholders are then numbered as written (?1, ?2 ...)
// before the counts move, so that each still takes the value bound in
// its place.
void select_limits(std::vector<token>& v) {
    if (v.size() < 3 || v[0].lower != "select") return;
    std::string skip, first;
    size_t k = 1;
    bool placeholder = false;
    for (int round = 0; round < 2 && k + 1 < v.size(); round++) {
        if (v[k + 1].kind != token::number && v[k + 1].kind != token::placeholder) break;
        if (v[k].lower == "skip" && skip.empty() && first.empty()) {
            skip = v[k + 1].text;
        } else if ((v[k].lower == "first" || v[k].lower == "limit") && first.empty()) {
            first = v[k + 1].text;
        } else {
            break;
        }
        placeholder = placeholder || v[k + 1].kind == token::placeholder;
        k += 2;
    }
    if (k == 1) return;
    if (placeholder) {
        int n = 0;
        for (token& t : v)
            if (t.kind == token::placeholder) t.text = "?" + std::to_string(++n);
        skip.clear();
        first.clear();
        for (size_t m = 1; m + 1 < k; m += 2)
            (v[m].lower == "skip" ? skip : first) = v[m + 1].text;
    }
    v.erase(v.begin() + 1, v.begin() + static_cast<long>(k));
    size_t at = v.size();
    int depth = 0;
    for (size_t i = 1; i < v.size(); i++) {
        if (v[i].text == "(") depth++;
        if (v[i].text == ")") depth--;
        if (depth != 0 || i + 1 >= v.size()) continue;
        if ((v[i].lower == "for" && (v[i + 1].lower == "update" || v[i + 1].lower == "read")) ||
            (v[i].lower == "into" && v[i + 1].lower == "temp")) {
            at = i;
            break;
        }
    }
    auto count = [](const std::string& text) {
        return token{text[0] == '?' ? token::placeholder : token::number, text, ""};
    };
    std::vector<token> limit{token{token::word, "LIMIT", "limit"},
                             count(first.empty() ? "-1" : first)};
    if (!skip.empty()) {
        limit.push_back(token{token::word, "OFFSET", "offset"});
        limit.push_back(count(skip));
    }
    v.insert(v.begin() + static_cast<long>(at), limit.begin(), limit.end());
}

// CREATE SEQUENCE name [INCREMENT [BY] n] [START [WITH] n] and DROP
// SEQUENCE name: a row of sqlrun_sequences holds the next value and the
// step. False when the text is not such a statement.
bool sequence_statement(const std::vector<token>& v, dialect_result& r) {
    if (v.size() < 3 || v[1].lower != "sequence") return false;
    size_t k = 2;
    bool drop = v[0].lower == "drop", if_exists = false;
    if (drop && k + 2 < v.size() && v[k].lower == "if" && v[k + 1].lower == "exists") {
        k += 2;
        if_exists = true;
    }
    if (k >= v.size() || v[k].kind != token::word) return false;
    std::string name = sql_literal(v[k].lower);
    r.prepare_first.push_back(sequence_table);
    if (drop) {
        // A sequence that is not there fails as a missing table does in
        // DROP TABLE, unless IF EXISTS.
        r.sql = "DELETE FROM sqlrun_sequences WHERE name = " + name;
        if (!if_exists)
            r.after.push_back("SELECT sqlrun_no_table(" + name + ") WHERE changes() = 0");
        return true;
    }
    // A signed number at i: its text, and i moved past it.
    auto number = [&](size_t& i, std::string& out) {
        std::string sign;
        if (i < v.size() && (v[i].text == "-" || v[i].text == "+")) sign = v[i++].text;
        if (i >= v.size() || v[i].kind != token::number) return false;
        out = (sign == "-" ? "-" : "") + v[i++].text;
        return true;
    };
    std::string start = "1", step = "1";
    for (k++; k < v.size();) {
        if (v[k].lower == "increment") {
            k++;
            if (k < v.size() && v[k].lower == "by") k++;
            if (!number(k, step)) return false;
        } else if (v[k].lower == "start") {
            k++;
            if (k < v.size() && v[k].lower == "with") k++;
            if (!number(k, start)) return false;
        } else {
            return false;
        }
    }
    r.sql = "INSERT INTO sqlrun_sequences (name, next, step) VALUES (" + name + ", " + start +
            ", " + step + ")";
    return true;
}

// name.NEXTVAL and name.CURRVAL: calls of the functions that step a
// sequence and read the value it last gave this connection.
// The body of a string token ('...' with doubled quotes).
std::string string_body(const token& t) {
    std::string b;
    for (size_t k = 1; k + 1 < t.text.size(); k++) {
        b += t.text[k];
        if (t.text[k] == '\'' && k + 2 < t.text.size() && t.text[k + 1] == '\'') k++;
    }
    return b;
}

// A column reference ending at v[end] (name or table.name): its first token,
// or -1 when there is none.
long column_ref_before(const std::vector<token>& v, size_t end) {
    static const char* const values[] = {"today", "current", "user",  "null", "and",    "or",
                                         "not",   "between", "where", "on",   "having", nullptr};
    if (v[end].kind != token::word) return -1;
    for (const char* const* p = values; *p; p++)
        if (v[end].lower == *p) return -1;
    if (end >= 2 && v[end - 1].text == "." && v[end - 2].kind == token::word)
        return static_cast<long>(end - 2);
    return static_cast<long>(end);
}

bool comparison(const token& t) {
    static const char* const ops[] = {"=", "==", "<", ">", "<=", ">=", "<>", "!=", nullptr};
    if (t.kind != token::punct) return false;
    for (const char* const* p = ops; *p; p++)
        if (t.text == *p) return true;
    return false;
}

// A quoted date compared with a column (col > "03/15/2024", col BETWEEN
// "..." AND "...", and the literal first) is read by DBDATE when the column
// holds dates: SQLite keeps a DATE as its day number, which a text would
// otherwise compare with as a text. The literal becomes
// sqlrun_date_or_text(column, literal): the day number of the literal
// where the column's value is a number, the literal as it is where the
// column holds texts (a CHAR column compares as before).
void date_literals(std::vector<token>& v) {
    for (size_t i = 0; i < v.size(); i++) {
        if (v[i].kind != token::string) continue;
        std::string body = string_body(v[i]);
        long days;
        if (body.find_first_not_of("0123456789 +-.") == std::string::npos ||
            date_parse(body.c_str(), static_cast<int>(body.size()), &days) != 0)
            continue;
        long col = -1;
        size_t col_end = 0;
        if (i >= 2 && comparison(v[i - 1])) {
            col = column_ref_before(v, i - 2);
            col_end = i - 2;
        } else if (i >= 2 && v[i - 1].lower == "between") {
            col = column_ref_before(v, i - 2);
            col_end = i - 2;
        } else if (i >= 4 && v[i - 1].lower == "and" &&
                   (v[i - 2].kind == token::string ||
                    v[i - 2].text.compare(0, 20, "sqlrun_date_or_text(") == 0) &&
                   v[i - 3].lower == "between") {
            col = column_ref_before(v, i - 4);
            col_end = i - 4;
        } else if (i + 2 < v.size() && comparison(v[i + 1])) {
            size_t e = i + 2;
            if (e + 2 < v.size() && v[e + 1].text == "." && v[e + 2].kind == token::word) e += 2;
            if (column_ref_before(v, e) == static_cast<long>(i + 2)) {
                col = static_cast<long>(i + 2);
                col_end = e;
            }
        }
        if (col < 0) continue;
        std::string ref;
        for (size_t k = static_cast<size_t>(col); k <= col_end; k++)
            ref += v[k].text;
        v[i].kind = token::word;
        v[i].text = "sqlrun_date_or_text(" + ref + ", " + v[i].text + ")";
        v[i].lower = v[i].text;
    }
}

void sequence_values(std::vector<token>& v) {
    for (size_t i = 0; i + 2 < v.size(); i++) {
        if (v[i].kind != token::word || v[i + 1].text != "." || v[i + 2].kind != token::word)
            continue;
        const std::string& what = v[i + 2].lower;
        if (what != "nextval" && what != "currval") continue;
        if (i > 0 && v[i - 1].text == ".") continue;
        std::string call = (what == "nextval" ? "sqlrun_nextval(" : "sqlrun_currval(") +
                           sql_literal(v[i].lower) + ")";
        v[i] = token{token::word, call, ""};
        v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
    }
}

// CAST(value AS type) to a type of the dialect: SQLite's CAST knows its
// own affinities only (a DATE from '2024-01-31' would be 2024, a DECIMAL
// keeps every digit), so the value is converted as a column of that type
// stores it, sqlrun_store(type, length, value), and one the column would
// refuse fails with the same error. A text type takes the value as text
// first, so that a number is cut to the length too. A CAST to a type the
// dialect does not know (TEXT, BLOB) stays SQLite's.
void casts(std::vector<token>& v) {
    for (size_t i = 0; i + 1 < v.size(); i++) {
        if (v[i].kind != token::word || v[i].lower != "cast" || v[i + 1].text != "(") continue;
        size_t close = dialect_closing(v, i + 1), as = 0;
        int depth = 0;
        for (size_t k = i + 1; k < close && as == 0; k++) {
            if (v[k].text == "(") depth++;
            if (v[k].text == ")") depth--;
            if (depth == 1 && v[k].kind == token::word && v[k].lower == "as") as = k;
        }
        if (close >= v.size() || as == 0 || as == i + 2) continue;
        std::string type;
        for (size_t k = as + 1; k < close; k++)
            type += (k > as + 1 ? " " : "") + (v[k].lower.empty() ? v[k].text : v[k].lower);
        column_decl d = declared_type(type);
        if (d.type == COL_NCHAR) d.type = COL_CHAR;
        if (d.type == COL_NVARCHAR) d.type = COL_VARCHAR;
        bool text = d.type == COL_CHAR || d.type == COL_VARCHAR || d.type == COL_LVARCHAR;
        dialect_column stored;
        stored.type = d.type;
        stored.length = d.length;
        if (!dialect_typed_column(stored)) continue;
        std::vector<token> head{token{token::word, "sqlrun_store", ""},
                                token{token::punct, "(", ""},
                                token{token::number, std::to_string(d.type), ""},
                                token{token::punct, ",", ""},
                                token{token::number, std::to_string(d.length), ""},
                                token{token::punct, ",", ""}};
        std::vector<token> tail{token{token::punct, ")", ""}};
        if (text) {
            head.push_back(token{token::word, "CAST", "cast"});
            head.push_back(token{token::punct, "(", ""});
            tail.insert(tail.begin(),
                        {token{token::word, "AS", "as"}, token{token::word, "TEXT", "text"},
                         token{token::punct, ")", ""}});
        }
        std::vector<token> out(v.begin(), v.begin() + static_cast<long>(i));
        out.insert(out.end(), head.begin(), head.end());
        out.insert(out.end(), v.begin() + static_cast<long>(i) + 2,
                   v.begin() + static_cast<long>(as));
        out.insert(out.end(), tail.begin(), tail.end());
        out.insert(out.end(), v.begin() + static_cast<long>(close) + 1, v.end());
        v.swap(out);
    }
}

// SELECT ... MINUS SELECT ...: SQLite's EXCEPT.
bool set_minus(const std::vector<token>& v, size_t i) {
    return v[i].lower == "minus" && i > 0 && i + 1 < v.size() &&
           (v[i + 1].lower == "select" || v[i + 1].text == "(");
}

} // namespace

const dialect_function dialect_functions[] = {
    {"sqlrun_today", 0},
    {"sqlrun_current", 1},
    {"sqlrun_extend", -1},
    {"date", 1},
    {"day", 1},
    {"month", 1},
    {"year", 1},
    {"weekday", 1},
    {"mdy", 3},
    {"match", 2},
    {"sqlrun_serial_note", 1},
    {"sqlrun_store", 3},
    {"sqlrun_trigger_store", 3},
    {"sqlrun_left_out", 1},
    {"sqlrun_stored", 3},
    {"sqlrun_serial", 3},
    {"sqlrun_add", 2},
    {"sqlrun_sub", 2},
    {"sqlrun_mul", 2},
    {"sqlrun_div", 2},
    {"sqlrun_mod", 2},
    {"sqlrun_decode", -1},
    {"sqlrun_nextval", 1},
    {"sqlrun_currval", 1},
    {"sqlrun_date_or_text", 2},
    {"sqlrun_no_table", 1},
};
const int dialect_function_count =
    static_cast<int>(sizeof dialect_functions / sizeof dialect_functions[0]);

const char* const dialect_serial_marks = "sqlrun_serials";

std::string dialect_serial_trigger(const std::string& table) {
    return "sqlrun_serial_" + table;
}

std::vector<std::string> dialect_split(const std::string& text) {
    std::vector<std::string> parts;
    size_t n = text.size(), start = 0;
    std::vector<std::string> words; // the statement's words so far, lower case
    bool trigger = false;           // the statement is a CREATE TRIGGER
    rt_codeset cs = client_codeset();
    auto finish = [&](size_t end) {
        size_t b = start, e = end;
        while (b < e && std::isspace(static_cast<unsigned char>(text[b])))
            b++;
        while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1])))
            e--;
        if (e > b) parts.push_back(text.substr(b, e - b));
        words.clear();
        trigger = false;
    };
    size_t i = 0;
    while (i < n) {
        char c = text[i];
        if (c == '\'' || c == '"' || c == '`') {
            size_t j = i + 1;
            for (;;) {
                if (j >= n) return {text}; // unclosed: SQLite reports it
                if (text[j] == c) {
                    if (j + 1 < n && text[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                j++;
            }
            i = j + 1;
            continue;
        }
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '_' || u >= 0x80) {
            // A character of the client's code set is taken whole: its
            // trail bytes may look like a quote.
            size_t j = i;
            while (j < n) {
                unsigned char d = static_cast<unsigned char>(text[j]);
                if (d >= 0x80)
                    j += static_cast<size_t>(
                        char_length(cs, reinterpret_cast<const unsigned char*>(text.c_str()) + j));
                else if (std::isalnum(d) || d == '_')
                    j++;
                else
                    break;
            }
            if (j > n) j = n;
            std::string w = text.substr(i, j - i);
            for (char& ch : w)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (words.size() < 3) {
                words.push_back(w);
                // CREATE [TEMP|TEMPORARY] TRIGGER: its body holds semicolons.
                trigger = trigger ||
                          (words[0] == "create" && w == "trigger" &&
                           (words.size() == 2 || words[1] == "temp" || words[1] == "temporary"));
            } else {
                words.back() = w;
            }
            i = j;
            continue;
        }
        if (c == ';' && (!trigger || (!words.empty() && words.back() == "end"))) {
            finish(i);
            start = i + 1;
        }
        i++;
    }
    finish(n);
    return parts;
}

dialect_result dialect_translate(const std::string& text, bool row_id,
                                 const dialect_schema* schema) {
    dialect_result r;
    std::vector<token> v;
    if (!tokenise(text, v)) {
        r.sql = text;
        return r;
    }
    for (const statement_rule& rule : statement_rules) {
        size_t count;
        if (!starts_with(v, rule.words, &count)) continue;
        r.action = rule.action;
        r.ddl = rule.ddl;
        if (rule.action == dialect_result::create_database ||
            rule.action == dialect_result::drop_database) {
            if (count < v.size()) {
                r.name = v[count].text;
                if (v[count].kind == token::string) {
                    r.name = r.name.substr(1, r.name.size() - 2);
                } else if (r.name[0] == '`') {
                    std::string raw;
                    for (size_t k = 1; k + 1 < r.name.size(); k++) {
                        raw += r.name[k];
                        if (r.name[k] == '`') k++;
                    }
                    r.name = raw;
                }
            }
            return r;
        }
        if (rule.action == dialect_result::unsupported) {
            r.name = rule.words;
            return r;
        }
        if (rule.action == dialect_result::noop) return r;
        break;
    }
    if (sequence_statement(v, r)) return r;
    select_limits(v);
    sequence_values(v);
    if (!v.empty() && (v[0].lower == "select" || v[0].lower == "update" || v[0].lower == "delete" ||
                       v[0].lower == "insert"))
        date_literals(v);
    bool create_table = r.ddl && (v.size() > 1 && v[0].lower == "create") &&
                        (v[1].lower == "table" || (v.size() > 2 && v[2].lower == "table"));
    bool alter_table = r.ddl && v.size() > 2 && v[0].lower == "alter" && v[1].lower == "table";
    std::string table;
    if (create_table) {
        size_t t = v[1].lower == "table" ? 2 : 3;
        // CREATE TABLE IF NOT EXISTS: SQLite's own form; the name follows.
        if (t + 3 < v.size() && v[t].lower == "if" && v[t + 1].lower == "not" &&
            v[t + 2].lower == "exists") {
            t += 3;
            r.if_absent = true;
        }
        if (t < v.size()) table = v[t].text;
    }
    if (alter_table) table = v[2].text;
    if (!v.empty() && v[0].lower == "insert" && v.size() > 2) r.insert_table = v[2].text;
    if (!create_table && !alter_table) casts(v);

    std::vector<token> out;
    std::string serial_column;
    long serial_start = 1;
    dialect_parens parens;
    const int& depth = parens.depth;
    for (size_t i = 0; i < v.size(); i++) {
        const token& t = v[i];
        parens.step(v, i);
        if (t.kind != token::word) {
            size_t k;
            if (int q = t.text == "," ? dialect_extend_qualifier(parens, v, i, &k) : 0) {
                out.push_back(t);
                out.push_back(token{token::number, std::to_string(q), ""});
                i = k - 1;
                continue;
            }
            out.push_back(t);
            continue;
        }
        // DATETIME and INTERVAL: a literal "( ... ) qualifier" or a column type.
        if (t.lower == "datetime" || t.lower == "interval") {
            bool interval = t.lower == "interval";
            if (i + 1 < v.size() && v[i + 1].text == "(") {
                size_t close = i + 2;
                while (close < v.size() && v[close].text != ")")
                    close++;
                size_t k = close + 1;
                int q = read_qualifier(v, k, interval);
                if (close < v.size() && q != 0) {
                    std::string body = literal_body(v, i + 2, close);
                    long f[DT_SLOTS];
                    char buf[96];
                    int qq = q, rc;
                    short neg = 0;
                    if (interval) {
                        rc = inv_parse_fields(body.c_str(), static_cast<int>(body.size()), &qq,
                                              &neg, f);
                        if (rc == 0) rc = inv_format_fields(f, neg, q, buf, sizeof buf);
                    } else {
                        rc = dt_parse_fields(body.c_str(), static_cast<int>(body.size()), &qq, f);
                        if (rc == 0) rc = dt_format_fields(f, q, buf, sizeof buf);
                    }
                    // A literal that does not parse stays as written, for the
                    // syntax error it is.
                    if (rc == 0) {
                        out.push_back(token{token::string, sql_literal(buf), ""});
                        i = k - 1;
                        continue;
                    }
                }
            } else if (create_table || alter_table) {
                size_t k = i + 1;
                int q = read_qualifier(v, k, interval);
                if (q != 0) {
                    out.push_back(token{token::word,
                                        std::string(interval ? "INTERVAL(" : "DATETIME(") +
                                            std::to_string(q) + ")",
                                        ""});
                    i = k - 1;
                    continue;
                }
            }
            out.push_back(t);
            continue;
        }
        if (t.lower == "current" && !(i + 1 < v.size() && v[i + 1].lower == "of")) {
            size_t k = i + 1;
            int q = read_qualifier(v, k, false);
            if (q == 0) q = qual_make(0, 6, 3, false, 0);
            out.push_back(token{token::word, "sqlrun_current(" + std::to_string(q) + ")", ""});
            i = k - 1;
            continue;
        }
        // SELECT ... INTO TEMP name [WITH NO LOG]
        if (t.lower == "into" && i + 2 < v.size() && v[i + 1].lower == "temp" && !v.empty() &&
            v[0].lower == "select" && depth == 0) {
            std::string name = v[i + 2].text;
            std::string select = join(out, 0, out.size());
            r.sql = "CREATE TEMP TABLE " + name + " AS " + select;
            r.temp_table = name;
            size_t k = i + 3;
            if (k + 2 < v.size() + 0 && v[k].lower == "with" && v[k + 1].lower == "no" &&
                v[k + 2].lower == "log")
                k += 3;
            std::vector<token> rest(v.begin() + static_cast<long>(k), v.end());
            if (!rest.empty()) r.sql += " " + join(rest, 0, rest.size());
            r.ddl = true;
            return r;
        }
        if (create_table) {
            // WITH NO LOG and storage clauses have no meaning here.
            if (t.lower == "with" && i + 2 < v.size() && v[i + 1].lower == "no" &&
                v[i + 2].lower == "log") {
                i += 2;
                continue;
            }
            bool replaced = false;
            for (const type_rule& tr : type_rules) {
                if (t.lower != tr.word || depth != 1 || out.empty() ||
                    out.back().kind != token::word)
                    continue;
                if (tr.serial) {
                    serial_column = out.back().text;
                    if (i + 3 < v.size() && v[i + 1].text == "(" &&
                        v[i + 2].kind == token::number && v[i + 3].text == ")") {
                        serial_start = std::atol(v[i + 2].text.c_str());
                        i += 3;
                    }
                }
                out.push_back(token{token::word, tr.replacement, ""});
                replaced = true;
                break;
            }
            if (replaced) continue;
        }
        bool replaced = false;
        for (const word_rule& wr : word_rules) {
            if (t.lower == wr.word) {
                out.push_back(token{token::word, wr.replacement, ""});
                replaced = true;
                break;
            }
        }
        if (i + 1 < v.size() && v[i + 1].text == "(")
            for (const word_rule& fr : function_rules) {
                if (replaced || t.lower != fr.word) continue;
                out.push_back(token{token::word, fr.replacement, ""});
                replaced = true;
            }
        if (!replaced && set_minus(v, i)) {
            out.push_back(token{token::word, "EXCEPT", "except"});
            replaced = true;
        }
        if (!replaced) out.push_back(t);
    }
    if (!r.ddl && !out.empty() &&
        (out[0].lower == "select" || out[0].lower == "insert" || out[0].lower == "update" ||
         out[0].lower == "delete")) {
        arith_parser p{out, out.size(), 0, 0};
        out = p.inside(0, out.size());
    }
    // SELECT ... FOR UPDATE [OF columns]: SQLite has no such clause; the
    // cursor reads each row's rowid as a last, hidden column instead, which
    // WHERE CURRENT OF then names.
    if (!out.empty() && out[0].lower == "select") {
        int level = 0;
        size_t from = 0, for_update = 0;
        bool plain = out.size() > 1 && out[1].lower != "distinct" && out[1].lower != "unique";
        for (size_t i = 0; i < out.size(); i++) {
            if (out[i].text == "(") level++;
            if (out[i].text == ")") level--;
            if (level != 0) continue;
            if (from == 0 && out[i].lower == "from") from = i;
            // Only after FROM: a FOR UPDATE written before it is left for
            // SQLite to refuse, not cut at.
            if (from != 0 && out[i].lower == "for" && i + 1 < out.size() &&
                out[i + 1].lower == "update")
                for_update = i;
            if (out[i].lower == "union" || out[i].lower == "intersect" ||
                out[i].lower == "except" || out[i].lower == "into")
                plain = false;
        }
        if (from != 0 && (for_update != 0 || (row_id && plain))) {
            if (for_update != 0) out.resize(for_update);
            out.insert(out.begin() + static_cast<long>(from),
                       {token{token::punct, ",", ""}, token{token::word, "rowid", "rowid"}});
            r.row_id = true;
        }
    }
    for (size_t i = 0; i + 3 < out.size(); i++) {
        if (out[i].lower == "where" && out[i + 1].lower == "current" && out[i + 2].lower == "of") {
            r.current_of = out[i + 3].lower;
            out.erase(out.begin() + static_cast<long>(i) + 1,
                      out.begin() + static_cast<long>(i) + 4);
            out.insert(out.begin() + static_cast<long>(i) + 1,
                       {token{token::word, "rowid", "rowid"}, token{token::punct, "=", ""},
                        token{token::placeholder, "?", ""}});
            break;
        }
    }
    if (alter_table && !split_alter(out, r)) r.sql = join(out, 0, out.size());
    if (!out.empty() && out[0].lower == "select") outer_joins(out);
    if (schema != nullptr && !r.ddl) dialect_store_values(&out, *schema, &r);
    if (r.sql.empty()) r.sql = join(out, 0, out.size());
    if ((create_table || alter_table) && !table.empty()) {
        r.typed_table = table;
        r.creates = create_table;
        if (alter_table && v.size() > 5 && v[3].lower == "rename" && v[4].lower == "to") {
            r.renamed_from = table;
            r.typed_table = v[5].text;
        }
    }
    if (!serial_column.empty() && !table.empty()) {
        // The highest number the table has held is kept beside it, in the
        // same database (the temporary one for a temporary table), so that
        // deleting the highest row or reopening the database never hands a
        // number out twice; the runtime numbers the rows (sqlrun_serial).
        bool temp = v[1].lower == "temp" || v[1].lower == "temporary";
        char start[32];
        std::snprintf(start, sizeof start, "%ld", serial_start - 1);
        std::string marks = std::string(temp ? "temp." : "main.") + dialect_serial_marks;
        r.after.push_back("CREATE TABLE IF NOT EXISTS " + marks +
                          " (tabname TEXT PRIMARY KEY, high INTEGER NOT NULL, colname TEXT)");
        r.after.push_back("INSERT OR REPLACE INTO " + marks + " VALUES (" +
                          sql_literal(unquoted_name(table)) + ", " + start + ", " +
                          sql_literal(unquoted_name(serial_column)) + ")");
    }
    return r;
}

bool dialect_tokenise(const std::string& text, std::vector<dialect_token>* out) {
    return tokenise(text, *out);
}

bool dialect_tokenise_sqlite(const std::string& text, std::vector<dialect_token>* out) {
    return tokenise(text, *out, true);
}

int dialect_qualifier(const std::vector<dialect_token>& v, size_t* i, bool interval) {
    return read_qualifier(v, *i, interval);
}

void dialect_parens::step(const std::vector<dialect_token>& v, size_t i) {
    if (v[i].text == "(") {
        depth++;
        extend_args.push_back(i > 0 && v[i - 1].lower == "extend");
    }
    if (v[i].text == ")") {
        depth--;
        if (!extend_args.empty()) extend_args.pop_back();
    }
}

int dialect_extend_qualifier(const dialect_parens& parens, const std::vector<dialect_token>& v,
                             size_t i, size_t* end) {
    if (parens.extend_args.empty() || !parens.extend_args.back()) return 0;
    size_t k = i + 1;
    int q = read_qualifier(v, k, false);
    if (q == 0 || k >= v.size() || v[k].text != ")") return 0;
    *end = k;
    return q;
}

std::string dialect_join(const std::vector<dialect_token>& v, size_t from, size_t to) {
    return join(v, from, to);
}

bool dialect_starts_with(const std::vector<dialect_token>& v, const char* words, size_t* count) {
    return starts_with(v, words, count);
}

std::string dialect_literal_body(const std::vector<dialect_token>& v, size_t from, size_t to) {
    return literal_body(v, from, to);
}

void dialect_outer_joins(std::vector<dialect_token>* v) {
    outer_joins(*v);
}
