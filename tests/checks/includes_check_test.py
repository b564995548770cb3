#!/usr/bin/env python3
"""Cases for check-includes.py over small trees: the families' rule and what it leaves alone."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"

CMAKE = {
    "reportframe": "target_sources(meridex_ui PRIVATE frame.cpp frame.h)\n",
    "reports/sales": "target_sources(meridex_ui PRIVATE sales.cpp sales.h)\n",
    "masters": "target_sources(meridex_ui PRIVATE list.cpp list.h)\n",
    "documents/purchases": "target_sources(meridex_ui PRIVATE track.cpp track.h)\n",
}

# (file, its includes, the lines the check must report: "path:line" prefixes)
CASES = [
    ("masters/list.h", ["reports/sales/sales.h"], ["src/masters/list.h:1: masters includes"]),
    ("documents/purchases/track.cpp", ["reportframe/frame.h", "reports/sales/sales.h"],
     ["src/documents/purchases/track.cpp:2: documents includes"]),
    ("masters/list.cpp", ["reportframe/frame.h"], []),
    ("reports/sales/sales.cpp", ["reportframe/frame.h", "masters/list.h"], []),
]


def run(tree):
    with tempfile.TemporaryDirectory() as root:
        src = Path(root) / "src"
        for folder, text in CMAKE.items():
            (src / folder).mkdir(parents=True, exist_ok=True)
            (src / folder / "CMakeLists.txt").write_text(text)
            for name in text.split("PRIVATE")[1].strip(" )\n").split():
                (src / folder / name).touch()
        for path, includes in tree:
            (src / path).write_text("".join(f'#include "{i}"\n' for i in includes))
        done = subprocess.run([sys.executable, str(SCRIPT), str(src)], capture_output=True,
                              text=True)
        return done.returncode, done.stdout.splitlines()


class FamiliesCheck(unittest.TestCase):
    def test_cases(self):
        for path, includes, expected in CASES:
            with self.subTest(path=path):
                code, lines = run([(path, includes)])
                self.assertEqual(code, 1 if expected else 0, lines)
                self.assertEqual(len(lines) if expected else 0, len(expected), lines)
                for line, prefix in zip(lines, expected):
                    self.assertTrue(line.startswith(prefix), line)


if __name__ == "__main__":
    unittest.main()
