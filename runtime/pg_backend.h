// The PostgreSQL backend: a connection to one database of a server named
// in the hosts file, behind the same interface as the SQLite backend.
#pragma once

#include "runtime/backend.h"
#include "runtime/sqlhosts.h"

#include <string>

// Who connects: empty fields fall back to the hosts entry's "user" option
// and to the client library's own defaults and password file.
struct pg_login {
    std::string user;
    std::string password;
};

struct pg_server {
    // Opens database on the server of entry; nullptr and the failure
    // otherwise (err_database_not_found when the server has no such
    // database, err_server_connect when the server cannot be reached or
    // refuses the login).
    static backend_connection* open(const sqlhosts_entry& entry, const std::string& database,
                                    const pg_login& login, rt_failure* failure);
    // Creates the database (and the functions its statements call), then
    // opens it.
    static backend_connection* create(const sqlhosts_entry& entry, const std::string& database,
                                      const pg_login& login, rt_failure* failure);
    // Drops the database: 0 or an error number with failure filled in.
    static int drop(const sqlhosts_entry& entry, const std::string& database, const pg_login& login,
                    rt_failure* failure);
};
