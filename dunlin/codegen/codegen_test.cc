// Generators driven directly with hand-made operands, comparing whole
// generated texts. The grammar-driven cases live in the golden tests; these
// pin the rules whose inputs the grammar cannot easily produce on its own
// (incomplete references, self-containing structures, long tokens) and the
// frame the golden tests rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dunlin/codegen/binding.h"
#include "dunlin/codegen/codegen.h"
#include "dunlin/codegen/generate.h"
#include "dunlin/host/bind_checks.h"
#include "dunlin/host/items.h"
#include "dunlin/sql/statement_record.h"
#include "dunlin/sql/quoted.h"
#include "dunlin/base/diag.h"
#include "dunlin/base/output.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"

namespace {

// Captures the generated text and the diagnostics of one test.
class Gen : public ::testing::Test {
  protected:
    // Puts the output into a temporary file and resets the statement state, so a test starts with
    // an empty capture. Line mode 1 keeps #line markers out of the expected texts;
    // LineMarkersFollowTheStatement turns them on with mode 0.
    void SetUp() override {
        out_ = std::tmpfile();
        err_ = std::tmpfile();
        files_.output_stream = out_;
        diag_ = diag_context{};
        diag_.stream = err_;
        settings_ = run_settings{};
        settings_.line_mode = 1;
        output_attach(files_, diag_, settings_);
        statement_reset();
    }
    void TearDown() override {
        // The output stream is taken out of files_ before the file behind it is closed. The
        // members are freed last, after the test has released the references that point to them.
        files_.output_stream = nullptr;
        std::fclose(out_);
        std::fclose(err_);
        for (sym_entry* e : owned_)
            sym_entry_free(e);
    }
    // Takes the size from the current position, so the stream must stand at its end when this is
    // called. A short read gives an empty string instead of partly filled text.
    static std::string read_all(std::FILE* f) {
        std::fflush(f);
        long n = std::ftell(f);
        std::string s(static_cast<std::size_t>(n), '\0');
        std::rewind(f);
        if (n > 0 && std::fread(&s[0], 1, s.size(), f) != s.size()) s.clear();
        return s;
    }
    // Text written since the last call.
    std::string text() {
        // The file keeps everything written so far and seen_ remembers how much was already
        // returned, so consecutive calls split the output into separate pieces.
        std::string all = read_all(out_);
        std::string fresh = all.substr(seen_);
        seen_ = all.size();
        // C asks for a positioning call between reading and writing on the same stream. Standing
        // at the end also makes the next size taken by read_all right.
        std::fseek(out_, 0, SEEK_END);
        return fresh;
    }
    // A reference entry as the reference lists hold it (freed by the generator).
    sym_entry* ref(const char* text, int type, int length, int dims = 0, int ptr = 0, int subs = 0,
                   int derefs = 0) {
        // dims and ptr describe the declaration, subs and derefs how much of it the reference uses
        // up. A pointer p written without a star has ptr 1 and derefs 0.
        sym_entry* e = sym_entry_new(diag_, text);
        e->type_code = static_cast<std::int16_t>(type);
        e->length = length;
        e->array_dims = static_cast<std::int16_t>(dims);
        e->pointer_depth = static_cast<std::int16_t>(ptr);
        e->subscripts_used = static_cast<std::int16_t>(subs);
        e->derefs_used = static_cast<std::int16_t>(derefs);
        return e;
    }
    // A structure member, kept by the test (members are shared, not owned).
    sym_entry* member(const char* name, int type, int length, int dims = 0, int ptr = 0) {
        sym_entry* e = ref(name, type, length, dims, ptr);
        // Two references may share one member chain, so the entries are recorded here and freed
        // once, in TearDown.
        owned_.push_back(e);
        return e;
    }
    static void chain(std::vector<sym_entry*> members) {
        // Written as i + 1 < size because size() - 1 would wrap around for an empty vector.
        for (std::size_t i = 0; i + 1 < members.size(); ++i)
            members[i]->next = members[i + 1];
    }
    static sym_list list(std::vector<sym_entry*> refs) {
        // The list links the entries through their own next pointers, so an entry can be in one
        // list at a time.
        sym_list l{nullptr, nullptr, 0};
        for (sym_entry* e : refs)
            sym_list_append(&l, e);
        return l;
    }
    static void statement(const std::vector<const char*>& tokens) {
        // A space goes before each token in the generated literal, which is why the expected texts
        // begin with a blank inside the quotes.
        for (const char* t : tokens)
            add_statement_text(t);
    }

