"""What the end-to-end tests run on: each build given (--build, default
build/win64 under the host's Wine 8 and build/win32, the release, under Wine
10), each test once per build, named by it (test_x[win32]); an X display
($DISPLAY when it answers, else a private Xvfb); one pristine Wine prefix made
per build, and for each test a fresh copy of it with its own wineserver, the
fixture p. A failed test's prefix and logs are kept in
BUILD/e2e/run-PID/NAME; a passed test's are removed, and so is the run's
folder when nothing failed."""

import os
import re
import shutil
from types import SimpleNamespace

import pytest

import under_wine

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FAILED = pytest.StashKey[bool]()


BUILDS = ("win64", "win32")


def pytest_addoption(parser):
    parser.addoption("--build", action="append", default=[],
                     help="a Windows build folder (app/tarnwick.exe, tests/e2e/e2e_probe.exe), once per build to "
                          "test; default build/win64 and build/win32")


def pytest_generate_tests(metafunc):
    if "build" in metafunc.fixturenames:
        folders = [os.path.abspath(folder) for folder in metafunc.config.getoption("--build")] or [
            os.path.join(ROOT, "build", name) for name in BUILDS]
        metafunc.parametrize("build", folders, ids=[os.path.basename(folder) for folder in folders],
                             indirect=True, scope="session")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    report = (yield).get_result()
    if report.failed:
        item.stash[FAILED] = True


@pytest.fixture(scope="session")
def build(request):
    folder = request.param
    paths = SimpleNamespace(folder=folder, exe=os.path.join(folder, "app", "tarnwick.exe"),
                            probe=os.path.join(folder, "tests", "e2e", "e2e_probe.exe"))
    for path in (paths.exe, paths.probe):
        if not os.path.exists(path):
            pytest.exit(f"{path} is missing; build its preset first", 2)
    paths.wine = under_wine.wine_for(paths.exe)
    return paths


@pytest.fixture(scope="session")
def work(build):
    """This run's folder: runs of the same build may go side by side."""
    folder = os.path.join(build.folder, "e2e", f"run-{os.getpid()}")
    os.makedirs(folder, exist_ok=True)
    yield folder
    if not os.listdir(folder) or all(name.startswith("xorg") for name in os.listdir(folder)):
        shutil.rmtree(folder, ignore_errors=True)


@pytest.fixture(scope="session")
def display():
    """The display every test runs on; the tests move its pointer."""
    with under_wine.some_display() as name:
        yield name


@pytest.fixture
def test_display(display):
    """The display of one test: the run's, unless a test module needs another."""
    return display


@pytest.fixture(scope="session")
def pristine(build, work, display):
    path = os.path.join(work, "pristine")
    under_wine.make_pristine_prefix(path, build.wine)
    yield path
    shutil.rmtree(path, ignore_errors=True)


@pytest.fixture
def p(request, build, work, pristine, test_display):
    name = re.sub(r"\W+", "_", request.node.name.removeprefix("test_")).strip("_")
    prefix = under_wine.Prefix(pristine, os.path.join(work, name), build.exe, build.probe, test_display)
    yield prefix
    prefix.close()
    if request.node.stash.get(FAILED, False):
        print(f"prefix and log kept in {prefix.path}")
    else:
        shutil.rmtree(prefix.path, ignore_errors=True)
