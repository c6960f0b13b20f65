#!/usr/bin/env python3
"""Writes the grammar with its token declarations filled in.

In: the grammar (xesql.y), the keyword table (keywords.def) and the scanner's
token list (tokens.h). Out: the grammar with the line "/* @tokens@ */"
replaced by one %token declaration per keyword code and per scanner token,
each with the scanner's number, so the parser and the scanner cannot
disagree on a code. Operator tokens with a fixed spelling also get that
spelling as their alias ("(" for LEFT_PAREN), which the rules use; a
spelling is given to its first token only (COMMA, not ACTION_COMMA).

  grammar_tokens.py xesql.y keywords.def tokens.h OUTPUT
"""
import re
import sys


def keyword_tokens(path):
    rows = re.findall(r'^(?:KEYWORD|COUNT_WORD)\("([^"]*)",\s*(\w+),\s*(\d+)', open(path).read(),
                      re.M)
    return [(name, int(code), None) for _, name, code in rows]


def scanner_tokens(path):
    rows = re.findall(r'TOKEN\((\w+),\s*(\d+),\s*"((?:[^"\\]|\\.)*)"\)', open(path).read())
    return [(name, int(code), text or None) for name, code, text in rows]


def main():
    grammar, keywords, tokens, output = sys.argv[1:5]
    decls = []
    seen = {}
    aliases = set()
    for name, code, alias in keyword_tokens(keywords) + scanner_tokens(tokens):
        if code in seen and seen[code] != name:
            sys.exit("grammar_tokens: code %d named %s and %s" % (code, seen[code], name))
        if code in seen:
            continue
        seen[code] = name
        line = "%%token %s %d" % (name, code)
        if alias and alias not in aliases:
            aliases.add(alias)
            line += ' "%s"' % alias
        decls.append(line)
    if len(seen) < 300:
        sys.exit("grammar_tokens: only %d token codes found" % len(seen))
    text = open(grammar).read()
    marker = "/* @tokens@ */"
    if text.count(marker) != 1:
        sys.exit("grammar_tokens: marker %s not found once in %s" % (marker, grammar))
    banner = "/* generated from xesql.y, keywords.def and tokens.h by grammar_tokens.py; do not edit */\n"
    with open(output, "w") as f:
        f.write(banner + text.replace(marker, "\n".join(decls)))


if __name__ == "__main__":
    main()
