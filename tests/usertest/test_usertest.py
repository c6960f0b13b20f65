#!/usr/bin/env python3
"""Programs written the way the kit's users write them: each NAME.ec here is
translated and compiled by the kit's driver (dcc) with gcc -Wall, in the
static style and with -thread, and run against a fresh copy of the
demonstration database. The header files beside the programs are copied
with them, for their include directives. Standard output must equal
NAME.out; NAME.status, when present, holds the expected exit status.

The programs in pending/ show faults not mended yet: their NAME.out holds
the right output, which they do not give today. They run only on request.

  test_usertest.py [--pending] [FILTER...]   (the programs whose name contains a filter)
"""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "runtime"))
import program_cases  # noqa: E402

FILTERS = []
CASES = HERE
# gcc -Wall as a user would have it, but for what generated code cannot avoid.
CFLAGS = ["-std=c99", "-Wall", "-Werror"] + program_cases.GENERATED_CODE_WARNINGS_OFF


def build_and_run(case, style, run_env=None):
    return program_cases.build_and_run(case, style, CFLAGS, run_env, build_env={"CC": "gcc"})


class UserProgramTest(unittest.TestCase):
    def test_programs(self):
        cases = program_cases.user_cases(FILTERS, CASES)
        self.assertTrue(cases)
        program_cases.check_cases(self, cases, build_and_run)


if __name__ == "__main__":
    FILTERS = sys.argv[1:]
    if FILTERS[:1] == ["--pending"]:
        CASES = os.path.join(HERE, "pending")
        FILTERS = FILTERS[1:]
    unittest.main(argv=sys.argv[:1])
