// The server backend in the Windows kit: the server's client library is not
// built for Windows, so a connection to a server entry of the hosts file
// fails with err_not_supported and says why; databases of SQLite work.
#include "runtime/errors.h"
#include "runtime/pg_backend.h"

namespace {
backend_connection* refuse(rt_failure* failure) {
    failure->code = err_not_supported;
    failure->text = "the Windows kit has no server backend";
    return nullptr;
}
} // namespace

backend_connection* pg_server::open(const sqlhosts_entry&, const std::string&, const pg_login&,
                                    rt_failure* failure) {
    return refuse(failure);
}

backend_connection* pg_server::create(const sqlhosts_entry&, const std::string&, const pg_login&,
                                      rt_failure* failure) {
    return refuse(failure);
}

int pg_server::drop(const sqlhosts_entry&, const std::string&, const pg_login&,
                    rt_failure* failure) {
    refuse(failure);
    return failure->code;
}
