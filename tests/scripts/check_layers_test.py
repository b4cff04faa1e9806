#!/usr/bin/env python3
"""The include check on a tiny tree: clean when every include points down, one line per include or
link that points up, a unit test that reaches a library above its own, and a refusal of a layer
file that makes a circle."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers"


def tree(root, layers, files):
    (root / "scripts").mkdir(parents=True)
    (root / "scripts" / "layers.txt").write_text(layers)
    for name, text in files.items():
        path = root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)


def run(root):
    p = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


LAYERS = "low:\nmid: low\ntop: mid\n"
CLEAN = {
    "low/a.h": "#pragma once\n",
    "mid/seams/Up.h": "#pragma once\n",
    "mid/b.cpp": '#include "low/a.h"\n#include "mid/seams/Up.h"\n#include <vector>\n',
    "top/c.cpp": '#include "mid/b.h"\n#include "low/a.h"\n#include "mid/seams/Up.h"\n',
    "top/CMakeLists.txt": "cbn_library(top DEPS mid)\n",
}

failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)


with tempfile.TemporaryDirectory() as d:
    root = pathlib.Path(d) / "clean"
    tree(root, LAYERS, CLEAN)
    code, out = run(root)
    expect(code == 0, "a clean tree passes: " + out)

with tempfile.TemporaryDirectory() as d:
    root = pathlib.Path(d) / "up"
    files = dict(CLEAN)
    files["low/bad.cpp"] = '#include "low/a.h"\n#include "top/c.h"\n'
    files["mid/CMakeLists.txt"] = "cbn_library(mid DEPS low top)\n"
    tree(root, LAYERS, files)
    code, out = run(root)
    expect(code == 1, "an upward include fails: " + out)
    expect("low/bad.cpp:2" in out, "the upward include is named with its line: " + out)
    expect("mid links top" in out, "an upward link is named: " + out)
    expect(out.count("may not include") == 1, "exactly one include is reported: " + out)

with tempfile.TemporaryDirectory() as d:
    # A unit test of mid that reaches top through a test header fails; the same as an _itest passes.
    root = pathlib.Path(d) / "tests"
    files = dict(CLEAN)
    files["tests/mid/Fixture.h"] = '#include "top/c.h"\n'
    files["tests/mid/b_test.cpp"] = '#include "tests/mid/Fixture.h"\n#include "low/a.h"\n'
    files["tests/mid/b_itest.cpp"] = '#include "tests/mid/Fixture.h"\n'
    tree(root, LAYERS, files)
    code, out = run(root)
    expect(code == 1, "a unit test reaching up fails: " + out)
    expect("tests/mid/b_test.cpp: a unit test of mid reaches tests/mid/Fixture.h -> top/c.h" in out,
           "the unit test is named with the header that reaches up: " + out)
    expect("b_itest" not in out, "an integration test may reach up: " + out)

with tempfile.TemporaryDirectory() as d:
    root = pathlib.Path(d) / "circle"
    tree(root, "a: b\nb: a\n", {})
    code, out = run(root)
    expect(code != 0 and "circle" in out, "a circle in the layers is refused: " + out)

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
