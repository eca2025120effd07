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
def display():
    with under_wine.some_display() as name:
        yield name


@pytest.fixture
def unzipped(build, display):
    """A Prefix whose program is tarnwick.exe as unzipped from the archive."""
    (archive,) = glob.glob(os.path.join(build, "release", "tarnwick-*-win32.zip"))
    work = os.path.join(build, "release-run")
    fresh = os.path.join(work, "fresh")
    os.makedirs(work, exist_ok=True)
    under_wine.make_pristine_prefix(fresh, under_wine.WOW64)
    folder = os.path.join("drive_c", "ツール 置き場", "Tarnwick 1.0")
    with zipfile.ZipFile(archive) as unpacking:
        unpacking.extractall(os.path.join(fresh, folder))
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
