// Types and names of select-list expressions.
#include "runtime/exprtypes.h"

#include "runtime/timevals.h"
#include "runtime/typecodes.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace {

// One lexical unit of the SQL text. The lower-cased text lets keywords and names be compared
// directly, while begin and end let select_columns cut names and aliases out of the original text
// with their case intact.
struct tok {
    enum kind_t { word, number, string, punct } kind;
    std::string text;  // words lower case; strings without their quotes
    size_t begin, end; // bytes of the original text
};

// Words, numbers, quoted strings and single punctuation characters ("||"
// as one); blanks and comments separate them.
std::vector<tok> tokens_of(const std::string& s) {
    std::vector<tok> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            i++;
        } else if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            // The newline itself is left for the blank branch, so a comment ends with its line or
            // with the text.
            while (i < s.size() && s[i] != '\n')
                i++;
        } else if (c == '{') {
            // A brace comment ends at the first closing brace and does not nest. Without one the
            // rest of the text is dropped.
            size_t close = s.find('}', i);
            i = close == std::string::npos ? s.size() : close + 1;
        } else if (std::isalpha(c) || c == '_' || c >= 0x80) {
            // Bytes from 0x80 up count as letters, so a name with multi-byte characters stays one
            // token.
            size_t b = i;
            std::string w;
            while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_' ||
                                    static_cast<unsigned char>(s[i]) >= 0x80))
                w += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
            out.push_back({tok::word, w, b, i});
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() &&
                                       std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            size_t b = i;
            while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'))
                i++;
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                // The exponent is taken only when a digit follows the e and its optional sign.
                // Otherwise i stays on the e, so 5e becomes the number 5 and then the word e.
                size_t k = i + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) k++;
                if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    i = k;
                    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
                        i++;
                }
            }
            out.push_back({tok::number, s.substr(b, i - b), b, i});
        } else if (c == '\'' || c == '"') {
            // Both quote characters give a string token. A doubled quote inside stands for one
            // quote, so 'it''s' has the text it's, and an unclosed string runs to the end of the
            // text.
            size_t b = i++;
            std::string body;
            while (i < s.size()) {
                if (s[i] == static_cast<char>(c)) {
                    if (i + 1 < s.size() && s[i + 1] == static_cast<char>(c)) {
                        body += s[i];
                        i += 2;
                        continue;
                    }
                    i++;
                    break;
                }
                body += s[i++];
            }
            out.push_back({tok::string, body, b, i});
        } else if (c == '|' && i + 1 < s.size() && s[i + 1] == '|') {
            out.push_back({tok::punct, "||", i, i + 2});
            i += 2;
        } else {
            out.push_back({tok::punct, std::string(1, static_cast<char>(c)), i, i + 1});
            i++;
        }
    }
    return out;
}

// String tokens never match, so a literal 'from' is not taken for the keyword. An index past the
// end gives false, which lets callers look ahead without a bounds check of their own.
bool is(const std::vector<tok>& v, size_t i, const char* text) {
    return i < v.size() && v[i].kind != tok::string && v[i].text == text;
}

// Words that end a FROM clause, or that cannot name a table's alias.
bool clause_word(const std::string& w) {
    static const char* const words[] = {
        "where",  "group",   "having", "order", "union", "into",  "for",   "limit", "intersect",
        "except", "join",    "inner",  "left",  "right", "full",  "outer", "cross", "on",
        "using",  "natural", "with",   "first", "skip",  "minus", nullptr};
    for (const char* const* p = words; *p; p++)
        if (w == *p) return true;
    return false;
}

// Marks a type that could not be worked out. It passes through most of the rules in combine, and
// select_columns replaces it with a default column_decl before the result leaves.
const int unknown_type = -1;

column_decl make(int type, int length) {
    column_decl d;
    d.type = type;
    d.length = length;
    return d;
}

column_decl unknown() {
    return make(unknown_type, 0);
}

bool is_integer(int t) {
    return t == COL_SMALLINT || t == COL_INTEGER || t == COL_SERIAL;
}

bool is_exact(int t) {
    return is_integer(t) || t == COL_DECIMAL || t == COL_MONEY;
}

bool is_number(int t) {
    return is_exact(t) || t == COL_FLOAT || t == COL_SMALLFLOAT;
}

bool is_text(int t) {
    return t == COL_CHAR || t == COL_VARCHAR || t == COL_NCHAR || t == COL_NVARCHAR ||
           t == COL_TEXT;
}

