#!/usr/bin/env python3
"""Checks that dunlin's layers use each other in one direction only.

  layers.py DUNLIN_DIR [STAMP]

The layers, lowest first, are listed in LAYERS; a file of a layer may include
headers of its own layer and of the layers before it, never of a layer after
it. Tests (*_test.cc) and test fixtures may include anything. A use that runs
backwards fails the build, unless it is one of the uses in STILL_TO_CUT,
which are left from the time the folders were one library; an entry there
that is no longer needed fails the build too, so the list only shrinks.
With STAMP, the file is touched when the check passes (for the build).
"""
import os
import re
import sys

LAYERS = ["base", "host", "sql", "source", "codegen", "driver"]

# (file, header) uses that still run backwards.
STILL_TO_CUT = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"dunlin/([a-z]+)/([^"]+)"', re.M)


def is_test(name):
    return name.endswith("_test.cc") or name.endswith("_fixture.h")


def main():
    root = sys.argv[1]
    rank = {name: i for i, name in enumerate(LAYERS)}
    found = set()
    errors = []
    for layer in LAYERS:
        folder = os.path.join(root, layer)
        for name in sorted(os.listdir(folder)):
            if not re.search(r"\.(cc|h|y)$", name) or is_test(name):
                continue
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            for used, header in INCLUDE.findall(text):
                if used not in rank:
                    errors.append("%s/%s: includes a header of no layer: dunlin/%s/%s"
                                  % (layer, name, used, header))
                elif rank[used] > rank[layer]:
                    use = ("%s/%s" % (layer, name), "%s/%s" % (used, header))
                    if use in STILL_TO_CUT:
                        found.add(use)
                    else:
                        errors.append("%s: layer %s may not use layer %s (%s)"
                                      % (use[0], layer, used, use[1]))
    for use in sorted(STILL_TO_CUT - found):
        errors.append("%s no longer uses %s: remove it from STILL_TO_CUT" % use)
    for e in errors:
        print("dunlin layers: " + e, file=sys.stderr)
    if errors:
        return 1
    if len(sys.argv) > 2:
        with open(sys.argv[2], "w") as stamp:
            stamp.write("ok\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
