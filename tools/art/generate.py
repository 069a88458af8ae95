#!/usr/bin/env python3
"""Writes every picture of content/images.manifest as SVG under content/images/.

    python3 tools/art/generate.py            # all pictures
    python3 tools/art/generate.py tokens/    # only names containing "tokens/"

The output is committed, so the build never runs this. Every manifest name must have a drawing and
every drawing a manifest name; a picture of 40 KB or more is an error.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # no caches in the source tree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import registry  # noqa: E402

# Importing the drawing modules fills the registry.
import tokens  # noqa: E402,F401
import tiles  # noqa: E402,F401
import board  # noqa: E402,F401
import characters  # noqa: E402,F401
import places  # noqa: E402,F401
import gui  # noqa: E402,F401
import props  # noqa: E402,F401

ROOT = os.path.dirname(os.path.dirname(HERE))
MAX_BYTES = 40 * 1024


def manifest_names(path):
    names = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#") or line.startswith("[") or "->" in line:
                continue
            names.append(line.split()[0])
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("filter", nargs="?", default="", help="only names containing this text")
    parser.add_argument("--content", default=os.path.join(ROOT, "content"), help="content folder")
    parser.add_argument("--allow-missing", action="store_true", help="skip names without a drawing yet")
    args = parser.parse_args()

    names = manifest_names(os.path.join(args.content, "images.manifest"))
    drawn = registry.names()
    missing = [n for n in names if n not in drawn]
    extra = [n for n in drawn if n not in names]
    if args.allow_missing:
        names = [n for n in names if n in drawn]
        missing = []
    if missing or extra:
        for n in missing:
            print(f"no drawing for {n}", file=sys.stderr)
        for n in extra:
            print(f"drawing {n} is not in the manifest", file=sys.stderr)
        return 1

    failed = False
    count = 0
    for name in names:
        if args.filter and args.filter not in name:
            continue
        text = registry.draw(name)
        data = text.encode("utf-8")
        if len(data) >= MAX_BYTES:
            print(f"{name}: {len(data)} bytes, over the limit", file=sys.stderr)
            failed = True
        out = os.path.join(args.content, "images", name + ".svg")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "wb") as f:
            f.write(data)
        count += 1
    print(f"wrote {count} pictures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
