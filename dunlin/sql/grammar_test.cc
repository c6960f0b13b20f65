// Tests of the grammar through the real scanner: a table of statements that
// must be accepted and of statements that must be rejected with the token
// named in the error, grouped by statement family; then the properties of
// the parsing engine (actions before the next scan, the stack limit,
// -33070 / -33051, recovery, re-entry) and the token codes shared with the
// scanner.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dunlin/codegen/generate.h"
#include "dunlin/codegen/statement.h"
#include "dunlin/codegen/whenever.h"
#include "dunlin/host/decl_fixture.h"
#include "dunlin/sql/parse.h"
#include "dunlin/sql/scanner.h"
#include "dunlin/sql/token_pool.h"
#include "dunlin/base/line_buffer.h"
#include "dunlin/sql/names.h"
#include "support/locale.h"

namespace {

using decl_fixture::DeclTest;

// A unit made from text, one line per "\n"-separated piece.
struct text_unit {
    // The buffers are held by pointer so that their addresses stay fixed when the vector grows;
    // the prev and next links and u.first and u.last all point straight at them.
    std::vector<std::unique_ptr<line_buffer>> lines;
    // Value-initialised because the constructor tests u.first for null to find the first line.
    unit u{};

    explicit text_unit(const std::string& text) {
        std::size_t at = 0;
        int number = 1;
        for (;;) {
            std::size_t end = text.find('\n', at);
            // With no newline left, end is npos and substr takes the rest of the text; otherwise
            // the count end - at leaves the newline out.
            std::string piece = text.substr(at, end == std::string::npos ? end : end - at);
            auto line = std::make_unique<line_buffer>();
            // Zeroing matters for the fields not set below: the last line's next is never assigned
            // and has to read as null.
            std::memset(line.get(), 0, sizeof(line_buffer));
            // What exceeds line_max_chars is dropped, not carried over to another line. Adjacent
            // string literals join without a newline, so a table row written over several source
            // lines is still one line here and must fit.
            std::size_t n = std::min(piece.size(), std::size_t(line_max_chars));
            // The cast turns a byte above 127 into 128 to 255; where char is signed it would
            // otherwise be copied as a negative value.
            for (std::size_t i = 0; i < n; ++i)
                line->text[i] = static_cast<unsigned char>(piece[i]);
            line->length = static_cast<std::int16_t>(n);
            line->line_no = static_cast<std::uint16_t>(number++);
            // Both links are made before the push_back below, while lines.back() is still the
            // previous line. After the push it would be this line, which would then point to
            // itself.
            line->prev = lines.empty() ? nullptr : lines.back().get();
            if (!lines.empty()) lines.back()->next = line.get();
            u.last = line.get();
            if (!u.first) u.first = line.get();
            // The move leaves line null, so it has to come after the last use of line in the pass.
            lines.push_back(std::move(line));
            // The test stands after the push so that the final piece, which has no newline behind
            // it, is stored too.
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
};

// Fixture that feeds statement text through the scanner and the parser and hands back the
// diagnostics. diagnostics_of calls run, which builds a text_unit, starts the scanner on it and
// parses it with parser_, then the messages are collected from the base fixture. Names declared in
// one unit stay known to the later units of the same test, which is how the statements find the
// host variables declared in SetUp. The two entry points are public because check_table is a free
// function.
class GrammarTest : public DeclTest {
  protected:
    // GoogleTest calls this once before the first test of the suite, so the locale and keyword
    // set-up is shared by the tests and not repeated for each one.
    static void SetUpTestSuite() {
        locale_start(locale_kind_client);
        ASSERT_EQ(keywords_build(), 0);
    }
    void SetUp() override {
        DeclTest::SetUp();
        // The WHENEVER settings live outside the fixture object, so without this the actions set
        // by rows such as "whenever sqlerror goto err;" could carry over into the next test.
        whenever_reset();
        // Host variables the statements use.
        run("char name[20], *pname; short ind; int n, count; long l; string s[10];"
            "struct point { int x; int y; char tag[8]; } pt, *ppt;"
            "double d; datetime year to day dt;");
        // The results of both calls are thrown away: this empties what the declarations above
        // produced, so the first row of a table sees its own diagnostics and nothing else. A
        // declaration refused above is therefore not reported here; it would show up later as an
        // error in the rows that use the variable.
        output();
        diags();
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp: the parser, which was given the
        // fixture's diagnostics and names, ends before the base class does.
        parse_context_end(parser_);
        DeclTest::TearDown();
    }
    // GoogleTest makes a new fixture object for each TEST_F, so this context serves one test. It
    // is ended in TearDown and not in run, because it has to last across the units of that test.
    parse_context parser_;

  public:
    // Scans and parses one unit and returns the result of parse_unit. The text_unit is a local
    // whose lines the scanner reads, so it must outlive the parse, and the scanner must be started
    // again for each unit. The hooks are set on every call, which does no harm as they are the
    // same each time.
    int run(const std::string& text) {
        text_unit tu(text);
        scanner_start(&tu.u, scan_setup{0, 1, &decl_fixture::test_diag}); // as in the second pass
        // One parser for every unit of a test, as in the second pass.
        parser_.write = generate_statement;
        // The scanner was given the same diagnostics hook, so messages from both end up in one
        // list, in the order they were raised.
        parser_.diag = &decl_fixture::test_diag;
        parser_.names = &decl_fixture::test_names;
        int result = parse_unit(parser_, &tu.u);
        // Waits until parse_unit is back and runs whether or not the unit was accepted, so a
        // rejected row leaves the pool reset for the next one too.
        token_pool_reset();
        return result;
    }
    // The diagnostics of one unit joined by "; ", "" when there were none.
    std::string diagnostics_of(const std::string& text) {
        // The return code is dropped here: a row is judged by its diagnostics alone.
        run(text);
        // The generated code is taken and discarded, so that it does not pile up from row to row;
        // these tables check messages, not output.
        output();
        std::string joined;
        for (const std::string& d : diags()) {
            // Empty entries are skipped before the separator is added, so "E-33051 a", "" and
            // "E-33051 b" join as "E-33051 a; E-33051 b" with no doubled separator.
            if (d.empty()) continue;
            if (!joined.empty()) joined += "; ";
            joined += d;
        }
        return joined;
    }
};

// One row of a table. The text includes its closing semicolon, which matters because the semicolon
// is itself often the token an error names, as in "E-33051 ;". Some codes come without a token,
// such as E-33039 and E-33060.
struct grammar_case {
    const char* text;     // one unit, without its introducer
    const char* expected; // diagnostics, "" for none
};

// Runs the rows in order on one fixture, so a row may use what an earlier row declared, and moving
// or removing a row can change the result of later ones. The whole joined string is compared, so a
// row that expects one error also checks that recovery raised no second one. EXPECT_EQ lets the
// remaining rows run after a mismatch, and the text is printed because the source line is the same
// for every row.
void check_table(GrammarTest* t, const std::vector<grammar_case>& cases) {
    for (const grammar_case& c : cases)
        EXPECT_EQ(t->diagnostics_of(c.text), c.expected) << c.text;
}

} // namespace

// Each family: statements accepted (no diagnostics) and statements rejected
// with the token the error names. Keywords stand as names wherever the
// parser cannot take them as keywords.
TEST_F(GrammarTest, SelectStatements) {
    // The error names the first token that cannot fit, which may come well after the slip. In
    // "select a, from t;" the comma makes from a column and t its label, so the parser stops only
    // at the semicolon. Likewise "select a from where;" passes with where as the table, while
    // "select a from t where;" lacks a condition. A length on the first field is accepted for an
    // interval, as in hour(4), but for a datetime it is refused at the parenthesis.
    check_table(
        this,
        {
            {"select a from t;", ""},
            {"select * from t;", ""},
            {"select t.*, o.t.*, db:t.* from db@srv:o.t;", ""},
            {"select all a, distinct_col from t;", ""},
            {"select unique a from t;", ""},
            {"select a b, c as d from t x, outer u, outer (v, w);", ""},
            {"select a into :n from t where b = :l;", ""},
            {"select a into :n :ind, :name indicator :ind from t;", ""},
            {"select count(*), count(distinct a), sum(all b), max(c, d) from t;", ""},
            {"select count from t where count = 1;", ""},
            {"select a from t where a = 1 or b = 2 and not c = 3;", ""},
            {"select a from t where a is not null and b like 'x%' escape '\\\\';", ""},
            {"select a from t where a not in (1, 2) and b in (select c from u);", ""},
            {"select a from t where a between 1 and 2 and exists (select b from u);", ""},
            {"select a from t where a matches 'x*' and b > all (select c from u);", ""},
            {"select a from t where a = some (select b from u) or a <> any (select c from u);", ""},
            {"select a from t group by 1, b having count(*) > 1 order by 1 desc, b asc;", ""},
            {"select a from t union select b from u union all (select c from v);", ""},
            {"(select a from t) union select b from u order by 1;", ""},
            {"select a from t into temp x with no log;", ""},
            {"select a from t for read only;", ""},
            {"select a[1,2], t.b[3] from t;", ""},
            {"select a - b - c, a || b + c, -a * +b / c from t;", ""},
            {"select extend(a, year to day), a units day, today, current, current hour to second "
             "from t;",
             ""},
            {"select trim(a), trim(leading from a), trim(both 'x' from a), trim('x' from a) from "
             "t;",
             ""},
            {"select date(a), day(a), month(a), year(a), length(a), weekday(a), mdy(1, 2, 3) from "
             "t;",
             ""},
            {"select date, user, rowid, t.rowid from t;", ""},
            {"select datetime (2024-01-31 10:30) year to minute, interval (5) day to day from t;",
             ""},
            {"select interval (6) day(3) to day, interval (100:30) hour(4) to minute from t;", ""},
            {"select datetime (10:30) hour(2) to minute from t;", "E-33051 ("},
            {"select f(a, b), g() from t where labeleq(a, b) and labelgt(a, b);", ""},
            {"select labeltostring(a), labelglb(a, b) from t;", ""},
            {"select \"owner\".t.a from \"owner\".t;", ""},
            {"select order, from from t;", ""},
            {"select a from where;", ""},
            {"select a from t t2 t3;", "E-33051 t3"},
            {"select a, from t;", "E-33051 ;"},
            {"select a from t where;", "E-33051 ;"},
            {"select a from t where a = = 1;", "E-33051 ="},
            {"select a from t where (a = 1;", "E-33051 ;"},
            {"select a from t order by;", "E-33051 ;"},
            {"select a from t for update;", "E-33039"},
            {"select a from t for update of a, b;", ""},
            {"select count(*, a) from t;", "E-33051 ,"},
            {"select a from t where a between 1;", "E-33051 ;"},
            {"select a from t where a = (select b from u) and b > current;", ""},
            {"select date, day, month, year, length, weekday, mdy from t;", ""},
            {"select trim(from a), trim(both from a), current year to year from t;", ""},
            {"select a from t union all (select b from u) union select c from v;", ""},
            {"select a from t join u on t.a = u.a left join v using (a, b), outer w, x cross join "
             "y;",
             ""},
            {"select a from (t join u on a = b) right outer join (select c from v) as d on 1 = 1 "
             "full join (select e from f) g using (e);",
             ""},
            {"select skip 1 first 2 a, first, skip, limit from t order by a limit 3;", ""},
            {"select case when a > 1 then 'x' else null end, case a when 1 then b end, "
             "cast(a as decimal(8, 2)), cast(null as int8) from t;",
             ""},
            {"select a from t intersect select a from u except select a from v minus select a from "
             "w;",
             ""},
            {"select datetime (1) from t;", "E-33051 from"},
            {"select extend(a, year) from t;", "E-33051 )"},
            // "(" may open a join or a derived table; a lone table inside
            // is refused at the ")" that shows it.
            {"select a from (t);", "E-33051 )"},
            {"select a from (select a from t);", "E-33051 ;"},
            {"select a from t join u;", "E-33051 ;"},
            {"connect to 'db' identified by 'pw';", "E-33051 identified"},
            {"select first 1 a, first from t limit x;", "E-33051 x"},
            {"select a from t union select b from u intersect;", "E-33051 ;"},
        });
}

// Keywords the parser cannot take where they stand are names; function
// words are keywords only before "(".
TEST_F(GrammarTest, KeywordsAsNames) {
    // The last row shows what the rule leads to: after "sum(" an argument is needed, so from
    // becomes a column name and t stands where the closing parenthesis was due. "avg (b)" and
    // "trim ( c )" check that a blank before the parenthesis does not turn a function into a name,
    // and "sum + 1" that the same word without one is a column.
    check_table(this,
                {
                    {"select table, mode from values where cursor = 1;", ""},
                    {"select a from order, mode m;", ""},
                    {"insert into order (select, from) values (1, 2);", ""},
                    {"update values set cursor = 1 where table = 2;", ""},
                    {"create table close (open int, fetch char(2), primary key (open));", ""},
                    {"create index mode on values (cursor);", ""},
                    {"create trigger section insert on values after (delete from cursor);", ""},
                    {"drop table section;", ""},
                    {"allocate descriptor cursor;", ""},
                    {"prepare mode from 'x';", ""},
                    {"declare table cursor for select a from t;", ""},
                    {"open table;", ""},
                    {"close table;", ""},
                    {"select sum, avg, trim, extend, median from t where count > 1;", ""},
                    {"select sum(a), avg (b), trim ( c ), extend(d) from t;", ""},
                    {"select count from t group by count order by count;", ""},
                    {"select sum + 1 from t;", ""},
                    {"select sum( from t;", "E-33051 t"},
                });
}

// The host variables n, name and ind come from SetUp. Nothing declares the tables, the columns or
// the cursor c1, and the accepted rows show that the parser takes such names without looking them
// up.
TEST_F(GrammarTest, DataManipulation) {
    // The rejected rows fix which words may not be left out: into after insert, from after delete,
    // set after the table of an update, and share or exclusive before mode. In "update t a = 1;"
    // the a is not taken as a second name for t, so the error falls on it and not on the equals
    // sign. An empty value list is refused at its closing parenthesis, so at least one value is
    // needed.
    check_table(this, {
                          {"insert into t values (1, 'a', null, :n, :name :ind);", ""},
                          {"insert into t (a, b) select c, d from u;", ""},
                          {"insert into t execute procedure p(1);", ""},
                          {"update t set a = 1, b = :n where current of c1;", ""},
                          {"update t set (a, b) = (1, 2) where a = 3;", ""},
                          {"update t set * = (1, 2);", ""},
                          {"update t set t.a = null;", ""},
                          {"delete from t where a = 1;", ""},
                          {"delete from t where current of c1;", ""},
                          {"delete from db:t;", ""},
                          {"insert into t values ();", "E-33051 )"},
                          {"insert t values (1);", "E-33051 t"},
                          {"update t a = 1;", "E-33051 a"},
                          {"delete t;", "E-33051 t"},
                          {"lock table t in share mode;", ""},
                          {"lock table t in exclusive mode;", ""},
                          {"unlock table t;", ""},
                          {"lock table t in mode;", "E-33051 mode"},
                      });
}

// The SET statements share their first word but differ in what must follow, so similar forms stand
// here with different results. A change to one form should leave the others as they are.
TEST_F(GrammarTest, SetForms) {
    // Some forms may stand alone and others may not: "set skall;" passes, "set explain;" lacks its
    // on or off. "set skall on off;" uses up on and stops at off. The priority takes a signed
    // number, default or high, but not medium. The wait of the lock mode takes a number and
    // refuses the string 'x', while the mounting timeout also takes a host variable. "set
    // isolation to dirty;" and "set transaction read;" stop at the semicolon because a second word
    // is due.
    check_table(this, {
                          {"set explain on;", ""},
                          {"set explain off;", ""},
                          {"set optimization high;", ""},
                          {"set pdqpriority -1;", ""},
                          {"set pdqpriority default;", ""},
                          {"set skall;", ""},
                          {"set skshow off;", ""},
                          {"set check ansi on;", ""},
                          {"set log;", ""},
                          {"set buffered log;", ""},
                          {"set dbpassword to 'pw';", ""},
                          {"set dbpassword for 'db' to null;", ""},
                          {"set session authorization to 'u';", ""},
                          {"set role none;", ""},
                          {"set role r1;", ""},
                          {"set session level to 3;", ""},
                          {"set lock mode to wait 10;", ""},
                          {"set lock mode to not wait;", ""},
                          {"set isolation to dirty read;", ""},
                          {"set isolation to cursor stability;", ""},
                          {"set debug file to '/tmp/f' with append;", ""},
                          {"set dataskip on d1, d2;", ""},
                          {"set dataskip default;", ""},
                          {"set transaction read only, isolation level serializable;", ""},
                          {"set transaction isolation level read committed, read write;", ""},
                          {"set constraints all deferred;", ""},
                          {"set indexes, triggers for t enabled;", ""},
                          {"set constraints c1, c2 filtering without error;", ""},
                          {"set mounting timeout to not wait;", ""},
                          {"set skinhibit on;", ""},
                          {"set optimization low;", ""},
                          {"set pdqpriority +5;", ""},
                          {"set pdqpriority high;", ""},
                          {"set role null;", ""},
                          {"set session level to 'x';", ""},
                          {"set isolation to repeatable read;", ""},
                          {"set dataskip off;", ""},
                          {"set transaction read write;", ""},
                          {"set triggers t1, t2 disabled;", ""},
                          {"set indexes for t filtering with error;", ""},
                          {"set mounting timeout to :n;", ""},
                          {"set mounting timeout to 10;", ""},
                          {"set explain;", "E-33051 ;"},
                          {"set pdqpriority medium;", "E-33051 medium"},
                          {"set skall on off;", "E-33051 off"},
                          {"set session authorization 'u';", "E-33051 'u'"},
                          {"set lock mode to wait 'x';", "E-33051 'x'"},
                          {"set constraints all;", "E-33051 ;"},
                          {"set isolation to dirty;", "E-33051 ;"},
                          {"set transaction read;", "E-33051 ;"},
                          {"set lock mode wait;", "E-33051 wait"},
                      });
}

// Covers creating, altering and dropping objects, then rights, renaming, statistics and violations
// tables. Many clauses appear both in CREATE and in ALTER with different rules, so a rule shared
// between the two can break rows in either group.
TEST_F(GrammarTest, DataDefinition) {
    // The table options have a fixed order: extent size before lock mode passes, the reverse is
    // refused at extent. The size in CREATE TABLE may be a string or an interval, while ALTER
    // TABLE refuses the interval. "create index on t (a);" fails at t because on is taken as the
    // index name and a second on is then due; "grant on t to u;" fails there too, with on read as
    // a role like r1. A level such as high is refused before "for procedure", though the same
    // statement without it passes.
    check_table(
        this,
        {
            {"create table t (a int, b char(10) not null, c decimal(8,2) default 0);", ""},
            {"create temp table t (a serial, b money(8), c datetime year to day, d interval day(3) "
             "to second) with no log;",
             ""},
            {"create table t (a varchar(10, 2), b text in table, c byte, d double precision, e "
             "float(3));",
             ""},
            {"create table t (a int unique constraint u1 disabled, b int references u (x) on "
             "delete cascade,"
             " check (a > 0), primary key (a), foreign key (b) references u constraint fk);",
             ""},
            {"create table t (a int) with rowids in dbs1 extent size 16 next size 8 lock mode "
             "page, row;",
             ""},
            {"create table t (a int) fragment by expression a < 10 in d1, remainder in d2;", ""},
            {"create table t (a int) fragment by round robin in d1, d2;", ""},
            {"create table t (a int) extent size interval (1) day to day next size 'x';", ""},
            {"create table t (a int) with no log with rowids lock mode row;", ""},
            {"alter table t next size interval (1) day to day;", "E-33051 interval"},
            {"create table t (a int) lock mode page extent size 8;", "E-33051 extent"},
            {"create unique cluster index i on t (a desc, b);", ""},
            {"create distinct index i on t (a) fillfactor 90;", ""},
            {"create view v (a, b) as select c, d from u with check option;", ""},
            {"create public synonym s for t;", ""},
            {"create database d with log in '/log' mode ansi;", ""},
            {"create database d in dbs1 with buffered log;", ""},
            {"create audit for t in 'file';", ""},
            {"create role r;", ""},
            {"create optical cluster c for t (a) on (b) clustersize 10;", ""},
            {"drop table t cascade;", ""},
            {"drop view v restrict;", ""},
            {"drop index i;", ""},
            {"drop database d using dbpassword 'pw';", ""},
            {"drop role 'r';", ""},
            {"drop trigger tr;", ""},
            {"alter table t add (a int before b, c char(2)), drop d, modify e smallint not null;",
             ""},
            {"alter table t add rowids, drop rowids, next size 20, lock mode (row);", ""},
            {"alter table t add constraint primary key (a) constraint pk, drop constraint (c1, "
             "c2);",
             ""},
            {"alter table t modify next size 10, modify lock mode (page);", ""},
            {"alter index i to not cluster;", ""},
            {"alter fragment on table t add a > 5 in d3 before d1;", ""},
            {"alter fragment on table t init with rowids in d1;", ""},
            {"alter fragment on index i modify d1 to a < 3 in d1, d2 to remainder in d2;", ""},
            {"alter fragment on table t attach t1 as remainder, t2 as a = 1 after d1;", ""},
            {"alter fragment on table t detach d1 t2;", ""},
            {"grant all on t to public with grant option as u;", ""},
            {"grant select (a, b), update, insert, index on t to u1, 'u2';", ""},
            {"grant resource to u;", ""},
            {"grant r1 to u;", ""},
            {"grant execute on p to u;", ""},
            {"grant fragment insert, update on t (d1) to u;", ""},
            {"revoke all privileges on t from public;", ""},
            {"revoke dba from u;", ""},
            {"revoke select on t from u1, 'u2' as u3;", ""},
            {"grant dba to u with grant option as v;", ""},
            {"grant r1 to u as v;", ""},
            {"revoke fragment all on t (d1) from public as u;", ""},
            {"rename table t to u;", ""},
            {"rename column t.a to b;", ""},
            {"rename database d to e;", ""},
            {"recover table t;", ""},
            {"update statistics;", ""},
            {"update statistics medium for table t (a, b) resolution 0.5 1 distributions only;",
             ""},
            {"update statistics for table drop distributions;", ""},
            {"update statistics for procedure p;", ""},
            {"update statistics low resolution 1 2;", ""},
            {"update statistics for table t (a) drop distributions;", ""},
            {"update statistics for procedure;", ""},
            {"update statistics high for procedure p;", "E-33051 procedure"},
            {"start violations table for t using a;", "E-33051 ;"},
            {"stop violations table t;", "E-33051 t"},
            {"start violations table for t using v, d max rows 100;", ""},
            {"stop violations table for t;", ""},
            {"start database d with log in '/x' mode ansi;", ""},
            {"rollforward database d;", ""},
            {"create table t (a int,);", "E-33051 )"},
            {"create table t a int;", "E-33051 a"},
            {"create index on t (a);", "E-33051 t"},
            {"drop t;", "E-33051 t"},
            {"alter table t add a int, drop;", "E-33051 ;"},
            {"alter table t modify a int before b;", "E-33051 before"},
            {"grant on t to u;", "E-33051 t"},
        });
}

// A trigger body holds statements inside a statement, so these rows check both the punctuation
// around the actions and what an action may contain.
TEST_F(GrammarTest, Triggers) {
    // The second row has all three action groups in order: before, for each row with a condition,
    // and after with two lists, each in its own parentheses. Actions within a list need a comma
    // between them, or the error falls on the next verb, here delete. E-33060 is raised for :n
    // although SetUp declares it, so the objection is to a host variable inside a trigger, not to
    // an unknown name. INTO takes plain names here, as in "into a, b".
    check_table(
        this,
        {
            {"create trigger tr insert on t for each row (insert into u values (1, 2), "
             "delete from v);",
             ""},
            {"create trigger tr update of a, b on t referencing old as o new as n"
             " before (execute procedure p()) for each row when (n.a > 1) (update u set x = "
             "1, y = 2)"
             " after (delete from w), (insert into w values (3)) enabled;",
             ""},
            {"create trigger tr delete on t referencing old o after (execute procedure p() "
             "into a, b);",
             ""},
            {"create trigger tr insert on t after (insert into u values (:n));", "E-33060"},
            {"create trigger tr insert on t after (execute procedure p() into :n);", "E-33060"},
            {"create trigger tr insert on t after (insert into u values (1) delete from v);",
             "E-33051 delete"},
            {"create trigger tr insert on t for each (delete from v);", "E-33051 ("},
        });
}

// These rows go beyond syntax: the kind of a host variable, the members of a structure and the
// kind of a cursor are checked as well. Descriptor names such as sqlda_ptr and the label in "go to
// :done" are declared nowhere and still pass, unlike :nosuch in an expression.
TEST_F(GrammarTest, EmbeddedStatements) {
    // The E-33006 rows for prepare, reserve and allocate depend on the types in SetUp: n is an int
    // where text is needed, and name is a char array where a number is. For :pt.z the structure
    // exists but has no member z, giving E-33037; n is no structure, so :n.z gives E-33040. "fetch
    // into :n;" fails at the colon because into is read as the cursor name. A scroll cursor
    // refuses insert and a bare "for update", but takes "for update of a". Outside a trigger, INTO
    // needs a host variable, so "into a" is E-33060.
    check_table(
        this,
        {
            {"database stores;", ""},
            {"database stores@srv exclusive;", ""},
            {"database :name;", ""},
            {"database 'stores';", ""},
            {"close database;", ""},
            {"begin work;", ""},
            {"commit work;", ""},
            {"rollback work;", ""},
            {"connect to 'db' as 'c1' user :name using :pname with concurrent transaction;", ""},
            {"connect to default;", ""},
            {"disconnect all;", ""},
            {"disconnect current;", ""},
            {"disconnect 'c1';", ""},
            {"set connection 'c1' dormant;", ""},
            {"set connection default;", ""},
            {"prepare s1 from 'select a from t';", ""},
            {"prepare :name from :pname;", ""},
            {"execute immediate 'drop table t';", ""},
            {"execute s1 into :n, :l using :name, 'x';", ""},
            {"execute s1 using sql descriptor 'd1';", ""},
            {"execute s1 into descriptor sqlda_ptr using descriptor sqlda_in;", ""},
            {"describe s1 using sql descriptor 'd1';", ""},
            {"describe s1 into sqlda_ptr;", ""},
            {"declare c1 cursor for select a from t;", ""},
            {"declare c2 scroll cursor with hold for select a from t;", ""},
            {"declare c3 cursor for select a from t for update of a;", ""},
            {"declare c4 cursor for insert into t values (:n);", ""},
            {"declare c5 cursor for s1;", ""},
            {"declare c6 cursor for execute procedure p(1);", ""},
            {"declare order cursor for select a from t;", ""},
            {"declare c7 scroll cursor for insert into t values (1);", "E-33030"},
            {"declare c8 scroll cursor for select a from t for update;", "E-33054"},
            {"declare c9 scroll cursor for select a from t for update of a;", ""},
            {"open c1;", ""},
            {"open c1 using :n, :name with reoptimization;", ""},
            {"open c1 using sql descriptor 'd1';", ""},
            {"fetch c1 into :n, :name :ind;", ""},
            {"fetch next c1 into :n;", ""},
            {"fetch previous c1;", ""},
            {"fetch absolute :n :name into :l;", ""},
            {"fetch relative -3 c1;", ""},
            {"fetch rowid = 5 c1;", ""},
            {"fetch key = :n, :l c1;", ""},
            {"fetch key using descriptor kd c1 using descriptor od;", ""},
            {"fetch c1 using sql descriptor 'd1';", ""},
            {"put c4 from :n, 'x';", ""},
            {"put c4 using sql descriptor 'd1';", ""},
            {"close c1;", ""},
            {"flush c4;", ""},
            {"free s1;", ""},
            {"allocate descriptor 'd1' with max 20;", ""},
            {"allocate descriptor d1 with max :n;", ""},
            {"deallocate descriptor 'd1';", ""},
            {"get descriptor 'd1' :n = count;", ""},
            {"get descriptor 'd1' value :n :name = name, :l = type, :n = length;", ""},
            {"set descriptor 'd1' count = 3;", ""},
            {"set descriptor 'd1' value 1 type = 0, length = -5, data = :name;", ""},
            {"get diagnostics :n = number, :l = more;", ""},
            {"get diagnostics exception :n :name = message_text;", ""},
            {"whenever sqlerror goto err;", ""},
            {"whenever not found go to :done;", ""},
            {"whenever sqlwarning call handler;", ""},
            {"whenever error stop;", ""},
            {"whenever sqlerror continue;", ""},
            {"execute procedure p(1, :n) into :l;", ""},
            {"execute procedure p();", ""},
            {"create procedure from 'file.sql';", ""},
            {"reserve 'vol' 1;", ""},
            {"release :name 2;", ""},
            {"execute procedure p() into a;", "E-33060"},
            {"database;", "E-33051 ;"},
            {"connect 'db';", "E-33051 'db'"},
            {"fetch into :n;", "E-33051 :"},
            {"open c1 using;", "E-33051 ;"},
            {"get descriptor 'd1' :n = total;", "E-33006 n"},
            {"set descriptor 'd1' value 1 count = 1;", "E-33049 count"},
            {"whenever sqlerror;", "E-33051 ;"},
            {"prepare s9 from :n;", "E-33006 n"},
            {"allocate descriptor 'd1' with max :name;", "E-33006 name"},
            {"select a from t where b = :nosuch;", "E-33040 nosuch"},
            {"select a from t where b = :pt.z;", "E-33037 z"},
            {"select a from t where b = :n.z;", "E-33040 z"},
            {"reserve :n 1;", "E-33006 n"},
        });
}

// The rows build on each other: "typedef struct s1 s1_t;" relies on the row before it, which
// defines struct s1. The "# define" row holds a newline, so it makes a unit of two lines, with the
// directive alone on the first.
TEST_F(GrammarTest, Declarations) {
    // A variable may have an initial value but a typedef may not, hence the error at "=" for ti.
    // An interval takes a length on its first field, as in day(3), and a datetime does not; on the
    // last field, fraction(2) passes and minute(2) is refused. The bad_type row expects a single
    // message, so after the error the parser must pick up again and accept "int z;". In "unsigned
    // float uf;" float becomes the variable name, which leaves uf as the token that does not fit.
    check_table(this, {
                          {"int a, b[10];", ""},
                          {"static char *p, buf[2][20];", ""},
                          {"extern long int li;", ""},
                          {"decimal(8,2) dm; money m; dec_t dt2;", ""},
                          {"datetime year to fraction(3) t1; interval hour(4) to minute iv;", ""},
                          {"struct s1 { int a; struct { char c; } inner; } s1v, *s1p;", ""},
                          {"typedef struct s1 s1_t; s1_t v1;", ""},
                          {"typedef int myint; myint mi = 3, mj;", ""},
                          {"# define X 1\nint hx;", ""},
                          {"int ;", ""},
                          {"int a b;", "E-33051 b"},
                          {"typedef int ti = 3;", "E-33051 ="},
                          {"interval day(3) to fraction(2) q1;", ""},
                          {"datetime year(4) to day q2;", "E-33051 ("},
                          {"interval hour to minute(2) q3;", "E-33051 ("},
                          {"int x; bad_type y; int z;", "E-33200 bad_type"},
                          {"int x2 y2; int z2;", "E-33051 y2"},
                          {"struct { int a; ;", "E-33051 ;"},
                          // Later C: qualifiers anywhere, sign words, long long,
                          // enum, void pointers, prototypes, PARAMETER after const.
                          {"const char *c1; char * const c2 = 0; char const *c3;", ""},
                          {"volatile unsigned long u1; signed char u2; unsigned u3;", ""},
                          {"long long l1; unsigned long long int l2; int8 l3; bigint l4;", ""},
                          {"boolean b1; lvarchar b2[100];", ""},
                          {"enum e1 { r1, g1 = 2 } e1v; enum e1 e2v; enum { z1 } e3v;", ""},
                          {"void *vp; int fp(const char *, int); void fq(void);", ""},
                          {"struct s2 { const char *n; void *p; } s2v;", ""},
                          {"enum x;", ""},
                          // A keyword the type cannot take is read as the name.
                          {"unsigned float uf;", "E-33051 uf"},
                          {"long long long ll3;", "E-33051 ll3"},
                      });
}
