// Exceptions turned into status codes at the C interface.
#include "runtime/guard.h"

#include "runtime/errors.h"
#include "runtime/incl/sqlca.h"

#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

// The value code runs without the rest of the runtime too (the fuzz
// targets link it alone): the status record is then not there to set.
#pragma weak sqlrun_sqlca

int entry_failure() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return err_no_memory;
    } catch (const std::length_error&) {
        return err_no_memory; // a size beyond what can be allocated
    } catch (...) {
        return err_backend;
    }
}

void entry_failed() noexcept {
    int code = entry_failure();
    const char* text = "";
    if (code != err_no_memory) {
        try {
            throw;
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
            text = "unexpected failure";
        }
    }
    // sqlrun_sqlca never throws: without a thread state it gives a record
    // of its own.
    if (sqlrun_sqlca == nullptr) return;
    sqlca_s* ca = sqlrun_sqlca();
    std::memset(ca, 0, sizeof *ca);
    std::memset(&ca->sqlwarn, ' ', sizeof ca->sqlwarn);
    ca->sqlcode = code;
    std::strncpy(ca->sqlerrm, text, sizeof ca->sqlerrm - 1);
    std::memcpy(ca->sqlstate, "HY000", 6);
}