// The longest decimals have 32 digits; a scale of 255 floats.
const int total_digits = 32;
const int floating_scale = 255;

// The length of a decimal or money type packs precision * 256 + scale. DECIMAL(8,2) has 8 * 256 +
// 2 = 2050, whose low byte gives back 2. Other types count as scale 0.
int scale_of(const column_decl& d) {
    if (d.type == COL_DECIMAL || d.type == COL_MONEY) return d.length & 0xff;
    return 0;
}

// Computed decimals get the full 32 digits. The scale is capped at 32 unless it is the floating
// mark 255: scale 2 gives 8194, scale 40 gives 8224 and scale 255 gives 8447.
column_decl decimal_of(int type, int scale) {
    return make(type, total_digits * 256 +
                          (scale > total_digits && scale != floating_scale ? total_digits : scale));
}

// A recursive descent reader over the tokens in [i, end) that works out types and not values. The
// parsing rules share the cursor i: each starts at i and leaves it after what it consumed. expr
// calls term, then unary, then primary, which comes back to expr for parentheses and call
// arguments. The three references must outlive the typer.
struct typer {
    const std::vector<tok>& v;
    const std::vector<std::pair<std::string, std::string>>& tables; // alias or name, table
    const column_lookup& lookup;
    size_t i;
    size_t end;

    bool at(const char* text) const { return i < end && is(v, i, text); }

    // Tries the tables in FROM order, and the first one that knows the column wins. With a
    // qualifier, only entries whose alias or name equals it are asked. The lookup is given the
    // real table name, never the alias.
    column_decl column(const std::string& qualifier, const std::string& name) {
        column_decl d;
        for (const auto& t : tables) {
            if (!qualifier.empty() && t.first != qualifier) continue;
            if (lookup(t.second, name, &d)) return d;
        }
        return unknown();
    }

    // A qualifier such as YEAR TO DAY or HOUR(3) TO FRACTION(2): 0 when
    // there is none here.
    int qualifier(bool interval) {
        static const char* const fields[] = {"year",   "month",  "day",     "hour",
                                             "minute", "second", "fraction"};
        // Gives the position of a field word from 0 for year to 6 for fraction, or -1 for another
        // token. A higher number is a finer field, which combine relies on when it compares two
        // qualifiers.
        auto slot = [&](size_t k) {
            for (int s = 0; s < 7; s++)
                if (is(v, k, fields[s])) return s;
            return -1;
        };
        // Nothing is consumed when no field word stands here, so a caller that gets 0 can go on
        // from the same token.
        int first = slot(i);
        if (first < 0) return 0;
        i++;
        int lead = 0;
        if (at("(") && i + 2 < end && v[i + 1].kind == tok::number && is(v, i + 2, ")")) {
            lead = std::atoi(v[i + 1].text.c_str());
            i += 3;
        }
        // For a qualifier that starts at FRACTION, the number in parentheses is the count of
        // fraction digits and not a leading precision, so FRACTION(2) gives frac 2 and a lead of
        // 0. Without a number it is 3.
        int last = first, frac = first == 6 ? (lead > 0 ? lead : 3) : 0;
        // TO is consumed only together with a field word after it. HOUR(3) TO FRACTION(2) ends
        // with first 3, lead 3, last 6 and frac 2.
        if (at("to") && slot(i + 1) >= 0) {
            last = slot(i + 1);
            i += 2;
            if (last == 6) {
                frac = 3;
                if (at("(") && i + 2 < end && v[i + 1].kind == tok::number && is(v, i + 2, ")")) {
                    frac = std::atoi(v[i + 1].text.c_str());
                    i += 3;
                }
            }
        }
        return qual_make(first, last, frac, interval, first == 6 ? 0 : lead);
    }

    // Skips a parenthesised run (i at "("), leaving i after its ")".
    void skip_group() {
        // Counts nested parentheses so that only the matching one ends the run. If it is missing,
        // i stops at end.
        int depth = 0;
        while (i < end) {
            if (at("(")) depth++;
            if (at(")") && --depth == 0) {
                i++;
                return;
            }
            i++;
        }
    }

