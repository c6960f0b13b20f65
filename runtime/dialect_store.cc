// Values stored by INSERT and UPDATE, routed through the rules of their
// columns' declared types. The statement's text is rewritten once, when it
// is prepared: a placeholder that is a whole value is noted with its
// column's type (the caller converts the bound value before the step, so a
// refused value changes no row), and every other value is wrapped in the
// store function that SQLite calls for each row.
#include "runtime/dialect.h"

#include "runtime/sql_literal.h"
#include "runtime/typecodes.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using token = dialect_token;
using range = std::pair<size_t, size_t>;

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

token punct(const char* text) {
    return token{token::punct, text, ""};
}
token word(const std::string& text) {
    return token{token::word, text, lower(text)};
}
// A column's name as the statement writes it: one with bytes beyond ASCII
// in backquotes, as the tokeniser gives such names to SQLite.
token name_token(const std::string& name) {
    token t = word(name);
    bool wide = false;
    for (char c : name)
        wide = wide || static_cast<unsigned char>(c) >= 0x80;
    if (wide) {
        t.text = "`";
        for (char c : name) {
            if (c == '`') t.text += '`';
            t.text += c;
        }
        t.text += "`";
    }
    return t;
}
token number(long n) {
    return token{token::number, std::to_string(n), ""};
}

// The first token at the outermost level of [from, to) whose lower-case
// form is one of words (to when none).
size_t find_outer(const std::vector<token>& v, size_t from, size_t to,
                  std::initializer_list<const char*> words) {
    int depth = 0;
    for (size_t i = from; i < to; i++) {
        if (v[i].kind == token::punct && v[i].text == "(") depth++;
        if (v[i].kind == token::punct && v[i].text == ")") depth--;
        if (depth != 0 || v[i].kind != token::word) continue;
        for (const char* w : words)
            if (v[i].lower == w) return i;
    }
    return to;
}

// The names the rewrite wraps values in inside a trigger's statements,
// where the trigger is made again from them when its tables change.
const char* const trigger_store = "sqlrun_trigger_store";
const char* const left_out = "sqlrun_left_out";

struct rewriter {
    const dialect_table& table;
    const std::vector<token>& v;
    bool numbers; // an INSERT: the serial column's value is numbered
    bool trigger; // a statement of a trigger's body

    // The column a name token stands for, or nullptr.
    const dialect_column* column(const token& t) const {
        if (t.kind != token::word) return nullptr;
        for (const dialect_column& c : table.columns)
            if (lower(c.name) == t.lower) return &c;
        return nullptr;
    }

    // The value [b, e) as stored into c, appended to out.
    void value(const dialect_column* c, size_t b, size_t e, std::vector<token>& out) const {
        if (c == nullptr || !dialect_typed_column(*c) || b >= e) {
            out.insert(out.end(), v.begin() + static_cast<long>(b),
                       v.begin() + static_cast<long>(e));
            return;
        }
        bool serial = c->serial && numbers;
        if (serial)
            out.insert(out.end(), {word("sqlrun_serial"), punct("("),
                                   token{token::string, sql_literal(table.schema), ""}, punct(","),
                                   token{token::string, sql_literal(table.name), ""}, punct(",")});
        bool alone = e == b + 1;
        if (alone && v[b].kind == token::placeholder) {
            // The bound value is converted before the step.
            token p = v[b];
            p.lower = std::to_string(c->type) + ":" + std::to_string(c->length);
            out.push_back(p);
        } else if (alone && v[b].kind == token::word && v[b].lower == "null") {
            out.push_back(v[b]);
        } else {
            out.insert(out.end(), {word(trigger ? trigger_store : "sqlrun_store"), punct("("),
                                   number(c->type), punct(","), number(c->length), punct(",")});
            out.insert(out.end(), v.begin() + static_cast<long>(b),
                       v.begin() + static_cast<long>(e));
            out.push_back(punct(")"));
        }
        if (serial) out.push_back(punct(")"));
    }

    // A serial value left out: the next number.
    void next_serial(std::vector<token>& out) const {
        out.insert(out.end(), {word("sqlrun_serial"), punct("("),
                               token{token::string, sql_literal(table.schema), ""}, punct(","),
                               token{token::string, sql_literal(table.name), ""}, punct(","),
                               word("NULL"), punct(")")});
    }
};