    run_settings settings_; // what the generators are given
    diag_context diag_;     // what the tests' checks report to
    run_files files_;       // the output goes to its output_stream
    std::FILE* out_ = nullptr;
    std::FILE* err_ = nullptr;
    std::size_t seen_ = 0;
    std::vector<sym_entry*> owned_;
};

// The part of the block that both styles share: the text array is written the same way whatever
// the binding style, with one question mark per bound item.
const char* const insert_text = "  {\n"
                                "  static const char *sqlcmdtxt[] =\n"
                                "    {\n"
                                "    \" insert into t values ( ? , ? )\",\n"
                                "    0\n"
                                "    };\n";

// Runs one statement through both binding styles. The entries are created inside the loop because
// the generator empties the list and frees them, so the second pass needs new ones.
TEST_F(Gen, ExecuteStatementBothStyles) {
    for (int style = 0; style < 2; ++style) {
        settings_.thread_safe = style;
        statement({"insert", "into", "t", "values", "("});
        sym_entry* n = ref("n", host_int, 0);
        sym_entry* s = ref("s", host_char, 16, 1);
        // Placeholders are added in token order, between the pieces of text; the list passed to
        // the generator must name the same references in the same order.
        add_placeholders(n);
        add_statement_text(",");
        add_placeholders(s);
        add_statement_text(")");
        sym_list in = list({n, s});
        gen_execute_statement(settings_, &in);
        // An emptied list shows that the generator has released the references; n and s must not
        // be used after this point.
        EXPECT_EQ(in.first, nullptr);
        // The int n has no stored length to print, so its row holds sizeof(n) and its address
        // needs the cast. The char array s prints its 16 and stands for its own address. The
        // thread-safe text has the same types, lengths and addresses, as arguments of iec_ibind
        // calls.
        if (style == 0)
            EXPECT_EQ(text(), std::string(insert_text) +
                                  "  static _SQSTMT _SQ0 = {0};\n"
                                  "  static struct sqlvar_struct _sqibind[] = \n"
                                  "    {\n"
                                  "      { 102, sizeof(n), 0, 0, 0, 0, 0, 0, 0 },\n"
                                  "      { 100, 16, 0, 0, 0, 0, 0, 0, 0 },\n"
                                  "    };\n"
                                  "  _sqibind[0].sqldata = (char *) &n;\n"
                                  "  _sqibind[1].sqldata = s;\n"
                                  "  _iqstmnt(&_SQ0,(char **) sqlcmdtxt, 2, _sqibind, (struct "
                                  "value *) 0);\n"
                                  "  }\n");
        else
            EXPECT_EQ(text(), std::string(insert_text) +
                                  "  _SQSTMT _SQ0;\n"
                                  "  struct sqlda *_SD0;\n"
                                  "  _SD0 = (struct sqlda *) iec_alloc_isqlda(2);\n"
                                  "  iec_ibind(102, (char *) &n, sizeof(n), 0, 0, 0);\n"
                                  "  iec_ibind(100, s, 16, 0, 0, 0);\n"
                                  "  byfill((char *) &_SQ0, sizeof(_SQ0), 0);\n"
                                  "  _iqstmnt(&_SQ0, (char **) sqlcmdtxt, 2, (struct sqlvar_struct "
                                  "*) _SD0->sqlvar, (struct value *) 0);\n"
                                  "  }\n");
    }
    // Checked after the loop, so it covers both styles.
    EXPECT_EQ(diag_.error_count + diag_.warning_count, 0);
}

// A null list must give valid null operands in both styles, not an empty array or an sqlda without
// items.
TEST_F(Gen, NoHostVariablesUseTheNullForms) {
    statement({"delete", "from", "t"});
    gen_execute_statement(settings_, nullptr);
    EXPECT_NE(text().find("  _iqstmnt(&_SQ0,(char **) sqlcmdtxt, 0, (struct sqlvar_struct *) 0, "
                          "(struct value *) 0);\n  }\n"),
              std::string::npos);
    settings_.thread_safe = 1;
    statement({"delete", "from", "t"});
    gen_execute_statement(settings_, nullptr);
    std::string t = text();
    // The two spaces before the 0 are expected: the template ends its cast with one space and the
    // thread-safe null operand starts with another.
    EXPECT_NE(t.find("(struct sqlvar_struct *)  0, (struct value *) 0);"), std::string::npos);
    // With nothing to bind, no sqlda may be declared or allocated either.
    EXPECT_EQ(t.find("_SD0"), std::string::npos);
}

TEST_F(Gen, StatementTextSplitsBeforeTheTokenThatPassesTheLimit) {
    // 60 tokens of 9 characters: each takes 10 of a literal's 512, so the
    // 52nd token starts the second literal.
    std::vector<std::string> tokens(60, "abcdefghi");
    for (const std::string& t : tokens)
        add_statement_text(t.c_str());
    close_statement_text();
    std::string t = text();
    std::string first, second;
    // 51 tokens take 51 * 10 = 510 of the 512 characters and a 52nd would need 520. That leaves 60
    // - 51 = 9 tokens for the second literal.
    for (int i = 0; i < 51; ++i)
        first += " abcdefghi";
    for (int i = 0; i < 9; ++i)
        second += " abcdefghi";
    EXPECT_NE(t.find("    \"" + first + "\",\n    \"" + second + "\",\n    0\n    };\n"),
              std::string::npos)
        << t;
    // Ends the first statement, so that the long token below really is the first one of its own
    // statement.
    finish_statement();

    // A token longer than a literal can hold, first in its statement: the
    // first literal is empty and the token has a literal of its own, so the
    // next token starts another.
    std::string big(600, 'x');
    add_statement_text(big.c_str());
    add_statement_text("y");
    close_statement_text();
    t = text();
    EXPECT_NE(t.find("    \"\",\n    \" " + big + "\",\n    \" y\",\n"), std::string::npos);
    finish_statement();
}

TEST_F(Gen, QuotedTokens) {
    // Both columns are C++ literals, so the backslashes are doubled here: the second row turns
    // "ab" into \"ab\", ready to stand inside a generated C string.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"'ab'", "'ab'"},
        {"\"ab\"", "\\\"ab\\\""},
        {"\"a\"b\"", "\\\"a\\\"\\\"b\\\""},   // the scanner's single inner quote of a doubled pair
        {"\"a\\\"b\"", "\\\"a\\\"\\\"b\\\""}, // backslash-escaped quote becomes the SQL pair
        {"\"a\\\\b\"", "\\\"a\\\\b\\\""},
        {"'say \"hi\"'", "'say \\\"hi\\\"'"}, // bare double quotes would end the C literal
        {"'a\\\"b'", "'a\\\"b'"},             // an escaped one already is a C escape
        {"'?\?=x'", "'?\\?=x'"},              // no trigraph in the C literal
        {"\"a?\?(\"", "\\\"a?\\?(\\\""},
    };
    // The input is added to the failure message, since the loop would otherwise not tell which row
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(convert_quoted_token(diag_, c.in), c.out) << c.in;
    EXPECT_EQ(diag_.error_count, 0);
    // A refused token comes back as an empty one in its own kind of quotes, so the caller still
    // gets a well-formed piece of text.
    std::string too_long = "'" + std::string(1100, 'a') + "'";
    EXPECT_EQ(convert_quoted_token(diag_, too_long.c_str()), "''");
    // The input has 602 characters, but each of the 600 inner quotes becomes the four characters
    // \"\", 2400 in all. It is refused like the longer token above, here with empty double quotes.
    std::string grows = "\"" + std::string(600, '"') + "\"";
    EXPECT_EQ(convert_quoted_token(diag_, grows.c_str()), "\\\"\\\"");
    // One error for each of the two refused tokens; the table above added none.
    EXPECT_EQ(diag_.error_count, 2);
}

