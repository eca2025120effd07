"""One running instance: the first start, later starts and many at once,
the show request and hostile messages to the hidden window, the popup after
the idle time, and saves on closing, whole or interrupted."""

import glob
import os
import random
import subprocess
import tempfile
import threading
import time
import xml.etree.ElementTree

from popups import check_centred, let_popup_pass, popup_after_moves
from under_wine import FIRST_RUN_SETTINGS, Failure, check, exited, pointer_move, settings_file, wait_until


def run_seed():
    """The seed of the random tests: TARNWICK_E2E_SEED, else a new one."""
    return int(os.environ.get("TARNWICK_E2E_SEED") or random.randrange(1 << 32))


def test_first_start_shows_the_window_and_closing_saves_the_settings(p):
    running = p.start()
    p.wait_main_state("visible")
    check(os.path.exists(p.settings_path()), "no settings file while the first instance runs")
    p.close_main(running)
    check(p.read_settings() == FIRST_RUN_SETTINGS, f"settings file differs:\n{p.read_settings().decode()}")

    running = p.start()
    p.wait_main_state("hidden")
    time.sleep(1.5)
    check(p.main_state() == "hidden", "the window appeared on a later start")
    p.close_main(running)


def test_moving_the_pointer_after_the_idle_time_shows_the_popup_until_its_timer(p):
    # "Cursor" 30 selects no idle entry: a countdown of 0, so the first move
    # shows the popup; "Splash" 0 keeps it for one second.
    p.write_settings(settings_file(cursor=30, splash=0))
    pointer_move(300, 300)
    p.start()
    p.wait_main_state("hidden")
    # The first tick takes the pointer's place at start for a move and shows
    # a popup there; on a busy machine that tick can come late, so wait for
    # that popup to come and go before moving the pointer.
    let_popup_pass(p, "a popup at start")
    (left, top, right, bottom, style, exstyle), target = popup_after_moves(p, ((900, 500), (1000, 600), (900, 500)))
    check(exstyle & 0x8, f"the popup is not topmost (exstyle {exstyle:#x})")
    check(not style & 0x00C00000, f"the popup has a caption (style {style:#x})")
    check(style & 0x80000000, f"the popup is not a popup window (style {style:#x})")
    check_centred((left, top, right, bottom), target)
    check(wait_until(lambda: p.probe("splash") == "none", 4), "the popup did not close by its timer")








def test_a_second_start_shows_the_hidden_window_and_ends(p):
    p.write_settings(settings_file())
    running = p.start()
    p.wait_main_state("hidden")

    second = p.start("an-ignored-parameter")
    check(exited(second, 15) == 0, "the second start did not end with exit code 0")
    p.wait_main_state("visible", timeout=5)

    third = p.start()
    check(exited(third, 15) == 0, "a start while the window is visible did not end with exit code 0")
    check(p.main_state() == "visible" and running.poll() is None, "the running instance changed")

    p.close_main(running)
    after = p.start()
    p.wait_main_state("hidden")
    check(exited(after, 2) is None, "the start after the instance closed did not become the running instance")
    p.close_main(after)


def test_two_starts_at_once_leave_one_instance(p):
    p.write_settings(settings_file())
    first, second = p.start(), p.start()
    # The start that gives way waits for the other's window and shows it.
    p.wait_main_state("visible")
    ended = wait_until(lambda: [x for x in (first, second) if x.poll() is not None], 15)
    check(len(ended) == 1, f"{len(ended)} of the two simultaneous starts ended")
    check(ended[0].returncode == 0, "the start that gave way did not end with exit code 0")
    check(exited(first if ended[0] is second else second, 1) is None, "the remaining instance ended")


def test_hostile_copy_data_is_ignored_and_the_exact_request_shows(p):
    p.write_settings(settings_file())
    running = p.start()
    p.wait_main_state("hidden")
    for case in ("null-lparam", "null-data", "no-nul", "lower-case", "trailing-text"):
        check(p.probe("copydata", case) == "sent", f"could not send {case}")
        check(running.poll() is None, f"the program ended on {case}")
        check(p.main_state() == "hidden", f"the window was shown on {case}")
    check(p.probe("copydata", "after-nul") == "sent", "could not send after-nul")
    p.wait_main_state("visible", timeout=5)


def test_hostile_messages_leave_the_hidden_window_alone(p):
    seed = run_seed()
    print(f"     hostile messages: seed {seed}")
    p.write_settings(settings_file())
    running = p.start()
    p.wait_main_state("hidden")
    for barrage in ("hostile-copydata", "hostile-drop"):
        answer = p.probe(barrage, str(seed), "4000", timeout=120)
        check(answer == "ok", f"{barrage} seed {seed}: {answer}")
        check(running.poll() is None, f"the program ended during {barrage} (seed {seed})")
    check(p.probe("copydata", "exact") == "sent", "could not send the request")
    p.wait_main_state("visible", timeout=5)