// Does the select at [from, to) name its columns one by one (no "*", a
// single SELECT)?
bool plain_select_list(const std::vector<token>& v, size_t from, size_t to, size_t* list_begin,
                       size_t* list_end) {
    if (from >= to || v[from].lower != "select") return false;
    if (find_outer(v, from, to, {"union", "intersect", "except"}) != to) return false;
    size_t b = from + 1;
    if (b < to && (v[b].lower == "distinct" || v[b].lower == "unique" || v[b].lower == "all")) b++;
    size_t e = find_outer(v, b, to, {"from"});
    for (const range& item : dialect_split_commas(v, b, e)) {
        if (item.first >= item.second) return false;
        const token& last = v[item.second - 1];
        if (last.kind == token::punct && last.text == "*") return false;
    }
    *list_begin = b;
    *list_end = e;
    return true;
}

// The end of an item's value before its alias ("AS name" or a bare name
// after a complete value).
size_t before_alias(const std::vector<token>& v, size_t b, size_t e) {
    if (e >= b + 3 && v[e - 2].kind == token::word && v[e - 2].lower == "as") return e - 2;
    if (e < b + 2 || v[e - 1].kind != token::word) return e;
    static const char* const words[] = {"null",    "end",    "and",      "or",   "not",  "is",
                                        "case",    "when",   "then",     "else", "like", "in",
                                        "between", "escape", "distinct", "all",  "true", "false"};
    for (const char* w : words)
        if (v[e - 1].lower == w || v[e - 2].lower == w) return e;
    const token& p = v[e - 2];
    bool complete = p.kind == token::number || p.kind == token::string ||
                    p.kind == token::placeholder || p.kind == token::word ||
                    (p.kind == token::punct && p.text == ")");
    return complete ? e - 1 : e;
}

// A compound SELECT or one with "*" at [b, e): its rows are named by a
// common table expression whose columns are then stored, the n-th into
// cols[n] (nullptr: as it is); extra adds items after them.
void stored_rows(const rewriter& rw, size_t b, size_t e,
                 const std::vector<const dialect_column*>& cols, std::vector<token>& out,
                 const std::function<void()>& extra) {
    const std::vector<token>& v = rw.v;
    out.insert(out.end(), {word("WITH"), word("sqlrun_rows"), punct("(")});
    for (size_t n = 0; n < cols.size(); n++) {
        if (n > 0) out.push_back(punct(","));
        out.push_back(word("sqlrun_" + std::to_string(n + 1)));
    }
    out.insert(out.end(), {punct(")"), word("AS"), punct("(")});
    out.insert(out.end(), v.begin() + static_cast<long>(b), v.begin() + static_cast<long>(e));
    out.insert(out.end(), {punct(")"), word("SELECT")});
    // The column names as tokens of their own, for rewriter::value to read.
    std::vector<token> refs;
    for (size_t n = 0; n < cols.size(); n++)
        refs.push_back(word("sqlrun_" + std::to_string(n + 1)));
    rewriter cte{rw.table, refs, rw.numbers, rw.trigger};
    for (size_t n = 0; n < cols.size(); n++) {
        if (n > 0) out.push_back(punct(","));
        cte.value(cols[n], n, n + 1, out);
    }
    extra();
    out.insert(out.end(), {word("FROM"), word("sqlrun_rows")});
}

