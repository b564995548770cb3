#!/usr/bin/env python3
"""Cases for sqlcodes_check: what it must report and what it must leave alone."""

import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))
import sqlcodes_check as check  # noqa: E402

ACCOUNTS = {12001001, 13001001, 50001006}
SHORT = {11, 21, 22, 31, 32, 51, 100, 110, 120, 320}

# (source text, the (line, code) pairs the check must report)
CASES = [
    ('q("SELECT 1 FROM SubTransactions WHERE AccCode = 13001001");', [(1, "13001001")]),
    ('q("SELECT 1 FROM T WHERE T.TranType IN (21, 22) AND Posted = 1");', [(1, "21"), (1, "22")]),
    ('q("SELECT 1 FROM T "\n  "WHERE TranType = 51");', [(1, "51")]),
    ('q(R"(SELECT 1 FROM AccLevel3 WHERE Level1ID <> \'120\')");', [(1, "120")]),
    ('q("SELECT SUM(CASE WHEN t.TranType = 31 THEN 1 END) FROM t");', [(1, "31")]),
    ('q("SELECT 1 FROM a WHERE a.AccCode / 100000 = 110");', [(1, "110")]),
    ('q("INSERT INTO AccLevel3 (AccCode, Level1ID) SELECT ?, 320");', [(1, "320")]),
    ('q("x"\n  "y");\nq("SELECT 1 FROM T WHERE TranType NOT IN (11, 31)");', [(3, "11"), (3, "31")]),
    ('condition = QStringLiteral("a.Level1ID = 110");', [(1, "110")]),
    # Left alone: bound codes, placed codes, numbers that are no code of their column,
    # comments, and texts that are not SQL.
    ('q("SELECT 1 FROM T WHERE TranType = ? AND FYID = 11");', []),
    ('q(QStringLiteral("SELECT 1 FROM T WHERE TranType = %1").arg(DocKind::ClosingStock));', []),
    ('// SELECT 1 FROM T WHERE TranType = 51\n/* AccCode = 13001001 */', []),
    ('label("Select Account Code \'12001001\' for a walk-in customer");', []),
    ('q("SELECT ROUND(x, 2) FROM T WHERE Serial < 100 LIMIT 120");', []),
]


class SqlCodesCheck(unittest.TestCase):
    def test_cases(self):
        for text, expected in CASES:
            with self.subTest(text=text):
                self.assertEqual(list(check.offences(text, ACCOUNTS, SHORT)), expected)

    def test_named_codes_are_read_from_the_headers(self):
        root = Path(__file__).resolve().parents[2]
        accounts, short = check.named_codes(root)
        self.assertIn(12001001, accounts)
        self.assertIn(120, short)
        self.assertIn(51, short)
        self.assertNotIn(120, accounts)


if __name__ == "__main__":
    unittest.main()
