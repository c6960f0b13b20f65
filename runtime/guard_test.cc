/*
 * Throws from two functions built with the guard macros and checks the status record each leaves
 * behind.
 */
#include "runtime/guard.h"

#include "runtime/errors.h"
#include "runtime/incl/sqlca.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

// Entry points shaped like the runtime's, whose bodies fail the ways C++
// code can.
void throws_bad_alloc() try { throw std::bad_alloc(); }
ENTRY_GUARD

int throws_runtime_error() try {
    throw std::runtime_error("disk on fire");
    return 0;
}
// The macro's argument is what the caller gets back; sqlcode is set separately from the exception,
// here to err_backend.
ENTRY_GUARD_RETURN(err_no_memory)

TEST(Guard, ExceptionsBecomeStatusCodes) {
    sqlca.sqlcode = 0;
    throws_bad_alloc();
    EXPECT_EQ(sqlca.sqlcode, err_no_memory);
    EXPECT_STREQ(sqlca.sqlstate, "HY000");

    EXPECT_EQ(throws_runtime_error(), err_no_memory);
    EXPECT_EQ(sqlca.sqlcode, err_backend);
    EXPECT_STREQ(sqlca.sqlerrm, "disk on fire");
    EXPECT_EQ(sqlca.sqlwarn.sqlwarn0, ' ');
}

} // namespace
