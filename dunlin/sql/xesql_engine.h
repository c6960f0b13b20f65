// The generated push parser as the driver sees it. In: token codes with
// their text and their index in the statement's token list. Out: the
// parser's status after each push. What stays true: the parser state is
// all inside the object, so several may exist at once (a parse started from
// inside an action of another); a parser whose parse has ended starts the
// next one afresh, so one object serves unit after unit.
#pragma once

struct yypstate;
using xesql_parser = yypstate;
struct parse_state;

enum { xesql_more = 4 }; // the push was taken; push the next token

// A new parser, or null when memory ran out.
xesql_parser* xesql_new();
void xesql_delete(xesql_parser* parser);
// Pushes one token: xesql_more, 0 (unit accepted), 1 (abandoned) or 2
// (stack full or memory exhausted; reported).
// The actions of the rules it reduces get ps.
int xesql_push(xesql_parser* parser, parse_state& ps, int code, const char* text, int index);
// 1 when the parser can take the token in its current state (a look-ahead
// check on a copy of the stack, which it leaves as it was).
int xesql_acceptable(xesql_parser* parser, int code);
// Entries on the state stack now.
int xesql_depth(const xesql_parser* parser);
// The report for a parser that cannot be made or a stack that is full.
void xesql_report_overflow(const parse_state& ps);
