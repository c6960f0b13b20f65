// The one guard of the C interface: no C++ exception ever unwinds into a C
// caller. Every entry point is a function-try-block ended by ENTRY_GUARD
// (or ENTRY_GUARD_RETURN(value) for a call that returns one), which
// catches whatever its body threw and reports it the way other failures
// are reported: an allocation failure as -406 in the calling thread's
// sqlca, anything else as -1890 with the exception's text.
#pragma once

// The error number for the exception being handled (call only in a catch
// block): err_no_memory for an allocation failure, else err_backend.
int entry_failure() noexcept;
// Records the exception being handled in the calling thread's sqlca.
void entry_failed() noexcept;

#define ENTRY_GUARD                                                                                \
    catch (...) {                                                                                  \
        entry_failed();                                                                            \
    }
#define ENTRY_GUARD_RETURN(value)                                                                  \
    catch (...) {                                                                                  \
        entry_failed();                                                                            \
        return value;                                                                              \
    }