    std::vector<column_decl> arguments() {
        std::vector<column_decl> args;
        if (!at("(")) return args;
        i++;
        if (at(")")) {
            i++;
            return args;
        }
        for (;;) {
            // The set word of an aggregate, as in COUNT(DISTINCT x), does not change the type of
            // its argument.
            if (at("distinct") || at("unique") || at("all")) i++;
            if (at("*")) {
                i++;
                // The star of COUNT(*) needs an entry so that the argument list is not empty; its
                // type is of no account to count.
                args.push_back(make(COL_INTEGER, 4));
            } else {
                args.push_back(expr());
            }
            if (at(",")) {
                i++;
                continue;
            }
            break;
        }
        // Whatever else the call holds (a qualifier of EXTEND, AS type of
        // CAST) was read by the caller's rule or is skipped here.
        while (i < end && !at(")"))
            i++;
        if (at(")")) i++;
        return args;
    }

    column_decl function(const std::string& f) {
        // Called with i at the opening parenthesis. EXTEND and CAST have their own argument syntax
        // and are handled before the general argument list is read.
        if (f == "extend") {
            // EXTEND(value, qualifier): a datetime of that qualifier.
            size_t open = i;
            i++;
            column_decl a = expr();
            int q = 0;
            if (at(",")) {
                i++;
                q = qualifier(false);
            }
            // Going back to the parenthesis and skipping the whole group puts i after the call,
            // however far the value and the qualifier were read.
            i = open;
            skip_group();
            if (q != 0) return make(COL_DATETIME, q);
            // With no readable qualifier, a datetime argument keeps the qualifier it already has.
            return a.type == COL_DATETIME ? a : unknown();
        }
        if (f == "cast") {
            // CAST(value AS type): the type as a column declares it.
            size_t open = i;
            // The group is skipped first, which both moves i past the call and shows where it
            // closes. The type is then read by position, without moving the cursor again.
            skip_group();
            size_t close = i - 1;
            for (size_t k = open; k < close; k++)
                if (is(v, k, "as") && k + 1 < close) {
                    column_decl d = parse_type(k + 1, close);
                    return d;
                }
            return unknown();
        }
        // The arguments are read before the name is looked at, so the cursor also moves past calls
        // to functions that are not known here.
        std::vector<column_decl> a = arguments();
        column_decl first = a.empty() ? unknown() : a[0];
        if (f == "count") return make(COL_INTEGER, 4);
        if (f == "sum") {
            // A sum can outgrow its operands, so exact types widen to 32 digits and keep their
            // scale: an integer gives 8192, DECIMAL(8,2) gives 32 * 256 + 2 = 8194.
            if (is_integer(first.type)) return decimal_of(COL_DECIMAL, 0);
            if (first.type == COL_DECIMAL || first.type == COL_MONEY)
                return decimal_of(first.type, scale_of(first));
            if (first.type == COL_FLOAT || first.type == COL_SMALLFLOAT) return make(COL_FLOAT, 8);
            return unknown();
        }
        if (f == "avg") {
            // Money must be tested before is_exact, which also accepts it; otherwise the average
            // of a money column would turn into a plain decimal.
            if (first.type == COL_MONEY) return decimal_of(COL_MONEY, scale_of(first));
            if (is_exact(first.type)) return decimal_of(COL_DECIMAL, floating_scale);
            if (first.type == COL_FLOAT || first.type == COL_SMALLFLOAT) return make(COL_FLOAT, 8);
            return unknown();
        }
        if (f == "min" || f == "max" || f == "abs" || f == "nvl" || f == "upper" || f == "lower" ||
            f == "trim" || f == "ltrim" || f == "rtrim" || f == "initcap")
            return first;
        if (f == "length" || f == "char_length" || f == "character_length" || f == "octet_length" ||
            f == "mod")
            return make(COL_INTEGER, 4);
        if (f == "year" || f == "month" || f == "day" || f == "weekday")
            return make(COL_SMALLINT, 2);
        if (f == "date" || f == "mdy") return make(COL_DATE, 4);
        if (f == "round" || f == "trunc")
            return is_integer(first.type) ? first : decimal_of(COL_DECIMAL, floating_scale);
        if (f == "sqrt" || f == "exp" || f == "log10" || f == "logn" || f == "pow" ||
            f == "power" || f == "sin" || f == "cos" || f == "tan" || f == "asin" || f == "acos" ||
            f == "atan" || f == "atan2")
            return make(COL_FLOAT, 8);
        if (f == "substr" || f == "substring")
            return is_text(first.type) ? first : make(COL_CHAR, 255);
        // DECODE(value, match, result, ...) is typed by its first result, the third argument.
        // Later results are not compared with it.
        if (f == "decode") return a.size() >= 3 ? a[2] : unknown();
        return unknown();
    }

