// Tests of the parsing engine through a token source that replays a fixed
// token list: actions run before the next token is read, the stack holds
// exactly 200 entries, syntax errors name their token (the last one at the
// end of a unit), recovery resumes at the statement's ";" and at each
// declaration's ";", and a parse entered from inside an action leaves the
// outer parse as it was; the parser alone fills one record per statement,
// and one engine serves unit after unit.
#include "dunlin/sql/parse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dunlin/host/decl_fixture.h"
#include "dunlin/codegen/generate.h"
#include "dunlin/host/reflist.h"
#include "dunlin/host/symtab.h"
#include "dunlin/sql/statement_record.h"
#include "dunlin/sql/tokens.h"
#include "dunlin/sql/names.h"

namespace {

using decl_fixture::DeclTest;
using decl_fixture::test_diag;
using decl_fixture::test_names;

struct fed_token {
    int code;
    std::string text;
};

// Replays tokens; notes how many it had handed out when the parser asked
// for a mode change or a raw collection.
struct replay {
    std::vector<fed_token> tokens;
    std::size_t at = 0;
    std::vector<std::size_t> trigger_on_at; // tokens read when trigger mode came on
    std::vector<std::size_t> collect_at;    // tokens read when a collection started
    std::function<void()> during_collect;   // runs inside the "[" action
    token_source source{};

    explicit replay(std::vector<fed_token> t) : tokens(std::move(t)) {
        source.next = [](void* c) {
            auto* r = static_cast<replay*>(c);
            return r->at < r->tokens.size() ? r->tokens[r->at++].code : 0;
        };
        source.text = [](void* c) {
            auto* r = static_cast<replay*>(c);
            return r->at > 0 && r->at <= r->tokens.size() ? r->tokens[r->at - 1].text.c_str() : "";
        };
        source.collect = [](void* c, int, int close, char* buf, std::size_t cap) {
            auto* r = static_cast<replay*>(c);
            r->collect_at.push_back(r->at);
            if (r->during_collect) r->during_collect();
            std::string text;
            while (r->at < r->tokens.size() && r->tokens[r->at].code != close)
                text += r->tokens[r->at++].text;
            std::snprintf(buf, cap, "%s", text.c_str());
            return 0;
        };
        source.set_trigger = [](void* c, int on) {
            auto* r = static_cast<replay*>(c);
            if (on) r->trigger_on_at.push_back(r->at);
        };
        source.ctx = this;
    }
    // A parse of its own, its statements written by the code generator; or
    // one in the context given, which outlives it.
    int parse() {
        parse_context context;
        context.diag = &test_diag;
        context.names = &test_names;
        context.write = generate_statement;
        int result = parse_tokens(context, source);
        parse_context_end(context);
        return result;
    }
    int parse(parse_context& context) { return parse_tokens(context, source); }
};

fed_token id(const char* t) {
    return {tok::IDENTIFIER, t};
}
fed_token kw(int code, const char* t) {
    return {code, t};
}
fed_token op(int code, const char* t) {
    return {code, t};
}
fed_token num(const char* t) {
    return {tok::INTEGER_NUMBER, t};
}

const fed_token SEMI{tok::SEMICOLON, ";"};

// "select a from t where" followed by n "(", "a = 1", n ")" and ";".
std::vector<fed_token> nested(int n) {
    std::vector<fed_token> t = {kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from"),
                                id("t"), kw(tok::KW_WHERE, "where")};
    for (int i = 0; i < n; ++i)
        t.push_back(op(tok::LEFT_PAREN, "("));
    t.push_back(id("a"));
    t.push_back(op(tok::EQUAL, "="));
    t.push_back(num("1"));
    for (int i = 0; i < n; ++i)
        t.push_back(op(tok::RIGHT_PAREN, ")"));
    t.push_back(SEMI);
    return t;
}

// What a statement writer that only keeps the records saw: one line per
// record, its kind, its text pieces ("?n" for n placeholders, each with
// its line) and the sizes of its reference lists.
std::vector<std::string> kept_records;

void keep_record(stmt_record& r) {
    std::string line = std::to_string(static_cast<int>(r.kind)) + ":";
    for (const text_piece& p : r.text)
        line += " " + (p.text ? std::string(p.text) : "?" + std::to_string(p.placeholders)) + "@" +
                std::to_string(p.line);
    line += " in " + std::to_string(r.in ? r.in->count : -1);
    line += " out " + std::to_string(r.out ? r.out->count : -1);
    kept_records.push_back(line);
}

class ParseTest : public DeclTest {
  protected:
    void SetUp() override { DeclTest::SetUp(); }
};

} // namespace

