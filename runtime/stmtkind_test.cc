/*
 * Checks statement_code against a table of statement texts and the codes expected for them. One
 * loop passes the texts through the function and compares the results, so a new case needs just a
 * new row. The rows share no state and their order does not matter.
 */
#include "runtime/stmtkind.h"

#include "runtime/incl/sqlstype.h"

#include <gtest/gtest.h>

namespace {

TEST(StatementCode, LeadingWordsName_TheStatement) {
    struct row {
        const char* text;
        int code;
    };
    // Besides plain statements, the rows cover leading blanks, upper case, the three forms of
    // UPDATE and of DELETE, and a quoted 'where' that must not count as a condition. The last two
    // expect 0, for an unknown first word and for an empty text.
    const row rows[] = {
        {"select * from t", SQ_SELECT},
        {"  SELECT a FROM t INTO TEMP x", SQ_SELECT},
        {"insert into t values (1)", SQ_INSERT},
        {"update t set a = 1 where b = 2", SQ_UPDATE},
        {"update t set a = 1", SQ_UPDALL},
        {"update t set a = 1 where current of c", SQ_UPDCURR},
        {"update t set a = 'where' ", SQ_UPDALL},
        {"update statistics for table t", SQ_STATS},
        {"delete from t where a = 1", SQ_DELETE},
        {"delete from t", SQ_DELALL},
        {"DELETE FROM t WHERE CURRENT OF c", SQ_DELCURR},
        {"database stores7", SQ_DATABASE},
        {"close database", SQ_CLSDB},
        {"create database d", SQ_CREADB},
        {"drop database d", SQ_DROPDB},
        {"create table t (a int)", SQ_CRETAB},
        {"create temp table t (a int)", SQ_CTEMP},
        {"create unique index i on t (a)", SQ_CREIDX},
        {"create cluster index i on t (a)", SQ_CREIDX},
        {"drop index i", SQ_DRPIDX},
        {"drop table t", SQ_DRPTAB},
        {"alter table t add (b int)", SQ_ALTER},
        {"create view v as select * from t", SQ_CREVIEW},
        {"drop view v", SQ_DROPVIEW},
        {"create synonym s for t", SQ_CREASYN},
        {"drop synonym s", SQ_DROPSYN},
        {"grant select on t to public", SQ_GRANT},
        {"revoke select on t from public", SQ_REVOKE},
        {"rename table t to u", SQ_RENTAB},
        {"rename column t.a to b", SQ_RENCOL},
        {"lock table t in share mode", SQ_LOCK},
        {"unlock table t", SQ_UNLOCK},
        {"begin work", SQ_BEGWORK},
        {"commit work", SQ_COMMIT},
        {"rollback work", SQ_ROLLBACK},
        {"set lock mode to wait 5", SQ_WAITFOR},
        {"set isolation to dirty read", SQ_ISOLATE},
        {"set explain on", SQ_EXPLAIN},
        {"execute procedure p()", SQ_EXECPROC},
        {"create procedure p() end procedure", SQ_CREPROC},
        {"drop procedure p", SQ_DRPPROC},
        {"frobnicate the table", 0},
        {"", 0},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed text tells which row
    // failed.
    for (const row& r : rows)
        EXPECT_EQ(statement_code(r.text), r.code) << r.text;
}

} // namespace