    // A type name as a column declares it, in [from, to); *stop is set to
    // the token after the name.
    column_decl parse_type(size_t from, size_t to, size_t* stop = nullptr) {
        // The stop position is set before the first return, so the caller has a value on every
        // path. declared_type compares it with the token count to detect leftover text.
        size_t after = from + 1;
        if (stop) *stop = after;
        if (from >= to) return unknown();
        const std::string& w = v[from].text;
        if (w == "datetime" || w == "interval") {
            // The qualifier, or the widest one when none is written.
            bool interval = w == "interval";
            // qualifier reads through the shared cursor, while this method works by position. The
            // cursor and the limit are borrowed for the call and put back, because CAST has
            // already moved i past its closing parenthesis.
            size_t saved_i = i, saved_end = end;
            i = from + 1;
            end = to;
            int q = qualifier(interval);
            if (stop) *stop = i;
            i = saved_i;
            end = saved_end;
            // The fields are numbered as in qualifier, so these defaults are DAY(9) TO FRACTION(5)
            // for an interval and YEAR TO FRACTION(3) for a datetime.
            if (q == 0) q = interval ? qual_make(2, 6, 5, true, 9) : qual_make(0, 6, 3, false, 0);
            return make(interval ? COL_INTERVAL : COL_DATETIME, q);
        }
        if (w == "double" && is(v, after, "precision") && after < to) {
            if (stop) *stop = after + 1;
            return make(COL_FLOAT, 8);
        }
        // Types that take no length. They return before any parentheses are read, so stop stays
        // right after the name and declared_type rejects a text such as int(4).
        static const std::map<std::string, column_decl> simple = {
            {"smallint", make(COL_SMALLINT, 2)},
            {"integer", make(COL_INTEGER, 4)},
            {"int", make(COL_INTEGER, 4)},
            {"float", make(COL_FLOAT, 8)},
            {"smallfloat", make(COL_SMALLFLOAT, 4)},
            {"real", make(COL_SMALLFLOAT, 4)},
            {"date", make(COL_DATE, 4)},
            {"serial", make(COL_SERIAL, 4)},
            {"int8", make(COL_INT8, 8)},
            {"bigint", make(COL_INT8, 8)},
            {"serial8", make(COL_SERIAL8, 8)},
            {"bigserial", make(COL_SERIAL8, 8)},
            {"double", make(COL_FLOAT, 8)},
            {"boolean", make(COL_BOOL, 1)}};
        auto it = simple.find(w);
        if (it != simple.end()) return it->second;
        // 0 and -1 mean not written. The scale needs -1 because 0 is a valid scale, as in
        // DECIMAL(10,0).
        int a = 0, b = -1;
        if (from + 3 < to && is(v, from + 1, "(") && v[from + 2].kind == tok::number) {
            a = std::atoi(v[from + 2].text.c_str());
            if (is(v, from + 3, ")")) {
                after = from + 4;
            } else if (from + 5 < to && is(v, from + 3, ",") && v[from + 4].kind == tok::number &&
                       is(v, from + 5, ")")) {
                b = std::atoi(v[from + 4].text.c_str());
                after = from + 6;
            }
        }
        if (stop) *stop = after;
        if (w == "char" || w == "character" || w == "nchar")
            return make(w == "nchar" ? COL_NCHAR : COL_CHAR, a > 0 ? a : 1);
        if (w == "varchar" || w == "nvarchar")
            return make(w == "nvarchar" ? COL_NVARCHAR : COL_VARCHAR, a > 0 ? a : 1);
        if (w == "lvarchar") return make(COL_LVARCHAR, a > 0 ? a : 2048);
        if (w == "decimal" || w == "dec" || w == "numeric" || w == "money") {
            int type = w == "money" ? COL_MONEY : COL_DECIMAL;
            int p = a > 0 ? a : 16;
            // DECIMAL(10,2) gives 10 * 256 + 2 = 2562. A decimal without a scale floats, so
            // DECIMAL alone gives 16 * 256 + 255 = 4351, while MONEY alone takes scale 2 and gives
            // 4098.
            int s = b >= 0 ? b : (type == COL_MONEY ? 2 : floating_scale);
            return make(type, p * 256 + s);
        }
        return unknown();
    }

