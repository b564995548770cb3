#!/usr/bin/env python3
"""Fails when a SQL text under src/ types the digits of a named code.

The account main types and system accounts (src/base/accounttypes.h) and the document kinds
(src/base/documentkinds.h) are named once; a statement binds them or places them from the
name. This check reads every string literal of src/ (comments left out, adjacent literals
joined), and reports FILE:LINE for
  - a system account code anywhere in a literal that reads as SQL, and
  - a main type or document kind compared in SQL with a column that holds one
    (TranType, TypeID, Level1ID, ...: `= 31`, `<> 120`, `IN (21, 22)`, `= '110'`), and
  - a main type or document kind among the values of an INSERT.
The headers that name the codes and the starter rows that write them hold the digits by right.
Files on the allow-list (one path relative to the source folder per line, # comments) are
skipped; the list only shrinks.

Usage: sqlcodes_check.py SOURCE_DIR [ALLOW_LIST]
"""

import re
import sys
from pathlib import Path

NAMING_FILES = {
    "src/base/accounttypes.h",
    "src/base/documentkinds.h",
}

SQL_WORDS = re.compile(r"\b(SELECT|INSERT|UPDATE|DELETE|WHERE|FROM|JOIN|AND|OR|IN|CASE|WHEN|SET|ORDER BY|GROUP BY)\b")
# A column that holds a document kind or a main type, possibly qualified ("T.TranType"), or an
# account code cut to its main type ("AccCode / 100000", "substr(AccCode, 1, 3)").
CODE_COLUMN = (r"(?:\b[\w.]*(?:TranType|TypeID|Level1ID|CAType|AccType|Type)\b"
               r"|\b[\w.]*(?:AccCode|Code)\s*/\s*100000"
               r"|substr\(\s*[\w.]+\s*,\s*1\s*,\s*3\s*\))")
COMPARED = re.compile(CODE_COLUMN + r"\s*(?:=|==|<>|!=|<=|>=|<|>|(?:NOT\s+)?IN\s*\(|BETWEEN)\s*"
                      r"(?P<values>'?\d+'?(?:\s*(?:,|AND)\s*'?\d+'?)*)", re.IGNORECASE)


def named_codes(source_dir):
    """The codes of the two naming headers: (system accounts, main types and kinds)."""
    accounts, short_codes = set(), set()
    text = (source_dir / "src/base/accounttypes.h").read_text()
    section = None
    for line in text.splitlines():
        m = re.match(r"namespace (\w+)", line)
        if m:
            section = m.group(1)
        m = re.match(r"inline constexpr int (\w+) = (\d+);", line.strip())
        if m:
            (accounts if section == "SystemAccount" else short_codes).add(int(m.group(2)))
    kinds = (source_dir / "src/base/documentkinds.h").read_text()
    short_codes.update(int(v) for v in re.findall(r"inline constexpr int \w+ = (\d+);", kinds))
    return accounts, short_codes


def literals(text):
    """Yields (line, joined text) for every run of adjacent string literals, comments skipped."""
    i, n, line = 0, len(text), 1
    run, run_line, last_end = [], 0, 0
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            line += text.count("\n", i, j)
            i = j
            continue
        if c == "'":  # a character literal
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 20])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            end = ")" + raw.group(1) + '"'
            start = i + raw.end()
            j = text.find(end, start)
            j = n if j < 0 else j
            piece, next_i = text[start:j], j + len(end)
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            piece, next_i = text[i + 1:j], j + 1
        else:
            if not c.isspace() and run:
                yield run_line, "".join(run)
                run = []
            i += 1
            continue
        if run and text[last_end:i].strip() == "":
            run.append(piece)
        else:
            if run:
                yield run_line, "".join(run)
            run, run_line = [piece], line
        line += text.count("\n", i, next_i)
        i = last_end = next_i
    if run:
        yield run_line, "".join(run)


def offences(text, accounts, short_codes):
    for line, sql in literals(text):
        # A compared code column marks a fragment as SQL by itself ("a.Level1ID = 110"); a
        # message may name an account ("Select Account Code '12001001'"), a statement may not.
        if SQL_WORDS.search(sql):
            for number in re.findall(r"(?<![\w.])'?(\d{8})'?(?![\w.])", sql):
                if int(number) in accounts:
                    yield line, number
        if SQL_WORDS.search(sql) and re.search(r"\bINSERT\b", sql, re.IGNORECASE):
            for number in re.findall(r"(?<![\w.%])'?(\d+)'?(?![\w.])", sql):
                if int(number) in short_codes:
                    yield line, number
        for m in COMPARED.finditer(sql):
            for number in re.findall(r"\d+", m.group("values")):
                if int(number) in short_codes or int(number) in accounts:
                    yield line, number


def read_allow_list(path):
    allowed = set()
    for entry in Path(path).read_text().splitlines():
        entry = entry.split("#", 1)[0].strip()
        if entry:
            allowed.add(entry)
    return allowed


def check_tree(source_dir, allowed):
    accounts, short_codes = named_codes(source_dir)
    found = []
    for path in sorted((source_dir / "src").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        relative = path.relative_to(source_dir).as_posix()
        if relative in NAMING_FILES or relative in allowed:
            continue
        for line, number in offences(path.read_text(errors="replace"), accounts, short_codes):
            found.append(f"{relative}:{line}: the code {number} is typed inside SQL text; "
                         "bind it or place it from its name")
    return found


def main():
    source_dir = Path(sys.argv[1]).resolve()
    allowed = read_allow_list(sys.argv[2]) if len(sys.argv) > 2 else set()
    found = check_tree(source_dir, allowed)
    if found:
        print("\n".join(found))
        print(f"{len(found)} typed codes in SQL text")
        return 1
    print("no typed codes in SQL text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
