"""The real tarnwick.exe under Wine, as the end-to-end tests (tests/e2e) and
the measurements (bench/) run it: a private X display, a pristine Wine prefix
and copies of it with a wineserver each, the settings file, and the Windows
helpers built beside e2e_probe.exe."""

import contextlib
import glob
import os
import select
import shutil
import subprocess
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))


class Wine:
    """One of the two Wines, as commands: the host's, Debian 12's Wine 8, which
    runs 64-bit programs, and Wine 10 in the root that scripts/setup.sh makes
    (run through scripts/in-wow64-root.sh), which runs 32-bit ones as well."""

    def __init__(self, name, title, loader, server, through=()):
        self.name, self.title = name, title
        # The loader as Wine itself sees it: its WINELOADER.
        self.loader = loader
        self.run = [*through, loader]
        self.server = [*through, server]


HOST = Wine("host", "Wine 8", "/usr/lib/wine/wine64" if os.access("/usr/lib/wine/wine64", os.X_OK)
            else shutil.which("wine64") or "wine",
            "/usr/lib/wine/wineserver64" if os.access("/usr/lib/wine/wineserver64", os.X_OK)
            else shutil.which("wineserver") or "wineserver")
WOW64 = Wine("wow64", "Wine 10 (WoW64)", "/usr/lib/wine/wine64", "/usr/lib/wine/wineserver64",
             through=(os.path.join(ROOT, "scripts", "in-wow64-root.sh"),))


def wine_for(exe):
    """The Wine that runs the Windows program exe: Wine 10 for a 32-bit one."""
    with open(exe, "rb") as f:
        header = f.read(4096)
    at = int.from_bytes(header[60:64], "little")
    return WOW64 if header[at + 4:at + 6] == b"\x4c\x01" else HOST

# The settings window's close with the first-run values.
FIRST_RUN_SETTINGS = (
    b'<?xml version="1.0" encoding="utf-8"?>\n'
    b"<root>\n"
    b"\t<Config>\n"
    b'\t\t<Cursor Type="9">5</Cursor>\n'
    b'\t\t<Splash Type="9">2</Splash>\n'
    b'\t\t<Picture Type="10"></Picture>\n'
    b'\t\t<Size Type="9">1</Size>\n'
    b'\t\t<First Type="2">0</First>\n'
    b'\t\t<WavFile Type="10"></WavFile>\n'
    b'\t\t<Wav Type="9">0</Wav>\n'
    b"\t</Config>\n"
    b"</root>\n"
)


def settings_file(cursor=5, splash=2, first=False, wav=0, wav_file="", picture="", size=1):
    """A settings file as the program writes it, with the values given."""
    return (FIRST_RUN_SETTINGS
            .replace(b'"9">5</Cursor>', b'"9">%d</Cursor>' % cursor)
            .replace(b'"9">2</Splash>', b'"9">%d</Splash>' % splash)
            .replace(b'"10"></Picture>', b'"10">%s</Picture>' % picture.encode())
            .replace(b'"9">1</Size>', b'"9">%d</Size>' % size)
            .replace(b'"2">0</First>', b'"2">%d</First>' % (1 if first else 0))
            .replace(b'"10"></WavFile>', b'"10">%s</WavFile>' % wav_file.encode())
            .replace(b'"9">0</Wav>', b'"9">%d</Wav>' % wav))


def settings_path(prefix):
    """Where the program keeps its settings file in the Wine prefix at prefix."""
    (appdata,) = glob.glob(os.path.join(prefix, "drive_c", "users", "*", "AppData", "Roaming"))
    return os.path.join(appdata, "Fellmoor", "Tarnwick", "Tarnwick.xml")


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, timeout, interval=0.2):
    """Polls predicate until it returns a true value or timeout seconds pass."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def exited(process, timeout):
    """The exit code once process ends within timeout, else None."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


# ---------------------------------------------------------------- displays

def display_answers(name=None):
    """Whether the X display name (default $DISPLAY) answers."""
    name = name or os.environ.get("DISPLAY")
    return bool(name) and subprocess.run(["xdpyinfo", "-display", name], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL).returncode == 0


