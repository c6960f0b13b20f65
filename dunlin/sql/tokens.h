// Token codes of the embedded-SQL scanner. In: nothing. Out: the constant
// tok::NAME for every code the scanner or the grammar uses: the end of input,
// the parser's error token, the literal, identifier and operator classes
// listed in SCANNER_TOKENS below, and one tok::KW_NAME per keyword code of
// keywords.def. What stays true: codes are fixed numbers shared with the
// grammar; every name appears once, and the grammar's token declarations use
// the same names and numbers (the rows here and in keywords.def are the only
// place they are written down).
#pragma once

// TOKEN(NAME, code, text): the scanner's non-keyword tokens. text is the
// token as written where it is fixed (a single spelling), else "".
#define SCANNER_TOKENS(TOKEN)                                                                      \
    TOKEN(DECIMAL_NUMBER, 528, "") /* number with "." or exponent */                               \
    TOKEN(IDENTIFIER, 529, "")     /* also a delimited identifier */                               \
    TOKEN(INTEGER_NUMBER, 530, "")                                                                 \
    TOKEN(STRING, 531, "")           /* quoted text, quotes included */                            \
    TOKEN(EQUAL, 532, "")            /* "=" or "==" */                                             \
    TOKEN(RELOP_RESERVED_1, 533, "") /* accepted by the grammar, never  */                         \
    TOKEN(RELOP_RESERVED_2, 534, "") /* produced by the scanner         */                         \
    TOKEN(RELOP, 535, "")            /* "!=" "<" "<=" "<>" ">" ">=" */                             \
    TOKEN(AMPERSAND, 536, "&")                                                                     \
    TOKEN(AT_SIGN, 537, "@")                                                                       \
    TOKEN(COLON, 538, ":")                                                                         \
    TOKEN(COMMA, 539, ",")                                                                         \
    TOKEN(ACTION_COMMA, 540, ",") /* separates two trigger actions */                              \
    TOKEN(DOLLAR, 541, "$")                                                                        \
    TOKEN(DOT, 542, ".")                                                                           \
    TOKEN(ARROW, 543, "->")                                                                        \
    TOKEN(SEMICOLON, 544, ";")                                                                     \
    TOKEN(DOUBLE_DASH, 545, "--")                                                                  \
    TOKEN(LEFT_BRACE, 546, "{")                                                                    \
    TOKEN(RIGHT_BRACE, 547, "}")                                                                   \
    TOKEN(RIGHT_PAREN, 548, ")")                                                                   \
    TOKEN(LEFT_BRACKET, 549, "[")                                                                  \
    TOKEN(RIGHT_BRACKET, 550, "]")                                                                 \
    TOKEN(COMMENT, 551, "")     /* only in comment_tokens mode */                                  \
    TOKEN(WHITE_SPACE, 552, "") /* only in space_tokens mode */                                    \
    TOKEN(HASH_LINE, 571, "")   /* "#" line, newline included */                                   \
    TOKEN(OTHER, 572, "")       /* any other character, and bad tokens */                          \
    TOKEN(PLUS, 577, "+")                                                                          \
    TOKEN(MINUS, 578, "-")                                                                         \
    TOKEN(STAR, 579, "*")                                                                          \
    TOKEN(SLASH, 580, "/")                                                                         \
    TOKEN(CONCAT, 581, "||")                                                                       \
    TOKEN(LEFT_PAREN, 584, "(")

namespace tok {

enum code : int {
    END_OF_INPUT = 0,  // end of the input
    ERROR_TOKEN = 256, // the parser's error token
#define TOKEN(name, number, text) name = number,
    SCANNER_TOKENS(TOKEN)
#undef TOKEN
};

// One constant per keyword code (KW_SELECT = 474, ...); alias rows add no
// constant, so words sharing a code share its name.
enum keyword_code : int {
#define KEYWORD(word, name, number, reserved, function) name = number,
#define KEYWORD_ALIAS(word, name, number, reserved, function)
#define COUNT_WORD(word, name, number) name = number,
#include "dunlin/sql/keywords.def"
};

} // namespace tok
