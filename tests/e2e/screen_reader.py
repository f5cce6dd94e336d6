#!/usr/bin/python3
"""The program under a real screen reader: Orca over AT-SPI, judged by what
Orca says.

Run inside a D-Bus session of its own (dbus-run-session), by the real-window
suite's case screen_reader. On a private Xvfb display with the openbox window
manager it starts the accessibility bus, then Orca with its debug log going
to a terminal of this script (so that Orca writes every line at once), and
waits for Orca by reading that log. Then it starts the program with Qt's
accessibility bridge on, makes a four-band reading with the keyboard alone
and compares what Orca says, its SPEECH OUTPUT lines, with what a blind user
must hear: the band-count box by its caption, the swatches as buttons with
their band, each pick confirmed, the answer with the series check's verdict.
It checks the accessibility tree with pyatspi, a new reading begun with
Ctrl+N from the answer, and what Orca says in the options dialog and the help
window.

Usage (within dbus-run-session): screen_reader.py --program PATH --root DIR
[--artifacts DIR] [--speech] [--part main|details-marking]. With
details-marking it opens the details window after the reading, then the
marking window, and types into it. PATH is a copy of the program whose settings
select the E12 check; DIR a folder of the case's own. Exit status 0 when every
check passes; otherwise the first failure is printed. Needs Debian's python3
for pyatspi. Every process started here is ended by its id.
"""

import argparse
import os
import re
import subprocess
import sys
import threading
import time
import tty

import quorbel_e2e as e2e

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{")
# Orca's log line for a control that has just taken the focus.
FOCUSED = re.compile(r"EVENT MANAGER: object:state-changed:focused for \[(.*?)\] in \[application \| quorbel\] \(1,")
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WAIT = 15.0


class OrcaLog:
    """Orca's debug log, read from the terminal Orca writes it to."""

    def __init__(self, path):
        self.path = path
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)  # no line-end translation, no echo
        self.lock = threading.Lock()
        self.text = ""
        self.file = open(path, "w", encoding="utf-8")
        threading.Thread(target=self._pump, daemon=True).start()

    @property
    def terminal(self):
        return os.ttyname(self.slave)

    def _pump(self):
        pending = b""
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            pending += data
            # Whole characters only: a read may end inside one.
            cut = len(pending)
            while cut > 0 and (pending[cut - 1] & 0xC0) == 0x80:
                cut -= 1
            if cut > 0 and pending[cut - 1] >= 0xC0:
                cut -= 1
            chunk, pending = pending[:cut].decode("utf-8", errors="replace"), pending[cut:]
            with self.lock:
                self.text += chunk
            self.file.write(chunk)
            self.file.flush()

    def mark(self):
        with self.lock:
            return len(self.text)

    def since(self, mark):
        with self.lock:
            return self.text[mark:]

    def speech(self, mark=0):
        return SPEECH.findall(self.since(mark))

    def close(self):
        os.close(self.slave)
        os.close(self.master)
        self.file.close()


