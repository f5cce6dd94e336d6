#!/usr/bin/env python3
"""Real-window tests of Quorbel: the built program on an X display of its own,
driven with real X input and read back from the clipboard and the screen.

Each case copies the program with its data and web folders into a temporary
directory (so the settings and series files are the case's own), starts it on
a private Xvfb display, finds its window with xdotool, clicks at the places the
layout tables give, and reads the answer with xclip while the program runs.
Then the program is installed into a temporary prefix, and the installed
program passes a reading and a settings case, and its desktop files validate.
Last, the Debian package is built (scripts/package) and unpacked with dpkg-deb
into a temporary folder, and the program there answers its command line,
checks a reading against a series file of the package, opens the «Сервис»
windows, and the package's desktop files validate.

Usage: quorbel_e2e.py --build BUILD_DIR [--artifacts DIR] [-k SUBSTRING]

A failing case prints what it expected and what it saw, and leaves a
screenshot of the display in the artifacts folder. Every process the suite
starts is ended by its id, on failure and on interruption too. Standard
library only.
"""

import argparse
import os
import pwd
import re
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import traceback

TITLE = "Quorbel v.1.20"
OPTIONS_TITLE = "Настройки"
DETAILS_TITLE = "Подробнее о номинале"
READINGS_TITLE = "Другие прочтения"
MARKING_TITLE = "Номинал → маркировка"
LOG_TITLE = "Журнал прочтений"
COMBINE_TITLE = "Подбор номинала"

# --- The layout, in twips, as the layout tables give it ------------------------


def px(twips):
    """Twips to pixels at 96 dpi, a half pixel rounding to the nearer one."""
    return (twips + 7) // 15


CLIENT = (0, 0, 8430, 6105)
COMBO1 = (5760, 1680, 735, 315)
CLEAR = (3600, 4680, 1575, 255)
LABNOM_ROW = (0, 5040, 8430, 375)  # labnom and otvt, wherever CenterResult puts them
WARNING = (240, 5520, 7695, 495)
TIMER = (7080, 0, 1335, 255)
POL1 = (360, 3360, 8040 - 360, 15)
BAND_COUNTS = ["3", "4", "5", "6"]


def slot(k):
    return (3380 + 255 * (k - 1), 1005, 195, 375)


def swatch(row, column):
    return (3720 + 360 * column, 2280 + 480 * (row - 1), 255, 255)


# Every colour keeps its column in every row.
COLUMN = {
    "black": 0, "brown": 1, "red": 2, "orange": 3, "yellow": 4, "green": 5,
    "blue": 6, "violet": 7, "grey": 8, "white": 9, "silver": 10, "gold": 11,
}
# Rows a reading visits, by band count; six bands come back to row 5 for the TCR.
ROWS = {"3": [1, 2, 4], "4": [1, 2, 4, 5], "5": [1, 2, 3, 4, 5], "6": [1, 2, 3, 4, 5, 5]}

# The options dialog; the option buttons' places are inside Frame1 at 0, 0.
OPTIONS_DIALOG = (1755, 1650, 3030, 2085)


def option_button(k):
    return (120, 240 + 240 * (k - 1), 2295, 255)


VISIBTIME = (120, 1440, 2895, 255)
CMD_OK = (0, 1800, 3015, 255)

WHITE = (255, 255, 255)
BLANK_SLOT = (219, 219, 219)
RED_LINE = (255, 0, 0)
DARK_RED = (192, 0, 0)
GREEN = (0, 192, 0)
CLOCK_BACK = (0, 0, 0)

SHIPPED_E12 = b"1.0\r\n1.2\r\n1.5\r\n1.8\r\n2.2\r\n2.7\r\n3.3\r\n3.9\r\n4.7\r\n5.6\r\n6.8\r\n8.2\r\n"

WAIT = 5.0  # seconds for anything the program should do in reply to input
DOUBLE_CLICK_GAP = 0.6  # seconds: beyond the 400 ms within which two clicks are a double-click


class Failure(Exception):
    """A case's verdict: what was expected and what was seen."""


def wait_for(what, probe, timeout=WAIT, interval=0.05):
    """Polls probe() until it returns something true; fails after timeout.
    probe may return (ok, seen) to have the last sight quoted in the failure."""
    deadline = time.monotonic() + timeout
    seen = None
    while True:
        result = probe()
        ok, seen = result if isinstance(result, tuple) else (result, result)
        if ok:
            return seen
        if time.monotonic() >= deadline:
            raise Failure(f"{what}: not within {timeout:g} s; last seen: {seen!r}")
        time.sleep(interval)


# --- Processes ------------------------------------------------------------------


class Processes:
    """Every process the suite starts, so that each is ended by its id."""

    def __init__(self):
        self.running = []

    def start(self, args, **kwargs):
        proc = subprocess.Popen(args, **kwargs)
        self.running.append(proc)
        return proc

    def end(self, proc, timeout=3.0):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(timeout)
        if proc in self.running:
            self.running.remove(proc)

    def end_all(self):
        for proc in reversed(list(self.running)):
            self.end(proc)


PROCESSES = Processes()


def holds(path, expected):
    """A probe for wait_for: whether the file at path holds exactly these bytes."""
    def probe():
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as error:
            return False, str(error)
        return data == expected, data
    return probe