def storm(p, starts=20):
    """Starts the program starts times at once while counting how often the
    settings window turns visible; returns the processes and the count."""
    stop = os.path.join(p.path, "drive_c", "stop-counting")
    with tempfile.TemporaryFile() as out:
        counter = subprocess.Popen(p.command(p.probe_exe, "count-shows", "C:\\stop-counting"), env=p.env,
                                   stdin=subprocess.DEVNULL, stdout=out, stderr=p.log)
        p.processes.append(counter)
        processes = [p.start() for _ in range(starts)]
        ended = wait_until(lambda: sum(x.poll() is not None for x in processes) >= starts - 1, 60)
        check(ended, f"only {sum(x.poll() is not None for x in processes)} of {starts} starts ended")
        p.wait_main_state("visible", timeout=15)
        time.sleep(1)  # a second show would come now
        open(stop, "wb").close()
        check(exited(counter, 10) == 0, "the show counter did not end")
        out.seek(0)
        return processes, int(out.read().decode().strip())


def test_twenty_starts_at_once_leave_one_instance_that_shows_once(p):
    p.write_settings(settings_file())
    processes, shows = storm(p)
    running = [x for x in processes if x.poll() is None]
    check(len(running) == 1, f"{len(running)} of the starts are running")
    codes = [x.returncode for x in processes if x.poll() is not None]
    check(codes == [0] * 19, f"the starts that gave way ended with {codes}")
    check(shows == 1, f"the settings window turned visible {shows} times")


def test_twenty_starts_at_once_show_a_running_instance_once(p):
    p.write_settings(settings_file())
    running = p.start()
    p.wait_main_state("hidden")
    processes, shows = storm(p)
    check(exited(running, 0.1) is None, "the running instance ended")
    check(wait_until(lambda: all(x.poll() is not None for x in processes), 15), "a start did not end")
    codes = [x.returncode for x in processes]
    check(codes == [0] * 20, f"the starts ended with {codes}")
    check(shows == 1, f"the settings window turned visible {shows} times")


def test_interrupted_saves_leave_the_old_or_the_new_file(p):
    """Kills the program at random moments of its save on closing."""
    seed = run_seed()
    rounds = int(os.environ.get("TARNWICK_E2E_SAVE_ROUNDS", "15"))
    chance = random.Random(seed)
    # The values the program writes, laid out otherwise: a save rewrites
    # the layout, so the old and the new bytes differ.
    old = settings_file(cursor=3).replace(b"\n", b"\r\n").replace(b"\t", b"  ")

    def close_shown(kill_after=None):
        """Closes the shown window: whole, returning how long after asking
        the file changed, or killed kill_after seconds after asking."""
        p.write_settings(old)
        running = p.start()
        p.wait_main_state("hidden")
        check(p.probe("copydata", "exact") == "sent", "could not send the request")
        p.wait_main_state("visible", timeout=5)
        started = time.monotonic()
        killer = threading.Timer(kill_after or 0, running.kill)
        if kill_after is not None:
            killer.start()
        posted = p.probe("close-main") == "posted"
        if kill_after is None:
            check(posted, "no settings window to close")
            check(wait_until(lambda: p.read_settings() != old, 10, 0.005), "the close saved nothing")
            saved = time.monotonic() - started
            check(exited(running, 15) == 0, "the program did not end after its close")
            return saved
        # The kill may come before the close is even asked for.
        killer.join()
        running.wait()
        check(wait_until(lambda: state_after_kill() == "none", 10), "the killed program's window stayed")
        return None

    def state_after_kill():
        # Seen once in some hundred kills: a probe started just after one
        # ended with an error and no output. Logged, and asked again.
        try:
            return p.main_state()
        except Failure as error:
            p.log.write(f"{error}\n".encode())
            return None

    took = close_shown()
    new = p.read_settings()
    check(new != old and b'"9">3</Cursor>' in new, f"a whole close wrote:\n{new.decode()}")
    took = min(took, close_shown())  # the machine's noise only slows
    check(p.read_settings() == new, "two whole closes wrote different files")
    outcomes = {"old": 0, "new": 0}
    mid_save = 0
    for _ in range(rounds):
        close_shown(kill_after=chance.uniform(0, 1.2 * took))
        content = p.read_settings()
        check(content in (old, new), f"the settings file is neither the old nor the new one:\n{content!r}")
        xml.etree.ElementTree.fromstring(content)
        outcomes["old" if content == old else "new"] += 1
        leftovers = glob.glob(p.settings_path() + ".~*")
        mid_save += bool(leftovers)
        check(len(leftovers) <= 1, f"temporary files pile up: {leftovers}")
    print(f"     interrupted saves: seed {seed}, a close saves {took * 1000:.0f} ms after asking; {rounds} kills "
          f"spread over 1.2 times that: {outcomes['old']} left the old file, {outcomes['new']} the new, "
          f"{mid_save} a temporary file beside it")


def test_no_data_folder_ends_silently(p):
    # A file where the maker's folder belongs: neither level can be made.
    with open(os.path.join(p.appdata(), "Fellmoor"), "wb"):
        pass
    process = p.start()
    check(exited(process, 15) == 0, "the program did not end with exit code 0 without its data folder")
    check(p.main_state() == "none", "a settings window exists without a data folder")