    column_decl primary() {
        // The end of the range gives unknown without moving i, so an operator with no right
        // operand ends the reading instead of running past it.
        if (i >= end) return unknown();
        const tok& t = v[i];
        if (t.kind == tok::number) {
            i++;
            if (t.text.find_first_of("eE") != std::string::npos) return make(COL_FLOAT, 8);
            size_t dot = t.text.find('.');
            if (dot == std::string::npos) {
                // The length test comes first, so atoll sees at most ten digits and cannot
                // overflow. 2147483647 is still an integer; 2147483648 becomes a 32-digit decimal
                // of scale 0.
                bool wide = t.text.size() > 10 || std::atoll(t.text.c_str()) > 2147483647LL;
                return wide ? decimal_of(COL_DECIMAL, 0) : make(COL_INTEGER, 4);
            }
            // A literal with a point gets just the digits it is written with: 12.345 has scale 3
            // and 5 digits, giving 5 * 256 + 3 = 1283.
            int scale = static_cast<int>(t.text.size() - dot - 1);
            int digits = static_cast<int>(t.text.size() - 1);
            return make(COL_DECIMAL, (digits > 0 ? digits : 1) * 256 + scale);
        }
        if (t.kind == tok::string) {
            i++;
            int n = static_cast<int>(t.text.size());
            // An empty string is given length 1, so that no CHAR of length 0 is made.
            return make(COL_CHAR, n > 0 ? n : 1);
        }
        if (t.kind == tok::punct) {
            if (t.text == "(") {
                // A subquery is skipped as a whole and its type stays unknown; its own FROM clause
                // is not read.
                if (is(v, i + 1, "select")) {
                    skip_group();
                    return unknown();
                }
                i++;
                column_decl d = expr();
                if (at(")")) i++;
                return d;
            }
            // Another character, such as a ? placeholder, is consumed although it has no known
            // type, so that the reader always moves on.
            i++;
            return unknown();
        }
        // A word: a keyword value, a function call or a column.
        std::string w = t.text;
        i++;
        if (w == "today") return make(COL_DATE, 4);
        if (w == "current" || w == "sysdate") {
            int q = qualifier(false);
            // CURRENT may carry its own qualifier, as in CURRENT YEAR TO DAY. Otherwise it counts
            // as YEAR TO FRACTION(3).
            return make(COL_DATETIME, q != 0 ? q : qual_make(0, 6, 3, false, 0));
        }
        if (w == "user" || w == "current_user") return make(COL_CHAR, 32);
        if (w == "null") return unknown();
        if (w == "interval" && at("(")) {
            // The literal's content does not matter for its type; the qualifier after the
            // parentheses decides it. The same holds for DATETIME below.
            skip_group();
            int q = qualifier(true);
            return q != 0 ? make(COL_INTERVAL, q) : unknown();
        }
        if (w == "datetime" && at("(")) {
            skip_group();
            int q = qualifier(false);
            return q != 0 ? make(COL_DATETIME, q) : unknown();
        }
        if (w == "case") {
            // The type comes from the first THEN or ELSE branch whose type is known, so CASE WHEN
            // a THEN NULL ELSE 5 END is an integer. The depth count keeps the END of an inner CASE
            // from closing this one.
            column_decl d = unknown();
            int depth = 0;
            while (i < end) {
                if (at("case")) depth++;
                if (at("end")) {
                    if (depth == 0) {
                        i++;
                        break;
                    }
                    depth--;
                }
                if (depth == 0 && (at("then") || at("else")) && d.type == unknown_type) {
                    i++;
                    d = expr();
                    // i already stands after the branch, perhaps on END, so it must not be
                    // advanced again.
                    continue;
                }
                i++;
            }
            return d;
        }
        if (at("(")) return function(w);
        if (at(".") && i + 1 < end && v[i + 1].kind == tok::word) {
            std::string col = v[i + 1].text;
            i += 2;
            return column(w, col);
        }
        return column(std::string(), w);
    }

    column_decl unary() {
        // A sign leaves the type as it is, and the recursion takes several signs in a row.
        if (at("-") || at("+")) {
            i++;
            return unary();
        }
        column_decl d = primary();
        // A units qualifier (5 UNITS DAY) makes an interval.
        if (at("units") && i + 1 < end) {
            i++;
            int q = qualifier(true);
            return q != 0 ? make(COL_INTERVAL, q) : unknown();
        }
        return d;
    }