def run(args, timeout=10.0, env=None, check=True):
    """Runs a short command to its end; its output as text."""
    try:
        done = subprocess.run(args, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired as error:
        raise Failure(f"{' '.join(args)}: no end within {timeout:g} s") from error
    if check and done.returncode != 0:
        raise Failure(f"{' '.join(args)}: exit status {done.returncode}: "
                      f"{done.stderr.decode(errors='replace').strip()}")
    return done


class Display:
    """A private Xvfb display on a number the server picks itself."""

    def __init__(self, size="1280x1024"):
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets whenever its last client
        # leaves, as between a program's exit and its restart, and a program
        # that connects during the reset is refused. Its messages go to a file,
        # since a pipe nobody reads would stall the server once full.
        self.log = tempfile.TemporaryFile()
        self.proc = PROCESSES.start(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([read_end], [], [], max(left, 0))
            if not ready:
                os.close(read_end)
                raise Failure("Xvfb gave no display number within 10 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                os.close(read_end)
                self.log.seek(0)
                raise Failure(f"Xvfb ended: {self.log.read().decode(errors='replace')}")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)

    def x(self, *args, timeout=10.0, check=True):
        return run(list(args), timeout=timeout, env=self.env, check=check)

    def screenshot(self):
        return Image(self.x("import", "-window", "root", "-depth", "8", "ppm:-").stdout)

    def save_screenshot(self, path):
        self.x("import", "-window", "root", path, check=False)

    def clipboard(self):
        done = self.x("xclip", "-o", "-selection", "clipboard", timeout=3, check=False)
        return done.stdout.decode("utf-8", errors="replace") if done.returncode == 0 else None

    def windows(self, pid):
        """The program's mapped windows, with their names."""
        done = self.x("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        found = {}
        for wid in done.stdout.decode().split():
            name = self.x("xdotool", "getwindowname", wid, check=False)
            found[wid] = name.stdout.decode("utf-8", errors="replace").rstrip("\n")
        return found

    def geometry(self, wid):
        out = self.x("xdotool", "getwindowgeometry", "--shell", wid).stdout.decode()
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def click(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def double_click(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")

    def park_pointer(self):
        """Away from every window, so that no tooltip covers what is looked at."""
        self.x("xdotool", "mousemove", "1279", "1023")

    def key(self, wid, key):
        # Without a window manager only an explicit focus gives a window the keys.
        self.x("xdotool", "windowfocus", "--sync", wid)
        self.x("xdotool", "key", key)

    def type(self, wid, text):
        self.x("xdotool", "windowfocus", "--sync", wid)
        self.x("xdotool", "type", "--delay", "20", text)

    def close(self):
        PROCESSES.end(self.proc)
        self.log.close()


class Image:
    """A screenshot as binary PPM."""

    def __init__(self, ppm):
        fields = []
        pos = 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"screenshot is not an 8-bit PPM: {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[pos + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def region(self, x, y, w, h):
        return [self.at(i, j) for j in range(y, y + h) for i in range(x, x + w)]


def near(pixel, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


# --- The program ------------------------------------------------------------------


class Program:
    """One run of the program from the case's folder, and its main window."""

    def __init__(self, display, case):
        self.display = display
        self.case = case
        self.log = open(os.path.join(case.root, "program.log"), "ab")
        env = {k: v for k, v in display.env.items() if not k.startswith("LC_")}
        # The answers carry the Russian decimal comma; the settings and the
        # configuration folder are the case's own.
        env.update(LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb", HOME=case.home,
                   XDG_CONFIG_HOME=case.config, XDG_RUNTIME_DIR=case.runtime)
        self.proc = PROCESSES.start(case.command(), env=env, cwd=case.root,
                                    stdout=self.log, stderr=subprocess.STDOUT)
        self.wid = wait_for("the main window appears", self._main_window)
        self.client = self._find_client()

    def _main_window(self):
        if self.proc.poll() is not None:
            raise Failure(f"the program ended at start with status {self.proc.returncode}")
        windows = self.display.windows(self.proc.pid)
        for wid, name in windows.items():
            if name == TITLE:
                return True, wid
        return False, windows

    def _find_client(self):
        """The client area's top-left: the window's left edge, and the row of
        the etched rule (dark grey over white) that lies right below the menu."""
        x, y, w, h = self.display.geometry(self.wid)
        span = min(w, px(TIMER[0])) - 1  # the clock may cover the rule's right end

        def probe():
            shot = self.display.screenshot()
            for row in range(y, y + h - 1):
                if all(shot.at(x + i, row) == (128, 128, 128) for i in range(span)) and \
                        all(shot.at(x + i, row + 1) == WHITE for i in range(span)):
                    return True, (x, row)
            return False, f"no etched rule in window {x},{y} {w}x{h}"

        origin = wait_for("the etched rule under the menu bar", probe)
        client_w, client_h = px(CLIENT[2]), px(CLIENT[3])
        if w != client_w or y + h - origin[1] != client_h:
            raise Failure(f"client area {w}x{y + h - origin[1]}, expected {client_w}x{client_h}")
        return origin

    def point(self, place, dx=None, dy=None):
        """Screen point inside a client control: its centre unless offsets are given."""
        left, top, width, height = (px(v) for v in place)
        return (self.client[0] + left + (width // 2 if dx is None else dx),
                self.client[1] + top + (height // 2 if dy is None else dy))

    def click(self, place, **offsets):
        self.display.click(*self.point(place, **offsets))

    def key(self, key):
        self.display.key(self.wid, key)

    def pixel(self, place, dx=None, dy=None, shot=None):
        shot = shot or self.display.screenshot()
        return shot.at(*self.point(place, dx, dy))

    def region(self, place, shot=None):
        shot = shot or self.display.screenshot()
        left, top, width, height = (px(v) for v in place)
        return shot.region(self.client[0] + left, self.client[1] + top, width, height)

    def popup(self, exclude):
        """A newly mapped window of the program other than those in `exclude`."""
        for wid, _name in self.display.windows(self.proc.pid).items():
            if wid not in exclude:
                return True, wid
        return False, None

    def choose_band_count(self, count):
        """Opens Combo1's list with the mouse and clicks the item `count`."""
        before = set(self.display.windows(self.proc.pid))
        self.click(COMBO1)
        popup = wait_for("Combo1's list opens", lambda: self.popup(before))
        x, y, w, h = wait_for("Combo1's list is drawn", lambda: self._drawn(popup))
        item = BAND_COUNTS.index(count)
        # Four items of equal height inside a one-pixel frame.
        # The list ignores a release that comes within a double-click
        # interval of its opening; then the click is repeated, on the item that
        # is still under the pointer.
        for attempt in range(5):
            self.display.click(x + w // 2, y + 1 + (h - 2) * (2 * item + 1) // 8)
            try:
                wait_for("Combo1's list closes", lambda: popup not in self.display.windows(self.proc.pid),
                         timeout=1.0)
                return
            except Failure:
                if attempt == 4:
                    raise

    def _drawn(self, wid):
        """A window's geometry once it shows dark text, twice at the same place."""
        geometry = self.display.geometry(wid)
        x, y, w, h = geometry
        dark = sum(max(p) < 100 for p in self.display.screenshot().region(x + 2, y + 2, w - 4, h - 4))
        stable = dark > 10 and self.display.geometry(wid) == geometry
        return stable, geometry if stable else f"{geometry}, {dark} dark pixels"

    def pick(self, row, colour):
        self.click(swatch(row, COLUMN[colour]))

    def read(self, count, colours, choose=True):
        if choose:
            self.choose_band_count(count)
        last = None
        for row, colour in zip(ROWS[count], colours):
            # Two clicks on one place in quick succession are a double-click,
            # whose second press picks nothing: as a user would, wait longer
            # between them (six bands, the same colour for tolerance and TCR).
            if (row, colour) == last:
                time.sleep(DOUBLE_CLICK_GAP)
            self.pick(row, colour)
            last = (row, colour)
        self.display.park_pointer()

    def wait_clipboard(self, expected):
        return wait_for(f"clipboard holds {expected!r}",
                        lambda: (lambda text: (text == expected, text))(self.display.clipboard()))

    def warning_colours(self):
        """How many pixels of the warning line are dark red, and how many green."""
        pixels = self.region(WARNING)
        return (sum(near(p, DARK_RED) and p[0] > 150 for p in pixels),
                sum(near(p, GREEN) and p[1] > 150 for p in pixels))

    def wait_warning(self, colour_name):
        def probe():
            red, green = self.warning_colours()
            ok = (red > 20 and green == 0) if colour_name == "dark red" else (green > 20 and red == 0)
            return ok, f"{red} dark red and {green} green pixels"
        return wait_for(f"the warning line is {colour_name}", probe)

    def clock_shown(self, shot=None):
        return sum(p == CLOCK_BACK for p in self.region(TIMER, shot)) > 100

    def slot_colours(self, shot=None):
        shot = shot or self.display.screenshot()
        # Two pixels inside the slot's top-left corner: clear of its "?" caption.
        return [self.pixel(slot(k), 2, 2, shot) for k in range(1, 7)]

    def answer_row_blank(self, shot=None):
        pixels = self.region(LABNOM_ROW, shot)
        return all(p == pixels[0] for p in pixels)

    def options_dialog(self):
        windows = self.display.windows(self.proc.pid)
        for wid, name in windows.items():
            if name == OPTIONS_TITLE:
                return True, wid
        return False, windows

    def wait_exit(self, timeout=WAIT):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired as error:
            raise Failure(f"the program still runs {timeout:g} s later") from error

    def stop(self):
        PROCESSES.end(self.proc)
        self.log.close()


class Case:
    """A case's own folder: the program's copy or install, home and configuration."""

    def __init__(self, name, display, build, installed_prefix=None, read_only_data=False, other_user=False):
        self.name = name
        self.display = display
        self.root = tempfile.mkdtemp(prefix=f"quorbel-e2e-{name}-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.root, "config")
        self.runtime = os.path.join(self.root, "runtime")
        for folder in (self.home, self.config, self.runtime):
            os.makedirs(folder, mode=0o700)
        # With a data folder the program cannot write to. Root writes
        # anywhere, so then the program runs as the user nobody, and the
        # folders it must write to become that user's.
        self.run_as = None
        self.read_only_data = read_only_data
        if installed_prefix:
            self.executable = os.path.join(installed_prefix, "bin", "quorbel")
            self.data = os.path.join(installed_prefix, "share", "quorbel", "data")
        else:
            program = os.path.join(self.root, "program")
            os.makedirs(program)
            for name in ("quorbel", "libquorbel_gui.so", "libquorbel_tools.so"):
                shutil.copy2(os.path.join(build, name), program)
            for folder in ("data", "web"):
                shutil.copytree(os.path.join(build, folder), os.path.join(program, folder))
            self.executable = os.path.join(program, "quorbel")
            self.data = os.path.join(program, "data")
        self.programs = []
        # other_user: the program runs as the user nobody when the suite runs
        # as root, so that a read-only file is read-only to it.
        if read_only_data or other_user:
            if os.geteuid() == 0:
                nobody = pwd.getpwnam("nobody")
                self.run_as = (nobody.pw_uid, nobody.pw_gid)
                os.chmod(self.root, 0o755)
                for folder in (self.home, self.config, self.runtime):
                    os.chown(folder, *self.run_as)
                # The temporary prefix is private to root; open it for reading.
                top = os.path.realpath(tempfile.gettempdir())
                folder = os.path.realpath(os.path.dirname(self.executable))
                while folder.startswith(top + os.sep):
                    os.chmod(folder, os.stat(folder).st_mode | 0o005)
                    folder = os.path.dirname(folder)
            elif read_only_data:
                os.chmod(self.data, 0o555)

    def command(self):
        if self.run_as is None:
            return [self.executable]
        uid, gid = self.run_as
        return ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups", "--", self.executable]

    def start(self):
        program = Program(self.display, self)
        self.programs.append(program)
        return program

    def data_file(self, name):
        return os.path.join(self.data, name)

    def log_tail(self):
        try:
            with open(os.path.join(self.root, "program.log"), "rb") as log:
                return log.read()[-2000:].decode(errors="replace")
        except OSError:
            return ""

    def finish(self):
        for program in self.programs:
            program.stop()
        if self.read_only_data and self.run_as is None:
            os.chmod(self.data, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- Cases ---------------------------------------------------------------------

READINGS = [
    # band count, colours row by row, clipboard text
    ("3", ["yellow", "violet", "red"], "4,7 кОм ±20%"),
    ("4", ["orange", "orange", "green", "silver"], "3,3 МОм ±10%"),
    ("5", ["yellow", "violet", "green", "brown", "red"], "4,75 кОм ±2%"),
    ("6", ["red", "red", "violet", "brown", "brown", "brown"], "2,27 кОм ±1%"),
    # The commonest 1 % parts: a third digit of black.
    ("5", ["brown", "black", "black", "red", "brown"], "10 кОм ±1%", "third_digit_black"),
    ("6", ["brown", "black", "black", "brown", "brown", "brown"], "1000 Ом ±1%", "third_digit_black"),
]


def reading_case(count, colours, expected, kind=None):
    def case(c):
        program = c.start()
        program.read(count, colours)
        program.wait_clipboard(expected)
        check(not program.answer_row_blank(), "the answer line shows nothing")
        if count == "6":
            # The TCR is shown in the window but never copied.
            text = program.display.clipboard()
            check("TKC" not in text and "ppm" not in text, f"clipboard carries the TCR: {text!r}")
    case.__name__ = f"reading_{count}_bands" + (f"_{kind}" if kind else "")
    return case


def case_third_digit_black_by_digit_keys(c):
    """Band count, Tab, the digits as they are read and Enter on the tolerance
    (and the TCR) the focus comes to: every 0 lands where it is read."""
    for keys, expected in ((["5", "Tab", "1", "0", "0", "2", "Return"], "10 кОм ±1%"),
                           # After a brown tolerance the focus moves on to red, 50 ppm/K.
                           (["6", "Tab", "1", "0", "0", "1", "Return", "Return"], "1000 Ом ±1%")):
        program = c.start()  # the focus starts on the band count
        for key in keys:
            program.key(key)
        program.wait_clipboard(expected)
        wait_for("the third slot is black",
                 lambda: (lambda seen: (seen[2] == (0, 0, 0), seen))(program.slot_colours()))
        program.stop()


def case_menus_from_the_keyboard(c):
    """F10 opens «Файл» and Alt with a menu's letter opens that menu; a
    letter in the open menu picks its item."""
    program = c.start()
    x, _y, _w, _h = program.display.geometry(program.wid)
    for key, name, left_of in (("F10", "«Файл»", 40), ("alt+Cyrillic_ef", "«Файл»", 40),
                               ("alt+Cyrillic_es", "«Сервис»", None)):
        before = set(program.display.windows(program.proc.pid))
        program.key(key)
        menu = wait_for(f"{key} opens {name}", lambda: program.popup(before))
        menu_x = wait_for(f"{name} is drawn", lambda: program._drawn(menu))[0]
        # «Файл» opens at the bar's left end, «Сервис» right of it.
        if left_of is not None:
            check(menu_x - x < left_of, f"{key} opened a menu at x {menu_x - x}, not «Файл» at the bar's left end")
        else:
            check(menu_x - x >= 40, f"{key} opened a menu at x {menu_x - x}, where «Файл» opens")
        if name == "«Сервис»":
            program.display.key(menu, "Cyrillic_de")  # «Другие прочтения…»
            wid = tool_window(program, READINGS_TITLE)
            program.display.key(wid, "Escape")
            wait_for("Esc closes the window", lambda: wid not in program.display.windows(program.proc.pid))
        else:
            program.display.key(menu, "Escape")
            program.display.key(program.wid, "Escape")
            wait_for(f"Esc closes {name}", lambda: menu not in program.display.windows(program.proc.pid))


def case_band_count_by_mouse(c):
    program = c.start()
    program.choose_band_count("4")

    def slots_for(in_use):
        expected = [WHITE] * in_use + [BLANK_SLOT] * (6 - in_use)
        return lambda: (lambda seen: (seen == expected, seen))(program.slot_colours())

    wait_for("four white slots and two blank ones", slots_for(4))
    check(program.pixel(POL1, dx=10, dy=0) == RED_LINE, "row 3 is not struck out for four bands")
    program.choose_band_count("6")
    wait_for("six white slots", slots_for(6))
    check(program.pixel(POL1, dx=10, dy=0) != RED_LINE, "row 3 still struck out for six bands")
    # Chosen from the list, the keys go to row 1: digits pick at once.
    program.key("2")
    program.key("7")
    wait_for("the digits 2 and 7 paint the first two slots",
             lambda: (lambda seen: (seen[:2] == [(255, 0, 0), (255, 0, 255)], seen))(program.slot_colours()))


def case_double_click_is_one_pick(c):
    """A double-click on the six-band tolerance picks it alone: the TCR swatch
    that row 5 then shows under the pointer is not picked by the second press."""
    program = c.start()
    program.read("6", ["red", "red", "violet", "brown"])
    program.display.double_click(*program.point(swatch(5, COLUMN["brown"])))
    program.display.park_pointer()
    brown = wait_for("the tolerance slot turns brown",
                     lambda: (lambda seen: (seen[4] != WHITE, seen))(program.slot_colours()))[4]
    time.sleep(0.5)  # time for a second pick to show, to be sure none did
    shot = program.display.screenshot()
    check(program.slot_colours(shot)[5] == WHITE,
          f"the TCR slot is {program.slot_colours(shot)[5]}, not white: the second press picked it")
    check(program.answer_row_blank(shot), "an answer is shown, though no TCR was picked")
    program.pick(5, "orange")
    program.display.park_pointer()
    program.wait_clipboard("2,27 кОм ±1%")
    wait_for("the TCR slot shows the orange pick",
             lambda: (lambda seen: (seen[5] not in (WHITE, brown), seen))(program.slot_colours()))


def case_wheel_keeps_the_reading_and_keys_follow_ctrl_n(c):
    """The wheel over the band count, without the focus, keeps a half-done
    reading; after Ctrl+N the digit keys pick in row 1 at once."""
    program = c.start()
    program.read("5", ["yellow", "violet"])
    wait_for("two slots painted", lambda: (lambda seen: (seen[1] != WHITE, seen))(program.slot_colours()))
    half_done = program.slot_colours()
    x, y = program.point(COMBO1)
    for button in ("5", "5", "4"):  # wheel down twice, then up
        program.display.x("xdotool", "mousemove", str(x), str(y), "click", button)
    program.display.park_pointer()
    time.sleep(0.5)  # time for a new reading to show, to be sure none did
    check(program.slot_colours() == half_done,
          f"the wheel changed the reading: slots {half_done} became {program.slot_colours()}")
    program.key("ctrl+n")
    for key in ("4", "7", "5", "2", "Return"):  # the multiplier's digit is its zeros; Enter: brown ±1%
        program.key(key)
    program.wait_clipboard("47,5 кОм ±1%")


def case_new_reading_keys(c):
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    for way, expected, colours in (
            ("Ctrl+N", "10 кОм ±1%", ["brown", "black", "orange", "brown"]),
            ("Очистить", "6,8 Ом ±2%", ["blue", "grey", "gold", "red"])):
        if way == "Ctrl+N":
            program.key("ctrl+n")
        else:
            program.click(CLEAR)
        program.display.park_pointer()
        wait_for(f"{way} blanks the answer and turns the slots white again",
                 lambda: (lambda shot: (program.answer_row_blank(shot) and
                                        program.slot_colours(shot) == [WHITE] * 4 + [BLANK_SLOT] * 2,
                                        program.slot_colours(shot)))(program.display.screenshot()))
        # A new four-band reading, without choosing the count again.
        program.read("4", colours, choose=False)
        program.wait_clipboard(expected)


def case_options_saved_and_restored(c):
    settings = c.data_file("data.qbx")
    program = c.start()
    check(program.clock_shown(), "the clock is hidden at the first start")
    program.key("F3")
    dialog = wait_for("F3 opens the options dialog", program.options_dialog)
    geometry = program.display.geometry(dialog)
    check(geometry == tuple(px(v) for v in OPTIONS_DIALOG),
          f"options dialog at {geometry}, expected {tuple(px(v) for v in OPTIONS_DIALOG)}")

    def click_in_dialog(place, dx=None):
        left, top, width, height = (px(v) for v in place)
        program.display.click(geometry[0] + left + (width // 2 if dx is None else dx),
                              geometry[1] + top + height // 2)

    click_in_dialog(option_button(4), dx=8)  # E48
    click_in_dialog(VISIBTIME, dx=8)         # clock off
    click_in_dialog(CMD_OK)
    wait_for("OK hides the dialog", lambda: not program.options_dialog()[0])
    program.display.park_pointer()
    wait_for("OK hides the clock", lambda: not program.clock_shown())

    wait_for("the settings file holds the bytes 3 CR LF #FALSE# CR LF", holds(settings, b"3\r\n#FALSE#\r\n"))

    program.stop()
    program = c.start()
    check(not program.clock_shown(), "the clock is shown after the restart, though stored as hidden")
    # The E48 lock: the band count cannot be chosen, and the reading in
    # progress is a five-band one, checked against E48.
    before = set(program.display.windows(program.proc.pid))
    program.click(COMBO1)
    time.sleep(0.5)  # give a list the time to open, to be sure none does
    check(not program.popup(before)[0], "Combo1 opens its list, though E48 locks the band count")
    program.read("5", ["yellow", "blue", "yellow", "brown", "red"], choose=False)
    program.wait_clipboard("4,64 кОм ±2%")
    program.wait_warning("green")  # 4.64 is in E48


def case_damaged_series_file(c):
    with open(c.data_file("data.qbx"), "wb") as f:
        f.write(b"1\r\n#TRUE#\r\n")  # E12 check from the start
    with open(c.data_file("E12.qbx"), "wb") as f:
        f.write(b"1.0\r\n1.2\r\none point five\r\n1.8\r\n")
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    program.wait_warning("dark red")
    # The same reading against the intact file is in the series: the dark red
    # came from the damage.
    with open(c.data_file("E12.qbx"), "wb") as f:
        f.write(SHIPPED_E12)
    program.key("ctrl+n")
    program.read("4", ["yellow", "violet", "red", "gold"], choose=False)
    program.wait_warning("green")


def open_options(program):
    """F3, and a function that clicks a place inside the dialog."""
    program.key("F3")
    dialog = wait_for("F3 opens the options dialog", program.options_dialog)
    x, y, _, _ = program.display.geometry(dialog)

    def click(place, dx=8):
        left, top, width, height = (px(v) for v in place)
        program.display.click(x + left + (width // 2 if dx is None else dx), y + top + height // 2)
    return click


def case_fifo_series_file(c):
    """A FIFO in place of E12.qbx: the check says it cannot read the file,
    and the window goes on answering instead of freezing for good."""
    with open(c.data_file("data.qbx"), "wb") as f:
        f.write(b"1\r\n#TRUE#\r\n")  # E12 check from the start
    os.remove(c.data_file("E12.qbx"))
    os.mkfifo(c.data_file("E12.qbx"))
    program = c.start()
    program.read("3", ["yellow", "violet", "red"])
    program.wait_clipboard("4,7 кОм ±20%")
    program.wait_warning("dark red")
    open_options(program)
    check(program.proc.poll() is None, "the program ended")


def case_settings_kept_when_the_data_folder_becomes_writable(c):
    """Saved per user while the data folder was read-only; with the folder
    writable again the next start still reads the user's settings."""
    with open(c.data_file("data.qbx"), "rb") as f:
        shipped = f.read()
    program = c.start()
    click = open_options(program)
    click(option_button(2))  # E12
    click(VISIBTIME)         # clock off
    click(CMD_OK, dx=None)
    stored = os.path.join(c.config, "quorbel", "data.qbx")
    wait_for("the settings in the user's folder", holds(stored, b"1\r\n#FALSE#\r\n"))
    program.stop()

    os.chmod(c.data, 0o777)
    program = c.start()
    program.display.park_pointer()
    check(not program.clock_shown(), "the clock is shown: the user's settings were passed over")
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    program.wait_warning("green")  # the E12 check, as saved
    with open(c.data_file("data.qbx"), "rb") as f:
        check(f.read() == shipped, "the shipped data.qbx was changed")


case_settings_kept_when_the_data_folder_becomes_writable.read_only_data = True


def message_box_of(program):
    """The program's message box, titled with the program's name alone."""
    for wid, name in program.display.windows(program.proc.pid).items():
        if name == "Quorbel":
            return True, wid
    return False, None


def case_settings_link_to_a_device_refused(c):
    """data.qbx a link to a device (a FIFO when not root): OK says in a
    message box that it cannot save, and nothing changes anywhere."""
    target = os.path.join(c.root, "zero")
    if os.geteuid() == 0:
        os.mknod(target, 0o666 | stat.S_IFCHR, os.makedev(1, 5))
        kind = stat.S_ISCHR
    else:
        os.mkfifo(target)
        kind = stat.S_ISFIFO
    os.remove(c.data_file("data.qbx"))
    os.symlink(target, c.data_file("data.qbx"))
    program = c.start()
    before = sorted(os.listdir(c.root)), sorted(os.listdir(c.data))
    click = open_options(program)
    click(option_button(3))  # E24
    click(CMD_OK, dx=None)

    def message_box():
        return message_box_of(program)
    box = wait_for("a message box says the settings were not saved", message_box)
    program.display.x("xdotool", "windowfocus", "--sync", box)
    program.display.x("xdotool", "key", "Return")
    wait_for("the message box closes", lambda: not message_box()[0])
    check(kind(os.stat(target).st_mode), "the link's target is no longer what it was")
    check(os.readlink(c.data_file("data.qbx")) == target, "the link was replaced")
    after = sorted(os.listdir(c.root)), sorted(os.listdir(c.data))
    check(after == before, f"files changed: {before} became {after}")
    check(program.proc.poll() is None, "the program ended")


def case_program_folder_not_utf8(c):
    """A program folder whose name is not valid UTF-8 (Cyrillic in an old
    8-bit encoding): the program still finds its data files there."""
    program_folder = os.path.dirname(c.executable)
    moved = os.path.join(os.fsencode(c.root), "Программа".encode("cp1251"))
    os.rename(program_folder, moved)
    c.executable = os.fsdecode(os.path.join(moved, b"quorbel"))
    c.data = os.fsdecode(os.path.join(moved, b"data"))
    with open(c.data_file("data.qbx"), "wb") as f:
        f.write(b"1\r\n#TRUE#\r\n")  # E12 check from the start
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    program.wait_warning("green")  # E12.qbx found and read
    click = open_options(program)
    click(VISIBTIME)
    click(CMD_OK, dx=None)
    # Qt cannot name that folder, so the settings go to the user's folder.
    wait_for("the settings saved", holds(os.path.join(c.config, "quorbel", "data.qbx"), b"1\r\n#FALSE#\r\n"))


def case_exit_with_f4(c):
    settings = c.data_file("data.qbx")
    with open(settings, "rb") as f:
        before = f.read()
    stamp = os.stat(settings).st_mtime_ns
    program = c.start()
    program.key("F3")
    dialog = wait_for("F3 opens the options dialog", program.options_dialog)
    x, y, _, _ = program.display.geometry(dialog)
    program.display.click(x + px(120) + 8, y + px(720) + px(255) // 2)  # E24, no OK
    program.key("F4")
    status = program.wait_exit()
    check(status == 0, f"F4 ended the program with status {status}")
    with open(settings, "rb") as f:
        after = f.read()
    check(after == before and os.stat(settings).st_mtime_ns == stamp,
          f"settings written on exit: {before!r} became {after!r}")
    written = [os.path.join(d, n) for d, _, names in os.walk(c.config) for n in names]
    check(not written, f"files written on exit: {written}")


def case_installed_settings_in_config(c):
    """Installed where the user cannot write: the settings go to the user's
    configuration folder, and the shipped defaults stay as they are."""
    shipped = c.data_file("data.qbx")
    with open(shipped, "rb") as f:
        defaults = f.read()
    program = c.start()
    check(program.clock_shown(), "the clock is hidden, though the shipped defaults show it")
    check(not os.path.exists(os.path.join(c.config, "quorbel")), "the configuration folder is made before a save")
    program.key("F3")
    dialog = wait_for("F3 opens the options dialog", program.options_dialog)
    x, y, _, _ = program.display.geometry(dialog)
    program.display.click(x + px(120) + 8, y + px(480) + px(255) // 2)  # E12
    program.display.click(x + px(VISIBTIME[0]) + 8, y + px(VISIBTIME[1]) + px(VISIBTIME[3]) // 2)  # clock off
    program.display.click(x + px(CMD_OK[2]) // 2, y + px(CMD_OK[1]) + px(CMD_OK[3]) // 2)
    stored = os.path.join(c.config, "quorbel", "data.qbx")

    wait_for(f"the settings in {os.path.relpath(stored, c.root)}", holds(stored, b"1\r\n#FALSE#\r\n"))
    with open(shipped, "rb") as f:
        check(f.read() == defaults, "the shipped defaults were changed")
    program.stop()
    program = c.start()
    check(not program.clock_shown(), "after a restart the clock is shown, though stored as hidden")


case_installed_settings_in_config.read_only_data = True


SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, which has pyatspi
OPTIONS = argparse.Namespace(artifacts=None, speech=False)


def case_screen_reader(c, part="main"):
    """A keyboard-only reading under Orca, judged by what Orca says: run by
    screen_reader.py in a D-Bus session, on an X display of its own with a
    window manager, so that it leaves this suite's display as it is."""
    with open(c.data_file("data.qbx"), "wb") as f:
        f.write(b"1\r\n#TRUE#\r\n")  # the E12 check, for a verdict to hear
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_reader.py")
    args = ["dbus-run-session", "--", SYSTEM_PYTHON, script, "--program", c.executable, "--root", c.root,
            "--part", part]
    if OPTIONS.artifacts:
        args += ["--artifacts", OPTIONS.artifacts]
    if OPTIONS.speech:
        args.append("--speech")
    # A session of its own, so that on a time-out the whole group is ended.
    proc = PROCESSES.start(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
    try:
        out, err = proc.communicate(timeout=180)
    except subprocess.TimeoutExpired as error:
        os.killpg(proc.pid, signal.SIGTERM)
        out, err = proc.communicate(timeout=10)
        raise Failure(f"the screen-reader session did not end within 180 s:\n{out.decode(errors='replace')}") \
            from error
    finally:
        PROCESSES.end(proc)
    text = out.decode(errors="replace")
    check(proc.returncode == 0, f"under Orca:\n{text}\nsession messages:\n{err.decode(errors='replace')}")
    if OPTIONS.speech:
        print(text, end="", flush=True)


def case_screen_reader_details_marking(c):
    """The details and marking windows under Orca, after a keyboard reading."""
    case_screen_reader(c, "details-marking")


def case_screen_reader_combine(c):
    """The value-finding window's networks and refusals under Orca, after a keyboard reading."""
    case_screen_reader(c, "combine")


def case_screen_reader_feedback(c):
    """The value-finding window's feedback tab under Orca, opened afresh."""
    case_screen_reader(c, "feedback")


def case_installed_command_line(c):
    """Installed, the command line finds its library beside bin/ and answers
    without a display."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env["LANG"] = "ru_RU.UTF-8"
    done = subprocess.run([c.executable, "--decode", "коричневый чёрный красный золотой"], env=env,
                          capture_output=True, timeout=20)
    out = done.stdout.decode()
    check(done.returncode == 0 and out == "1000 Ом ±5%\n",
          f"--decode gave status {done.returncode}, {out!r}, {done.stderr.decode()!r}")


def case_installed_series_check(c):
    """The E12 check chosen in the user's settings: a reading of E12 is green
    and one of E24 alone dark red, so the series file was found and read."""
    folder = os.path.join(c.config, "quorbel")
    os.makedirs(folder, mode=0o700)
    with open(os.path.join(folder, "data.qbx"), "wb") as f:
        f.write(b"1\r\n#TRUE#\r\n")
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    program.wait_warning("green")
    program.key("ctrl+n")
    program.read("4", ["yellow", "orange", "red", "gold"], choose=False)
    program.wait_clipboard("4,3 кОм ±5%")
    program.wait_warning("dark red")


# --- The windows of the "Сервис" menu ---------------------------------------------


def tool_window(program, title):
    """The program's window with this title, once mapped."""
    def probe():
        windows = program.display.windows(program.proc.pid)
        for wid, name in windows.items():
            if name == title:
                return True, wid
        return False, windows
    return wait_for(f"the window {title!r} opens", probe)


def click_copy_button(program, wid):
    """The copy button stands first in the bottom row, at the window's left margin."""
    x, y, _w, h = program.display.geometry(wid)
    program.display.click(x + 30, y + h - 22)
    program.display.park_pointer()


def wait_clipboard_where(program, what, test):
    return wait_for(what, lambda: (lambda text: (text is not None and test(text), text))(program.display.clipboard()))


def case_tool_details_follow_readings(c):
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    program.key("ctrl+d")
    wid = tool_window(program, DETAILS_TITLE)
    click_copy_button(program, wid)
    text = wait_clipboard_where(program, "the copy button copies the details",
                                lambda t: t.startswith("4,7 кОм ±5%\n"))
    for expected in ("от 4,465 кОм до 4,935 кОм", "Код RKM: 4K7J", "E24"):
        check(expected in text, f"{expected!r} not in the details: {text!r}")
    # A new reading in the main window: the open window follows it.
    program.key("ctrl+n")
    program.read("4", ["brown", "black", "orange", "brown"], choose=False)
    program.wait_clipboard("10 кОм ±1%")
    click_copy_button(program, wid)
    wait_clipboard_where(program, "the details follow the new reading", lambda t: t.startswith("10 кОм ±1%\n"))
    program.display.key(wid, "Escape")
    wait_for("Esc closes the window", lambda: wid not in program.display.windows(program.proc.pid))


def case_tool_other_readings(c):
    program = c.start()
    # 1 кОм ±1 %, which read from the other end is 12 Ом ±1 %.
    program.read("4", ["brown", "black", "red", "brown"])
    program.wait_clipboard("1000 Ом ±1%")
    program.key("ctrl+r")
    wid = tool_window(program, READINGS_TITLE)
    click_copy_button(program, wid)
    text = wait_clipboard_where(program, "the copy button copies the verdict and the other readings",
                                lambda t: "1 кОм ±1%" in t.split("\n")[0])
    lines = text.split("\n")
    # Both ends give an E24 value at ±1 %: the colours cannot tell, and the part should be measured.
    check(lines[0].startswith("По цветам не различить: 1 кОм ±1% как введено или 12 Ом ±1% с другого конца")
          and "измерить" in lines[0], f"the first line is not the verdict: {text!r}")
    check(len(lines) > 1 and "как введено" in lines[1], f"the reading as entered does not follow the verdict: {text!r}")
    reversed_lines = [line for line in text.split("\n") if "с другого конца" in line and "12 Ом ±1%" in line]
    check(reversed_lines, f"no reading from the other end giving 12 Ом ±1%: {text!r}")
    # 4,7 кОм ±5 %: gold cannot lead, so the window following the main one decides.
    program.display.key(wid, "Escape")
    wait_for("Esc closes the window", lambda: wid not in program.display.windows(program.proc.pid))
    program.key("ctrl+n")
    program.read("4", ["yellow", "violet", "red", "gold"], choose=False)
    program.wait_clipboard("4,7 кОм ±5%")
    program.key("ctrl+r")
    wid = tool_window(program, READINGS_TITLE)
    click_copy_button(program, wid)
    text = wait_clipboard_where(program, "the verdict follows the main window",
                                lambda t: t.startswith("Скорее всего: желтый фиолетовый красный золотой = 4,7 кОм ±5%"))
    check("как введено" in text.split("\n")[0], f"the verdict does not say the bands read as entered: {text!r}")


def case_tool_value_to_marking(c):
    program = c.start()
    program.key("ctrl+m")
    wid = tool_window(program, MARKING_TITLE)
    program.display.type(wid, "4k7")
    # Enter hands the bands to the main window, entered there as if clicked.
    program.display.key(wid, "Return")
    program.wait_clipboard("4,7 кОм ±5%")
    check(not program.answer_row_blank(), "the main window shows no answer")


def case_tool_combine(c):
    program = c.start()
    program.key("ctrl+j")
    wid = tool_window(program, COMBINE_TITLE)
    program.display.type(wid, "4k81")
    # Enter searches and leaves the window open; Tab goes through the five
    # fields and the two networks found to «Подобрать», then «Копировать».
    program.display.key(wid, "Return")
    for _ in range(8):
        program.display.key(wid, "Tab")
    program.display.key(wid, "space")
    wait_clipboard_where(program, "the copy button copies the networks with their ranges",
                         lambda t: t == "1 резистор: 4,7 кОм = 4,7 кОм -2,29%; при допуске ±5%: 4,465 кОм … 4,935 кОм\n"
                                       "2 резистора: 4,7 кОм + 110 Ом = 4,81 кОм 0%; при допуске ±5%: 4,5695 кОм … "
                                       "5,0505 кОм")
    program.display.key(wid, "Escape")
    wait_for("Esc closes the window", lambda: wid not in program.display.windows(program.proc.pid))


def case_tool_window_keys(c):
    """The «Сервис» keys from the tool windows: from the marking window's
    field Ctrl+D opens the details and leaves the field as it was; Ctrl+J and
    Ctrl+L go on from window to window; Return on the log's «Закрыть» closes it."""
    program = c.start()
    program.key("ctrl+m")
    marking = tool_window(program, MARKING_TITLE)
    program.display.type(marking, "4k7")
    program.display.key(marking, "Home")
    program.display.key(marking, "ctrl+d")
    details = tool_window(program, DETAILS_TITLE)
    program.display.key(marking, "ctrl+c")
    wait_clipboard_where(program, "the value field kept its text", lambda t: t.startswith("Номинал: 4k7\n"))
    program.display.key(details, "ctrl+j")
    combine = tool_window(program, COMBINE_TITLE)
    program.display.key(combine, "ctrl+l")
    log = tool_window(program, LOG_TITLE)
    # From the empty table past the sheet, its first label and the four
    # buttons that act on an empty log to «Закрыть».
    for _ in range(7):
        program.display.key(log, "Tab")
    program.display.key(log, "Return")
    wait_for("Return on «Закрыть» closes the log", lambda: log not in program.display.windows(program.proc.pid))
    check(all(wid in program.display.windows(program.proc.pid) for wid in (marking, details, combine)),
          "another tool window closed")


def damage_library(path, offset):
    """4096 bytes of 0xFF written into the library at `offset`, its size kept."""
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(b"\xff" * 4096)


def tool_windows_library_case(damage):
    """Without the tool windows' library, or with it damaged inside (which
    killed the whole program at Ctrl+D): choosing a «Сервис» window says so
    in a message box, each time it is chosen, and the main window goes on
    working. (The box's text is not read here: a failure's screenshot shows
    it.)"""
    def case(c):
        library = os.path.join(os.path.dirname(c.executable), "libquorbel_tools.so")
        if damage == "missing":
            os.remove(library)
        else:
            damage_library(library, damage)
        tool_windows_refused(c, "ctrl+d" if damage != "missing" else "ctrl+m")
    case.__name__ = "tool_windows_library_" + (damage if damage == "missing" else f"damaged_at_{damage}")
    return case


def tool_windows_refused(c, key):
    program = c.start()
    for attempt in ("first", "second"):
        program.key(key)
        box = wait_for(f"the {attempt} try shows a message box", lambda: message_box_of(program))
        opened = program.display.windows(program.proc.pid).values()
        check(not any(name in (MARKING_TITLE, DETAILS_TITLE) for name in opened),
              "a tool window opened without its library")
        program.display.x("xdotool", "windowfocus", "--sync", box)
        program.display.x("xdotool", "key", "Return")
        wait_for("the message box closes", lambda: (not message_box_of(program)[0], None))
    check(program.proc.poll() is None, "the program ended")
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")


def window_library_case(offset):
    """The window library damaged inside, its size kept (the program died of
    SIGSEGV or SIGILL): the program says in Russian that it is damaged and
    ends with status 1, before any of its code runs."""
    def case(c):
        library = os.path.join(os.path.dirname(c.executable), "libquorbel_gui.so")
        damage_library(library, offset)
        env = dict(c.display.env, HOME=c.home, XDG_CONFIG_HOME=c.config, XDG_RUNTIME_DIR=c.runtime,
                   LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb")
        done = run(c.command(), timeout=10, env=env, check=False)
        said = done.stderr.decode(errors="replace").strip()
        check(done.returncode == 1, f"status {done.returncode}, said {said!r}")
        check(said == f"Часть программы {library} повреждена или не от этой сборки программы; она не загружена.",
              f"said {said!r}")
    case.__name__ = f"window_library_damaged_at_{offset}"
    return case


def case_tool_windows_open(c):
    """Each window of the «Сервис» menu opens by its shortcut and closes with Esc."""
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    for key, title in (("ctrl+d", DETAILS_TITLE), ("ctrl+r", READINGS_TITLE), ("ctrl+m", MARKING_TITLE),
                       ("ctrl+j", COMBINE_TITLE), ("ctrl+l", LOG_TITLE)):
        program.key(key)
        wid = tool_window(program, title)
        program.display.key(wid, "Escape")
        wait_for(f"Esc closes {title!r}", lambda: wid not in program.display.windows(program.proc.pid))


def log_path(c):
    return os.path.join(c.home, ".local", "share", "quorbel", "readings.log")


def case_tool_log_survives_restart(c):
    program = c.start()
    program.read("4", ["yellow", "violet", "red", "gold"])
    program.wait_clipboard("4,7 кОм ±5%")
    wait_for("the reading is in the log file",
             lambda: os.path.exists(log_path(c)) and b"4,7" in open(log_path(c), "rb").read())
    program.stop()
    program = c.start()
    program.read("3", ["brown", "black", "white"])
    program.wait_clipboard("10 ГОм ±20%")
    program.key("ctrl+l")
    wid = tool_window(program, LOG_TITLE)
    program.display.key(wid, "ctrl+a")  # every row of the table
    click_copy_button(program, wid)
    text = wait_clipboard_where(program, "the copy button copies the selected rows", lambda t: "ГОм" in t)
    lines = text.split("\n")
    check(len(lines) == 2 and "10 ГОм ±20%" in lines[0] and "4,7 кОм ±5%" in lines[1],
          f"expected both readings, newest first: {text!r}")


def dark_red_at_top(program, wid):
    x, y, w, _h = program.display.geometry(wid)
    pixels = program.display.screenshot().region(x, y, w, 40)
    return sum(near(p, DARK_RED, 50) and p[0] > 140 and p[1] < 60 for p in pixels)


def damaged_log_case(damage):
    def case(c):
        path = log_path(c)
        os.makedirs(os.path.dirname(path))
        if damage == "folder":
            os.makedirs(path)
        else:
            with open(path, "wb") as f:
                f.write("2026-01-01 10:00:00\tbrown,black,red\t1000 Ом ±20%\t\n".encode())
            os.chmod(path, 0o444)
            if c.run_as:
                # The folders are the user's, the file stays root's and read-only.
                for folder in (os.path.join(c.home, ".local"), os.path.join(c.home, ".local", "share"),
                               os.path.dirname(path)):
                    os.chown(folder, *c.run_as)
        program = c.start()
        program.read("4", ["yellow", "violet", "red", "gold"])
        program.wait_clipboard("4,7 кОм ±5%")
        check(not program.answer_row_blank(), "the answer line shows nothing")
        program.key("ctrl+l")
        wid = tool_window(program, LOG_TITLE)
        program.display.park_pointer()
        wait_for("the log window's notice in dark red",
                 lambda: (lambda n: (n > 20, f"{n} dark red pixels"))(dark_red_at_top(program, wid)))
        if damage == "read-only":
            with open(path, "rb") as f:
                check(b"4,7" not in f.read(), "the read-only log file was written")
    case.__name__ = f"tool_log_{damage.replace('-', '_')}_file"
    case.other_user = damage == "read-only"
    return case


# --- Where the tool windows open, under a window manager ---------------------------
#
# On a display of the given size with openbox, as a user's desktop has one:
# frames, stacking, a click that raises. Frames and points are in the
# screen's pixels.


class ManagedDisplay(Display):
    """A private Xvfb display of the given size with openbox managing it."""

    def __init__(self, size):
        super().__init__(size)
        self.width, self.height = (int(v) for v in size.split("x"))
        self.wm = PROCESSES.start(["openbox", "--sm-disable"], env=self.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("openbox manages the display", lambda: "window id" in self.x(
            "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout.decode())

    def geometry(self, wid):
        """A window's client area on the screen; xdotool's own figure counts
        a reparenting window manager's frame offset twice."""
        info = self.x("xwininfo", "-id", wid).stdout.decode()
        return tuple(int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
                     for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame(self, wid):
        """A window's frame: its client area grown by the frame's extents, as
        (x, y, width, height)."""
        x, y, w, h = self.geometry(wid)
        extents = self.x("xprop", "-id", wid, "_NET_FRAME_EXTENTS").stdout.decode()
        found = re.findall(r"\d+", extents.split("=", 1)[1]) if "=" in extents else []
        left, right, top, bottom = (int(v) for v in found) if len(found) == 4 else (0, 0, 0, 0)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def stacking(self):
        """The managed windows, bottom to top, as xdotool names them."""
        out = self.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING").stdout.decode()
        return [str(int(v, 16)) for v in re.findall(r"0x[0-9a-fA-F]+", out)]

    def close(self):
        PROCESSES.end(self.wm)
        super().close()


class ManagedProgram(Program):
    """The program on a managed display, at a scale factor when given one."""

    def __init__(self, display, case, scale=None):
        self.display = display
        self.case = case
        self.log = open(os.path.join(case.root, "program.log"), "ab")
        env = {k: v for k, v in display.env.items() if not k.startswith("LC_")}
        env.update(LANG="ru_RU.UTF-8", QT_QPA_PLATFORM="xcb", HOME=case.home, XDG_CONFIG_HOME=case.config,
                   XDG_DATA_HOME=os.path.join(case.home, ".local", "share"), XDG_RUNTIME_DIR=case.runtime)
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        self.proc = PROCESSES.start(case.command(), env=env, cwd=case.root, stdout=self.log, stderr=subprocess.STDOUT)
        self.wid = wait_for("the main window appears", self._main_window)
        # The layout's pixels hold at scale 1 only.
        self.client = None if scale else self._find_client()
        case.programs.append(self)

    def steady_frame(self, wid):
        """A window's frame once it stays put between two looks."""
        def probe():
            first = self.display.frame(wid)
            time.sleep(0.2)
            second = self.display.frame(wid)
            return first == second, second
        return wait_for("the window settles", probe)

    def open_tool(self, key, title):
        self.display.x("xdotool", "windowactivate", "--sync", self.wid)
        self.display.x("xdotool", "key", key)
        wid = tool_window(self, title)
        return wid, self.steady_frame(wid)


def shared(a, b, slack=0):
    """The area two frames (x, y, width, height) share beyond `slack` pixels
    each way."""
    w = min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0]) - slack
    h = min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1]) - slack
    return w * h if w > 0 and h > 0 else 0


def on_screen(frame, width, height, slack=0):
    x, y, w, h = frame
    return x >= -slack and y >= -slack and x + w <= width + slack and y + h <= height + slack


def clear_place_exists(width, height, size, frames):
    """Whether a window of `size` fits wholly on the screen clear of every
    frame. Where it fits, it fits with an edge at the screen's edge or
    against one of the frames', so those places are the ones tried."""
    w, h = size
    xs = {0, width - w} | {v for f in frames for v in (f[0] - w, f[0] + f[2])}
    ys = {0, height - h} | {v for f in frames for v in (f[1] - h, f[1] + f[3])}
    return any(all(shared((x, y, w, h), f) == 0 for f in frames)
               for x in xs if 0 <= x <= width - w for y in ys if 0 <= y <= height - h)


def placement_case(size, scale=None):
    """Ctrl+D, Ctrl+R and Ctrl+M opened in turn, then Ctrl+L: each wholly on the screen, its frame included,
    clear of the main window and of the others where the screen has room for
    that, clear of the others alone where it has room only for that; the main
    window at its start place, or moved just enough onto the screen; a click
    on the main window brings it in front of them; closing it ends the
    program and its windows."""
    # At a fractional scale the window system's pixels are the program's
    # rounded, a frame's edge a pixel either way.
    slack = 2 if scale else 0

    def case(c):
        display = ManagedDisplay(size)
        try:
            program = ManagedProgram(display, c, scale)
            main = program.steady_frame(program.wid)
            check(on_screen(main, display.width, display.height, slack), f"the main window {main} is off the screen")
            if program.client is not None:
                check(program.client == (px(4305), px(3600)),
                      f"the main window's client area at {program.client}, not at its start place")
            else:
                # Scaled: the same column; its bottom edge where the layout
                # puts it, or at the screen's when that would lie below it.
                factor = float(scale)
                bottom = (px(3600) + px(CLIENT[3])) * factor
                check(abs(main[0] + 1 - px(4305) * factor) <= 3, f"the main window {main} left its column")
                if bottom > display.height:
                    check(abs(main[1] + main[3] - display.height) <= slack,
                          f"the main window {main} not moved just onto the screen")
                else:
                    check(abs(main[1] + main[3] - bottom) <= 8, f"the main window {main} moved though it fitted")
            opened = []
            for key, title in (("ctrl+d", DETAILS_TITLE), ("ctrl+r", READINGS_TITLE), ("ctrl+m", MARKING_TITLE)):
                wid, frame = program.open_tool(key, title)
                size_ = frame[2:]
                others = [f for _, f in opened]
                check(on_screen(frame, display.width, display.height, slack),
                      f"{title!r} at {frame} is off the screen")
                if clear_place_exists(display.width, display.height, size_, [main] + others):
                    check(shared(frame, main, slack) == 0 and all(shared(frame, f, slack) == 0 for f in others),
                          f"{title!r} at {frame} covers the main window {main} or another of {others}")
                elif clear_place_exists(display.width, display.height, size_, others):
                    check(all(shared(frame, f, slack) == 0 for f in others),
                          f"{title!r} at {frame} covers another tool window of {others}")
                opened.append((wid, frame))
            # The last one opened is in front; a click on a part of the main
            # window that no window in front of it covers brings it in front
            # of all three.
            order = display.stacking()
            in_front = [f for wid, f in opened if order.index(wid) > order.index(program.wid)]
            check(order.index(program.wid) < order.index(opened[-1][0]),
                  f"the main window in front of the window just opened: {order}")
            point = next(((x, y) for y in range(main[1] + 8, main[1] + main[3] - 8, 8)
                          for x in range(main[0] + 40, main[0] + main[2] - 80, 8)
                          if not any(shared((x, y, 1, 1), f) for f in in_front)), None)
            check(point is not None, f"no part of the main window {main} shows")
            display.click(*point)
            display.park_pointer()
            wait_for("a click brings the main window in front", lambda: (lambda o: (
                all(o.index(program.wid) > o.index(wid) for wid, _ in opened), o))(display.stacking()))
            # A fourth, the log, wholly on the screen too, clear of the others
            # where the screen has room for that.
            wid, frame = program.open_tool("ctrl+l", LOG_TITLE)
            others = [f for _, f in opened]
            check(on_screen(frame, display.width, display.height, slack), f"the log at {frame} is off the screen")
            if clear_place_exists(display.width, display.height, frame[2:], others):
                check(all(shared(frame, f, slack) == 0 for f in others),
                      f"the log at {frame} covers another tool window of {others}")
            for other, left in opened:
                check(display.frame(other) == left, f"a window moved when the log opened: {left}")
            display.x("xdotool", "windowactivate", "--sync", program.wid)
            display.x("xdotool", "key", "alt+F4")
            status = program.wait_exit()
            check(status == 0, f"closing the main window ended the program with status {status}")
        except Failure:
            if OPTIONS.artifacts:
                os.makedirs(OPTIONS.artifacts, exist_ok=True)
                display.save_screenshot(os.path.join(OPTIONS.artifacts, f"{case.__name__}-managed.png"))
            raise
        finally:
            for program in c.programs:
                program.stop()
            c.programs.clear()
            display.close()
    case.__name__ = f"tool_windows_placed_on_{size}" + (f"_at_{scale.replace('.', '_')}" if scale else "")
    return case


def case_tool_window_place_remembered(c):
    """Moved and sized by the user, the details window opens there again after
    a restart."""
    display = ManagedDisplay("1366x768")
    try:
        program = ManagedProgram(display, c)
        wid, _ = program.open_tool("ctrl+d", DETAILS_TITLE)
        display.x("xdotool", "windowsize", "--sync", wid, "430", "360")
        display.x("xdotool", "windowmove", "--sync", wid, "700", "300")
        left = program.steady_frame(wid)
        display.key(wid, "Escape")
        wait_for("Esc closes the window", lambda: wid not in display.windows(program.proc.pid))
        # Ended by the user (F4), not killed: the window system shows the
        # window gone before the program has handled its hiding, when the
        # place is saved.
        display.x("xdotool", "windowactivate", "--sync", program.wid)
        display.x("xdotool", "key", "F4")
        check(program.wait_exit() == 0, "F4 did not end the program")
        program.stop()
        c.programs.clear()
        kept = os.path.join(c.home, ".local", "share", "quorbel", "windows.ini")
        check(os.path.exists(kept), "no windows.ini kept beside the reading log")
        program = ManagedProgram(display, c)
        _, frame = program.open_tool("ctrl+d", DETAILS_TITLE)
        check(frame == left, f"the details window opens at {frame}, left at {left}")
    finally:
        for program in c.programs:
            program.stop()
        c.programs.clear()
        display.close()


def places_path(c):
    return os.path.join(c.home, ".local", "share", "quorbel", "windows.ini")


def peak_memory_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise Failure(f"no VmHWM for process {pid}")


def places_file_case(kind):
    """What stands in the places file's place is never waited on (a FIFO, or
    a link to one, froze the program in open()) nor written through (a link
    to a file of the user's was overwritten with the places)."""
    def case(c):
        path = places_path(c)
        os.makedirs(os.path.dirname(path))
        victim = os.path.join(c.home, "victim.txt")
        if kind == "fifo":
            os.mkfifo(path)
        elif kind == "link_to_fifo":
            fifo = os.path.join(c.root, "fifo")
            os.mkfifo(fifo)
            os.symlink(fifo, path)
        else:
            with open(victim, "wb") as f:
                f.write(b"the user's own notes\n")
            os.symlink(victim, path)
        program = c.start()
        key, title = ("ctrl+l", LOG_TITLE) if kind == "link_to_file" else ("ctrl+d", DETAILS_TITLE)
        program.key(key)
        wid = tool_window(program, title)
        program.display.key(wid, "Escape")
        wait_for("Esc closes the window", lambda: wid not in program.display.windows(program.proc.pid))
        program.read("4", ["yellow", "violet", "red", "gold"])
        program.wait_clipboard("4,7 кОм ±5%")
        if kind == "link_to_file":
            check(os.path.islink(path), "the link in the places file's place was replaced")
            wait_for("the file the link leads to stays as it was", holds(victim, b"the user's own notes\n"),
                     timeout=1.0)
        else:
            check(stat.S_ISFIFO(os.stat(path).st_mode), "the FIFO is no longer there")
    case.__name__ = f"tool_window_places_file_{kind}"
    return case


def case_tool_window_places_file_huge_size(c):
    """A stored size of 2³¹ − 1 is bounded by the screen before the window is
    sized: on 1024 × 768 under openbox the window's frame fits the screen, and
    the program's peak memory stays near that of the same program opening the
    window with no places file (a 32767 × 32767 window took 4 GB)."""
    display = ManagedDisplay("1024x768")
    try:
        def open_details():
            program = ManagedProgram(display, c)
            wid, frame = program.open_tool("ctrl+d", DETAILS_TITLE)
            time.sleep(0.5)  # painted
            return program, frame

        program, _ = open_details()
        floor = peak_memory_kb(program.proc.pid)
        program.stop()
        c.programs.clear()
        os.makedirs(os.path.dirname(places_path(c)), exist_ok=True)
        with open(places_path(c), "wb") as f:
            f.write(b"[DetailsWindow]\npos=@Point(-2251 -2491)\nsize=@Size(2147483647 2147483647)\n")
        program, frame = open_details()
        peak = peak_memory_kb(program.proc.pid)
        # Its frame fits the screen to within the frame's own border: where the
        # frame goes exactly is the placement's (the tool_windows_placed_on cases).
        check(frame[2] <= 1024 + 10 and frame[3] <= 768 + 10 and on_screen(frame, 1024, 768, slack=10),
              f"the frame lies at {frame}")
        # A window of the whole screen adds 3 MB of backing store; leave room for that and more.
        check(peak <= floor + 50 * 1024, f"peak memory {peak} kB against {floor} kB with no places file")
    finally:
        for program in c.programs:
            program.stop()
        c.programs.clear()
        display.close()


def case_tool_windows_restored_together(c):
    """Three windows the user left over one another, on 1366 × 768 under
    openbox: after a restart each opens where it was left, frame and all."""
    display = ManagedDisplay("1366x768")
    try:
        program = ManagedProgram(display, c)
        tools = [("ctrl+m", MARKING_TITLE, (300, 40), (500, 520)), ("ctrl+j", COMBINE_TITLE, (420, 80), (460, 500)),
                 ("ctrl+l", LOG_TITLE, (200, 200), (900, 420))]
        left = []
        for key, title, (x, y), (w, h) in tools:
            wid, _ = program.open_tool(key, title)
            display.x("xdotool", "windowsize", "--sync", wid, str(w), str(h))
            display.x("xdotool", "windowmove", "--sync", wid, str(x), str(y))
            left.append((title, program.steady_frame(wid)))
        time.sleep(0.5)  # the places are kept a moment after the last move
        program.stop()
        c.programs.clear()
        program = ManagedProgram(display, c)
        for (key, title, _, _), (_, frame) in zip(tools, left):
            _, now = program.open_tool(key, title)
            check(now == frame, f"{title!r} opens at {now} after a restart, left at {frame}")
            check(on_screen(now, display.width, display.height), f"{title!r} at {now} is off the screen")
    finally:
        for program in c.programs:
            program.stop()
        c.programs.clear()
        display.close()


CASES = [reading_case(*r) for r in READINGS] + [
    case_band_count_by_mouse,
    case_third_digit_black_by_digit_keys,
    case_menus_from_the_keyboard,
    case_double_click_is_one_pick,
    case_wheel_keeps_the_reading_and_keys_follow_ctrl_n,
    case_new_reading_keys,
    case_options_saved_and_restored,
    case_damaged_series_file,
    case_fifo_series_file,
    case_settings_kept_when_the_data_folder_becomes_writable,
    case_program_folder_not_utf8,
    case_settings_link_to_a_device_refused,
    case_exit_with_f4,
    case_tool_details_follow_readings,
    case_tool_other_readings,
    case_tool_value_to_marking,
    case_tool_combine,
    case_tool_window_keys,
    case_tool_log_survives_restart,
    tool_windows_library_case("missing"),
    tool_windows_library_case(1000),
    tool_windows_library_case(100000),
    window_library_case(1000),
    window_library_case(100000),
    damaged_log_case("folder"),
    damaged_log_case("read-only"),
    case_screen_reader,
    case_screen_reader_details_marking,
    case_screen_reader_combine,
    case_screen_reader_feedback,
    placement_case("1024x768"),
    placement_case("1366x768"),
    placement_case("1920x1080"),
    placement_case("1366x768", "1.5"),
    placement_case("1920x1080", "1.5"),
    case_tool_window_place_remembered,
    places_file_case("fifo"),
    places_file_case("link_to_fifo"),
    places_file_case("link_to_file"),
    case_tool_window_places_file_huge_size,
    case_tool_windows_restored_together,
]


def case_name(case):
    return case.__name__.removeprefix("case_")


# --- The program installed ---------------------------------------------------------

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Run against the program installed by cmake --install into a temporary
# prefix; None validates the desktop files there.
INSTALLED_CASES = [
    ("reading_4_bands", reading_case(*READINGS[1])),
    ("settings_in_config", case_installed_settings_in_config),
    ("command_line", case_installed_command_line),
    ("tool_value_to_marking", case_tool_value_to_marking),
    ("desktop_files_validate", None),
]

# Run against the program unpacked from its Debian package: it finds its
# libraries and data there, by the paths from its own folder.
PACKAGE_CASES = [
    ("command_line", case_installed_command_line),
    ("series_check", case_installed_series_check),
    ("tool_windows_open", case_tool_windows_open),
    ("desktop_files_validate", None),
]


def install_with_cmake(build, root):
    # Stripped as installs often are: the libraries are checked against what the build recorded.
    run(["cmake", "--install", build, "--prefix", root, "--strip"], timeout=60)
    return root


def unpack_package(_build, root):
    """Builds the package with scripts/package (which lintian checks) and
    unpacks it with dpkg-deb; the prefix inside, root/usr."""
    try:
        done = subprocess.run([os.path.join(SOURCE, "scripts", "package")], capture_output=True, timeout=1800)
    except subprocess.TimeoutExpired as error:
        raise Failure("scripts/package: no end within 30 minutes") from error
    out = done.stdout.decode(errors="replace")
    if done.returncode != 0:
        raise Failure(f"scripts/package ended with {done.returncode}:\n{out[-3000:]}"
                      f"{done.stderr.decode(errors='replace')[-3000:]}")
    deb = out.strip().split("\n")[-1]
    arch = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
    expected = f"quorbel_{TITLE.split(' v.')[1]}_{arch}.deb"
    check(os.path.isabs(deb) and os.path.basename(deb) == expected and os.path.isfile(deb),
          f"the last line of scripts/package is not the path of {expected}: {deb!r}")
    run(["dpkg-deb", "-x", deb, root], timeout=60)
    return os.path.join(root, "usr")


class Prefixes:
    """The installed programs the cases run, each made when a case first needs
    it; a failure to make one fails each case that needs it, with its reason."""

    MAKERS = {"installed": install_with_cmake, "package": unpack_package}

    def __init__(self, build):
        self.build = build
        self.made = {}
        self.roots = []

    def get(self, kind):
        if kind not in self.made:
            root = tempfile.mkdtemp(prefix=f"quorbel-e2e-{kind}-")
            self.roots.append(root)
            try:
                self.made[kind] = (self.MAKERS[kind](self.build, root), None)
            except Failure as error:
                self.made[kind] = (None, error)
        prefix, error = self.made[kind]
        if error is not None:
            # The reason in full once, with the first case that needs it.
            self.made[kind] = (None, f"see the first {kind} case")
            raise Failure(f"no {kind} program: {error}")
        return prefix

    def remove(self):
        for root in self.roots:
            shutil.rmtree(root, ignore_errors=True)


# --- Runner ----------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="build folder with quorbel, data/ and web/")
    parser.add_argument("--artifacts", help="where screenshots of failures go (default BUILD/e2e-failures)")
    parser.add_argument("-k", dest="only", help="run only the cases whose name holds this")
    parser.add_argument("--speech", action="store_true", help="print what the screen reader said")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    artifacts = os.path.abspath(args.artifacts or os.path.join(build, "e2e-failures"))
    OPTIONS.artifacts, OPTIONS.speech = artifacts, args.speech
    shutil.rmtree(artifacts, ignore_errors=True)

    def interrupted(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")
    signal.signal(signal.SIGTERM, interrupted)

    passed, failed = 0, 0
    display = None
    prefixes = Prefixes(build)
    try:
        display = Display()
        plan = [(case_name(case), case, None) for case in CASES]
        plan += [(f"installed_{name}", case, "installed") for name, case in INSTALLED_CASES]
        plan += [(f"package_{name}", case, "package") for name, case in PACKAGE_CASES]
        for name, case, kind in plan:
            if args.only and args.only not in name:
                continue
            c = None
            try:
                prefix = prefixes.get(kind) if kind else None
                if case is None:
                    validate_installed_desktop_files(prefix)
                else:
                    c = Case(name, display, build, prefix,
                             read_only_data=getattr(case, "read_only_data", False),
                             other_user=getattr(case, "other_user", False))
                    case(c)
                passed += 1
                print(f"PASS {name}", flush=True)
            except Exception as error:  # noqa: BLE001 - every case reports and the suite goes on
                failed += 1
                os.makedirs(artifacts, exist_ok=True)
                shot = os.path.join(artifacts, f"{name}.png")
                display.save_screenshot(shot)
                detail = str(error) if isinstance(error, Failure) else traceback.format_exc()
                print(f"FAIL {name}: {detail}\n     screenshot: {shot}", flush=True)
                if c is not None and c.log_tail().strip():
                    print("     program output:\n" + c.log_tail(), flush=True)
            finally:
                if c is not None:
                    c.finish()
    except Failure as error:
        failed += 1
        print(f"FAIL set-up: {error}", flush=True)
    finally:
        PROCESSES.end_all()
        prefixes.remove()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


def validate_installed_desktop_files(prefix):
    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", "quorbel.desktop")
    metainfo = os.path.join(share, "metainfo", "org.quorbel.quorbel.metainfo.xml")
    icon = os.path.join(share, "icons", "hicolor", "scalable", "apps", "quorbel.svg")
    for path in (desktop, metainfo, icon):
        check(os.path.isfile(path), f"not installed: {os.path.relpath(path, prefix)}")
    run(["desktop-file-validate", desktop])
    run(["appstreamcli", "validate", "--no-net", "--no-color", metainfo], timeout=30)


if __name__ == "__main__":
    sys.exit(main())
