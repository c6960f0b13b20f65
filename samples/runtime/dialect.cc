// Dialect adaptation, driven by three tables: statements recognised by their
// leading words, single words replaced in place, and column types. The
// tokeniser keeps quoted strings whole, so a rewrite never looks inside one.
#include "samples/runtime/dialect.h"

#include "samples/runtime/incl/datetime.h"
#include "samples/runtime/timevals.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Rules compare against lower, which is empty for tokens that are not words. Most tokens made by a
// rewrite leave it empty too, so a later pass does not take them for words of the statement.
struct token {
    enum kind_t { word, number, string, punct, placeholder } kind;
    std::string text;  // as SQLite should see it
    std::string lower; // words: lower case
};

// Splits a statement into tokens and drops the blanks between them. The one failure is a string
// without its closing quote; what out holds by then is incomplete.
bool tokenise(const std::string& s, std::vector<token>& out) {
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            i++;
            continue;
        }
        token t;
        // A name starts with a letter or underscore; digits and $ may follow.
        if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < n &&
                   (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '$'))
                j++;
            t.kind = token::word;
            t.text = s.substr(i, j - i);
            for (char ch : t.text)
                t.lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            i = j;
        } else if (std::isdigit(c) ||
                   (c == '.' && i + 1 < n && std::isdigit((unsigned char)s[i + 1]))) {
            // Letters are taken too, so 1e5 stays one token. A sign is not, so 2024-05-17 becomes
            // 2024, -, 05, -, 17, which literal_body puts together again.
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
                // A doubled quote adds one quote to the body and goes on; a single one ends the
                // string.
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
            // Strings are written out in single quotes, since SQLite reads double quotes as names
            // first. The text "it's" in double quotes becomes 'it''s', with its inner quote
            // doubled.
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
            // Two-character operators must stay whole, because join would otherwise put a blank
            // inside them. Near the end of the text the shorter remainder simply does not match.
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
// The first rule that matches decides. A statement that matches none, such as SELECT or INSERT,
// keeps the initial action of dialect_result and still goes through the rewriting. The ddl flag
// also opens the way to the CREATE TABLE handling.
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
};

// Words replaced wherever they stand as a word of their own.
struct word_rule {
    const char* word;
    const char* replacement;
};
// TODAY has no parentheses in the source, so the call is written out; EXTEND brings its own, so
// just the name changes. SQLite evaluates MATCH through a function called match, which is in
// dialect_functions.
const word_rule word_rules[] = {
    {"today", "sqlrun_today()"},
    {"matches", "MATCH"},
    {"extend", "sqlrun_extend"},
};

// Column types of CREATE TABLE that SQLite would misread.
struct type_rule {
    const char* word;
    const char* replacement;
    bool serial;
};
// The serial types lose their numbering here; dialect_translate makes up for it with a trigger.
const type_rule type_rules[] = {
    {"serial", "INTEGER", true},
    {"serial8", "INTEGER", true},
    {"bigserial", "INTEGER", true},
    {"byte", "BYTE", false},
};

// The qualifier field words, with their slots.
struct field_word {
    const char* word;
    int slot;
};
// The slot numbers are those qual_make takes, counted from the year downwards.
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
    // All reading is done on k, so i stays where it was when no complete qualifier is found.
    size_t k = i;
    if (k >= v.size()) return 0;
    int first = field_slot(v[k]);
    if (first < 0) return 0;
    k++;
    int lead = 0, frac = 0;
    // Takes "(n)" as a whole or leaves both k and the number alone, so a missing or malformed
    // count stays 0.
    auto paren_number = [&](int& out) {
        if (k + 2 < v.size() && v[k].text == "(" && v[k + 1].kind == token::number &&
            v[k + 2].text == ")") {
            out = std::atoi(v[k + 1].text.c_str());
            k += 3;
        }
    };
    paren_number(lead);
    int last = first;
    // Without TO the field stands for itself, as in YEAR alone. With TO, a word that is no field
    // makes the whole qualifier invalid.
    if (k < v.size() && v[k].lower == "to") {
        k++;
        last = k < v.size() ? field_slot(v[k]) : -1;
        if (last < 0) return 0;
        k++;
        if (last == 6) paren_number(frac);
    }
    // In FRACTION(3) alone the count was read as that of the leading field, so it is moved to the
    // fraction digits.
    if (first == 6 && last == 6 && frac == 0) frac = lead;
    i = k;
    // DAY(3) TO SECOND for an interval yields qual_make(2, 5, 0, true, 3). A datetime has fixed
    // field widths, so a leading count is dropped there.
    return qual_make(first, last, frac, interval, interval ? lead : 0);
}

// Puts one blank between tokens, so spacing and line breaks of the source are lost while strings
// keep theirs. The end is clamped to the vector's size.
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
        // The whole token is compared with one word of the rule, so "settle" does not match "set".
        // A quoted string does not match either, because the kind must be word. *count is written
        // on success alone.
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
    // The tokens 2024 - 05 - 17 10 : 30 give "2024-05-17 10:30": the one blank goes between 17 and
    // 10, the only neighbours that are both numbers.
    std::string s;
    for (size_t i = from; i < to; i++) {
        if (i > from && v[i].kind == token::number && v[i - 1].kind == token::number) s += ' ';
        s += v[i].text;
    }
    return s;
}

