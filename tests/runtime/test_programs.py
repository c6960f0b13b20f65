#!/usr/bin/env python3
"""End-to-end runs of embedded-SQL programs: each programs/NAME.ec is
translated by dunlin and compiled by the kit's driver (dcc), once in the
static style and once with -thread, and run in a fresh directory that holds a
new copy of the demonstration database (DBPATH points there). Its standard
output must equal programs/NAME.out; the other files of a case are those of
program_cases.py. The demonstration programs of samples/demo run the same
way, with their expectations here too.

  test_programs.py [FILTER...]   (runs the cases whose name contains a filter)
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_cases  # noqa: E402
from program_cases import KIT, Stores, kit_env  # noqa: E402,F401  (used by other suites)

FILTERS = []
CFLAGS = (["-std=c99", "-Wall", "-Wno-unused-label", "-Werror"] +
          program_cases.GENERATED_CODE_WARNINGS_OFF)


def build_and_run(case, style, run_env=None):
    return program_cases.build_and_run(case, style, CFLAGS, run_env)


class ProgramTest(unittest.TestCase):
    def test_programs(self):
        cases = program_cases.program_cases(FILTERS)
        self.assertTrue(cases)
        program_cases.check_cases(self, cases, build_and_run)


if __name__ == "__main__":
    FILTERS = sys.argv[1:]
    unittest.main(argv=sys.argv[:1])
