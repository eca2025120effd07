"""The archive a user downloads, used as a user would: unzipped into a folder
whose name holds a space and Japanese characters, started in a Wine 10 prefix
that has never run Tarnwick."""

import glob
import os
import shutil
import zipfile

import pytest

import under_wine
from under_wine import FIRST_RUN_SETTINGS, check


@pytest.fixture
def unzipped(builds, display):
    """A Prefix whose program is tarnwick.exe as unzipped from the archive."""
    archives = [path for build in builds for path in glob.glob(os.path.join(build, "release", "tarnwick-*-win32.zip"))]
    if not archives:
        pytest.skip("the release archive comes from the win32 build, which this run does not test")
    build = os.path.dirname(os.path.dirname(archives[0]))
    work = os.path.join(build, "e2e", "release")
    fresh = os.path.join(work, "fresh")
    os.makedirs(work, exist_ok=True)
    under_wine.make_pristine_prefix(fresh, under_wine.WOW64)
    folder = os.path.join("drive_c", "ツール 置き場", "Tarnwick 1.0")
    with zipfile.ZipFile(archives[0]) as archive:
        archive.extractall(os.path.join(fresh, folder))
    run = os.path.join(work, "run")
    prefix = under_wine.Prefix(fresh, run, os.path.join(run, folder, "tarnwick.exe"),
                               os.path.join(build, "tests", "e2e", "e2e_probe.exe"), display)
    yield prefix
    prefix.close()
    shutil.rmtree(work, ignore_errors=True)


def test_the_unzipped_release_starts_with_its_window_and_saves_on_closing(unzipped):
    running = unzipped.start()
    unzipped.wait_main_state("visible")
    unzipped.close_main(running)
    check(unzipped.read_settings() == FIRST_RUN_SETTINGS,
          f"the settings file differs:\n{unzipped.read_settings().decode()}")