class Session:
    """Xvfb, openbox, the accessibility bus, Orca, and the program."""

    def __init__(self, args):
        self.args = args
        self.root = args.root
        self.procs = e2e.PROCESSES
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        folders = {name: os.path.join(self.root, name) for name in ("home", "config", "data", "cache", "runtime")}
        for folder in folders.values():
            os.makedirs(folder, mode=0o700, exist_ok=True)
        env.update(HOME=folders["home"], XDG_CONFIG_HOME=folders["config"], XDG_DATA_HOME=folders["data"],
                   XDG_CACHE_HOME=folders["cache"], XDG_RUNTIME_DIR=folders["runtime"],
                   LANG="ru_RU.UTF-8", LANGUAGE="ru",
                   # No speech synthesizer is started: Orca logs what it would say.
                   SPEECHD_CMD=os.path.join(self.root, "no-speech-dispatcher"))
        locales = self._russian_locale()
        if locales:
            env["LOCPATH"] = locales
        self.env = env
        self.display = None
        self.log = None
        self.program = None

    def _russian_locale(self):
        """A folder with a Russian locale made with localedef, when the
        system has none; else None."""
        known = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
        if any(name.lower().replace("-", "") in ("ru_ru.utf8",) for name in known):
            return None
        folder = os.path.join(self.root, "locale")
        os.makedirs(folder, exist_ok=True)
        e2e.run(["localedef", "-i", "ru_RU", "-f", "UTF-8", os.path.join(folder, "ru_RU.UTF-8")], timeout=60)
        return folder

    def start(self):
        self.display = e2e.Display()
        self.env["DISPLAY"] = self.display.name
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        self.procs.start(["openbox", "--sm-disable"], env=self.env, **quiet)
        self.procs.start([BUS_LAUNCHER, "--launch-immediately"], env=self.env, **quiet)
        e2e.wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0, timeout=WAIT)

        self.log = OrcaLog(os.path.join(self.root, "orca.log"))
        self.procs.start(["orca", "--debug-file", self.log.terminal, "-u", os.path.join(self.root, "orca-prefs")],
                         env=self.env, **quiet)
        # On a busy machine Orca's start has taken over 30 s.
        e2e.wait_for("Orca listens", lambda: "ORCA: Starting registry" in self.log.since(0), timeout=90)

        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.program = self.procs.start([self.args.program], env=env, cwd=self.root,
                                        stdout=open(os.path.join(self.root, "program.log"), "wb"),
                                        stderr=subprocess.STDOUT)

    def stop(self):
        self.procs.end_all()
        if self.display:
            self.display.close()
        if self.log:
            self.log.close()

    def key(self, key):
        self.display.x("xdotool", "key", key)

    def activate_main(self):
        """Back in the main window, as a user clicks it: the window manager
        gives the focus to no window when the one before closes. A window
        that is just closing can still be listed, so the search is tried again."""
        for attempt in range(10):
            try:
                self.display.x("xdotool", "search", "--name", "^Quorbel v", "windowactivate", "--sync")
                break
            except e2e.Failure:
                if attempt == 9:
                    raise
                time.sleep(0.3)
        time.sleep(0.5)

    def said(self, what, pattern, mark, timeout=WAIT):
        """What Orca said since `mark` that matches `pattern`, waited for."""
        regex = re.compile(pattern)

        def probe():
            lines = self.log.speech(mark)
            for line in lines:
                if regex.search(line):
                    return True, line
            return False, lines
        return e2e.wait_for(what, probe, timeout=timeout)

    def press(self, key, what, pattern, timeout=WAIT):
        """Presses a key and waits until Orca says what matches `pattern`."""
        mark = self.log.mark()
        self.key(key)
        return self.said(f"after {key}: {what}", pattern, mark, timeout)


def check(condition, message):
    if not condition:
        raise e2e.Failure(message)


# --- The reading -----------------------------------------------------------------

# A four-band reading of 4,7 kOhm 5 %: yellow, violet, red, gold. Each step: the
# key, what it is for, and what Orca must say after it.
BUTTON = "кнопка"
COMBO_BOX = "выпадающий список"
# What a window says without moving the focus comes as a notification.
NOTIFIED = "^уведомление "


def keyboard_reading(s):
    first = s.said("the band-count box with its caption on start",
                   r"^Количество цветных полос на резисторе ", 0, timeout=30)
    check("список" in first, f"the band-count box is not spoken as a list box: {first!r}")
    s.press("4", "the band count", r"^4\.?$")
    heard = s.press("Tab", "the first swatch of row 1", r"^1-я полоса: коричневый, 1 ")
    check(heard.endswith(BUTTON + "."), f"a swatch is not spoken as a button: {heard!r}")
    for colour in ("красный, 2", "оранжевый, 3", "желтый, 4"):
        s.press("Right", colour, r"^1-я полоса: " + colour + " .*" + BUTTON)
    s.press("Return", "yellow confirmed, then row 2",
            r"^1-я полоса — желтый\. 2-я полоса: черный, 0 .*" + BUTTON)
    s.press("7", "violet by its digit, confirmed, then the multiplier",
            r"^2-я полоса — фиолетовый\. 3-я полоса: черный, множитель 1 .*" + BUTTON)
    for colour in ("коричневый, множитель 10", "красный, множитель 100"):
        s.press("Right", colour, r"^3-я полоса: " + colour + " .*" + BUTTON)
    s.press("Return", "red confirmed, then the tolerance",
            r"^3-я полоса — красный\. 4-я полоса: коричневый, ±1% .*" + BUTTON)
    for colour in ("красный, ±2%", "зеленый, ±0,5%", "синий, ±0,25%", "фиолетовый, ±0,1%", "серый, ±0,05%",
                   "серебряный, ±10%", "золотой, ±5%"):
        s.press("Right", colour, r"^4-я полоса: " + re.escape(colour) + " ")
    mark = s.log.mark()
    answer = s.press("space", "the answer with the verdict",
                     r"^4-я полоса — золотой\. Номинал резистора: 4,7 кОм ±5%\. "
                     r"Номинал соответствует ряду номиналов Е12")
    # Let every focus event of the pick arrive, then count them.
    time.sleep(1.0)
    focused = FOCUSED.findall(s.log.since(mark))
    check(len(focused) == 1, f"the last pick moved the focus {len(focused)} times: {focused}")
    return answer


