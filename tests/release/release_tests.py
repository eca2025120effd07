"""The archive a user downloads, as the win32 build made it: a notice in it
for every library linked into the exe, and the same bytes from the same
source built again elsewhere."""

import glob
import os
import re
import shutil
import subprocess
import zipfile

import release_archive
from under_wine import check

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def the_archive(build):
    (path,) = glob.glob(os.path.join(build, "release", "tarnwick-*-win32.zip"))
    return path


def linked_members(map_path):
    """{static library: the members the linker took from it}, from its map."""
    with open(map_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    taken = text.split("Archive member included to satisfy reference by file (symbol)", 1)[1]
    taken = taken.split("\nDiscarded input sections", 1)[0]
    members = {}
    for path, member in re.findall(r"^(\S+\.a)\((\S+?)\)$", taken, re.MULTILINE):
        members.setdefault(path, set()).add(member)
    return members


def is_import_stub(library, member):
    """Whether the member is an import stub of a Windows DLL, as MinGW-w64's
    import libraries hold them: libuser32s00042.o, with a head and a tail."""
    stem = os.path.basename(library)[:-len(".a")]
    return re.fullmatch(rf"{re.escape(stem)}(h|t|s\d+)\.o", member) is not None


def notices_in(archive):
    with zipfile.ZipFile(archive) as f:
        return f.read("THIRD-PARTY-NOTICES.txt").decode("utf-8-sig").replace("\r\n", "\n")


def test_every_library_linked_into_the_exe_has_its_notice_in_the_archive(build):
    text = notices_in(the_archive(build))
    missing = []
    for library, members in linked_members(os.path.join(build, "app", "tarnwick.map")).items():
        # Ours, in the build folder, under LICENSE.txt; and Windows' own DLLs.
        if not os.path.isabs(library) or all(is_import_stub(library, member) for member in members):
            continue
        name = os.path.basename(library)
        notice = next((n for n in release_archive.notices(32) if name in n.archives), None)
        if notice is None:
            missing.append(f"{name}: no notice covers it")
        elif release_archive.heading(notice.title) not in text or any(t.read() not in text for t in notice.texts):
            missing.append(f"{name}: the notice '{notice.title}' is not in the archive whole")
    check(not missing, "libraries linked into the exe without their notice: " + "; ".join(missing))


def test_the_same_source_built_again_elsewhere_gives_the_same_exe_and_archive(build):
    again = os.path.join(ROOT, "build", "release-again")
    shutil.rmtree(again, ignore_errors=True)
    for step in (["cmake", "-S", ROOT, "-B", again, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                  "-DTARNWICK_TESTS=OFF", f"-DCMAKE_TOOLCHAIN_FILE={ROOT}/cmake/toolchains/mingw-i686.cmake"],
                 ["cmake", "--build", again, "--target", "release-archive"]):
        subprocess.run(step, check=True, stdout=subprocess.DEVNULL)
    for first, second in ((os.path.join(build, "app", "tarnwick.exe"), os.path.join(again, "app", "tarnwick.exe")),
                          (the_archive(build), the_archive(again)),
                          (os.path.join(build, "release", "SHA256SUMS"), os.path.join(again, "release", "SHA256SUMS"))):
        with open(first, "rb") as a, open(second, "rb") as b:
            check(a.read() == b.read(), f"{os.path.relpath(second, ROOT)} differs from {os.path.relpath(first, ROOT)}")
    shutil.rmtree(again)