class Display:
    """A private Xvfb display. The server itself takes a free number and
    names it once it accepts clients, so displays started at once never race
    for one."""

    def __init__(self, screen="1920x1080x24"):
        ready, told = os.pipe()
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(told), "-screen", "0", screen, "-nolisten", "tcp",
                                         "-noreset"], pass_fds=(told,), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(told)
        try:
            number = b""
            while not number.endswith(b"\n") and select.select([ready], [], [], 10)[0]:
                chunk = os.read(ready, 16)
                if not chunk:
                    break
                number += chunk
        finally:
            os.close(ready)
        if not number.strip().isdigit():
            self.stop()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def stop(self):
        # Terminated, not killed: Xvfb then removes its lock file.
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


@contextlib.contextmanager
def some_display():
    """$DISPLAY when it answers; else a private Xvfb, made $DISPLAY while it
    lives. Yields the display's name."""
    if display_answers():
        yield os.environ["DISPLAY"]
        return
    private = Display()
    os.environ["DISPLAY"] = private.name
    try:
        yield private.name
    finally:
        private.stop()


def pointer_move(x, y, env=None):
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=env, check=True)


# ---------------------------------------------------------------- prefixes

# The desktop of a Japanese Windows, as far as the program sees it.
JAPANESE_DESKTOP = os.path.join(ROOT, "support", "japanese-desktop.reg")