def box(s, key, what, caption, value):
    """Presses a key that takes the focus to a combo box, and waits until Orca
    says the box by its caption and then its choice; neither said twice."""
    mark = s.log.mark()
    s.key(key)
    s.said(f"after {key}: {what} by its caption", "^" + re.escape(caption) + r":? " + COMBO_BOX, mark)
    s.said(f"after {key}: {what}'s choice", "^" + re.escape(value) + r"\.?$", mark)
    time.sleep(0.3)
    lines = s.log.speech(mark)
    heard = [line for line in lines if line.startswith(caption) or re.match("^" + re.escape(value) + r"\.?$", line)]
    check(len(heard) == 2 and value not in heard[0], f"{what} said otherwise than once each: {lines}")


def new_reading(s):
    """From the answer, Ctrl+N begins the next reading at row 1; Shift+Tab
    reaches the band-count box, heard with its count."""
    s.press("ctrl+n", "a new reading at row 1", r"^1-я полоса: коричневый, 1 .*" + BUTTON)
    box(s, "shift+Tab", "the band-count box", "Количество цветных полос на резисторе", "4")


# --- The accessibility tree ---------------------------------------------------------

def check_tree():
    """Roles, names and states in the tree Orca reads, after the reading."""
    import pyatspi  # Debian's python3-pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    apps = [app for app in desktop if app is not None and app.name == "quorbel"]
    check(len(apps) == 1, f"{len(apps)} applications named quorbel on the accessibility bus")
    nodes = []

    def walk(node):
        nodes.append(node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i))
    walk(apps[0])

    def states(node):
        return {pyatspi.stateToString(state) for state in node.getState().getStates()}

    def named(role, name):
        found = [n for n in nodes if n.getRoleName() == role and n.name == name]
        check(len(found) == 1, f"{len(found)} {role}s named {name!r}")
        return found[0]

    swatches = [n for n in nodes if re.match(r"^\d-я полоса: [а-я]+, ", n.name or "")
                and n.getRoleName() == "push button"]
    # Rows of 9, 10, 10, 12 and 11 swatches; row 5 shows 8 of its 11.
    check(len(swatches) == 52, f"{len(swatches)} swatches are push buttons, expected 52")
    actions = [[n.queryAction().getName(i).lower() for i in range(n.queryAction().nActions)] for n in swatches]
    check(all("press" in names for names in actions), f"a swatch has no press action: {actions[0]}")
    check(not any("sensitive" in states(n) for n in swatches), "a swatch can be pressed after the reading")
    check(sum("showing" in states(n) for n in swatches) == 49, "not 49 swatches showing")
    slots = ["1-я полоса: желтый, 4", "2-я полоса: фиолетовый, 7", "3-я полоса: красный, множитель 100",
             "4-я полоса: золотой, ±5%", "5-я полоса: не используется", "6-я полоса: не используется"]
    for name in slots:
        named("label", name)
    answer = [n for n in nodes if (n.name or "").startswith("4-я полоса — золотой. Номинал резистора: 4,7 кОм ±5%")]
    check(len(answer) == 1 and {"focusable", "focused"} <= states(answer[0]),
          f"the answer is not focused: {[(n.name, states(n)) for n in answer]}")
    named("label", "Номинал соответствует ряду номиналов Е12")
    named("label", "Выберите цвет третьей полосы — не используется при 4 полосах")
    named("image", "Макет вашего резистора")
    named("label", "Системное время")
    combo = [n for n in nodes if n.getRoleName() == "combo box"]
    check(len(combo) == 1, "no band-count box")
    labels = [r.getTarget(i).name for r in combo[0].getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
    check(labels == ["Количество цветных полос на резисторе"], f"the band-count box is labelled by {labels}")


# --- The other windows --------------------------------------------------------------

def options_and_help(s):
    mark = s.log.mark()
    s.key("F3")
    s.said("the options dialog", r"^Настройки ", mark)
    s.said("the dialog opens on the selected check", r"^Проверка номинала по ряду Е12", mark)
    lines = s.log.speech(mark)
    check(not any(line.startswith("Не производить проверку") for line in lines),
          f"the options dialog opens on the first option: {lines}")
    # OK applies the settings and clears the reading; Space on OK closes it.
    s.press("Tab", "OK", r"^OK .*" + BUTTON)
    s.press("space", "back in the main window", r".")
    mark = s.log.mark()
    s.key("F1")
    s.said("the help text by its name", r"^Текст помощи", mark)
    s.press("Tab", "Tab leaves the help text", r"^Закрыть .*" + BUTTON)


def readings_window(s):
    """Ctrl+R: the verdict first, each band box by its place, a row with its
    column names."""
    s.key("Escape")  # the help window
    s.activate_main()
    mark = s.log.mark()
    s.key("ctrl+r")
    verdict = s.said("the verdict at opening", r"Скорее всего: желтый фиолетовый красный золотой = 4,7 кОм", mark)
    lines = s.log.speech(mark)
    first = next(i for i, line in enumerate(lines) if line == verdict)
    check(not any("полоса" in line and "Скорее" not in line for line in lines[:first]),
          f"something of the bands was said before the verdict: {lines[:first + 1]}")
    box(s, "Tab", "the band count", "Число полос", "4")
    box(s, "Tab", "band 1", "1-я полоса", "желтый")
    # Orca says nothing when a closed box changes with the arrows; opened,
    # each colour is heard as it is reached, and the new verdict once chosen.
    s.press("alt+Down", "the box opened", r"^Список с 13 элементами")
    s.press("Down", "the next colour heard", r"^зеленый")
    mark = s.log.mark()
    s.key("Return")
    s.said("the box closed on the new colour", r"^зеленый|1-я полоса", mark)
    s.said("the new verdict said", NOTIFIED + r"Скорее всего: зеленый фиолетовый красный золотой = 5,7 кОм", mark)
    time.sleep(0.5)
    verdicts = [line for line in s.log.speech(mark) if "Скорее всего" in line]
    check(len(verdicts) == 1, f"the new verdict said {len(verdicts)} times: {s.log.speech(mark)}")
    for band in range(2, 5):
        s.press("Tab", f"band {band} by its place", rf"^{band}-я полоса:? {COMBO_BOX}")
    # Tab into the list reads its current row, the likely reading, cell by
    # cell with each column's name; the first Down reads the next one.
    mark = s.log.mark()
    s.key("Tab")
    s.said("the list", r"Прочтения", mark)
    s.said("the likely reading's last cell", r"^В рядах: ", mark)
    cells = s.log.speech(mark)
    for column in (r"^Полосы: зеленый фиолетовый красный золотой\.?$", r"^Номинал: 5,7 кОм", r"^Как прочитано: как введено",
                   r"^В ряду допуска: (да|нет)"):
        check(any(re.search(column, line) for line in cells), f"no cell {column!r} in the row read: {cells}")
    mark = s.log.mark()
    s.key("Down")
    s.said("the second row's last cell", r"^В рядах: ", mark)
    check(not any("как введено" in line for line in s.log.speech(mark)),
          f"Down read the likely reading again: {s.log.speech(mark)}")
    s.key("Escape")  # the readings window


def log_window(s):
    """Ctrl+L: a row is heard with its columns' names, Tab reaches the buttons."""
    s.activate_main()
    mark = s.log.mark()
    s.key("ctrl+l")
    s.said("the log window", r"Журнал прочтений", mark)
    # The newest row is current: the arrows move along it, each cell heard after its column's name.
    s.press("Right", "the bands of the newest row",
            r"Полосы: полоса 1: желтый, полоса 2: фиолетовый, полоса 3: красный, полоса 4: золотой")
    s.press("Right", "its answer", r"Ответ: 4,7 кОм ±5%")
    s.press("Right", "its verdict", r"Проверка: Номинал соответствует ряду номиналов Е12")
    box(s, "Tab", "Tab leaves the table for the sheet", "Лист этикеток", "3 × 8 (70 × 37 мм)")
    # Back into the table: its current row is read.
    mark = s.log.mark()
    s.key("shift+Tab")
    s.said("the row again, when Tab comes back to the table", r"^Ответ: 4,7 кОм ±5%", mark)
    s.said("its verdict", r"^Проверка: Номинал соответствует ряду номиналов Е12", mark)
    s.press("Tab", "the sheet", r"^Лист этикеток")
    s.press("Tab", "the first label's position", r"^Начать с этикетки")
    s.press("Tab", "the first button", r"^Копировать .*" + BUTTON)
    s.press("Escape", "Esc closes the window", r".")


# --- The details and marking windows ---------------------------------------------

def details_and_marking(s):
    """Ctrl+D opens on the value of the reading; in «Номинал → маркировка» one
    Tab after typing a value hears its colours, and a refusal is heard."""
    mark = s.log.mark()
    s.key("ctrl+d")
    heard = s.said("the details window opens on the value", r"(^|\. )4,7 кОм ±5%( |\.|$)", mark)
    check(not heard.startswith("Номинал резистора"), f"the main window's answer, not the details: {heard!r}")
    s.press("Tab", "the first band, in words", r"^1-я полоса: желтый — цифра 4")
    s.press("Escape", "back in the main window", r"^Quorbel")
    check(s.program.poll() is None, f"the program ended with {s.program.poll()} when the details window closed")

    mark = s.log.mark()
    s.key("ctrl+m")
    s.said("the value field by its caption", r"^Номинал: текст", mark)
    mark = s.log.mark()
    for key in ("4", "k", "7"):
        s.key(key)
    s.said("the typing echoed", r"^7 ?$", mark)
    time.sleep(0.5)
    focused = FOCUSED.findall(s.log.since(mark))
    check(not focused, f"typing moved the focus: {focused}")
    s.press("Tab", "the colours of 4k7", r"^Цвета полос: желтый фиолетовый красный золотой")
    s.press("Tab", "its RKM code", r"^Код RKM: 4K7J")
    s.press("Tab", "its SMD code", r"^Код SMD из 3 цифр: 472")
    s.press("shift+Tab", "back to the RKM code", r"^Код RKM: 4K7J")
    s.press("shift+Tab", "back to the colours", r"^Цвета полос: ")
    s.press("shift+Tab", "back to the value field", r"^Номинал: текст")
    s.key("ctrl+a")
    s.key("BackSpace")
    for key in ("4", "m", "7"):
        s.key(key)
    time.sleep(0.5)
    s.press("Tab", "the refusal of 4m7", r"^Номинал «4m7» не прочитан: ожидается число")
    s.key("Escape")


def combine_window(s):
    """«Подбор номинала»: a refusal said at Enter and reached by Tab right
    after its field; the networks found said at Enter, each said once by Tab;
    the boxes with their choices."""
    s.activate_main()
    mark = s.log.mark()
    s.key("ctrl+j")
    s.said("the target field", r"^Номинал: текст", mark)
    for key in ("a", "b", "c"):
        s.key(key)
    time.sleep(0.3)
    refusal = s.press("Return", "the refusal said at Enter", NOTIFIED + r"Номинал «abc» не прочитан")
    s.press("Tab", "the refusal reached by Tab", "^" + re.escape(refusal.removeprefix("уведомление ").rstrip(".")))
    box(s, "Tab", "the series", "Ряд", "E24")
    s.press("shift+Tab", "back to the refusal", r"^Номинал «abc» не прочитан")
    s.press("shift+Tab", "back to the field", r"^Номинал: текст")
    s.key("ctrl+a")
    for key in ("4", "k", "8", "1"):
        s.key(key)
    time.sleep(0.3)
    s.press("Return", "what Enter found",
            NOTIFIED + r"Найдено цепей: 2; точнее всех — 2 резистора: 4,7 кОм \+ 110 Ом = 4,81 кОм 0%")
    box(s, "Tab", "the series", "Ряд", "E24")
    s.press("Tab", "the range", r"^Диапазон номиналов")
    box(s, "Tab", "the part count", "Число резисторов, не больше", "3")
    box(s, "Tab", "the parts' tolerance", "Допуск", "как у ряда, ±5%")
    mark = s.log.mark()
    s.key("Tab")
    s.said("the first network", r"^1 резистор: 4,7 кОм = 4,7 кОм -2,29%", mark)
    time.sleep(0.5)
    heard = [line for line in s.log.speech(mark) if "1 резистор" in line]
    check(len(heard) == 1, f"the first network said {len(heard)} times: {s.log.speech(mark)}")
    s.key("Escape")


# --- The value-finding window --------------------------------------------------

def combine_feedback(s):
    """Ctrl+J, then the feedback pair's tab: each field heard by its caption,
    a reference chosen from the list, and each pair found heard whole, its
    range with it."""
    s.activate_main()
    mark = s.log.mark()
    s.key("ctrl+j")
    s.said("the value field by its caption", r"^Номинал: текст", mark)
    # Ctrl+Tab turns to the next tab and to its first field.
    s.press("ctrl+Tab", "the divider's input by its caption", r"^Входное напряжение")
    s.press("ctrl+Tab", "the reference by its caption", r"^Опорное напряжение")
    # Opened on the first reference, the box says each one as it is reached (closed, Orca says
    # nothing of a change).
    s.press("alt+Down", "the list opened", r"^Список с 6 элементами")
    s.press("Down", "the second common reference", r"^0,8 В")
    s.press("Up", "the first", r"^0,6 В")
    s.press("Down", "the second again", r"^0,8 В")
    s.press("Return", "the list closed on it", r".")
    s.press("Tab", "the reference's tolerance", r"^его допуск")
    s.press("Tab", "the output by its caption", r"^Выходное напряжение")
    for key in ("3", "comma", "3"):
        s.key(key)
    s.press("Return", "the search runs", r".")
    for caption in ("Ряд", "Сумма R1 \\+ R2", "Допуск", "ТКС", "Порядок пар"):
        s.press("Tab", f"the field {caption}", rf"^{caption}")
    # Orca reads "3,3 В 0%" as "3,3000 В 0%".
    s.press("Tab", "the best pair with its range",
            r"^R1 = 750 кОм, R2 = 240 кОм: Uвых = 3,30* В 0%, ток 3,3333 мкА; при допуске ±5%: 3,0619 В … "
            r"3,5632 В \(-7,22% … \+7,97%\)")
    s.press("Tab", "the next pair", r"^R1 = 470 кОм, R2 = 150 кОм: ")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--artifacts", help="where a failure's screenshot goes")
    parser.add_argument("--speech", action="store_true", help="print what Orca said")
    parser.add_argument("--part", choices=("main", "details-marking", "combine", "feedback"), default="main",
                        help="the main window and its dialogs, the details and marking windows, or the "
                             "value-finding window's networks or its feedback tab")
    args = parser.parse_args()
    session = Session(args)
    status = 0
    try:
        session.start()
        keyboard_reading(session)
        if args.part == "details-marking":
            details_and_marking(session)
        elif args.part == "combine":
            combine_window(session)
        elif args.part == "feedback":
            # A window opened again keeps its focus where it was left, so
            # the feedback tab has a program of its own.
            combine_feedback(session)
        else:
            check_tree()
            new_reading(session)
            options_and_help(session)
            readings_window(session)
            log_window(session)
    except Exception as error:  # noqa: BLE001 - reported with what Orca said
        status = 1
        print(f"{error}" if isinstance(error, e2e.Failure) else f"{type(error).__name__}: {error}")
        if args.artifacts and session.display:
            os.makedirs(args.artifacts, exist_ok=True)
            session.display.save_screenshot(os.path.join(args.artifacts, "screen_reader.png"))
    finally:
        if session.log and (status or args.speech):
            print("What Orca said:")
            for line in session.log.speech():
                print(f"    {line}")
        session.stop()
    return status


if __name__ == "__main__":
    sys.exit(main())
