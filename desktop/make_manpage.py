#!/usr/bin/env python3
"""Writes the manual page brimzel(6) from the built program's own --help and --version, so the
page lists exactly the options and scenes the program takes, compressed as Debian wants
(gzip -9, no name or time stamp inside, so the same build gives the same bytes).

Usage: make_manpage.py PROGRAM OUTPUT.6.gz SUMMARY DESCRIPTION DATE
"""

import gzip
import re
import subprocess
import sys

# "  --level easy|normal|hard      the computer's level ..." or "  menu  the main menu ...":
# the term, then two or more spaces, then its text.
ENTRY = re.compile(r"^  (\S.*?)\s{2,}(\S.*)$")


def escaped(text):
    """Text as roff reads it literally: backslashes and dashes escaped, no control character at
    the start of a line."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + text if text[:1] in (".", "'") else text


def term(words):
    """An option in bold with its arguments in italics: --window WxH."""
    name, _, arguments = words.partition(" ")
    if not name.startswith("-"):
        return escaped(words)
    page = "\\fB" + escaped(name) + "\\fR"
    if arguments:
        page += " \\fI" + escaped(arguments) + "\\fR"
    return page


def sections(help_text):
    """The options and the scenes of --help, as (heading, [(term, text)]) in their order."""
    found = []
    entries = None
    for line in help_text.splitlines():
        if line.startswith("usage:"):
            entries = []
            found.append(("OPTIONS", entries))
        elif line.startswith("scenes"):
            entries = []
            found.append(("SCENES", entries))
        elif entries is not None and ENTRY.match(line):
            entries.append(ENTRY.match(line).groups())
    if not found or not found[0][1]:
        sys.exit("make_manpage: no options found in --help:\n" + help_text)
    return found


def page(help_text, version, summary, description, date):
    lines = [
        '.TH BRIMZEL 6 "%s" "%s" "Games"' % (date, escaped(version)),
        ".SH NAME",
        "brimzel \\- " + escaped(summary),
        ".SH SYNOPSIS",
        ".B brimzel",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        escaped(description),
    ]
    for heading, entries in sections(help_text):
        lines.append(".SH " + heading)
        if heading == "SCENES":
            lines.append("Names that \\fB\\-\\-scene\\fR takes: each opens the game straight at one screen or state.")
        for words, text in entries:
            lines += [".TP", term(words), escaped(text)]
    lines += [
        ".SH FILES",
        ".TP",
        "\\fI$XDG_DATA_HOME/brimzel/\\fR (or \\fI~/.local/share/brimzel/\\fR)",
        "The stored settings and competitions (\\fIsettings.db\\fR), the latest match records"
        " (\\fIreplays/\\fR) and the shared screenshot; \\fB\\-\\-data\\-dir\\fR chooses another folder.",
    ]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    program, output, summary, description, date = sys.argv[1:]
    run = lambda option: subprocess.run([program, option], check=True, capture_output=True, text=True).stdout
    text = page(run("--help"), run("--version").strip(), summary, description, date)
    with open(output, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as packed:
            packed.write(text.encode("utf-8"))


if __name__ == "__main__":
    main()