    column_decl combine(const column_decl& a, const std::string& op, const column_decl& b) {
        // Concatenation comes before the test for unknown operands, because its result is text
        // even then, with length 255 assumed.
        if (op == "||") {
            if (a.type == unknown_type || b.type == unknown_type) return make(COL_CHAR, 255);
            int n = (a.length & 0xff) + (b.length & 0xff);
            // A left operand that is not text is counted as 20 characters, so an integer joined to
            // CHAR(5) gives 25.
            if (!is_text(a.type)) n = (b.length & 0xff) + 20;
            bool vary = a.type == COL_VARCHAR || b.type == COL_VARCHAR;
            // One VARCHAR operand makes the result VARCHAR. Lengths add up to at most 255: 20 and
            // 5 give 25, while 200 and 100 give 255.
            return make(vary ? COL_VARCHAR : COL_CHAR, n > 255 ? 255 : (n > 0 ? n : 1));
        }
        if (a.type == unknown_type || b.type == unknown_type) return unknown();
        if (a.type == COL_DATE || b.type == COL_DATE) {
            // Two dates subtract to a number of days. Adding or subtracting a number keeps the
            // date, and a date followed by an interval becomes a datetime YEAR TO DAY.
            if (op == "-" && a.type == COL_DATE && b.type == COL_DATE) return make(COL_INTEGER, 4);
            if ((op == "+" || op == "-") && a.type == COL_DATE && is_number(b.type)) return a;
            if (op == "+" && b.type == COL_DATE && is_number(a.type)) return b;
            if (a.type == COL_DATE && b.type == COL_INTERVAL)
                return make(COL_DATETIME, qual_make(0, 2, 0, false, 0));
            return unknown();
        }
        if (a.type == COL_DATETIME && b.type == COL_DATETIME && op == "-") {
            // The difference runs from DAY(9) to the finer of the two last fields. An end coarser
            // than day is raised to day, since the last field may not come before the first: two
            // YEAR TO MONTH values give DAY TO DAY.
            int last = qual_split(a.length).last > qual_split(b.length).last
                           ? qual_split(a.length).last
                           : qual_split(b.length).last;
            int frac = qual_split(a.length).frac_digits > qual_split(b.length).frac_digits
                           ? qual_split(a.length).frac_digits
                           : qual_split(b.length).frac_digits;
            return make(COL_INTERVAL, qual_make(2, last < 2 ? 2 : last, frac, true, 9));
        }
        if (a.type == COL_DATETIME && b.type == COL_INTERVAL) return a;
        if (b.type == COL_DATETIME && a.type == COL_INTERVAL && op == "+") return b;
        if (a.type == COL_INTERVAL && (b.type == COL_INTERVAL || is_number(b.type))) return a;
        if (b.type == COL_INTERVAL && is_number(a.type) && op == "*") return b;
        // The date and interval pairs have been dealt with above, so what remains must be two
        // numbers. Text operands, for instance, end here as unknown.
        if (!is_number(a.type) || !is_number(b.type)) return unknown();
        if (a.type == COL_FLOAT || b.type == COL_FLOAT || a.type == COL_SMALLFLOAT ||
            b.type == COL_SMALLFLOAT)
            return make(COL_FLOAT, 8);
        bool money = a.type == COL_MONEY || b.type == COL_MONEY;
        // Division is left out because the quotient of two integers may have a fraction. It falls
        // through to the next rule and becomes a decimal with floating scale, length 8447.
        if (is_integer(a.type) && is_integer(b.type) && op != "/") return make(COL_INTEGER, 4);
        if (op == "/")
            return decimal_of(money ? COL_MONEY : COL_DECIMAL, money ? 2 : floating_scale);
        int sa = scale_of(a), sb = scale_of(b);
        int scale;
        // A floating scale on either side makes the result float; adding 255 to another scale
        // would give a meaningless number. Otherwise scales 2 and 3 give 5 for a product and 3 for
        // a sum, and decimal_of caps the result at 32.
        if (sa == floating_scale || sb == floating_scale)
            scale = floating_scale;
        else
            scale = op == "*" ? sa + sb : (sa > sb ? sa : sb);
        return decimal_of(money ? COL_MONEY : COL_DECIMAL, scale);
    }

    column_decl term() {
        // Operators of one level are folded from left to right. The tighter binding of * and /
        // comes from expr calling term for each of its operands.
        column_decl d = unary();
        while (at("*") || at("/")) {
            std::string op = v[i++].text;
            d = combine(d, op, unary());
        }
        return d;
    }