// The conditions are set in the order error, not found, warning, while the tests come out as
// error, warning, not found: the order of the calls must not show in the generated text.
TEST_F(Gen, WheneverTestsInFixedOrder) {
    EXPECT_EQ(set_whenever(when_sqlerror, act_goto, "err"), 0);
    EXPECT_EQ(set_whenever(when_not_found, act_call, "nodata"), 0);
    EXPECT_EQ(set_whenever(when_sqlwarning, act_stop, nullptr), 0);
    gen_commit_work();
    // The stop action writes two statements, so it needs braces under its if; goto and call write
    // one and do without.
    EXPECT_EQ(text(), "  {\n"
                      "  _iqcommit();\n"
                      "  if (SQLCODE < 0)\n"
                      "    goto err;\n"
                      "  if (sqlca.sqlwarn.sqlwarn0 == 'W')\n"
                      "    {\n"
                      "    _iqstop();\n"
                      "    exit(1);\n"
                      "    }\n"
                      "  if (SQLCODE == SQLNOTFOUND)\n"
                      "    nodata();\n"
                      "  }\n");
    // Continue removes the test of its condition. The not-found entry was not touched and must
    // still be written after the rollback.
    set_whenever(when_sqlerror, act_continue, nullptr);
    set_whenever(when_sqlwarning, act_continue, nullptr);
    gen_rollback_work();
    EXPECT_EQ(text(), "  {\n  _iqrollback();\n  if (SQLCODE == SQLNOTFOUND)\n    nodata();\n  }\n");

    // 50 characters is the longest target accepted and 51 is refused with 1. The first call must
    // succeed, so that the last check can tell a kept entry from an overwritten one.
    std::string fifty(50, 'l'), fifty_one(51, 'l');
    EXPECT_EQ(set_whenever(when_sqlerror, act_goto, fifty.c_str()), 0);
    // The grammar's action reports the long target (-33019); the table keeps
    // the entry it had.
    EXPECT_EQ(set_whenever(when_sqlerror, act_goto, fifty_one.c_str()), 1);
    EXPECT_EQ(whenever_get(when_sqlerror).target, fifty);
}

