#!/usr/bin/python3
"""The licences of some of a Debian package's files, from its machine-readable
copyright file: the paragraphs for the given file patterns, exactly as Debian
gives them, with the licence texts they name. A text Debian leaves to
/usr/share/common-licenses is written beside, as NAME.txt.

  licences.py COPYRIGHT FOLDER PATTERN...
"""

import os
import re
import sys

source, folder, patterns = sys.argv[1], sys.argv[2], set(sys.argv[3:])
with open(source, encoding="utf-8") as file:
    paragraphs = [p for p in re.split(r"\n[ \t]*\n", file.read().strip()) if p.strip()]


def field(paragraph, name):
    """The first line of a field, or None."""
    found = re.search(rf"^{name}:[ \t]*(.*)$", paragraph, re.MULTILINE)
    return found.group(1).strip() if found else None


def files(paragraph):
    found = re.search(r"^Files:(.*(?:\n[ \t].*)*)", paragraph, re.MULTILINE)
    return set(found.group(1).split()) if found else set()


def names(expression):
    """The licences an expression names: "Expat or NCSA~Mozilla", "Apache-2.0
    with LLVM exception"."""
    return {re.sub(r" with .*", "", name).strip() for name in re.split(r" or | and ", expression)}


chosen = [p for p in paragraphs if files(p) & patterns]
missing = patterns - set().union(*(files(p) for p in chosen))
if missing:
    sys.exit(f"{source}: no paragraph for {', '.join(sorted(missing))}")
wanted = set().union(*(names(field(p, "License")) for p in chosen))
# A licence's own paragraph: its text, and nothing but it.
texts = [p for p in paragraphs if not files(p) and field(p, "License") in wanted
         and "\n " in p]
os.makedirs(folder, exist_ok=True)
with open(os.path.join(folder, "copyright"), "w", encoding="utf-8") as out:
    out.write("\n\n".join([paragraphs[0]] + chosen + texts) + "\n")
for name in sorted(wanted - {field(p, "License") for p in texts}):
    common = f"/usr/share/common-licenses/{name}"
    if os.path.exists(common):
        with open(common, encoding="utf-8") as text, \
                open(os.path.join(folder, f"{name}.txt"), "w", encoding="utf-8") as out:
            out.write(text.read())