    column_decl expr() {
        column_decl d = term();
        // Reading stops quietly at the first token that is no operator of this level, such as a
        // comparison sign. The caller must check i to learn whether the whole range was read.
        while (at("+") || at("-") || at("||")) {
            std::string op = v[i++].text;
            d = combine(d, op, term());
        }
        return d;
    }
};

// The tables of the FROM clause that starts at v[i], each by its alias and
// by its name.
std::vector<std::pair<std::string, std::string>> from_tables(const std::vector<tok>& v, size_t i) {
    std::vector<std::pair<std::string, std::string>> tables;
    int depth = 0;
    // Any other token at i gives an empty list, so select_columns can pass the place where its
    // scan stopped, even if that is the end of the text.
    if (is(v, i, "from")) {
        i++;
        // True where a table name may come next: after FROM, a comma, JOIN or OUTER. It turns
        // false once a table is taken or a join condition starts, so the column names in a
        // condition are not taken for tables.
        bool expect_table = true;
        for (; i < v.size(); i++) {
            if (is(v, i, "(")) {
                depth++;
                continue;
            }
            if (is(v, i, ")")) {
                depth--;
                continue;
            }
            // Everything in parentheses is passed over, such as a subquery or the column list of
            // USING.
            if (depth > 0) continue;
            if (v[i].kind == tok::word && clause_word(v[i].text)) {
                if (v[i].text == "join" || v[i].text == "outer") {
                    expect_table = true;
                    continue;
                }
                if (v[i].text == "on" || v[i].text == "using") {
                    expect_table = false;
                    continue;
                }
                if (v[i].text == "inner" || v[i].text == "left" || v[i].text == "right" ||
                    v[i].text == "full" || v[i].text == "cross" || v[i].text == "natural")
                    continue;
                break;
            }
            if (is(v, i, ",")) {
                expect_table = true;
                continue;
            }
            if (!expect_table || v[i].kind != tok::word) continue;
            std::string name = v[i].text;
            while (is(v, i + 1, ".") && i + 2 < v.size() && v[i + 2].kind == tok::word) {
                name = v[i + 2].text; // owner.table: the table
                i += 2;
            }
            std::string alias = name;
            // An optional AS and then a word that is no clause word make the alias. In "orders
            // where" the second word is a clause word, so the table keeps its own name as alias.
            size_t k = i + 1;
            if (is(v, k, "as")) k++;
            if (k < v.size() && v[k].kind == tok::word && !clause_word(v[k].text)) {
                alias = v[k].text;
                i = k;
            }
            tables.push_back({alias, name});
            // "customer c" gives the pairs (c, customer) and (customer, customer), so columns can
            // be qualified either way. select_tables relies on there being one pair with equal
            // halves for each table listed.
            if (alias != name) tables.push_back({name, name});
            expect_table = false;
        }
    }
    return tables;
}

} // namespace

column_decl declared_type(const std::string& text) {
    std::vector<tok> v = tokens_of(text);
    // The typer holds references, so it needs these empty objects to exist; parse_type itself uses
    // neither.
    std::vector<std::pair<std::string, std::string>> tables;
    column_lookup lookup;
    typer t{v, tables, lookup, 0, v.size()};
    size_t stop = 0;
    column_decl d = t.parse_type(0, v.size(), &stop);
    // The type must use up the whole text. char(10) has four tokens and stops at 4, but with one
    // more word after it the result is unknown.
    if (v.empty() || stop != v.size()) return unknown();
    return d;
}

std::vector<std::string> select_tables(const std::string& text) {
    std::vector<tok> v = tokens_of(text);
    std::vector<std::string> out;
    int depth = 0;
    for (size_t i = 0; i < v.size(); i++) {
        if (is(v, i, "(")) depth++;
        if (is(v, i, ")")) depth--;
        // Only a FROM outside parentheses counts, so one inside a subquery in the select list is
        // passed over. The search ends at the first match.
        if (depth == 0 && is(v, i, "from")) {
            for (const auto& t : from_tables(v, i))
                if (t.first == t.second) out.push_back(t.second);
            break;
        }
    }
    return out;
}