TEST_F(Gen, LineMarkersFollowTheStatement) {
    // The fixture attached the output with markers off, so the changed setting is attached again
    // before anything is written.
    settings_.line_mode = 0;
    output_attach(files_, diag_, settings_);
    // The markers take their file and line from the diagnostic context, which is how x.ec and 7
    // get into the expected text.
    diag_.file = "x.ec";
    diag_.line = 7;
    statement({"drop", "table", "t"});
    gen_execute_statement(settings_, nullptr);
    EXPECT_EQ(text(), "  {\n#line 7 \"x.ec\"\n"
                      "  static const char *sqlcmdtxt[] =\n#line 7 \"x.ec\"\n"
                      "    {\n#line 7 \"x.ec\"\n"
                      "    \" drop table t\",\n    0\n    };\n#line 7 \"x.ec\"\n"
                      "  static _SQSTMT _SQ0 = {0};\n#line 7 \"x.ec\"\n"
                      "  _iqstmnt(&_SQ0,(char **) sqlcmdtxt, 0, (struct sqlvar_struct *) 0, "
                      "(struct value *) 0);\n"
                      "#line 7 \"x.ec\"\n  }\n");
}

// Flattening has to agree in three places: the placeholders in the statement text, the rows with
// their fix-ups, and the item counts.
TEST_F(Gen, StructuresFlattenIntoOneRowPerMember) {
    sym_entry* a = member("a", host_int, 0);
    sym_entry* b = member("b", host_char, 10, 1);
    sym_entry* c = member("c", host_double, 0);
    chain({a, b, c});
    sym_entry* s = ref("s", host_struct, 0);
    s->members = a;
    EXPECT_EQ(count_entry_items(s), 3);
    // One reference gives three question marks, one per member, so the statement text has as many
    // places as the array has rows.
    add_placeholders(s);
    close_statement_text();
    EXPECT_NE(text().find("\" ?,  ?,  ?\""), std::string::npos);

    // A pointer to the same structure, used without a dereference. It is not complete, so its
    // members are reached with -> where those of s use a dot.
    sym_entry* p = ref("p", host_struct, 0, 0, 1);
    p->members = a;
    sym_list out = list({s, p});
    check_bindings(diag_, &out, 'o', false);
    std::vector<fixup> rows = write_static_array(&out, 'o');
    write_fixups(rows, 'o');
    // The subscripts run on from 0 to 5 across both references. Member b has its own length 10 and
    // is an array, so it needs neither sizeof nor a cast, whichever way it is reached.
    EXPECT_EQ(text(), "  static struct sqlvar_struct _sqobind[] = \n"
                      "    {\n"
                      "      { 102, sizeof((s).a), 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 100, 10, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 105, sizeof((s).c), 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 102, sizeof((p)->a), 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 100, 10, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 105, sizeof((p)->c), 0, 0, 0, 0, 0, 0, 0 },\n"
                      "    };\n"
                      "  _sqobind[0].sqldata = (char *) &(s).a;\n"
                      "  _sqobind[1].sqldata = (s).b;\n"
                      "  _sqobind[2].sqldata = (char *) &(s).c;\n"
                      "  _sqobind[3].sqldata = (char *) &(p)->a;\n"
                      "  _sqobind[4].sqldata = (p)->b;\n"
                      "  _sqobind[5].sqldata = (char *) &(p)->c;\n");
    // The pointer without a dereference draws the length warning once.
    EXPECT_EQ(diag_.warning_count, 1);
    // 3 items of s and 3 of p, equal to the six rows above.
    EXPECT_EQ(count_items(&out), 6);
    // Releases s and p; the shared members stay valid until TearDown frees them.
    free_ref_list(&out);
}