void rewrite_insert(std::vector<token>& v, const dialect_schema& schema, bool trigger) {
    if (v.size() < 4 || v[1].lower != "into" || v[2].kind != token::word) return;
    size_t k = 3;
    std::string name = v[2].text;
    if (k + 1 < v.size() && v[k].text == "." && v[k + 1].kind == token::word) {
        name = v[k + 1].text;
        k += 2;
    }
    dialect_table t;
    if (!schema(name, &t)) return;
    rewriter rw{t, v, true, trigger};
    // The columns written, in order.
    std::vector<const dialect_column*> cols;
    size_t list_open = v.size(), list_close = v.size();
    if (k < v.size() && v[k].text == "(" && k + 1 < v.size() && v[k + 1].lower != "select") {
        list_open = k;
        list_close = dialect_closing(v, k);
        if (list_close >= v.size()) return;
        for (const range& item : dialect_split_commas(v, k + 1, list_close)) {
            if (item.second != item.first + 1) return;
            cols.push_back(rw.column(v[item.first]));
        }
        k = list_close + 1;
    } else {
        for (const dialect_column& c : t.columns)
            cols.push_back(&c);
    }
    // Columns the list leaves out: the serial one is numbered all the same,
    // a typed one takes its default through its column's rule.
    std::vector<const dialect_column*> omitted;
    if (list_open != v.size())
        for (const dialect_column& c : t.columns) {
            bool listed = false;
            for (const dialect_column* l : cols)
                listed = listed || l == &c;
            if (!listed && (c.serial || (dialect_typed_column(c) && !c.default_value.empty())))
                omitted.push_back(&c);
        }
    bool any = !omitted.empty();
    for (const dialect_column* c : cols)
        if (c && dialect_typed_column(*c)) any = true;
    if (!any || k >= v.size()) return;

    std::vector<token> out(v.begin(), v.begin() + static_cast<long>(k));
    if (!omitted.empty()) {
        out.pop_back();
        for (const dialect_column* c : omitted) {
            out.push_back(punct(","));
            out.push_back(name_token(c->name));
        }
        out.push_back(punct(")"));
    }
    auto add_omitted = [&]() {
        for (const dialect_column* c : omitted) {
            out.push_back(punct(","));
            if (trigger) out.insert(out.end(), {word(left_out), punct("(")});
            if (c->serial) {
                rw.next_serial(out);
            } else {
                out.insert(out.end(),
                           {word(trigger ? trigger_store : "sqlrun_store"), punct("("),
                            number(c->type), punct(","), number(c->length), punct(","), punct("("),
                            token{token::word, c->default_value, ""}, punct(")"), punct(")")});
            }
            if (trigger) out.push_back(punct(")"));
        }
    };
    if (v[k].lower == "values") {
        out.push_back(v[k]);
        size_t i = k + 1;
        while (i < v.size()) {
            if (v[i].text != "(") break;
            size_t close = dialect_closing(v, i);
            if (close >= v.size()) return;
            out.push_back(v[i]);
            std::vector<range> items = dialect_split_commas(v, i + 1, close);
            for (size_t n = 0; n < items.size(); n++) {
                if (n > 0) out.push_back(punct(","));
                rw.value(n < cols.size() ? cols[n] : nullptr, items[n].first, items[n].second, out);
            }
            add_omitted();
            out.push_back(v[close]);
            i = close + 1;
            if (i < v.size() && v[i].text == ",") out.push_back(v[i++]);
        }
        out.insert(out.end(), v.begin() + static_cast<long>(i), v.end());
    } else if (v[k].lower == "select") {
        size_t b, e;
        if (plain_select_list(v, k, v.size(), &b, &e)) {
            out.insert(out.end(), v.begin() + static_cast<long>(k),
                       v.begin() + static_cast<long>(b));
            std::vector<range> items = dialect_split_commas(v, b, e);
            for (size_t n = 0; n < items.size(); n++) {
                if (n > 0) out.push_back(punct(","));
                size_t end = before_alias(v, items[n].first, items[n].second);
                rw.value(n < cols.size() ? cols[n] : nullptr, items[n].first, end, out);
                out.insert(out.end(), v.begin() + static_cast<long>(end),
                           v.begin() + static_cast<long>(items[n].second));
            }
            add_omitted();
            out.insert(out.end(), v.begin() + static_cast<long>(e), v.end());
        } else {
            stored_rows(rw, k, v.size(), cols, out, add_omitted);
        }
    } else {
        return;
    }
    v.swap(out);
}

