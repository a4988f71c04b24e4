"""A desktop of its own for one window test: a virtual X display with a window manager and the
Turkish keyboard, a fresh program folder and home, the real program, and the user's keys.

    with Desktop() as d:
        d.start_program()
        d.sign_in_first_manager()
        ...

Every test gets its own display (Xvfb picks a free number), program folder, home and
print-job bookkeeping, so tests run side by side. A test whose display cannot start is skipped
(exit code 77); anything else that goes wrong fails it.
"""

import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SKIP = 77
# The program draws its screens in twips at the display's resolution: 96 dots per inch.
DPI = 96
PRINT_QUEUE = "KavorinPDF"
# The project's sources (its scripts among them).
SOURCE = Path(os.environ.get("KAVORIN_SOURCE_DIR") or Path(__file__).parents[2])


# What a crash or a sanitizer leaves in a program's output: a sanitizer's report, an exception
# nobody caught, a failed assertion (the C library's or Qt's), the C library's word on a damaged
# heap or stack.
CRASH = re.compile(r"ERROR: \w+Sanitizer|SUMMARY: \w+Sanitizer|runtime error:|terminate called|"
                   r"Assertion `.*' failed|ASSERT: |\*\*\* .* \*\*\*|double free|malloc\(\): ")


class Skip(Exception):
    pass


def ending(code):
    """How a process ended, from its return code."""
    if code < 0:
        try:
            return f"was killed by {signal.Signals(-code).name}"
        except ValueError:
            return f"was killed by signal {-code}"
    return f"ended with code {code}"


def twips(value):
    return round(value * DPI / 1440)