TEST_F(ParseTest, ActionsRunBeforeTheNextTokenIsRead) {
    // CREATE TRIGGER: trigger mode is on once TRIGGER has been read and
    // before the trigger's name is.
    replay r({kw(tok::KW_CREATE, "create"), kw(tok::KW_TRIGGER, "trigger"), id("tr"),
              kw(tok::KW_INSERT, "insert"), kw(tok::KW_ON, "on"), id("t"), SEMI});
    EXPECT_EQ(r.parse(), 0);
    ASSERT_EQ(r.trigger_on_at.size(), 1u);
    EXPECT_EQ(r.trigger_on_at[0], 2u);

    // A subscript's raw text is collected right after its "[".
    decl_fixture::basic(host_int, {decl_fixture::d("v", {"4"})});
    output();
    replay s({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from"), id("t"),
              kw(tok::KW_WHERE, "where"), id("b"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
              id("v"), op(tok::LEFT_BRACKET, "["), id("i"), op(tok::PLUS, "+"), num("1"),
              op(tok::RIGHT_BRACKET, "]"), SEMI});
    EXPECT_EQ(s.parse(), 0);
    ASSERT_EQ(s.collect_at.size(), 1u);
    EXPECT_EQ(s.collect_at[0], 10u);
    EXPECT_EQ(diags(), std::vector<std::string>{});
}

TEST_F(ParseTest, TheStackHoldsTwoHundredEntries) {
    int deepest_ok = -1;
    parse_context context;
    context.diag = &test_diag;
    context.names = &test_names;
    context.write = generate_statement;
    for (int n = 150; n < 260; ++n) {
        replay r(nested(n));
        int result = r.parse(context);
        if (result != 0) {
            // The first depth that does not fit is the clean failure, named
            // by the token whose push needed the 201st entry.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 1"});
            break;
        }
        deepest_ok = context.deepest_stack;
        ASSERT_EQ(diags(), std::vector<std::string>{}) << n;
    }
    EXPECT_EQ(deepest_ok, 200);
    parse_context_end(context);

    // The next unit parses normally.
    replay again(nested(3));
    EXPECT_EQ(again.parse(), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{});
}

TEST_F(ParseTest, ErrorsNameTheirToken) {
    // At the end of the unit the last token is named.
    replay cut({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from"), id("t"),
                kw(tok::KW_WHERE, "where")});
    EXPECT_EQ(cut.parse(), 1);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 where"});

    // A token no rule takes: reported once, recovery at the ";".
    replay stray({kw(tok::KW_CLOSE, "close"), op(tok::OTHER, "#"), id("c"), SEMI});
    EXPECT_EQ(stray.parse(), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 #"});
}

TEST_F(ParseTest, NoStacksIsAnErrorWithoutLookAhead) {
    replay r(nested(1));
    parse_context context;
    context.diag = &test_diag;
    context.names = &test_names;
    context.refuse_stacks = true;
    int result = r.parse(context);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33070"});
    EXPECT_EQ(r.at, 0u); // nothing was read

    replay again(nested(1));
    EXPECT_EQ(again.parse(), 0);
}

TEST_F(ParseTest, RecoveryResumesAtEachDeclaration) {
    // int a; int b c; int d;  -- b's declaration fails at c, d is still entered.
    replay r({kw(tok::KW_INT, "int"), id("ra"), SEMI, kw(tok::KW_INT, "int"), id("rb"), id("rc"),
              SEMI, kw(tok::KW_INT, "int"), id("rd"), SEMI});
    EXPECT_EQ(r.parse(), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 rc"});
    EXPECT_NE(find_variable("ra"), nullptr);
    EXPECT_NE(find_variable("rd"), nullptr);
    EXPECT_EQ(find_variable("rc"), nullptr);
}

TEST_F(ParseTest, StatementSkippedByRecoveryWritesNothing) {
    replay r({kw(tok::KW_DELETE, "delete"), kw(tok::KW_FROM, "from"), id("t"),
              kw(tok::KW_WHERE, "where"), op(tok::EQUAL, "="), SEMI});
    EXPECT_EQ(r.parse(), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 ="});
    EXPECT_EQ(output(), "");
}

TEST_F(ParseTest, ReentryFromAnActionRestoresTheOuterParse) {
    decl_fixture::basic(host_int, {decl_fixture::d("v", {"4"}), decl_fixture::d("w")});
    output();
    // Outer: select a from t where b = :v[1] and c = :w;
    replay outer({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from"), id("t"),
                  kw(tok::KW_WHERE, "where"), id("b"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
                  id("v"), op(tok::LEFT_BRACKET, "["), num("1"), op(tok::RIGHT_BRACKET, "]"),
                  kw(tok::KW_AND, "and"), id("c"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
                  id("w"), SEMI});
    // Inner, parsed from inside the "[" action: a statement with an error
    // and its own input reference.
    int inner_result = -1;
    outer.during_collect = [&] {
        replay inner({kw(tok::KW_DELETE, "delete"), kw(tok::KW_FROM, "from"), id("u"),
                      kw(tok::KW_WHERE, "where"), id("x"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
                      id("w"), op(tok::PLUS, "+"), SEMI});
        inner_result = inner.parse();
    };
    EXPECT_EQ(outer.parse(), 0);
    EXPECT_EQ(inner_result, 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 ;"});
    // The outer statement's text came out whole, with both placeholders.
    std::string out = output();
    EXPECT_NE(out.find("\" select a from t where b = ? and c = ?\""), std::string::npos) << out;
}

TEST_F(ParseTest, ActionsFillOneRecordPerStatement) {
    // The parser alone, without the code generator: each statement hands
    // over one record, its text in pieces at the line each was read on, a
    // reference as its placeholders, and its reference lists.
    decl_fixture::basic(host_int, {decl_fixture::d("v"), decl_fixture::d("w")});
    output();
    kept_records.clear();
    parse_context context;
    context.diag = &test_diag;
    context.names = &test_names;
    context.write = keep_record;
    test_diag.line = 3;
    replay select({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_INTO, "into"),
                   op(tok::COLON, ":"), id("v"), kw(tok::KW_FROM, "from"), id("t"),
                   kw(tok::KW_WHERE, "where"), id("b"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
                   id("w"), SEMI});
    EXPECT_EQ(select.parse(context), 0);
    replay skipped({kw(tok::KW_DELETE, "delete"), kw(tok::KW_FROM, "from"), id("t"),
                    kw(tok::KW_WHERE, "where"), op(tok::EQUAL, "="), SEMI});
    EXPECT_EQ(skipped.parse(context), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{"E-33051 ="});
    replay commit({kw(tok::KW_COMMIT, "commit"), kw(tok::KW_WORK, "work"), SEMI});
    EXPECT_EQ(commit.parse(context), 0);
    parse_context_end(context);
    test_diag.line = 0;
    const std::string select_kind = std::to_string(static_cast<int>(stmt_kind::select_into));
    const std::string commit_kind = std::to_string(static_cast<int>(stmt_kind::commit_work));
    EXPECT_EQ(kept_records,
              (std::vector<std::string>{
                  select_kind + ": select@3 a@3 from@3 t@3 where@3 b@3 =@3 ?1@3 in 1 out 1",
                  commit_kind + ": in 0 out 0"}));
    EXPECT_EQ(output(), ""); // nothing was written
}

TEST_F(ParseTest, OneEngineServesUnitAfterUnit) {
    // The same context parses units one after the other, after a failed
    // unit and after a unit whose stack was full, and from inside an action
    // of one of its own parses (which gets an engine of its own).
    parse_context context;
    context.diag = &test_diag;
    context.names = &test_names;
    context.write = generate_statement;
    replay first(nested(3));
    EXPECT_EQ(first.parse(context), 0);
    yypstate* engine = context.engine;
    ASSERT_NE(engine, nullptr);
    replay cut({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from")});
    EXPECT_EQ(cut.parse(context), 1);
    replay full(nested(250));
    EXPECT_EQ(full.parse(context), 1);
    EXPECT_EQ(diags(), (std::vector<std::string>{"E-33051 from", "E-33051 ("}));

    decl_fixture::basic(host_int, {decl_fixture::d("v", {"4"})});
    output();
    replay outer({kw(tok::KW_SELECT, "select"), id("a"), kw(tok::KW_FROM, "from"), id("t"),
                  kw(tok::KW_WHERE, "where"), id("b"), op(tok::EQUAL, "="), op(tok::COLON, ":"),
                  id("v"), op(tok::LEFT_BRACKET, "["), num("1"), op(tok::RIGHT_BRACKET, "]"),
                  SEMI});
    int inner_result = -1;
    outer.during_collect = [&] {
        replay inner(nested(2));
        inner_result = inner.parse(context);
    };
    EXPECT_EQ(outer.parse(context), 0);
    EXPECT_EQ(inner_result, 0);
    EXPECT_EQ(context.engine, engine);
    EXPECT_FALSE(context.engine_busy);
    replay last(nested(1));
    EXPECT_EQ(last.parse(context), 0);
    EXPECT_EQ(diags(), std::vector<std::string>{});
    std::string out = output();
    EXPECT_NE(out.find("\" select a from t where b = ?\""), std::string::npos) << out;
    parse_context_end(context);
}