void rewrite_update(std::vector<token>& v, const dialect_schema& schema, bool trigger) {
    if (v.size() < 4 || v[1].kind != token::word) return;
    size_t k = 2;
    std::string name = v[1].text;
    if (k + 1 < v.size() && v[k].text == "." && v[k + 1].kind == token::word) {
        name = v[k + 1].text;
        k += 2;
    }
    if (k >= v.size() || v[k].lower != "set") return;
    dialect_table t;
    if (!schema(name, &t)) return;
    rewriter rw{t, v, false, trigger};
    size_t end = find_outer(v, k + 1, v.size(), {"where"});
    std::vector<token> out(v.begin(), v.begin() + static_cast<long>(k) + 1);
    bool first = true;
    auto assign = [&](const dialect_column* c, const token& name_token, size_t b, size_t e) {
        if (!first) out.push_back(punct(","));
        first = false;
        out.push_back(name_token);
        out.push_back(punct("="));
        rw.value(c, b, e, out);
    };
    for (const range& item : dialect_split_commas(v, k + 1, end)) {
        size_t b = item.first, e = item.second;
        if (e >= b + 3 && v[b].kind == token::word && v[b + 1].text == "=") {
            assign(rw.column(v[b]), v[b], b + 2, e);
            continue;
        }
        // (a, b) = (x, y) and * = (x, y): one assignment a column.
        std::vector<token> names;
        size_t eq = b + 1;
        if (b < e && v[b].text == "*") {
            for (const dialect_column& c : t.columns)
                names.push_back(name_token(c.name));
        } else if (b < e && v[b].text == "(") {
            size_t close = dialect_closing(v, b);
            if (close >= e) return;
            for (const range& n : dialect_split_commas(v, b + 1, close)) {
                if (n.second != n.first + 1) return;
                names.push_back(v[n.first]);
            }
            eq = close + 1;
        } else {
            return;
        }
        if (eq + 1 >= e || v[eq].text != "=" || v[eq + 1].text != "(" ||
            dialect_closing(v, eq + 1) != e - 1)
            return;
        if (eq + 2 < e && v[eq + 2].lower == "select") {
            // (a, b) = (SELECT x, y ...): the subquery's columns are stored.
            if (!first) out.push_back(punct(","));
            first = false;
            out.push_back(punct("("));
            for (size_t n = 0; n < names.size(); n++) {
                if (n > 0) out.push_back(punct(","));
                out.push_back(names[n]);
            }
            out.insert(out.end(), {punct(")"), punct("=")});
            size_t b2, e2;
            if (!plain_select_list(v, eq + 2, e - 1, &b2, &e2)) {
                std::vector<const dialect_column*> cols;
                for (const token& n : names)
                    cols.push_back(rw.column(n));
                out.push_back(punct("("));
                stored_rows(rw, eq + 2, e - 1, cols, out, [] {});
                out.push_back(punct(")"));
                continue;
            }
            std::vector<range> items = dialect_split_commas(v, b2, e2);
            if (items.size() != names.size()) return;
            out.insert(out.end(), v.begin() + static_cast<long>(eq) + 1,
                       v.begin() + static_cast<long>(b2));
            for (size_t n = 0; n < items.size(); n++) {
                if (n > 0) out.push_back(punct(","));
                size_t stop = before_alias(v, items[n].first, items[n].second);
                rw.value(rw.column(names[n]), items[n].first, stop, out);
                out.insert(out.end(), v.begin() + static_cast<long>(stop),
                           v.begin() + static_cast<long>(items[n].second));
            }
            out.insert(out.end(), v.begin() + static_cast<long>(e2),
                       v.begin() + static_cast<long>(e));
            continue;
        }
        std::vector<range> values = dialect_split_commas(v, eq + 2, e - 1);
        if (values.size() != names.size()) return;
        for (size_t n = 0; n < names.size(); n++)
            assign(rw.column(names[n]), names[n], values[n].first, values[n].second);
    }
    out.insert(out.end(), v.begin() + static_cast<long>(end), v.end());
    v.swap(out);
}

} // namespace