class Desktop:
    def __init__(self):
        self.build = Path(os.environ.get("KAVORIN_BUILD_DIR") or Path.cwd())
        self.source = SOURCE
        self.root = Path(tempfile.mkdtemp(prefix="kavorin-window-"))
        self.folder = self.root / "program"
        self.home = self.root / "home"
        self.procs = []
        self.program = None
        self.main = None
        self.display = None
        # The test cluster's connection when the path runs on PostgreSQL (CTest label postgres).
        self.cluster = os.environ.get("KAVORIN_TEST_PG")
        self.database = None

    # ---- the desktop ----

    def __enter__(self):
        try:
            self._start_display()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _start_display(self):
        if shutil.which("Xvfb") is None:
            raise Skip("Xvfb is not installed (scripts/setup.sh installs it)")
        read, write = os.pipe()
        try:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1400x1000x24", "-dpi",
                 str(DPI), "-nolisten", "tcp"],
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write)
        self.procs.append(xvfb)
        number = b""
        deadline = time.monotonic() + 10
        with os.fdopen(read, "rb") as f:
            while time.monotonic() < deadline and not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            raise Skip("Xvfb could not start a display")
        self.display = ":" + number.decode().strip()
        self.home.mkdir()
        runtime = self.root / "runtime"
        runtime.mkdir(mode=0o700)
        self.env = dict(os.environ, DISPLAY=self.display, HOME=str(self.home),
                        XDG_RUNTIME_DIR=str(runtime), LANG="tr_TR.UTF-8", LC_ALL="tr_TR.UTF-8",
                        QT_QPA_PLATFORM="xcb", QT_FONT_DPI=str(DPI))
        self.env.pop("QT_SCALE_FACTOR", None)
        # The window manager comes up while the program folder is laid out (start_program).
        self._start_window_manager()
        self.x("setxkbmap", "tr")

    def _start_window_manager(self):
        self.wm_log = open(self.root / "openbox.log", "a")
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=self.wm_log, stderr=self.wm_log)
        self.procs.append(self.wm)

    def _wait_window_manager(self):
        def ready():
            if self.wm.poll() is not None:  # it gave up on a display still settling: again
                self._start_window_manager()
                return False
            return "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x("xprop", "-root")

        try:
            self.wait(ready, "the window manager", timeout=15)
        except AssertionError as e:
            raise AssertionError(f"{e}: {(self.root / 'openbox.log').read_text()[-500:]}")

    def close(self):
        # What a path left running (the program of a path that failed before its end) goes by a
        # signal, the program first, while its display stands.
        for p in ([self.program] if self.program else []) + list(reversed(self.procs)):
            if p.poll() is None:
                p.send_signal(signal.SIGTERM)
                try:
                    p.wait(3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        if self.database:
            try:
                self.psql("postgres", f"DROP DATABASE IF EXISTS {self.database} WITH (FORCE)")
            except Exception as e:
                print(f"the test database stays: {e}", file=sys.stderr)
        if os.environ.get("KAVORIN_WINDOW_KEEP"):
            print(f"kept: {self.root}", file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def x(self, *args, check=True):
        r = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=20)
        if check and r.returncode != 0:
            raise AssertionError(f"{' '.join(args)}: {r.stderr.strip()}")
        return r.stdout

    def wait(self, condition, what, timeout=30):
        """Waits until `condition` gives a value, and gives it. The program must live on: a
        window that went because the program died is no window closed."""
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            self._require_program(f"while waiting for {what}")
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout} s in vain for {what}")
            time.sleep(0.05)

    def _require_program(self, when):
        if self.program and self.program.poll() is not None:
            raise AssertionError(f"the program {ending(self.program.returncode)} {when}"
                                 f"{self._crash_report()}")

    def _crash_report(self):
        """What the program's log holds of a crash or a sanitizer's finding, after a colon;
        nothing when it holds none."""
        path = self.root / "program.log"
        if not path.exists():
            return ""
        log = path.read_text(errors="replace")
        found = [line for line in log.splitlines() if CRASH.search(line)]
        return ": " + "\n".join(found[:20]) if found else ""

    def end_program(self, timeout=30):
        """The path's end as a person ends the program: the main window brought to the front and
        closed with Alt+F4, which the window manager turns into the window's close. The program
        must then end by itself within `timeout` seconds (its screens closed, the event loop left,
        its objects destroyed and, in a sanitizer build, its leaks counted) with exit status 0 and
        a log without a crash or a sanitizer's report. One still running then is ended by a
        signal, and the path fails."""
        self._require_program("before the path's end")
        main = self.main
        assert main, "the path ends before the main window was shown"
        self.x("xdotool", "windowactivate", "--sync", main)
        self.wait_active(main)
        self.key("alt+F4")
        try:
            code = self.program.wait(timeout)
        except subprocess.TimeoutExpired:
            self.program.send_signal(signal.SIGTERM)
            try:
                self.program.wait(5)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
            raise AssertionError(f"the program was still running {timeout} s after its main "
                                 f"window was closed{self._crash_report()}")
        if code != 0:
            raise AssertionError(f"the program {ending(code)} when its main window was closed"
                                 f"{self._crash_report()}")
        report = self._crash_report()
        if report:
            raise AssertionError(f"the program's log holds a crash{report}")

    # ---- the program ----

    def start_program(self, sql=()):
        """Lays out a fresh program folder (the executable and new data files, or with
        KAVORIN_TEST_PG its data on the test cluster), runs the given SQL on the main data, and
        starts the program."""
        (self.folder / "Data").mkdir(parents=True)
        shutil.copy2(self.build / "kavorin", self.folder / "kavorin")
        if self.cluster:
            self._lay_out_server()
        else:
            for schema, name in (("prodata.sql", "PRODATA.mdb"), ("smsdata.sql", "SMSDATA.MDB")):
                subprocess.run([str(self.build / "kavorin_makedb"),
                                str(self.source / "data" / "schema" / schema),
                                str(self.folder / "Data" / name)], check=True, capture_output=True)
        if sql:
            self.sql(*sql)
        self._wait_window_manager()
        self.log = open(self.root / "program.log", "w")
        self.program = subprocess.Popen([str(self.folder / "kavorin")], env=self.env,
                                        cwd=self.folder, stdout=self.log, stderr=self.log)

    def _lay_out_server(self):
        """The program's data on the test cluster as the server's set-up makes it: a database
        of this desktop (from the cluster's template, which holds the common objects) with the
        schemas prodata and smsdata at the program's version, named by Data/sunucu.conf."""
        self.database = f"kv_w{os.getpid()}"
        self.psql("postgres", f"CREATE DATABASE {self.database} TEMPLATE kavorin_sablon")
        for schema in ("prodata", "smsdata"):
            pg = self.source / "data" / "schema" / "pg"
            sql = (pg / f"{schema}.sql").read_text()
            steps = (pg / f"{schema}-steps.sql").read_text()
            self.psql(self.database, f"BEGIN; CREATE SCHEMA {schema}; SET search_path = {schema},"
                      f" public;\n{sql}\n{steps}\nCOMMIT;")
        (self.folder / "Data" / "sunucu.conf").write_text(
            "\n".join(self.cluster.split() + [f"dbname={self.database}"]) + "\n")

    def psql(self, database, script, schema=None):
        """Runs a script on a database of the test cluster; the rows, each split at '|'."""
        conninfo = f"{self.cluster} dbname={database}"
        if schema:
            conninfo += f" options='-c search_path={schema},public'"
        r = subprocess.run(["psql", "-X", "-q", "-At", "-F", "|", "-v", "ON_ERROR_STOP=1",
                            conninfo], input=script, capture_output=True, text=True, timeout=60)
        if r.returncode != 0:
            raise AssertionError(f"psql: {r.stderr.strip()}")
        return [line.split("|") for line in r.stdout.splitlines()]

    def sql(self, *statements):
        """Runs statements on the main data file, with the program's collation and functions."""
        if self.cluster:
            return self.psql(self.database, "\n".join(statements) + "\n", schema="prodata")
        # An extension built with the sanitizers needs their runtime loaded before the shell.
        env = dict(os.environ)
        if os.environ.get("KAVORIN_SQLITE3_PRELOAD"):
            env["LD_PRELOAD"] = os.environ["KAVORIN_SQLITE3_PRELOAD"]
        r = subprocess.run(
            ["sqlite3", "-bail", "-cmd", f".load {self.build / 'kavorin_sqlite'}",
             str(self.folder / "Data" / "PRODATA.mdb")],
            input="\n".join(statements) + "\n", capture_output=True, text=True, timeout=20,
            env=env)
        if r.returncode != 0:
            raise AssertionError(f"sqlite3: {r.stderr.strip()}")
        return [line.split("|") for line in r.stdout.splitlines()]

    # ---- windows ----

    def visible(self, title="."):
        """The ids of the visible windows whose title matches the regular expression."""
        out = self.x("xdotool", "search", "--onlyvisible", "--name", title, check=False)
        return out.split()

    def wait_window(self, title, timeout=30):
        """The id of a new visible window titled `title` (one that no earlier wait returned)."""
        seen = getattr(self, "_seen", set())
        pattern = f"^{title}$"
        wid = self.wait(lambda: next((w for w in self.visible(pattern) if w not in seen), None),
                        f"the window {title!r}", timeout)
        self._seen = seen | {wid}
        return wid

    def wait_gone(self, wid, timeout=30):
        self.wait(lambda: wid not in self.visible(), f"window {wid} to close", timeout)

    def active(self):
        return self.x("xdotool", "getactivewindow", check=False).strip()

    def wait_active(self, wid, timeout=30):
        self.wait(lambda: self.active() == wid, f"window {wid} to be active", timeout)

    def key(self, *keys):
        """Keys pressed one after another, as a person types them."""
        self.x("xdotool", "key", "--delay", "40", *keys)
        time.sleep(0.05)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "12", text)
        time.sleep(0.05)

    def click(self, wid, left, top):
        """A left click at a place of the window's client area given in twips."""
        self.x("xdotool", "mousemove", "--window", wid, str(twips(left)), str(twips(top)),
               "click", "1")
        time.sleep(0.05)

    def shot(self, path):
        self.x("import", "-window", "root", str(path))

    def sign_in_first_manager(self, name="ATÖLYE", password="Parola.1"):
        """The first start: the first manager is created and signed in; gives the main screen."""
        self.wait_window("Kavorin")
        self.type(name)
        self.key("Tab")
        self.type(password)
        self.key("Tab")
        self.type(password)
        self.key("Return")
        main = self.wait_window("Kavorin", timeout=15)
        self.wait_active(main)
        self.main = main  # the window whose close ends the program (end_program)
        # The main screen takes input once its start chain has loaded the lists and counted.
        time.sleep(1.0)
        return main


