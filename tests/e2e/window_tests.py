"""The settings window and the popup driven as a user drives them: real
clicks and keys through xdotool, the real exe."""

import subprocess
import xml.etree.ElementTree

from under_wine import FIRST_RUN_SETTINGS, check, exited, run_helper, settings_file, wait_until



def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def lookout(p, *args):
    return run_helper(p, "e2e_lookout.exe", *args)


def focus(p):
    """(active window's class, focused window's class, its text)."""
    active, focused, *text = lookout(p, "focus").split(" ", 2) + [""]
    return active, focused, text[0]


def wait_focus(p, expected, what, timeout=5):
    seen = wait_until(lambda: focus(p) == expected, timeout)
    check(seen, f"{what}: the focus is {focus(p)}, not {expected}")


FIRST_CONTROL = ("TMainForm", "Button", "中")
DISPLAY_TIME = ("TMainForm", "TComboBox", "3秒")
IDLE_TIME = ("TMainForm", "TComboBox", "60秒")


def test_a_preview_takes_the_key_that_closes_it_and_the_window_gets_its_focus_back(p):
    running = p.start()
    p.wait_main_state("visible")
    wait_focus(p, FIRST_CONTROL, "the window as first shown")
    # One monitor: the sound group is off, so Tab goes round three controls.
    for keys, expected in ((["Tab"], DISPLAY_TIME), (["Tab"], IDLE_TIME), (["Tab"], FIRST_CONTROL),
                           (["shift+Tab"], IDLE_TIME)):
        xdotool("key", *keys)
        wait_focus(p, expected, f"after {' '.join(keys)}")

    x, y = lookout(p, "picture-centre").split()
    xdotool("mousemove", x, y)
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    popup = wait_until(lambda: p.probe("splash") != "none", 5)
    check(popup, "no popup after a double click on the picture")
    check(focus(p)[0] == "TSplashForm", f"the popup is not the active window: {focus(p)}")
    # The idle-time list had the focus: a "2" reaching it would pick 20秒.
    xdotool("key", "2")
    check(wait_until(lambda: p.probe("splash") == "none", 1.5), "a key did not close the popup")
    wait_focus(p, IDLE_TIME, "after the popup closed")
    check(lookout(p, "taskbar") == "visible", "the open window lost its taskbar entry to the popup")
    p.close_main(running)
    check(p.read_settings() == FIRST_RUN_SETTINGS,
              f"a setting changed while the popup was up:\n{p.read_settings().decode()}")


def test_no_size_selected_stays_so_through_the_focus_until_a_button_is_clicked(p):
    # "Size" -5 and "Wav" -2 select no button in either group. The window
    # opens with the focus on the size group's first button, and Tab comes
    # round to it again: neither is a pick of the user's.
    p.write_settings(settings_file(size=-5, wav=-2, first=True))
    running = p.start()
    p.wait_main_state("visible")
    unpicked = ("TMainForm", "Button", "大")
    wait_focus(p, unpicked, "the window as first shown")
    for expected in (DISPLAY_TIME, IDLE_TIME, unpicked):
        xdotool("key", "Tab")
        wait_focus(p, expected, "after Tab")
    p.close_main(running)
    check(saved(p, "Size", "Wav") == ("-1", "-1"), f"showing the window picked a button: {saved(p, 'Size', 'Wav')}")

    running = p.start()
    p.wait_main_state("hidden")
    check(exited(p.start(), 15) == 0, "the second start did not end with exit code 0")
    p.wait_main_state("visible", timeout=5)
    x, y = lookout(p, "button-centre", "小").split()
    xdotool("mousemove", x, y)
    xdotool("click", "1")
    wait_focus(p, ("TMainForm", "Button", "小"), "after a click on 小")
    p.close_main(running)
    check(saved(p, "Size", "Wav") == ("2", "-1"), f"a click on 小 was not saved: {saved(p, 'Size', 'Wav')}")


def saved(p, *keys):
    """The values of keys in the settings file."""
    config = xml.etree.ElementTree.fromstring(p.read_settings()).find("Config")
    return tuple(config.find(key).text for key in keys)


def test_a_second_start_brings_the_window_to_the_front_with_its_taskbar_entry(p):
    p.write_settings(settings_file())
    running = p.start()
    p.wait_main_state("hidden")
    check(lookout(p, "taskbar") == "hidden", "a hidden window has a taskbar entry")
    check(exited(p.start(), 15) == 0, "the second start did not end with exit code 0")
    p.wait_main_state("visible", timeout=5)
    check(lookout(p, "taskbar") == "visible", "the taskbar entry did not come back")
    check(wait_until(lambda: lookout(p, "foreground") == "TMainForm", 5),
              f"the shown window is not in front: {lookout(p, 'foreground')}")
    wait_focus(p, FIRST_CONTROL, "the window shown by the request")

    # Another program covers the open window; starting Tarnwick again is how
    # the user gets it back.
    cover(p)
    check(wait_until(lambda: lookout(p, "foreground") == "Notepad", 10),
              f"notepad did not come to the front: {lookout(p, 'foreground')}")
    check(exited(p.start(), 15) == 0, "the third start did not end with exit code 0")
    check(wait_until(lambda: lookout(p, "foreground") == "TMainForm", 5),
              f"the covered window did not come to the front: {lookout(p, 'foreground')}")
    check(running.poll() is None, "the running instance ended")
    p.close_main(running)


def cover(p):
    """Starts Wine's notepad in the test's prefix, ended with the prefix."""
    p.processes.append(subprocess.Popen(p.command("notepad.exe"), env=p.env, stdin=subprocess.DEVNULL,
                                        stdout=p.log, stderr=p.log))