namespace {

// CREATE [TEMP] TRIGGER ... BEGIN statement; ... END: each statement of
// its body passed through change.
void change_body(std::vector<token>& v, const std::function<void(std::vector<token>&)>& change) {
    size_t begin = find_outer(v, 0, v.size(), {"begin"});
    if (begin >= v.size()) return;
    std::vector<token> out(v.begin(), v.begin() + static_cast<long>(begin) + 1);
    size_t i = begin + 1;
    while (i < v.size()) {
        size_t end = i;
        int depth = 0;
        while (end < v.size() &&
               !(depth == 0 && v[end].kind == token::punct && v[end].text == ";") &&
               !(depth == 0 && v[end].kind == token::word && v[end].lower == "end")) {
            if (v[end].kind == token::word && v[end].lower == "case") depth++;
            if (depth > 0 && v[end].kind == token::word && v[end].lower == "end") depth--;
            end++;
        }
        std::vector<token> part(v.begin() + static_cast<long>(i),
                                v.begin() + static_cast<long>(end));
        change(part);
        out.insert(out.end(), part.begin(), part.end());
        if (end < v.size()) out.push_back(v[end]);
        i = end + 1;
    }
    v.swap(out);
}

// Each INSERT and UPDATE of a trigger's body stores as one written alone
// would, in the trigger's own wrappers.
void rewrite_trigger(std::vector<token>& v, const dialect_schema& schema) {
    change_body(v, [&schema](std::vector<token>& part) {
        if (!part.empty() && part[0].lower == "insert") rewrite_insert(part, schema, true);
        if (!part.empty() && part[0].lower == "update") rewrite_update(part, schema, true);
    });
}

void append(std::vector<token>& out, const std::vector<token>& v, size_t b, size_t e) {
    out.insert(out.end(), v.begin() + static_cast<long>(b), v.begin() + static_cast<long>(e));
}

// Whether [b, e) is a call of the function name.
bool is_call(const std::vector<token>& v, size_t b, size_t e, const char* name) {
    return e >= b + 3 && v[b].kind == token::word && v[b].lower == name && v[b + 1].text == "(" &&
           dialect_closing(v, b + 1) == e - 1;
}

// The comma list [b, e) appended to out without the values of columns the
// rewrite added; the number of those.
size_t written_items(const std::vector<token>& v, size_t b, size_t e, std::vector<token>& out) {
    size_t added = 0;
    bool first = true;
    for (const range& item : dialect_split_commas(v, b, e)) {
        if (is_call(v, item.first, item.second, left_out)) {
            added++;
            continue;
        }
        if (!first) out.push_back(punct(","));
        first = false;
        append(out, v, item.first, item.second);
    }
    return added;
}

// [b, e) without the wrappers of stored values: the value of each
// sqlrun_trigger_store(type, length, value) and sqlrun_serial(schema,
// table, value).
std::vector<token> unwrapped(const std::vector<token>& v, size_t b, size_t e) {
    std::vector<token> out;
    for (size_t i = b; i < e; i++) {
        bool wrapper = v[i].kind == token::word &&
                       (v[i].lower == trigger_store || v[i].lower == "sqlrun_serial") &&
                       i + 1 < e && v[i + 1].text == "(";
        size_t close = wrapper ? dialect_closing(v, i + 1) : e;
        std::vector<range> args;
        if (close < e) args = dialect_split_commas(v, i + 2, close);
        if (args.size() == 3) {
            std::vector<token> inner = unwrapped(v, args[2].first, args[2].second);
            out.insert(out.end(), inner.begin(), inner.end());
            i = close;
            continue;
        }
        out.push_back(v[i]);
    }
    return out;
}

// The common table expression of a compound SELECT or one with "*" at i
// ("WITH sqlrun_rows (names) AS (select) SELECT values FROM sqlrun_rows"):
// the select's range, and in *end the index past it all; false when there
// is none at i.
bool stored_rows_at(const std::vector<token>& v, size_t i, range* select, size_t* end) {
    if (i + 3 >= v.size() || v[i].lower != "with" || v[i + 1].lower != "sqlrun_rows" ||
        v[i + 2].text != "(")
        return false;
    size_t open = dialect_closing(v, i + 2) + 2;
    if (open >= v.size() || v[open].text != "(") return false;
    size_t close = dialect_closing(v, open);
    size_t from = find_outer(v, close + 1, v.size(), {"from"});
    if (from + 1 >= v.size() || v[from + 1].lower != "sqlrun_rows") return false;
    *select = {open + 1, close};
    *end = from + 2;
    return true;
}

// An INSERT of a trigger's body as it was written before the rewrite.
void insert_as_written(std::vector<token>& v) {
    if (v.size() < 4 || v[1].lower != "into" || v[2].kind != token::word) return;
    size_t k = 3;
    if (k + 1 < v.size() && v[k].text == "." && v[k + 1].kind == token::word) k += 2;
    size_t list_open = v.size(), list_close = v.size();
    if (k < v.size() && v[k].text == "(" && k + 1 < v.size() && v[k + 1].lower != "select") {
        list_open = k;
        list_close = dialect_closing(v, k);
        if (list_close >= v.size()) return;
        k = list_close + 1;
    }
    if (k >= v.size()) return;
    std::vector<token> rest;
    size_t added = 0, end = 0;
    range select;
    if (v[k].lower == "values") {
        rest.push_back(v[k]);
        size_t i = k + 1;
        while (i < v.size() && v[i].text == "(") {
            size_t close = dialect_closing(v, i);
            if (close >= v.size()) return;
            rest.push_back(v[i]);
            added = written_items(v, i + 1, close, rest);
            rest.push_back(v[close]);
            i = close + 1;
            if (i < v.size() && v[i].text == ",") rest.push_back(v[i++]);
        }
        append(rest, v, i, v.size());
    } else if (stored_rows_at(v, k, &select, &end)) {
        std::vector<token> values;
        size_t list = select.second + 2; // past ") SELECT"
        added = written_items(v, list, end - 2, values);
        append(rest, v, select.first, select.second);
        append(rest, v, end, v.size());
    } else {
        size_t b, e;
        if (!plain_select_list(v, k, v.size(), &b, &e)) return;
        append(rest, v, k, b);
        added = written_items(v, b, e, rest);
        append(rest, v, e, v.size());
    }
    std::vector<token> out(v.begin(), v.begin() + static_cast<long>(std::min(list_open, k)));
    if (list_open != v.size()) {
        std::vector<range> names = dialect_split_commas(v, list_open + 1, list_close);
        if (added > names.size()) return;
        out.push_back(v[list_open]);
        for (size_t n = 0; n + added < names.size(); n++) {
            if (n > 0) out.push_back(punct(","));
            append(out, v, names[n].first, names[n].second);
        }
        out.push_back(v[list_close]);
    }
    out.insert(out.end(), rest.begin(), rest.end());
    v.swap(out);
}

// An UPDATE of a trigger's body as it was written before the rewrite (but
// for "(a, b) = (x, y)", which stays "a = x, b = y").
void update_as_written(std::vector<token>& v) {
    std::vector<token> out;
    for (size_t i = 0; i < v.size(); i++) {
        range select;
        size_t end;
        if (stored_rows_at(v, i, &select, &end)) {
            append(out, v, select.first, select.second);
            i = end - 1;
            continue;
        }
        out.push_back(v[i]);
    }
    v.swap(out);
}

} // namespace