# ---- print jobs ----


def completed_jobs(queue=PRINT_QUEUE):
    out = subprocess.run(["lpstat", "-W", "completed", "-o", queue], capture_output=True,
                         text=True).stdout
    return {int(m.group(1)) for m in re.finditer(rf"^{re.escape(queue)}-(\d+)\s", out, re.M)}


class PrintJobs:
    """The jobs this test sends to the PDF queue: the queue's jobs completed since the test began,
    in the order printed. The queue turns every text into pictures of its letters, so a job is
    known by its time, not by what it says; the tests that print to the queue do not run side
    by side (ctest's lock on the queue)."""

    def __init__(self):
        if shutil.which("lpstat") is None:
            raise AssertionError("the print service is not installed (scripts/setup.sh)")
        # A machine that restarted since the set-up has the print service stopped: started as
        # the set-up starts it.
        if os.geteuid() == 0:
            subprocess.run([str(SOURCE / "scripts" / "print-queue.sh")], capture_output=True)
        if subprocess.run(["lpstat", "-v", PRINT_QUEUE], capture_output=True).returncode != 0:
            raise AssertionError(f"the print queue {PRINT_QUEUE} is missing (scripts/setup.sh)")
        self.before = completed_jobs()
        self.taken = set()
        self.out = Path(pwd.getpwuid(os.getuid()).pw_dir) / "PDF"

    def wait(self, desktop, timeout=20):
        """The next job's PDF, copied into the test's own folder as soon as it is written."""

        def next_job():
            for job in sorted(completed_jobs() - self.before - self.taken):
                files = list(self.out.glob(f"*-job_{job}.pdf"))
                if not files:
                    continue
                copy = desktop.root / f"job_{job}.pdf"
                try:
                    shutil.copy2(files[0], copy)
                except FileNotFoundError:
                    continue
                self.taken.add(job)
                return copy
            return None

        return desktop.wait(next_job, f"a print job in {self.out}", timeout)


