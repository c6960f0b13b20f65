// A text as an SQL string literal: in single quotes, each quote doubled.
#pragma once

#include <string>

inline std::string sql_literal(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'') q += '\'';
        q += c;
    }
    return q + "'";
}
