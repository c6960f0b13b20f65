/* A SERIAL column never hands out a number twice in its table's life: not
 * after its highest row is deleted, not after the database is reopened, and
 * a number given explicitly raises the next one. A table made again under
 * the same name starts afresh, and a temporary table counts on its own; a
 * CREATE TABLE IF NOT EXISTS of the table changes nothing, and a renamed
 * table keeps counting; rows copied by INSERT ... SELECT are numbered one
 * by one. */
#include <stdio.h>
EXEC SQL include sqlca;

int main(void)
{
    EXEC SQL BEGIN DECLARE SECTION;
    int n, top;
    EXEC SQL END DECLARE SECTION;

    EXEC SQL create database serials;
    EXEC SQL create table tags (id serial, name char(10));
    EXEC SQL insert into tags values (0, 'one');
    EXEC SQL insert into tags values (0, 'two');
    EXEC SQL insert into tags values (0, 'three');
    printf("third: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL delete from tags where id = 3;
    EXEC SQL insert into tags values (0, 'four');
    printf("after deleting the highest: %ld\n", (long) sqlca.sqlerrd[1]);

    EXEC SQL delete from tags;
    EXEC SQL close database;
    EXEC SQL database serials;
    EXEC SQL insert into tags values (0, 'five');
    printf("empty table, reopened: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL insert into tags values (20, 'given');
    EXEC SQL delete from tags where id = 20;
    EXEC SQL insert into tags values (0, 'next');
    printf("after a given 20: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL insert into tags values (7, 'lower');
    EXEC SQL insert into tags (name) values ('null');
    printf("a lower given number changes nothing: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL select count(*) into :n from tags where id = 22;
    printf("rows numbered 22: %d\n", n);

    EXEC SQL create temp table notes (id serial(10), body char(10));
    EXEC SQL insert into notes values (0, 'a');
    EXEC SQL delete from notes;
    EXEC SQL insert into notes values (0, 'b');
    printf("temporary: %ld\n", (long) sqlca.sqlerrd[1]);

    EXEC SQL drop table tags;
    EXEC SQL create table tags (id serial(100), name char(10));
    EXEC SQL insert into tags values (0, 'new');
    printf("made again: %ld %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[1]);
    EXEC SQL create table if not exists tags (id serial, name char(10));
    EXEC SQL insert into tags values (0, 'again');
    printf("after create if not exists: %ld\n", (long) sqlca.sqlerrd[1]);
    EXEC SQL execute immediate 'alter table tags rename to labels';
    EXEC SQL insert into labels (name) values ('renamed');
    printf("renamed: %ld %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[1]);
    EXEC SQL insert into labels (name) select name from labels;
    printf("rows copied: %ld %ld\n", (long) SQLCODE, (long) sqlca.sqlerrd[2]);
    EXEC SQL select count(distinct id), max(id) into :n, :top from labels;
    printf("numbers: %d, the highest %d\n", n, top);
    EXEC SQL close database;
    EXEC SQL drop database serials;
    return 0;
}