std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}

} // namespace

// The second value is the number of arguments, with -1 meaning that it varies: EXTEND comes with
// or without a qualifier. Names produced by the rewrites below must be listed here.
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
};
const int dialect_function_count =
    static_cast<int>(sizeof dialect_functions / sizeof dialect_functions[0]);

// The name depends on the table alone, so the trigger of a given table can be named again without
// storing it.
std::string dialect_serial_trigger(const std::string& table) {
    return "sqlrun_serial_" + table;
}

// Works in stages: the leading words choose the action, one pass over the tokens rewrites
// literals, types and words into out, and two more passes over out handle updatable cursors and
// WHERE CURRENT OF. The text is then joined, and a serial column adds a trigger to r.after.
dialect_result dialect_translate(const std::string& text, bool row_id) {
    dialect_result r;
    std::vector<token> v;
    // An unclosed string makes the tokens unreliable, so the text is handed on unchanged.
    if (!tokenise(text, v)) {
        r.sql = text;
        return r;
    }
    for (const statement_rule& rule : statement_rules) {
        size_t count;
        if (!starts_with(v, rule.words, &count)) continue;
        r.action = rule.action;
        r.ddl = rule.ddl;
        // The database is left to the caller and no SQL is produced. A quoted name loses its
        // quotes, so 'stores7' gives stores7; a missing one leaves r.name as it was.
        if (rule.action == dialect_result::create_database ||
            rule.action == dialect_result::drop_database) {
            if (count < v.size()) {
                r.name = v[count].text;
                if (v[count].kind == token::string) r.name = r.name.substr(1, r.name.size() - 2);
            }
            return r;
        }
        // The rule's own words, such as "create procedure", are passed back to say what is not
        // supported.
        if (rule.action == dialect_result::unsupported) {
            r.name = rule.words;
            return r;
        }
        if (rule.action == dialect_result::noop) return r;
        break;
    }
    bool create_table = r.ddl && (v.size() > 1 && v[0].lower == "create") &&
                        (v[1].lower == "table" || (v.size() > 2 && v[2].lower == "table"));
    std::string table;
    if (create_table) {
        // The name is the third word of CREATE TABLE and the fourth of CREATE TEMP TABLE.
        size_t t = v[1].lower == "table" ? 2 : 3;
        if (t < v.size()) table = v[t].text;
    }
    // In INSERT INTO t the table is the third token.
    if (!v.empty() && v[0].lower == "insert" && v.size() > 2) r.insert_table = v[2].text;

    std::vector<token> out;
    std::string serial_column;
    long serial_start = 1;
    int depth = 0;
    for (size_t i = 0; i < v.size(); i++) {
        const token& t = v[i];
        // depth counts a parenthesis before its token is handled. Rewrites that jump ahead skip
        // pairs of parentheses or none, so the count stays right.
        if (t.text == "(") depth++;
        if (t.text == ")") depth--;
        if (t.kind != token::word) {
            // A qualifier after a comma is EXTEND's second argument.
            if (t.text == "," && i + 1 < v.size() && field_slot(v[i + 1]) >= 0) {
                size_t k = i + 1;
                int q = read_qualifier(v, k, false);
                // The closing parenthesis must follow, so in SELECT a, month FROM t the month
                // stays a column. In EXTEND(x, HOUR TO MINUTE) the qualifier becomes its numeric
                // code.
                if (q != 0 && k < v.size() && v[k].text == ")") {
                    out.push_back(t);
                    out.push_back(token{token::number, std::to_string(q), ""});
                    // The loop's own step then lands on the closing parenthesis, which is still
                    // counted and copied. The other jumps to k - 1 work the same way.
                    i = k - 1;
                    continue;
                }
            }
            out.push_back(t);
            continue;
        }
        // DATETIME and INTERVAL: a literal "( ... ) qualifier" or a column type.
        if (t.lower == "datetime" || t.lower == "interval") {
            bool interval = t.lower == "interval";
            if (i + 1 < v.size() && v[i + 1].text == "(") {
                // Without a closing parenthesis close ends at v.size(), and read_qualifier,
                // started past the end, returns 0.
                size_t close = i + 2;
                while (close < v.size() && v[close].text != ")")
                    close++;
                size_t k = close + 1;
                int q = read_qualifier(v, k, interval);
                if (close < v.size() && q != 0) {
                    std::string body = literal_body(v, i + 2, close);
                    long f[DT_SLOTS];
                    char buf[96];
                    // The parser gets its own copy of the qualifier, while formatting uses q as
                    // written. DATETIME (2024-05-17 10:30) YEAR TO MINUTE ends up as the plain
                    // string '2024-05-17 10:30'.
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
                        out.push_back(token{token::string, quote(buf), ""});
                        i = k - 1;
                        continue;
                    }
                }
            } else if (create_table) {
                // SQLite keeps a column's declared type as text, so putting the code in
                // parentheses, as in DATETIME(n), preserves the qualifier with the table.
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
            // Reached when neither form fits, for instance when the word is used as a column name.
            out.push_back(t);
            continue;
        }
        // CURRENT OF belongs to cursors and is left for the pass further down. A bare CURRENT gets
        // year to fraction(3).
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
            // SELECT a FROM t INTO TEMP x WITH NO LOG becomes CREATE TEMP TABLE x AS SELECT a FROM
            // t. The part before INTO comes from out and is already rewritten, whereas what
            // follows is appended as it stood. The return skips the cursor passes, which have no
            // use for a statement that makes a table.
            std::string name = v[i + 2].text;
            std::string select = join(out, 0, out.size());
            r.sql = "CREATE TEMP TABLE " + name + " AS " + select;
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
            // At depth 1 and right after a word, the token is in the type position of a column. A
            // column that is itself called serial follows a parenthesis or comma and keeps its
            // name.
            for (const type_rule& tr : type_rules) {
                if (t.lower != tr.word || depth != 1 || out.empty() ||
                    out.back().kind != token::word)
                    continue;
                if (tr.serial) {
                    // The word emitted last is the column's name. SERIAL(100) sets the start to
                    // 100, and its three extra tokens are skipped because INTEGER takes no count
                    // here.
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
        if (!replaced) out.push_back(t);
    }
    // SELECT ... FOR UPDATE [OF columns]: SQLite has no such clause; the
    // cursor reads each row's rowid as a last, hidden column instead, which
    // WHERE CURRENT OF then names.
    if (!out.empty() && out[0].lower == "select") {
        // The search looks at the outermost level, so a FROM inside a subquery is ignored. Index 0
        // is the SELECT itself and can therefore mean not found.
        int level = 0;
        size_t from = 0, for_update = 0;
        bool plain = out.size() > 1 && out[1].lower != "distinct" && out[1].lower != "unique";
        for (size_t i = 0; i < out.size(); i++) {
            if (out[i].text == "(") level++;
            if (out[i].text == ")") level--;
            if (level != 0) continue;
            if (from == 0 && out[i].lower == "from") from = i;
            if (out[i].lower == "for" && i + 1 < out.size() && out[i + 1].lower == "update")
                for_update = i;
            // A set operation has no single row behind each result, so a request through row_id
            // leaves it alone, like DISTINCT and UNIQUE above.
            if (out[i].lower == "union" || out[i].lower == "intersect" ||
                out[i].lower == "except" || out[i].lower == "into")
                plain = false;
        }
        if (from != 0 && (for_update != 0 || (row_id && plain))) {
            // SELECT a FROM t FOR UPDATE becomes SELECT a , rowid FROM t. The tail is cut off
            // first; FROM stands before it, so its index still holds for the insertion.
            if (for_update != 0) out.resize(for_update);
            out.insert(out.begin() + static_cast<long>(from),
                       {token{token::punct, ",", ""}, token{token::word, "rowid", "rowid"}});
            // Tells the caller that the last column is not one the program asked for.
            r.row_id = true;
        }
    }
    // Writing the bound as i + 3 < size avoids wrapping below zero on short statements and
    // guarantees that a token follows OF.
    for (size_t i = 0; i + 3 < out.size(); i++) {
        if (out[i].lower == "where" && out[i + 1].lower == "current" && out[i + 2].lower == "of") {
            // WHERE CURRENT OF c becomes WHERE rowid = ?, and the caller has to bind the cursor's
            // row to that placeholder. The cursor's name is kept in lower case, so its spelling in
            // the statement does not matter.
            r.current_of = out[i + 3].lower;
            out.erase(out.begin() + static_cast<long>(i) + 1,
                      out.begin() + static_cast<long>(i) + 4);
            out.insert(out.begin() + static_cast<long>(i) + 1,
                       {token{token::word, "rowid", "rowid"}, token{token::punct, "=", ""},
                        token{token::placeholder, "?", ""}});
            break;
        }
    }
    r.sql = join(out, 0, out.size());
    if (!serial_column.empty() && !table.empty()) {
        char start[32];
        // The trigger adds 1 to the greater of the column's maximum and this value. SERIAL(100)
        // gives 99, so the first row of an empty table gets 100 and the next 101.
        std::snprintf(start, sizeof start, "%ld", serial_start - 1);
        const std::string& c = serial_column;
        // Goes into r.after because the table must exist first. At the time the trigger fires, the
        // new row is already in the table, but its NULL or 0 does not raise the maximum. A
        // different value given by the program is kept, and both kinds pass through
        // sqlrun_serial_note.
        r.after.push_back("CREATE TRIGGER " + dialect_serial_trigger(table) + " AFTER INSERT ON " +
                          table + " FOR EACH ROW BEGIN UPDATE " + table + " SET " + c +
                          " = sqlrun_serial_note(CASE WHEN NEW." + c + " IS NULL OR NEW." + c +
                          " = 0 THEN (SELECT max(coalesce(max(" + c + "), 0), " + start +
                          ") + 1 FROM " + table + ") ELSE NEW." + c +
                          " END) WHERE rowid = NEW.rowid; END");
    }
    return r;
}
