// The hosts file: the database servers a program may name. One line per
// server, "name protocol host service [options]", blank-separated; "#"
// starts a comment. Options are comma-separated key=value pairs handed to
// the server's client library. The file is QUARNSQLHOSTS, else
// $QUARNDIR/etc/sqlhosts. Logins never come from here: a "password" option
// is refused, so that no password is kept in a shared file in the clear.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlhosts_entry {
    std::string name;
    std::string protocol; // "postgres"
    std::string host;     // a host name, an address, or a directory of the server's socket
    std::string service;  // a port number or a service name
    std::vector<std::pair<std::string, std::string>> options;
};

// The entries of a hosts file's text; a malformed line is skipped and its
// line number noted in *bad (when given).
std::vector<sqlhosts_entry> sqlhosts_parse(const std::string& text,
                                           std::vector<int>* bad = nullptr);

// The path of the hosts file to read ("" when neither setting gives one).
std::string sqlhosts_path();

// The entry named server in the hosts file; false when the file cannot be
// read or has no such entry.
bool sqlhosts_find(const std::string& server, sqlhosts_entry* out);

// The protocol that means PostgreSQL.
extern const char* const sqlhosts_postgres;
