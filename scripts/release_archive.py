#!/usr/bin/env python3
"""Makes the archive a user downloads, and its checksum:
    release_archive.py EXE VERSION OUT_DIR
writes OUT_DIR/tarnwick-VERSION-win32.zip (win64 for a 64-bit exe), holding
tarnwick.exe, README.txt (the user's guide), LICENSE.txt and
THIRD-PARTY-NOTICES.txt, and OUT_DIR/SHA256SUMS.

The notices are the licences of the libraries linked into the exe, taken from
the sources scripts/setup.sh built them from ($TARNWICK_DEPS, default .deps)
and, for what Debian's MinGW packages supply, from those packages' copyright
files. The same inputs give the same bytes: the entries are in a fixed order
with fixed attributes, dated by $SOURCE_DATE_EPOCH, else the source's last
commit."""

import glob
import hashlib
import io
import os
import subprocess
import sys
import time
import zipfile
from dataclasses import dataclass

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
DEPS = os.environ.get("TARNWICK_DEPS") or os.path.join(ROOT, ".deps")


@dataclass
class Text:
    """Licence text in a file: all of it, or its lines from the one starting
    with first up to the one starting with stop (not included)."""
    path: str
    first: str = ""
    stop: str = ""

    def read(self):
        with open(self.path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        if self.first:
            lines = lines[next(i for i, line in enumerate(lines) if line.startswith(self.first)):]
        if self.stop:
            lines = lines[:next(i for i, line in enumerate(lines) if line.startswith(self.stop))]
        return "\n".join(lines).strip("\n")


@dataclass
class Notice:
    """One library's notice: its title, the static libraries it covers, where
    it comes from and its texts."""
    title: str
    archives: tuple
    origin: str
    texts: tuple


def built_source(package, *texts):
    """Texts of a Debian source package that setup unpacked and built."""
    dsc = sorted(glob.glob(os.path.join(DEPS, "sources", f"{package}_*.dsc")))
    version = os.path.basename(dsc[-1])[len(package) + 1:-len(".dsc")] if dsc else "unknown version"
    return (f"built from Debian's source package {package} {version}",
            tuple(Text(os.path.join(DEPS, "sources", "src", package, path), *rest) for path, *rest in texts))


def debian_package(package, *rest):
    """The copyright file of an installed Debian package, or a part of it."""
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", package], capture_output=True,
                             text=True).stdout or "unknown version"
    return (f"from Debian's package {package} {version}",
            (Text(f"/usr/share/doc/{package}/copyright", *rest),))


def notices(word_size):
    """What every library linked into an exe of that word size asks to be
    shipped with it."""
    mingw_dev = "mingw-w64-i686-dev" if word_size == 32 else "mingw-w64-x86-64-dev"
    return [
        Notice("libjpeg-turbo", ("libjpeg.a",),
               *built_source("libjpeg-turbo", ("LICENSE.md",), ("README.ijg", "LEGAL ISSUES", "REFERENCES"))),
        Notice("libpng", ("libpng.a", "libpng16.a"), *built_source("libpng1.6", ("LICENSE",))),
        Notice("zlib", ("libz.a",), *debian_package("libz-mingw-w64-dev")),
        Notice("giflib", ("libgif.a",), *built_source("giflib", ("COPYING",))),
        Notice("LZ4", ("liblz4.a",), *built_source("lz4", ("lib/LICENSE",))),
        Notice("pugixml", ("libpugixml.a",), *built_source("pugixml", ("LICENSE.md",))),
        Notice("Expat", ("libexpat.a",), *built_source("expat", ("expat/COPYING",))),
        Notice("The MinGW-w64 runtime (C runtime, winpthreads)",
               ("libmingw32.a", "libmingwex.a", "libmsvcrt.a", "libmoldname.a", "libpthread.a",
                "libwinpthread.a"), *debian_package(mingw_dev)),
        Notice("GCC's runtime libraries (libstdc++, libgcc), under the GCC Runtime Library Exception",
               ("libstdc++.a", "libgcc.a", "libgcc_eh.a"),
               *debian_package("gcc-mingw-w64-base", "GCC RUNTIME LIBRARY EXCEPTION", "libquadmath/")),
    ]


RULE = "=" * 79


def heading(title):
    return f"{RULE}\n{title}\n{RULE}\n"


def notices_text(word_size):
    parts = ["Tarnwick includes the following libraries, linked into tarnwick.exe.\n"
             "This software is based in part on the work of the Independent JPEG Group.\n"]
    for notice in notices(word_size):
        parts.append(heading(notice.title) + f"({notice.origin})\n\n" +
                     "\n\n".join(text.read() for text in notice.texts) + "\n")
    return "\n\n".join(parts)


def word_size_of(exe):
    with open(exe, "rb") as f:
        header = f.read(4096)
    at = int.from_bytes(header[60:64], "little")
    return 32 if header[at + 4:at + 6] == b"\x4c\x01" else 64


def source_date():
    """$SOURCE_DATE_EPOCH, else the time of the source's last commit."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    commit = subprocess.run(["git", "-C", ROOT, "log", "-1", "--format=%ct"], capture_output=True, text=True)
    return int(commit.stdout) if commit.returncode == 0 and commit.stdout.strip() else 315532800  # 1980


def windows_text(text):
    """Text as every Notepad reads it: UTF-8 marked as such, whatever the
    system's code page, with CR LF line ends."""
    return "\ufeff".encode() + text.replace("\r\n", "\n").replace("\n", "\r\n").encode("utf-8")


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_archive(path, entries, date):
    stamp = time.gmtime(max(date, 315532800))[:6]
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, stamp)
            info.create_system = 0  # MS-DOS: no Unix owner or mode
            info.external_attr = 0
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    with open(path, "wb") as f:
        f.write(buffer.getvalue())


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    exe, version, out = sys.argv[1:]
    word_size = word_size_of(exe)
    name = f"tarnwick-{version}-win{word_size}.zip"
    try:
        notices_file = notices_text(word_size)
    except (OSError, StopIteration) as error:
        raise SystemExit(f"release-archive: a licence text is missing ({error}); scripts/setup.sh prepares them")
    entries = [
        ("tarnwick.exe", read(exe)),
        ("README.txt", windows_text(read(os.path.join(ROOT, "docs", "user-guide.txt")).decode("utf-8"))),
        ("LICENSE.txt", windows_text(read(os.path.join(ROOT, "LICENSE")).decode("utf-8"))),
        ("THIRD-PARTY-NOTICES.txt", windows_text(notices_file)),
    ]
    os.makedirs(out, exist_ok=True)
    write_archive(os.path.join(out, name), entries, source_date())
    digest = hashlib.sha256(read(os.path.join(out, name))).hexdigest()
    with open(os.path.join(out, "SHA256SUMS"), "w", encoding="ascii", newline="\n") as f:
        f.write(f"{digest}  {name}\n")
    print(f"{os.path.join(out, name)}: {digest}")


if __name__ == "__main__":
    main()
