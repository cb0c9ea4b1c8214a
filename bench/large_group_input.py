#!/usr/bin/env python3
"""Writes a large space problem for measuring the front end's result files: a square group
of N x N pipe piles (10 x 10 by default) on 1.8 m centres under 16 load cases and 2
combinations, with the envelopes of both: 20 analyses. Usage: large_group_input.py [N] > FILE"""
import sys

side = int(sys.argv[1]) if len(sys.argv) > 1 else 10
cases = 16
selection = " ".join(["1"] * 25)
out = ["%d X %d GROUP, %d LOAD CASES AND 2 COMBINATIONS (SI UNITS)" % (side, side, cases),
       "Measures the result files of a large group",
       "* CONTROL", "2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0",
       "* PILE CAP", "%.1f %.1f 1.2 0.0 0.0 0" % (1.8 * side, 1.8 * side),
       "* LOAD CASES", "%d 1 2 1 0" % cases, selection]
for k in range(cases):
    lateral = 200.0 * (k + 1)
    out += ["0 0 0 1 1 100 100", "1.0E-05 1.0E-05 1.0 0.01", "CASE %d" % (k + 1),
            "0 0 0 0 0 0 0 0", "2 1 1.0 0 0.0 0.0 0 0 0", "0", selection, "1",
            "%.1f %.1f %.1f 0.0 0.0 0.0 0.0 0.0 0.0" % (20000.0 + 500.0 * k, lateral,
                                                      0.3 * lateral * (k % 3)),
            "0", "0"]
out += ["* LOAD COMBINATIONS", "2 1 2 1 0", selection]
for name, first in (("1.2 CASE 1 + 1.0 CASE 2", 1.2), ("0.9 CASE 1 + 1.0 CASE 3", 0.9)):
    other = 2 if first > 1.0 else 3
    out += ["0 0 0 1 1 100 100", "1.0E-05 1.0E-05 1.0 0.01", name, "1.0 1.0 2",
            "2 1 0 0.0 0.0 0 0 0", "0", selection, "2", "1 %.1f" % first, "%d 1.0" % other]
out += ["* DISTRIBUTED LOAD SETS", "0", "* PILE ARRANGEMENT", str(side * side)]
offset = 0.9 * (side - 1)
for i in range(side):
    for j in range(side):
        out += ["2 2 1 0 0 0 0 0 1 1", "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                "0.0 %.2f %.2f 0.0 90.0 0.0 0.0" % (1.8 * i - offset, 1.8 * j - offset)]
out += ["* PILE PROPERTIES", "1", "0 1", "100 20.0 1", "0.0 20.0 1",
        "* CROSS SECTIONS", "1", "0 0 1 0", "'PIPE 610 X 12.7'",
        "610.0 584.6 0.0 0.0 0.0 0.0 0.0 0.0",
        "7.7E+07 23831.0 1.0632E+09 1.0632E+09 0.0 163740.0 0.0 0.0 2.0E+08 0.0 0",
        "0 0 0.0 0 0", "'NONE'",
        "* SOIL LAYERS", "2", "0 3", "0.0 5.0", "2 9",
        "9.0 50.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "9.0 75.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
        "0 4", "5.0 30.0", "2 9",
        "10.0 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0", "10.0 0.0 36.0 0.0 0.0 0.0 0.0 0.0 0.0",
        "* GENERATED LOAD-DISPLACEMENT CURVES", "1", "1",
        "* GENERATED TORQUE-ROTATION CURVES", "1", "1",
        "* SECTION CURVE SETS", "0"]
print("\n".join(out))
