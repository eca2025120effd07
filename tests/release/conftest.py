import os

import pytest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def pytest_addoption(parser):
    parser.addoption("--build", default=os.path.join(ROOT, "build", "win32"),
                     help="the win32 build folder that made the release archive; default build/win32")


@pytest.fixture(scope="session")
def build(pytestconfig):
    return os.path.abspath(pytestconfig.getoption("--build"))
