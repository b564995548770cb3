#!/usr/bin/env python3
"""Fails, naming file and line, when a source of the widget library runs SQL.

The widget library's sources are read from the target_sources(meridex_ui ...) lists of the
CMakeLists.txt files under src/. A source runs SQL when a string literal in it holds an SQL
statement or clause, or when it uses the engine directly (QSqlQuery, QSqlDatabase) or calls
exec/query/scalar on a connection. The queries belong to the core files beside the windows; a
window calls them. Files named in the allow-list (one path under src/ a line, # comments) are
skipped.

Usage: uisql.py SOURCE_ROOT [ALLOW_LIST]
"""
import pathlib
import re
import sys

SQL_WORDS = re.compile(
    r"\b(SELECT\s|INSERT\s+INTO\b|INSERT\s+OR\b|UPDATE\s+\w+\s+SET\b|DELETE\s+FROM\b|"
    r"FROM\s+\w+|WHERE\s|ORDER\s+BY\b|GROUP\s+BY\b|JOIN\s+\w+|CREATE\s+(TABLE|INDEX|TRIGGER)\b|"
    r"DROP\s+TABLE\b|ALTER\s+TABLE\b|PRAGMA\s|VALUES\s*\()")
ENGINE = re.compile(r"\b(QSqlQuery|QSqlDatabase|QSqlQueryModel|QSqlTableModel)\b")
# A call on something named as a connection: MDXconn, connection(), mConnection, db, db(), ...
CONNECTION_CALL = re.compile(
    r"\b(\w*[cC]onn\w*|[dD]b|\w*Db|\w*DB)\s*(\(\s*\))?\s*(\.|->)\s*(exec|query|scalar)\s*\(")
LITERAL = re.compile(r'R"(?P<d>[^(\s]*)\((?P<raw>.*?)\)(?P=d)"|"(?P<text>(?:[^"\\\n]|\\.)*)"', re.S)


def ui_sources(root):
    sources = []
    block = re.compile(r"target_sources\s*\(\s*meridex_ui\b(.*?)\)", re.S)
    for cmake in sorted((root / "src").rglob("CMakeLists.txt")):
        text = re.sub(r"#[^\n]*", "", cmake.read_text())
        for match in block.finditer(text):
            for word in match.group(1).split():
                if word in ("PRIVATE", "PUBLIC", "INTERFACE") or word.startswith("$"):
                    continue
                path = (cmake.parent / word).resolve()
                if path.suffix in (".cpp", ".h") and path.exists():
                    sources.append(path)
    return sources


def strip_comments(text):
    # Walks literals and comments together so that "//" inside a literal is not a comment.
    out = []
    i = 0
    token = re.compile(r'R"([^(\s]*)\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', re.S)
    for match in token.finditer(text):
        out.append(text[i:match.start()])
        piece = match.group(0)
        if piece.startswith("//") or piece.startswith("/*"):
            piece = re.sub(r"[^\n]", " ", piece)
        out.append(piece)
        i = match.end()
    out.append(text[i:])
    return "".join(out)


def findings(path):
    text = strip_comments(path.read_text(errors="replace"))
    found = []

    def line_of(offset):
        return text.count("\n", 0, offset) + 1

    for match in LITERAL.finditer(text):
        body = match.group("raw") if match.group("raw") is not None else match.group("text")
        hit = SQL_WORDS.search(body or "")
        if hit:
            found.append((line_of(match.start()), "SQL text: " + hit.group(0).strip()))
    code = LITERAL.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)
    for pattern, what in ((ENGINE, "engine use"), (CONNECTION_CALL, "connection call")):
        for match in pattern.finditer(code):
            found.append((line_of(match.start()), what + ": " + match.group(0).strip()))
    return sorted(set(found))


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    allowed = set()
    if len(sys.argv) > 2:
        for line in pathlib.Path(sys.argv[2]).read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                allowed.add(line)
    sources = ui_sources(root)
    if not sources:
        print("no meridex_ui sources found under", root / "src")
        return 1
    failures = 0
    for path in sources:
        relative = path.relative_to(root).as_posix()
        if relative in allowed or relative.removeprefix("src/") in allowed:
            continue
        for line, what in findings(path):
            print(f"{relative}:{line}: a widget source runs SQL ({what}); move it to the core")
            failures += 1
    if failures:
        print(f"{failures} place(s) in the widget library run SQL")
        return 1
    print(f"{len(sources)} widget sources, none runs SQL")
    return 0


if __name__ == "__main__":
    sys.exit(main())
