"""The program in a user's day: no popup over another program's full-screen
window, a still picture when the system's animation effects are off, and
Alt+F4 on the popup closing it as a key does."""

import subprocess
import time

from animation_tests import make_animation, screen
from popups import full_screen, let_popup_pass, no_popup_after_moves, popup_after_moves
from under_wine import check, pointer_move, run_helper, settings_file, wait_until


def test_no_popup_over_a_full_screen_window_and_the_next_after_it_closes(p):
    # No idle time: every move after a rest would show a one-second popup.
    p.write_settings(settings_file(cursor=30, splash=0))
    pointer_move(300, 300)
    p.start()
    p.wait_main_state("hidden")
    let_popup_pass(p, "a popup at start")
    window = full_screen(p, 300, 300)
    no_popup_after_moves(p, ((600, 400), (300, 300), (600, 400)))
    window.kill()
    window.wait()
    check(wait_until(lambda: run_helper(p, "e2e_lookout.exe", "foreground") != "E2eFullScreen", 10),
          "the full-screen window stayed")
    popup_after_moves(p, ((300, 300), (600, 400), (300, 300)))


def popup_frames_differ(p):
    """Shows a popup and reads it twice, a second apart, once it has surely
    painted its first frame: whether they differ."""
    (left, top, right, bottom, _, _), _ = popup_after_moves(p, ((600, 400), (640, 400), (600, 400)))
    time.sleep(1)
    first = screen(p, left, top, right, bottom)
    time.sleep(1)
    differ = screen(p, left, top, right, bottom) != first
    check(wait_until(lambda: p.probe("splash") == "none", 6), "the popup outlived its lifetime")
    return differ


def animations(p, state):
    check(run_helper(p, "e2e_inject.exe", "animations", state) == "set", f"could not set the animations {state}")


def test_with_animation_effects_off_a_gif_shows_still_from_the_next_popup(p):
    # Four-second popups of a clip whose ball crosses the picture.
    picture, _ = make_animation(p, 100, "ball.gif")
    p.write_settings(settings_file(cursor=30, splash=3, picture=picture))
    pointer_move(600, 400)
    p.start()
    p.wait_main_state("hidden")
    let_popup_pass(p, "a popup at start")
    check(popup_frames_differ(p), "the GIF did not play with the animation effects on")
    animations(p, "off")
    check(not popup_frames_differ(p), "the GIF played with the animation effects off")
    animations(p, "on")
    check(popup_frames_differ(p), "the GIF did not play again with the animation effects back on")


def test_alt_f4_on_a_preview_closes_it_and_the_watcher_goes_on(p):
    # No idle time and popups without a lifetime: only a dismissal ends one.
    p.write_settings(settings_file(cursor=30, splash=10, first=True))
    running = p.start()
    p.wait_main_state("visible")
    x, y = run_helper(p, "e2e_lookout.exe", "picture-centre").split()
    subprocess.run(["xdotool", "mousemove", x, y, "click", "--repeat", "2", "--delay", "80", "1"], check=True)
    check(wait_until(lambda: p.probe("splash") != "none", 5), "no preview after a double click on the picture")
    subprocess.run(["xdotool", "key", "alt+F4"], check=True)
    check(wait_until(lambda: p.probe("splash") == "none", 3), "Alt+F4 did not close the preview")
    check(wait_until(lambda: run_helper(p, "e2e_lookout.exe", "taskbar") == "visible", 3),
          "the settings window lost its taskbar entry to the closed preview")
    # Minimised, the watcher shows the next movement's popup.
    check(p.probe("minimize-main") == "posted", "no settings window to minimise")
    p.wait_main_state("hidden")
    popup_after_moves(p, ((300, 300), (600, 400), (300, 300)))
    p.close_main(running)