def pdf_words(path):
    """How many words the first page holds (the queue keeps the letters, not what they say)."""
    return len(subprocess.run(["pdftotext", "-l", "1", str(path), "-"], capture_output=True,
                              text=True, check=True).stdout.split())


def _page_picture(path, dpi):
    out = subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", "1", "-l", "1", str(path)],
                         capture_output=True, check=True).stdout
    magic, width, height, _, pixels = out.split(maxsplit=4)
    assert magic == b"P5", magic
    return int(width), int(height), pixels


def pdf_ink(path, dpi=30):
    """The first page as a picture: the share of dark pixels and the box that holds them
    (left, top, right, bottom in millimetres; None on a blank page)."""
    width, height, pixels = _page_picture(path, dpi)
    dark = [i for i, v in enumerate(pixels[:width * height]) if v < 128]
    if not dark:
        return 0.0, None
    xs = [i % width for i in dark]
    ys = [i // width for i in dark]
    mm = 25.4 / dpi
    box = tuple(round(v * mm) for v in (min(xs), min(ys), max(xs) + 1, max(ys) + 1))
    return len(dark) / (width * height), box


def pdf_lines(path, dpi=50):
    """The longest line drawn across and the longest drawn down the first page, in millimetres:
    a form printed across its sheet has its long lines down a sheet that stands upright."""

    def longest(cells):
        best = run = 0
        for dark in cells:
            run = run + 1 if dark else 0
            best = max(best, run)
        return best

    width, height, pixels = _page_picture(path, dpi)
    rows = [[pixels[y * width + x] < 160 for x in range(width)] for y in range(height)]
    across = max(longest(row) for row in rows)
    down = max(longest(col) for col in zip(*rows))
    mm = 25.4 / dpi
    return round(across * mm), round(down * mm)


def pdf_page(path):
    """(width, height) of the first page in millimetres, as the sheet is seen (turned by the
    page's rotation)."""
    info = subprocess.run(["pdfinfo", str(path)], capture_output=True, text=True,
                          check=True).stdout
    m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    assert m, info
    size = tuple(round(float(v) * 25.4 / 72) for v in m.groups())
    rot = re.search(r"Page rot:\s+(\d+)", info)
    return size[::-1] if rot and int(rot.group(1)) % 180 == 90 else size