def wine_env(prefix, wine=HOST):
    env = dict(os.environ)
    # The Japanese locale the program is written for, as scripts/run.sh runs it.
    env.update(WINEPREFIX=prefix, WINEARCH="win64", WINEDEBUG="-all", WINELOADER=wine.loader, LANG="ja_JP.UTF-8",
               WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
    return env


def make_pristine_prefix(path, wine=HOST):
    """A new Wine prefix at path, to be copied for each run of the program."""
    shutil.rmtree(path, ignore_errors=True)
    env = wine_env(path, wine)
    run_wine_tool(wine, env, "wineboot.exe", "-i")
    # No window manager runs on a private display: Wine would wait two seconds
    # for one whenever the active window changes, unless its windows are
    # unmanaged.
    run_wine_tool(wine, env, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v", "Managed", "/d", "N", "/f")
    run_wine_tool(wine, env, "regedit", "/S", "Z:" + JAPANESE_DESKTOP.replace("/", "\\"))
    subprocess.run([*wine.server, "-w"], env=env, check=True)


def run_wine_tool(wine, env, *args):
    """Runs one of Wine's own programs in a prefix being made. Under load
    Wine now and then fails to start a process at all (see run_program):
    a tool that fails is run once more, and a second failure raises with
    what it printed."""
    for _ in (1, 2):
        # A file, not a pipe: a pipe would stay open as long as Wine's helpers run.
        with tempfile.TemporaryFile() as errors:
            result = subprocess.run([*wine.run, *args], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=errors)
            if result.returncode == 0:
                return
            errors.seek(0)
            printed = errors.read().decode(errors="replace")
    raise RuntimeError(f"{' '.join(args)} failed twice (exit code {result.returncode}): {printed.strip()[-800:]}")


# Wine's own programs and libraries in a prefix, which no run of the program
# changes: a prefix of Wine 10 holds 1.3 GB of them.
WINE_BINARIES = (".dll", ".exe", ".drv", ".sys", ".nls", ".ocx", ".cpl", ".acm", ".ax", ".tlb", ".ds", ".vxd",
                 ".com", ".msstyles")


def link_or_copy(source, target):
    """Copies a prefix's file, or hard-links it when it is one of Wine's own
    binaries: copying a whole prefix took most of each test's time."""
    if source.lower().endswith(WINE_BINARIES):
        os.link(source, target)
    else:
        shutil.copy2(source, target)


class Prefix:
    """A Wine prefix copied from the pristine one, with its own wineserver, for
    the Wine that runs exe."""

    def __init__(self, pristine, path, exe, probe, display=None):
        shutil.rmtree(path, ignore_errors=True)
        shutil.copytree(pristine, path, symlinks=True, copy_function=link_or_copy)
        self.path, self.exe, self.probe_exe = path, exe, probe
        self.wine = wine_for(exe)
        self.env = wine_env(path, self.wine)
        if display:
            self.env["DISPLAY"] = display
        self.log = open(os.path.join(path, "wine.log"), "ab")
        self.processes = []
        subprocess.run([*self.wine.server, "-p30"], env=self.env, check=True)

    def command(self, program, *args):
        """The command that runs the Windows program (a path, or a name Wine knows) in this prefix."""
        return [*self.wine.run, program, *args]

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
        subprocess.run([*self.wine.server, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([*self.wine.server, "-w"], env=self.env, stderr=subprocess.DEVNULL)
        for process in self.processes:
            process.wait()
        self.log.close()

    def appdata(self):
        return os.path.dirname(os.path.dirname(os.path.dirname(self.settings_path())))

    def settings_path(self):
        return settings_path(self.path)

    def write_settings(self, content):
        os.makedirs(os.path.dirname(self.settings_path()), exist_ok=True)
        with open(self.settings_path(), "wb") as f:
            f.write(content)

    def read_settings(self):
        with open(self.settings_path(), "rb") as f:
            return f.read()

    def start(self, *args, winedebug=None, log=None):
        """Starts the program; winedebug gives its WINEDEBUG, log the file its output goes to."""
        env = dict(self.env, WINEDEBUG=winedebug) if winedebug else self.env
        # Output to a file, not a pipe: Wine's helper processes inherit it.
        process = subprocess.Popen(self.command(self.exe, *args), env=env, stdin=subprocess.DEVNULL,
                                   stdout=log or self.log, stderr=log or self.log)
        self.processes.append(process)
        return process

    def probe(self, *args, timeout=30):
        code, answer = run_program(self, self.probe_exe, *args, timeout=timeout)
        check(code == 0, f"e2e_probe {' '.join(args)} failed ({code}): {answer}")
        return answer

    def main_state(self):
        return self.probe("main-state")

    def wait_main_state(self, state, timeout=20):
        seen = wait_until(lambda: self.main_state() == state, timeout)
        check(seen, f"the settings window is not {state} (it is {self.main_state()})")

    def close_main(self, process):
        check(self.probe("close-main") == "posted", "no settings window to close")
        check(exited(process, 15) == 0, f"the program did not end with exit code 0 (got {process.poll()})")


# ---------------------------------------------------------------- the helpers beside e2e_probe.exe

def helper_path(prefix, name):
    return os.path.join(os.path.dirname(prefix.probe_exe), name)


def run_program(prefix, exe, *args, timeout=60):
    """The exit code of the Windows program exe and what it printed (UTF-8).
    Under load Wine now and then fails to start a process at all: it ends at
    once without a word. That is no answer of the program's, so such a start
    is made once more; a program that fails by itself fails twice."""
    for attempt in (1, 2):
        # A file, not a pipe: a pipe would stay open as long as Wine's helpers run.
        with tempfile.TemporaryFile() as out:
            result = subprocess.run(prefix.command(exe, *args), env=prefix.env,
                                    stdin=subprocess.DEVNULL, stdout=out, stderr=prefix.log, timeout=timeout)
            out.seek(0)
            answer = out.read().decode("utf-8").strip()
        if result.returncode == 0 or answer or attempt == 2:
            return result.returncode, answer
        prefix.log.write(f"{os.path.basename(exe)} {' '.join(args)} ended with {result.returncode} before any "
                         "output; starting it once more\n".encode())


def run_helper(prefix, name, *args):
    """The helper's answer (UTF-8); RuntimeError when it fails."""
    code, answer = run_program(prefix, helper_path(prefix, name), *args)
    if code != 0:
        raise RuntimeError(f"{name} {' '.join(args)} failed with exit code {code}")
    return answer


def start_helper(prefix, name, *args, stdout):
    """Starts a long-running helper writing to the file stdout; ended with the prefix."""
    process = subprocess.Popen(prefix.command(helper_path(prefix, name), *args), env=prefix.env,
                               stdin=subprocess.DEVNULL, stdout=stdout, stderr=prefix.log)
    prefix.processes.append(process)
    return process