TEST_F(Gen, SelfContainingStructureIsReportedNotWalkedForEver) {
    // struct node { int v; struct node *next; } n;
    sym_entry* v = member("v", host_int, 0);
    sym_entry* next = member("next", host_struct, 0, 0, 1);
    chain({v, next});
    // Closes the cycle: the member next has the chain it belongs to as its own members, so
    // following it leads back to v and next again.
    next->members = v;
    sym_entry* n = ref("n", host_struct, 0);
    n->members = v;
    // The same cycle must be noticed while the statement text is built, where it adds no
    // placeholder and writes nothing.
    EXPECT_EQ(add_placeholders(n), 0);
    EXPECT_EQ(text(), "");
    sym_list in = list({n});
    EXPECT_EQ(count_items(&in), 1);
    check_bindings(diag_, &in, 'i', true);
    // Member v comes before next in the chain, so a walk that noticed the cycle only on reaching
    // next would already have written a call for v. Empty output shows that it stopped at n
    // itself.
    write_bind_calls(&in, 'i');
    // Found before any call is written: one error, by the reference's own
    // text, and no calls.
    EXPECT_EQ(text(), "");
    EXPECT_EQ(diag_.error_count, 1);
    free_ref_list(&in);
}

// A reference must use up its array dimensions and pointer levels. An int array needs its
// subscript, while a char array may stand without one because the array is the string; with two
// dimensions a subscript is missing again. A structure pointer passes with or without its
// dereference.
TEST_F(Gen, LevelCheck) {
    struct {
        int type, dims, ptr, subs, derefs;
        int error; // 0, -33202 or -33203
    } cases[] = {
        {host_int, 0, 0, 0, 0, 0},       {host_int, 1, 0, 1, 0, 0},
        {host_int, 1, 0, 0, 0, -33202},  {host_int, 0, 1, 0, 0, -33203},
        {host_int, 0, 0, 0, 1, -33203},  {host_char, 1, 0, 0, 0, 0},
        {host_char, 2, 0, 0, 0, -33202}, {host_char, 0, 2, 0, 0, -33203},
        {host_char, 0, 0, 1, 0, -33202}, {host_char, 0, 0, 0, 1, -33203},
        {host_struct, 0, 1, 0, 0, 0},    {host_struct, 0, 1, 0, 1, 0},
        {host_file, 2, 0, 1, 0, -33202},
    };
    for (const auto& c : cases) {
        // A fresh context for each row makes the error count below belong to that row alone.
        diag_ = diag_context{};
        sym_entry* e = ref("v", c.type, 8, c.dims, c.ptr, c.subs, c.derefs);
        EXPECT_EQ(level_check(diag_, e, "v"), c.error)
            << c.type << " " << c.dims << c.ptr << c.subs << c.derefs;
        EXPECT_EQ(diag_.error_count, c.error ? 1 : 0);
        // The entry was put in no list, so the test frees it itself.
        sym_entry_free(e);
    }
}

TEST_F(Gen, RowsOfCharacterReferencesAndIndicators) {
    // A single char (the reference list made it fixchar of length 1), a
    // char pointer without length, a fixchar pointer (error), a string
    // literal value, and a variable with an indicator.
    sym_entry* c = ref("c", host_fixchar, 1);
    sym_entry* p = ref("p", host_char, 0, 0, 1);
    sym_entry* f = ref("f", host_fixchar, 0, 0, 1);
    sym_entry* lit = ref("'abc'", host_string, -1);
    sym_entry* v = ref("v", host_int, 0);
    // The indicator needs both its entry, for type and length, and its text, which is what the
    // generated code prints.
    v->indicator = ref("ind", host_short, 0);
    v->indicator_text = strdup("ind");
    sym_list out = list({c, p, f, lit, v});
    open_statement_block();
    // Drops the opening of the block from the capture, so the comparison below starts at the
    // array.
    text();
    check_bindings(diag_, &out, 'o', false);
    EXPECT_EQ(diag_.error_count, 1);   // -33201 for the fixchar pointer
    EXPECT_EQ(diag_.warning_count, 1); // -33208 for the output through a char pointer
    // The code's walk only writes.
    std::vector<fixup> rows = write_static_array(&out, 'o');
    write_fixups(rows, 'o');
    // The two pointers p and f have length 0 because their dereference is unused. The literal's 4
    // is the 5 characters of 'abc' less 1, and its address is written in double quotes. The
    // reference f keeps its row in spite of its error, so the later rows keep their subscripts.
    EXPECT_EQ(text(), "  static struct sqlvar_struct _sqobind[] = \n"
                      "    {\n"
                      "      { 108, 1, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 100, 0, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 108, 0, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 109, 4, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 102, sizeof(v), 0, 0, 0, 0, 101, sizeof(ind), 0 },\n"
                      "    };\n"
                      "  _sqobind[0].sqldata = &c;\n"
                      "  _sqobind[1].sqldata = p;\n"
                      "  _sqobind[2].sqldata = f;\n"
                      "  _sqobind[3].sqldata = \"abc\";\n"
                      "  _sqobind[4].sqldata = (char *) &v;\n"
                      "  _sqobind[4].sqlidata = (char *) &ind;\n");
    // The counts are the same as before the writing: check_bindings reports and the writers stay
    // silent, otherwise the user would see each message twice.
    EXPECT_EQ(diag_.error_count, 1);
    EXPECT_EQ(diag_.warning_count, 1);
    free_ref_list(&out);
}

