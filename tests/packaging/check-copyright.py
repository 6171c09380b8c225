"""Checks the package's copyright file against Debian's machine-readable format and the licence.

Usage: check-copyright.py COPYRIGHT LICENSE

Lintian reads a binary package's copyright file only to see that it is there, so this reads
it as Debian's own parser does, strictly, and then checks what the parser leaves open: the
project's licence comes first, in the words of LICENSE, and every licence a stanza names has
its text in the file.
"""

import re
import sys

from debian.copyright import Copyright

FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"


def fail(message):
    sys.exit(f"FAIL: {message}")


def words(text):
    return " ".join(text.split())


def main(copyright_path, license_path):
    with open(copyright_path, encoding="utf-8") as f:
        try:
            copyright = Copyright(f, strict=True)
        except Exception as error:  # the parser's own errors and those of deb822 beneath it
            fail(f"{copyright_path}: {error}")

    # The parser only warns of a format it does not know.
    if copyright.header.format != FORMAT:
        fail(f"Format: {copyright.header.format}, not {FORMAT}")

    files = list(copyright.all_files_paragraphs())
    if not files or files[0].files != ("*",):
        fail("the first stanza is not \"Files: *\": it is the project's, later ones refine it")

    with open(license_path, encoding="utf-8") as f:
        licence = f.read()
    holder = re.search(r"^Copyright \(c\) (.+)$", licence, re.M)
    if not holder:
        fail(f"{license_path} names no copyright holder")
    if files[0].copyright.strip() != holder.group(1):
        fail(f"\"Files: *\" has Copyright {files[0].copyright!r}, {license_path} {holder.group(1)!r}")
    if files[0].license.synopsis != "Expat":
        fail(f"\"Files: *\" is under {files[0].license.synopsis!r}, the project under Expat (MIT)")

    texts = {}
    for paragraph in copyright.all_license_paragraphs():
        texts[paragraph.license.synopsis] = paragraph.license.text
    for paragraph in files:
        if paragraph.license.text:
            texts.setdefault(paragraph.license.synopsis, paragraph.license.text)
    for paragraph in files:
        # "GPL-2+ or Expat": each name needs its text.
        for name in re.split(r"\s+(?:or|and)\s+", paragraph.license.synopsis):
            if not texts.get(name, "").strip():
                fail(f"\"Files: {' '.join(paragraph.files)}\" names {name}, whose text is missing")

    permission = licence[licence.index("Permission is hereby granted") :]
    if words(texts["Expat"]) != words(permission):
        fail(f"the Expat text differs from {license_path}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