std::vector<select_column> select_columns(const std::string& text, const column_lookup& lookup) {
    std::vector<select_column> out;
    std::vector<tok> v = tokens_of(text);
    size_t i = 0;
    if (!is(v, i, "select")) return out;
    i++;
    // SKIP n, FIRST n, LIMIT n and DISTINCT come before the list.
    for (;;) {
        // A number or a ? must follow, so a column that is itself named first or skip stays in the
        // list.
        if ((is(v, i, "skip") || is(v, i, "first") || is(v, i, "limit")) && i + 1 < v.size() &&
            (v[i + 1].kind == tok::number || is(v, i + 1, "?"))) {
            i += 2;
        } else if (is(v, i, "distinct") || is(v, i, "unique") || is(v, i, "all")) {
            i++;
        } else {
            break;
        }
    }
    // The items, split at commas outside parentheses, up to FROM.
    std::vector<std::pair<size_t, size_t>> items;
    size_t start = i;
    int depth = 0;
    for (; i < v.size(); i++) {
        if (is(v, i, "(")) depth++;
        if (is(v, i, ")")) depth--;
        if (depth > 0) continue;
        if (is(v, i, ",")) {
            items.push_back({start, i});
            start = i + 1;
        } else if (is(v, i, "from") || is(v, i, "into") || is(v, i, ";")) {
            break;
        }
    }
    // The last item has no comma after it and is closed here.
    items.push_back({start, i});
    std::vector<std::pair<std::string, std::string>> tables = from_tables(v, i);
    for (const auto& item : items) {
        size_t b = item.first, e = item.second;
        // An empty item makes the whole result empty, because the entries are meant to line up
        // with the select list by position.
        if (b >= e) return std::vector<select_column>();
        // "*" or "t.*": the list cannot be matched to the result's columns.
        if ((e - b == 1 && is(v, b, "*")) || (e - b == 3 && is(v, b + 1, ".") && is(v, b + 2, "*")))
            return std::vector<select_column>();
        select_column c;
        // An alias: AS name, or a last word right after a complete operand.
        size_t expr_end = e;
        std::string alias;
        // An alias needs at least one token before it, so a single word is always the expression
        // itself.
        if (e - b >= 2 && v[e - 1].kind == tok::word) {
            const tok& last = v[e - 1];
            const tok& before = v[e - 2];
            // Words that end an expression or a qualifier are no alias, nor
            // is a word after a qualifier word or an operator word.
            static const char* const not_after[] = {
                "to",    "year",    "month", "day",  "hour", "minute", "second", "fraction",
                "units", "current", "and",   "or",   "not",  "is",     "like",   "matches",
                "in",    "between", "then",  "else", "when", "case",   nullptr};
            static const char* const not_alias[] = {
                "end", "null", "today",  "current", "user",     "year", "month",
                "day", "hour", "minute", "second",  "fraction", nullptr};
            bool possible = true;
            for (const char* const* p = not_alias; *p; p++)
                if (last.text == *p) possible = false;
            for (const char* const* p = not_after; *p; p++)
                if (before.kind == tok::word && before.text == *p) possible = false;
            // After AS any word is an alias, even one from not_alias, as in "x as year". That is
            // why this test comes before the one on possible.
            if (before.kind == tok::word && before.text == "as") {
                alias = text.substr(last.begin, last.end - last.begin);
                expr_end = e - 2;
            } else if (possible && (before.kind == tok::word || before.kind == tok::number ||
                                    before.kind == tok::string || before.text == ")")) {
                alias = text.substr(last.begin, last.end - last.begin);
                expr_end = e - 1;
            }
        }
        // Plain means a bare column or table.column. The keyword values below look like columns
        // but are not; they are excluded only when they stand alone, so t.user stays plain.
        bool plain = (expr_end - b == 1 && v[b].kind == tok::word) ||
                     (expr_end - b == 3 && v[b].kind == tok::word && is(v, b + 1, ".") &&
                      v[b + 2].kind == tok::word);
        if (plain) {
            static const char* const values[] = {"today",        "current", "user", "sysdate",
                                                 "current_user", "null",    nullptr};
            for (const char* const* p = values; *p; p++)
                if (v[b].text == *p && expr_end - b == 1) plain = false;
        }
        c.plain = plain;
        // Without an alias the name is the expression as written, with its case and inner blanks,
        // cut from the original text.
        c.name = alias.empty() ? text.substr(v[b].begin, v[expr_end - 1].end - v[b].begin) : alias;
        typer t{v, tables, lookup, b, expr_end};
        column_decl d = t.expr();
        // If reading stopped early, as at the = in "a = b", the type found covers only part of the
        // expression and is dropped. The column is still added, with a default declaration, so
        // that positions stay aligned.
        if (t.i != expr_end || d.type == unknown_type) d = column_decl();
        c.decl = d;
        out.push_back(c);
    }
    return out;
}
