#!/usr/bin/env python3
"""Converts the USDA National Nutrient Database for Standard Reference, release 21
(abbreviated file ABBREV.txt and food descriptions FOOD_DES.txt) into food.csv, the food
table the health tracker ships.

Usage: convert_sr21.py ABBREV.txt FOOD_DES.txt > food.csv

Both input files are the database's own ASCII format: fields separated by "^", text
fields enclosed in "~". The output has one header line with the table's field names and
one line per food in the order of the food numbers; numbers are copied as published (per 100 g
of the food), an absent value stays empty. A field holding a blank, a comma or a double
quote is written in double quotes with inner quotes doubled; lines end with CR LF.
"""
import sys

FIELDS = ["NDB_No", "FdGrp_Cd", "Long_Desc", "Energ_Kcal", "Protein", "Carbohydrt",
          "Sugar_Tot", "Lipid_Tot", "Cholestrl", "GMWT_1", "GMWT_DESC1"]

# Field positions in ABBREV.txt (SR21 abbreviated file, 51 fields per line).
ABBREV_FIELDS = 51
A_NDB_NO, A_KCAL, A_PROTEIN, A_LIPID, A_CARB, A_SUGAR = 0, 3, 4, 5, 7, 9
A_CHOLESTRL, A_GMWT_1, A_GMWT_DESC1 = 45, 46, 47

# Field positions in FOOD_DES.txt (14 fields per line).
DES_FIELDS = 14
D_NDB_NO, D_FDGRP_CD, D_LONG_DESC = 0, 1, 2


def split(line, expected, name):
    fields = line.rstrip("\r\n").split("^")
    if len(fields) != expected:
        sys.exit("%s: %d fields instead of %d in: %s" % (name, len(fields), expected, line))
    out = []
    for f in fields:
        if len(f) >= 2 and f.startswith("~") and f.endswith("~"):
            f = f[1:-1]
        out.append(f)
    return out


def quote(cell):
    if any(ord(ch) <= 32 or ch in ',"' for ch in cell):
        return '"' + cell.replace('"', '""') + '"'
    return cell


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    abbrev_path, des_path = sys.argv[1], sys.argv[2]
    # The manufacturer field holds a few Windows-1252 letters.
    with open(des_path, encoding="cp1252", newline="") as f:
        descriptions = {}
        for line in f:
            if line.strip():
                d = split(line, DES_FIELDS, des_path)
                descriptions[d[D_NDB_NO]] = (d[D_FDGRP_CD], d[D_LONG_DESC])
    rows = []
    with open(abbrev_path, encoding="cp1252", newline="") as f:
        for line in f:
            if not line.strip():
                continue
            a = split(line, ABBREV_FIELDS, abbrev_path)
            number = a[A_NDB_NO]
            if number not in descriptions:
                sys.exit("%s has no description in %s" % (number, des_path))
            group, name = descriptions.pop(number)
            row = [number, group, name, a[A_KCAL], a[A_PROTEIN], a[A_CARB], a[A_SUGAR],
                   a[A_LIPID], a[A_CHOLESTRL], a[A_GMWT_1], a[A_GMWT_DESC1]]
            rows.append(row)
    if descriptions:
        sys.exit("%d descriptions without nutrients" % len(descriptions))
    out = open(sys.stdout.fileno(), "w", encoding="utf-8", newline="", closefd=False)
    out.write(",".join(FIELDS) + "\r\n")
    for row in sorted(rows):
        out.write(",".join(quote(c) for c in row) + "\r\n")


if __name__ == "__main__":
    main()