// Takes one cursor name through declare, open, fetch and free. Each generator writes a complete
// block of its own, compared separately.
TEST_F(Gen, CursorStatements) {
    // A number without text names a cursor by its generated constant, so 1 prints as _Cn1; further
    // down, text with the number 0 prints as the variable cname.
    name_operand cur{1, nullptr};
    sym_entry* n = ref("n", host_int, 0);
    sym_entry* s = ref("s", host_char, 16, 1);
    sym_list out = list({n, s});
    statement({"select", "a", ",", "b", "from", "t"});
    gen_declare_cursor(settings_, &cur, cursor_scroll | cursor_hold, nullptr, &out);
    // The outputs go into a static array wrapped in an sqlda, whose address &_SD0 takes the output
    // place of the call. The missing input list leaves a null sqlda in the place before it.
    EXPECT_EQ(text(), "  {\n"
                      "  static const char *sqlcmdtxt[] =\n"
                      "    {\n"
                      "    \" select a , b from t\",\n"
                      "    0\n"
                      "    };\n"
                      "  static struct sqlvar_struct _sqobind[] = \n"
                      "    {\n"
                      "      { 102, sizeof(n), 0, 0, 0, 0, 0, 0, 0 },\n"
                      "      { 100, 16, 0, 0, 0, 0, 0, 0, 0 },\n"
                      "    };\n"
                      "  static struct sqlda _SD0 = { 2, _sqobind, {0}, 2, 0 };\n"
                      "  _sqobind[0].sqldata = (char *) &n;\n"
                      "  _sqobind[1].sqldata = s;\n"
                      "  _iqcdcl(_iqlocate_cursor((char *) _Cn1, 0), (char *) _Cn1, (char **) "
                      "sqlcmdtxt, (struct sqlda *) 0, &_SD0, 4128);\n"
                      "  }\n");

    // The descriptor name goes into the call as written, quotes included, and the sqlda place
    // before it stays null.
    descriptor_operand sql_desc{"'d'", 1};
    gen_open(settings_, &cur, nullptr, &sql_desc, 1, 0);
    EXPECT_EQ(text(), "  {\n  _iqdcopen(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda *) 0, "
                      "'d', (struct value *) 0, 1, 0);\n  }\n");

    struct {
        int orientation;
        const char* position;
        const char* record; // the _FetchSpec initializer
    } fetches[] = {{fetch_next, nullptr, "{ 0, 1, 0 }"},
                   {fetch_absolute, "5", "{ 5, 6, 0 }"},
                   {fetch_relative, "-2", "{ -2, 7, 0 }"},
                   {fetch_absolute, "pos", "{ 0, 6, 0 }"}};
    // The name is _FS0 in each round because the numbering starts again with every block. The
    // literal positions 5 and -2 go into the initializer as given, and a fetch without a position
    // gets 0.
    for (const auto& f : fetches) {
        gen_fetch(settings_, &cur, f.orientation, f.position, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(text(), std::string("  {\n  static _FetchSpec _FS0 = ") + f.record +
                              ";\n  _iqcftch(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda "
                              "*) 0, (struct sqlda *) 0, (char *) 0, &_FS0);\n  }\n");
    }

    name_operand host{0, "cname"};
    gen_free(settings_, &host);
    EXPECT_EQ(text(), "  {\n  _iqfree(_iqlocate_cursor((char *) cname, 102));\n  }\n");
    // The static style finds the cursor first and frees the result, while the thread-safe style
    // hands the name itself to iec_free.
    settings_.thread_safe = 1;
    gen_free(settings_, &host);
    EXPECT_EQ(text(), "  {\n  iec_free((char *) cname);\n  }\n");
}

// Pins the order inside the block: all declarations, then the allocations, then the bind calls,
// then the fetch. C before C99 does not allow a declaration after a statement, and a bind call
// needs its sqlda allocated first.
TEST_F(Gen, FetchThreadSafeDeclaresBeforeItBinds) {
    settings_.thread_safe = 1;
    name_operand cur{2, nullptr};
    sym_entry* k = ref("k", host_int, 0);
    // For a datetime the length 2052 must reach the call unchanged, with no sizeof, as the
    // iec_obind line below shows.
    sym_entry* d = ref("d", host_datetime, 2052);
    sym_list in = list({k});
    sym_list out = list({d});
    gen_fetch(settings_, &cur, fetch_next, nullptr, nullptr, &in, &out, nullptr);
    // The sqlda pointers and the fetch record share one counter, so after _SD0 and _SD1 the record
    // is _FS2.
    EXPECT_EQ(text(), "  {\n"
                      "  struct sqlda *_SD0;\n"
                      "  struct sqlda *_SD1;\n"
                      "  static _FetchSpec _FS2 = { 0, 1, 0 };\n"
                      "  _SD0 = (struct sqlda *) iec_alloc_isqlda(1);\n"
                      "  _SD1 = (struct sqlda *) iec_alloc_osqlda(1);\n"
                      "  iec_ibind(102, (char *) &k, sizeof(k), 0, 0, 0);\n"
                      "  iec_obind(112, (char *) &d, 2052, 0, 0, 0);\n"
                      "  _iqcftch(_iqlocate_cursor((char *) _Cn2, 100), _SD0, _SD1, (char *) 0, "
                      "&_FS2);\n"
                      "  }\n");
}

// An item statement's record, its transfers checked as the grammar's
// actions check them; add returns 0 for a transfer taken, 1 for one refused.
struct item_statement {
    stmt_record r{};
    // Held by reference, like the settings pointer in the record, so both must outlive this
    // object; the tests pass members of their fixture.
    diag_context& diag_;
    item_statement(diag_context& diag, const run_settings& settings, stmt_kind kind,
                   const char* descriptor, const char* number)
        : diag_(diag) {
        r.settings = &settings;
        r.kind = kind;
        r.item_descriptor = descriptor;
        r.item_number = number;
    }
    int add(const char* word, const item_value& v, int row, int header) {
        // The kind of statement decides which check applies; just the descriptor check also
        // depends on the xopen setting.
        bool diagnostics = r.kind == stmt_kind::get_diagnostics;
        int code = diagnostics ? check_diagnostics_item(diag_, word, v.entry, v.text, header)
                               : check_descriptor_item(diag_, word, v.entry, v.text, header,
                                                       r.settings->xopen_mode);
        // A negative code means the check refused the item. Nothing is stored then, so a refused
        // transfer leaves no row in the generated array.
        if (code < 0) return 1;
        // The code from the check is stored and later printed as the item's number, 6 for DATA. A
        // literal has no entry, so the entry is tested before the two completeness questions are
        // asked.
        r.items.push_back(item_transfer{diagnostics, code, row, v, v.entry && ref_complete(v.entry),
                                        v.entry && pointer_incomplete(v.entry)});
        return 0;
    }
};

TEST_F(Gen, DescriptorItemsStatic) {
    sym_entry* n = ref("n", host_int, 0);
    sym_entry* v = ref("v", host_char, 20, 1);
    // A host variable leaves type and length at 0 because its entry supplies them; a literal has a
    // null entry and carries its own.
    item_value nv{"n", n, 0, 0}, vv{"v", v, 0, 0};
    item_statement get(diag_, settings_, stmt_kind::get_descriptor, "'d'", nullptr);
    // The item name is accepted in lower case too, and it is a header item here, which the last
    // argument says.
    EXPECT_EQ(get.add("count", nv, 0, 1), 0);
    generate_statement(get.r);
    // Without an item number the call gets -1; the SET statement below passes its 1 through. The
    // array ends with a row of zeros in both.
    EXPECT_EQ(text(), "  {\n"
                      "  static struct hostvar_struct _SQhtab[] =\n"
                      "    {\n"
                      "      { 0, 0, 102, sizeof(n), 0 },\n"
                      "      { 0, 0, 0, 0, 0 }\n"
                      "    };\n"
                      "  _SQhtab[0].hostaddr = (char *)&n;\n"
                      "  _iqgetdesc('d', -1, _SQhtab, 0);\n"
                      "  }\n");
    item_statement set(diag_, settings_, stmt_kind::set_descriptor, "'d'", "1");
    EXPECT_EQ(set.add("DATA", vv, 0, 0), 0);
    EXPECT_EQ(set.add("COUNT", nv, 1, 0), 1);  // COUNT in the VALUE form
    EXPECT_EQ(set.add("LENGTH", vv, 1, 0), 1); // integer item into a char array
    // A literal's text goes into the initializer itself, so it needs no address assignment
    // afterwards. The string's length 3 is written as 4, with room for the terminating zero, while
    // the number's 2 stays 2.
    item_value lit{"'abc'", nullptr, host_string, 3}, num{"12", nullptr, 102, 2};
    EXPECT_EQ(set.add("DATA", lit, 2, 0), 0);
    EXPECT_EQ(set.add("TYPE", num, 3, 0), 0);
    generate_statement(set.r);
    // Three rows before the zeros, for the three accepted items; the two refused ones left no gap.
    // Just the host variable v gets a hostaddr line.
    EXPECT_EQ(text(), "  {\n"
                      "  static struct hostvar_struct _SQhtab[] =\n"
                      "    {\n"
                      "      { 0, 6, 100, 20, 0 },\n"
                      "      { \"abc\", 6, 100, 4, 0 },\n"
                      "      { \"12\", 1, 100, 2, 0},\n"
                      "      { 0, 0, 0, 0, 0 }\n"
                      "    };\n"
                      "  _SQhtab[0].hostaddr = (v);\n"
                      "  _iqsetdesc('d', 1, _SQhtab, 0);\n"
                      "  }\n");
    // One error for each refused item.
    EXPECT_EQ(diag_.error_count, 2);
    // Both statements use these entries and neither frees them, so they are released here at the
    // end.
    sym_entry_free(n);
    sym_entry_free(v);
}

TEST_F(Gen, DiagnosticsNeverTriggerWhenever) {
    // With this in force a commit would be followed by an SQLCODE test and a stop. The expected
    // text below has none after _iqgetdiag.
    set_whenever(when_sqlerror, act_stop, nullptr);
    sym_entry* n = ref("n", host_int, 0);
    sym_entry* t = ref("t", host_char, 80, 1);
    item_value nv{"n", n, 0, 0}, tv{"t", t, 0, 0};
    for (int style = 0; style < 2; ++style) {
        settings_.thread_safe = style;
        // Built anew in each round, so that the second style does not start with the items of the
        // first.
        item_statement get(diag_, settings_, stmt_kind::get_diagnostics, nullptr, "1");
        get.add("MESSAGE_TEXT", tv, 0, 0);
        get.add("MESSAGE_LENGTH", nv, 1, 0);
        generate_statement(get.r);
    }
    // Both blocks are read in one call. The thread-safe array has 3 elements for 2 items: byfill
    // clears them all, and the one left unbound serves as the row of zeros that the static style
    // writes out.
    EXPECT_EQ(text(), "  {\n"
                      "  static struct hostvar_struct _SQhtab[] =\n"
                      "    {\n"
                      "      { 0, 6, 100, 80, 0 },\n"
                      "      { 0, 7, 102, sizeof(n), 0 },\n"
                      "      { 0, 0, 0, 0, 0 }\n"
                      "    };\n"
                      "  _SQhtab[0].hostaddr = (t);\n"
                      "  _SQhtab[1].hostaddr = (char *)&n;\n"
                      "  _iqgetdiag(_SQhtab, 1);\n"
                      "  }\n"
                      "  {\n"
                      "  struct hostvar_struct _SQhtab[3];\n"
                      "  byfill((char *) &_SQhtab, (sizeof(struct hostvar_struct) * 3), 0);\n"
                      "  iec_hostbind(&_SQhtab[0], 6, 100, 0, 80, 0);\n"
                      "  _SQhtab[0].hostaddr = (t);\n"
                      "  iec_hostbind(&_SQhtab[1], 7, 102, 0, sizeof(n), 0);\n"
                      "  _SQhtab[1].hostaddr = (char *)&n;\n"
                      "  _iqgetdiag(_SQhtab, 1);\n"
                      "  }\n");
    // Counts the checks of both rounds, whose results the loop itself ignores.
    EXPECT_EQ(diag_.error_count, 0);
    sym_entry_free(n);
    sym_entry_free(t);
}

} // namespace