void dialect_store_values(std::vector<dialect_token>* v, const dialect_schema& schema,
                          dialect_result* r) {
    if (v->empty()) return;
    if ((*v)[0].lower == "insert") {
        rewrite_insert(*v, schema, false);
    } else if ((*v)[0].lower == "update") {
        rewrite_update(*v, schema, false);
    } else if ((*v)[0].lower == "create" && v->size() > 2 &&
               ((*v)[1].lower == "trigger" || (*v)[2].lower == "trigger")) {
        rewrite_trigger(*v, schema);
        return;
    } else {
        return;
    }
    std::vector<dialect_target> targets;
    bool any = false;
    for (token& t : *v) {
        if (t.kind != token::placeholder) continue;
        dialect_target d;
        size_t colon = t.lower.find(':');
        if (colon != std::string::npos) {
            d.type = std::stoi(t.lower.substr(0, colon));
            d.length = std::stoi(t.lower.substr(colon + 1));
            any = true;
        }
        targets.push_back(d);
    }
    if (any) r->targets = std::move(targets);
}

// The column types whose values are converted or refused when stored.
bool dialect_typed_column(const dialect_column& c) {
    switch (c.type) {
    case COL_CHAR:
    case COL_VARCHAR:
    case COL_SMALLINT:
    case COL_INTEGER:
    case COL_SERIAL:
    case COL_INT8:
    case COL_SERIAL8:
    case COL_LVARCHAR:
    case COL_BOOL:
    case COL_FLOAT:
    case COL_SMALLFLOAT:
    case COL_DECIMAL:
    case COL_MONEY:
    case COL_DATE:
    case COL_DATETIME:
    case COL_INTERVAL:
        return true;
    default:
        return false;
    }
}

bool dialect_trigger_again(const std::string& text, const dialect_schema& schema,
                           std::string* out) {
    std::vector<token> v;
    if (!dialect_tokenise_sqlite(text, &v) || v.empty() || v[0].lower != "create") return false;
    std::string before = dialect_join(v, 0, v.size());
    change_body(v, [&schema](std::vector<token>& part) {
        if (part.empty() || (part[0].lower != "insert" && part[0].lower != "update")) return;
        bool insert = part[0].lower == "insert";
        if (insert)
            insert_as_written(part);
        else
            update_as_written(part);
        part = unwrapped(part, 0, part.size());
        if (insert)
            rewrite_insert(part, schema, true);
        else
            rewrite_update(part, schema, true);
    });
    std::string after = dialect_join(v, 0, v.size());
    if (after == before) return false;
    *out = after;
    return true;
}
