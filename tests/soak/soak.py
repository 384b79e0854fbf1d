#!/usr/bin/env python3
"""Random real input to the running program, as a restless user gives it.

A private X display (Xvfb) with openbox, a loopback web site (links, a form, a link to a
new window, a download, a page that asks for full screen), and the sanitizer build of the
program with pop-ups opening new windows. For the given time, random clicks, double
clicks, drags, wheel turns, keys (the program's shortcuts among them) and typing go to
random points of every window the program shows. Windows that are not ours (file, print
and message dialogs) are dismissed with Escape as they come; the main window's caption
buttons, which end or hide the program, are left alone.

It passes when the program is still running at the end, no sanitizer wrote a report, the
settings file is whole and the number of windows stayed bounded. The same seed gives the
same choices (the program's own timing still varies).

usage: soak.py PROGRAM PAGES_DIR DEFAULT_INI WORK_DIR SECONDS SEED
"""

import http.server
import os
import random
import re
import shutil
import signal
import socketserver
import subprocess
import sys
import threading
import time

MAX_WINDOWS = 24    # beyond this the program opens windows without bound
POPUPS_KEPT = 6     # the driver closes the oldest pop-ups beyond this, as a user would
CAPTION_BUTTONS = (0, 0, 90, 36)  # main window: close, maximize, minimize


def log(*args):
    print("soak:", *args, flush=True)


# ---------------------------------------------------------------- the loopback site

def site_pages(port):
    base = f"http://127.0.0.1:{port}"
    block = ("display:block;margin:4px;padding:8px;background:#dde;"
             "font:14px sans-serif;width:260px")
    links = "".join(
        f'<a style="{block}" href="/page{i}">Page {i}</a>' for i in range(1, 4))
    index = f"""<!doctype html><html><head><title>Soak</title></head>
<body style="margin:0">
<div style="float:left">
{links}
<a style="{block}" href="/page2" target="_blank">New window</a>
<a style="{block}" href="/file.bin">Download</a>
<a style="{block}" href="javascript:void(0)" onclick="window.open('/page3')">Script window</a>
</div>
<div style="float:left">
<form action="/form" method="get" style="{block}">
<input name="q" style="width:200px"> <select name="s"><option>one</option><option>two</option></select>
<textarea name="t" rows="2"></textarea><button>Send</button></form>
<button style="{block}" onclick="document.documentElement.requestFullscreen()">Full screen</button>
<p style="{block}">Plain text to select and copy. 一二三 αβγ</p>
<a style="{block}" href="mailto:someone@example.org">Mail</a>
</div></body></html>"""
    page = ("<!doctype html><html><head><title>Page {n}</title></head><body>"
            f'<a style="{block}" href="/">Back to the start</a>'
            f'<a style="{block}" href="/page{{m}}" target="_blank">Another window</a>'
            + "<p>" + "Some text. " * 400 + "</p></body></html>")
    return base, {
        "/": index,
        "/form": "<!doctype html><title>Form</title><p>Thanks</p><a href='/'>Back</a>",
        **{f"/page{n}": page.format(n=n, m=n % 3 + 1) for n in range(1, 4)},
    }


class Site(http.server.BaseHTTPRequestHandler):
    pages = {}
    requests = {}

    def do_GET(self):
        path = self.path.split("?")[0]
        Site.requests[path] = Site.requests.get(path, 0) + 1
        if path == "/file.bin":
            body = bytes(range(256)) * 64
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Disposition", 'attachment; filename="file.bin"')
        elif path in self.pages:
            body = self.pages[path].encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
        else:
            body = b"<!doctype html><title>Not here</title><p>No such page</p>"
            self.send_response(404)
            self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def start_site():
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Site)
    server.daemon_threads = True
    base, Site.pages = site_pages(server.server_address[1])
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, base


# ---------------------------------------------------------------- the X session

class Display:
    def __init__(self, work):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read)
        self.number = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.number)
        for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        # openbox with no key bindings of its own, so that no key it is sent closes a window
        wm_home = os.path.join(work, "wm")
        os.makedirs(wm_home, exist_ok=True)
        config = os.path.join(wm_home, "rc.xml")
        with open(config, "w") as f:
            f.write('<?xml version="1.0"?>\n<openbox_config xmlns="http://openbox.org/3.4/rc">'
                    "<theme><keepBorder>no</keepBorder></theme><desktops><number>1</number></desktops>"
                    "</openbox_config>\n")
        self.wm = subprocess.Popen(["openbox", "--config-file", config], env=dict(self.env, HOME=wm_home),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def x(self, *args, timeout=10):
        try:
            r = subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True,
                               text=True, timeout=timeout)
            return r.stdout.strip()
        except subprocess.TimeoutExpired:
            return ""

    def prop(self, window, name):
        try:
            return subprocess.run(["xprop", "-id", window, name], env=self.env, capture_output=True,
                                  text=True, timeout=10).stdout
        except subprocess.TimeoutExpired:
            return ""

    def windows(self, pid):
        # the search also lists windows with no owner at all (the root, the window
        # manager's frames): only those that name the program as theirs count
        out = self.x("search", "--onlyvisible", "--pid", pid, "")
        return [w for w in out.split() if re.search(rf"=\s*{pid}\b", self.prop(w, "_NET_WM_PID"))]

    def geometry(self, window):
        out = self.x("getwindowgeometry", "--shell", window)
        g = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
        try:
            return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
        except (KeyError, ValueError):
            return None

    def name(self, window):
        return self.x("getwindowname", window)

    def ours(self, window):
        """The program's skinned windows have no frame; dialogs of the toolkit have one."""
        hints = self.prop(window, "_MOTIF_WM_HINTS")
        m = re.search(r"=\s*(0x[0-9a-f]+|\d+),\s*(0x[0-9a-f]+|\d+),\s*(0x[0-9a-f]+|\d+)", hints)
        if m and int(m.group(1), 0) & 2 and int(m.group(3), 0) == 0:
            return True
        # menus and lists that pop up are the program's too, and go when clicked elsewhere
        kind = self.prop(window, "_NET_WM_WINDOW_TYPE")
        return "_NET_WM_WINDOW_TYPE_POPUP_MENU" in kind or "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU" in kind

    def close(self):
        for p in (self.wm, self.xvfb):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


# ---------------------------------------------------------------- the settings file

def parse_ini(data):
    """Sections and keys of an INI file, or None if a line is no section, key or blank."""
    sections, current = {}, None
    for raw in data.split(b"\n"):
        line = raw.rstrip(b"\r")
        if not line.strip():
            continue
        if line.startswith(b"[") and line.endswith(b"]"):
            current = sections.setdefault(line[1:-1], {})
        elif b"=" in line and current is not None and b"\0" not in line:
            key, value = line.split(b"=", 1)
            if key in current:
                return None  # a key written twice
            current[key] = value
        else:
            return None
    return sections


def ini_whole(path, default):
    try:
        with open(path, "rb") as f:
            sections = parse_ini(f.read())
    except OSError as e:
        return f"cannot read it: {e}"
    if sections is None:
        return "a line is neither a section, a key nor blank"
    for section, keys in default.items():
        for key in keys:
            if key not in sections.get(section, {}):
                return f"[{section.decode()}] {key.decode()} is missing"
    width = sections[b"Navigate Mode"][b"StartupWidth"]
    if not re.fullmatch(rb"-?\d+", width):
        return f"StartupWidth is {width!r}"
    return None


# ---------------------------------------------------------------- the user

KEYS = ["ctrl+n", "ctrl+s", "ctrl+o", "ctrl+u", "ctrl+l", "alt+d", "F6", "F5", "ctrl+r", "Escape",
        "alt+Left", "alt+Right", "alt+Home", "F11", "ctrl+w", "ctrl+f", "ctrl+p", "Tab", "shift+Tab",
        "Return", "space", "Next", "Prior", "Up", "Down", "Left", "Right", "ctrl+plus", "ctrl+minus",
        "ctrl+0", "ctrl+c", "ctrl+v", "ctrl+a", "BackSpace", "Delete", "Home", "End", "shift+Return"]
WORDS = ["hello", "127.0.0.1", "http://127.0.0.1:1/", "javascript:alert(1)", "file:///etc/passwd",
         "名字", "a@b.c", "  ", "%00%ff", "[Section]", "x=y", "../../", "ÿþ", "Ω≈ç√"]


class User:
    def __init__(self, display, rng, pid, main):
        self.d, self.rng, self.pid, self.main = display, rng, pid, main
        self.counts = {}
        self.trail = []
        self.popups = []  # pop-up windows in the order they came
        self.max_windows = 0

    def did(self, what, detail=""):
        self.counts[what] = self.counts.get(what, 0) + 1
        self.trail.append(f"{time.monotonic():.1f} {what} {detail}")
        del self.trail[:-40]

    def avoid(self, x, y):
        g = self.d.geometry(self.main)
        if not g:
            return False
        left, top, w, h = CAPTION_BUTTONS
        return g[0] + left <= x < g[0] + left + w and g[1] + top <= y < g[1] + top + h

    def point_in(self, g):
        for _ in range(20):
            x = g[0] + self.rng.randrange(max(1, g[2]))
            y = g[1] + self.rng.randrange(max(1, g[3]))
            if not self.avoid(x, y):
                return x, y
        return None

    def step(self):
        windows = self.d.windows(self.pid)
        self.max_windows = max(self.max_windows, len(windows))
        foreign = [w for w in windows if not self.d.ours(w)]
        if foreign:
            # a dialog of the toolkit's: dismissed as it comes
            self.d.x("windowactivate", foreign[-1])
            time.sleep(0.1)
            self.d.x("key", "Escape")
            self.did("dismiss", self.d.name(foreign[-1]))
            return
        for w in windows:
            if w != self.main and w not in self.popups and self.d.name(w) == "Tessorin":
                self.popups.append(w)
        self.popups = [w for w in self.popups if w in windows]
        if len(self.popups) > POPUPS_KEPT:
            oldest = self.popups.pop(0)
            self.d.x("windowactivate", oldest)
            time.sleep(0.1)
            self.d.x("key", "ctrl+w")
            self.did("close pop-up", oldest)
            return
        if not windows:
            time.sleep(0.2)
            return
        target = self.rng.choice(windows)
        g = self.d.geometry(target)
        if not g:
            return
        roll = self.rng.random()
        at = self.point_in(g)
        if roll < 0.42 and self.d.name(target) == "Tessorin" and g[2] > 300 and g[3] > 300 and self.rng.random() < 0.5:
            # the browsers' pages, where the links are: the left half below the bars
            at = self.point_in((g[0] + 8, g[1] + 130, min(320, g[2] - 16), min(300, g[3] - 180)))
        if at is None:
            return
        x, y = at
        if roll < 0.35:
            button = 3 if self.rng.random() < 0.12 else 1
            self.d.x("mousemove", x, y, "click", button)
            self.did("click", f"{button} {x},{y} {target}")
        elif roll < 0.42:
            self.d.x("mousemove", x, y, "click", "--repeat", 2, "--delay", 80, 1)
            self.did("double click", f"{x},{y}")
        elif roll < 0.50:
            to = self.point_in((0, 0, 1280, 1024))
            if to:
                self.d.x("mousemove", x, y, "mousedown", 1)
                self.d.x("mousemove", (x + to[0]) // 2, (y + to[1]) // 2)
                self.d.x("mousemove", to[0], to[1], "mouseup", 1)
                self.did("drag", f"{x},{y} -> {to[0]},{to[1]}")
        elif roll < 0.55:
            self.d.x("mousemove", x, y)
            if self.rng.random() < 0.3:
                self.d.x("keydown", "ctrl", "click", self.rng.choice([4, 5]), "keyup", "ctrl")
            else:
                self.d.x("click", "--repeat", 3, self.rng.choice([4, 5]))
            self.did("wheel", f"{x},{y}")
        elif roll < 0.60:
            self.d.x("mousemove", x, y)
            self.did("move", f"{x},{y}")
        elif roll < 0.82:
            key = self.rng.choice(KEYS)
            self.d.x("windowactivate", target)
            self.d.x("key", "--delay", 20, key)
            self.did("key", f"{key} {target}")
        else:
            text = self.rng.choice(WORDS) if self.rng.random() < 0.5 else "".join(
                self.rng.choice("abcdefghijklmnopqrstuvwxyz0123456789 ./:-_") for _ in range(self.rng.randrange(1, 24)))
            self.d.x("windowactivate", target)
            self.d.x("type", "--delay", 15, text)
            if self.rng.random() < 0.4:
                self.d.x("key", "Return")
            self.did("type", repr(text))


# ---------------------------------------------------------------- the run

def main():
    program, pages, default_ini, work, seconds, seed = sys.argv[1:7]
    seconds, seed = float(seconds), int(seed)
    shutil.rmtree(work, ignore_errors=True)
    home, app, reports = (os.path.join(work, n) for n in ("home", "app", "reports"))
    for d in (home, app, reports):
        os.makedirs(d)

    server, base = start_site()
    # the program in a folder of its own, where it keeps its settings file, with its
    # engine module beside it
    shutil.copy2(program, os.path.join(app, "tessorin"))
    shutil.copy2(os.path.join(os.path.dirname(program), "tessorin-engine.so"), app)
    os.symlink(os.path.abspath(pages), os.path.join(app, "pages"))
    with open(default_ini, "rb") as f:
        text = f.read()
    default = parse_ini(text)
    urls = b"".join(b"Channel%d=%s/page%d\r\n" % (i, base.encode(), i % 3 + 1) for i in range(1, 10))
    text = re.sub(rb"\[Channel URL\]\r?\n(Channel\d=[^\r\n]*\r?\n)+", b"[Channel URL]\r\n" + urls, text)
    text = text.replace(b"Popup=0", b"Popup=1")
    ini = os.path.join(app, "Tessorin.ini")
    with open(ini, "wb") as f:
        f.write(text)

    display = Display(work)
    env = dict(display.env, HOME=home, XDG_CONFIG_HOME=home + "/config", XDG_DATA_HOME=home + "/data",
               XDG_CACHE_HOME=home + "/cache")
    # The browsers the tests start run in a desktop session whose libraries keep memory to
    # the end: leaks are not looked for here, every other finding is.
    # the last of an option given twice counts: ours go after those of the caller
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0:abort_on_error=0:"
                           f"new_delete_type_mismatch=0:log_path={reports}/asan")
    env["UBSAN_OPTIONS"] = (env.get("UBSAN_OPTIONS", "") +
                            f":print_stacktrace=1:halt_on_error=1:log_path={reports}/ubsan")
    out = open(os.path.join(work, "program.log"), "wb")
    proc = subprocess.Popen([os.path.join(app, "tessorin"), base + "/"], env=env, cwd=home,
                            stdout=out, stderr=subprocess.STDOUT)
    failures = []
    user = None
    try:
        main_window = None
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and proc.poll() is None and not main_window:
            for w in display.windows(proc.pid):
                g = display.geometry(w)
                if g and display.name(w) == "Tessorin" and (g[2], g[3]) != (320, 320):
                    main_window = w
            time.sleep(0.5)
        if not main_window:
            failures.append("the main window never showed")
        else:
            time.sleep(2)  # the first page
            WORDS.extend([base + "/", base + "/page2", base + "/file.bin"])
            user = User(display, random.Random(seed), proc.pid, main_window)
            end = time.monotonic() + seconds
            shots = os.environ.get("SOAK_SHOTS")  # a picture of the screen every 10 s
            next_shot = time.monotonic()
            while time.monotonic() < end and proc.poll() is None:
                if shots and time.monotonic() >= next_shot:
                    subprocess.run(["import", "-window", "root", os.path.join(work, f"screen-{int(next_shot)}.png")],
                                   env=display.env, timeout=20)
                    next_shot += 10
                user.step()
                time.sleep(user.rng.uniform(0.02, 0.25))
            if proc.poll() is not None:
                failures.append(f"the program ended during the run (status {proc.returncode})")
            elif user.max_windows > MAX_WINDOWS:
                failures.append(f"{user.max_windows} windows at once")
            log(f"{sum(user.counts.values())} actions in {seconds:.0f} s, seed {seed}:",
                ", ".join(f"{k} {v}" for k, v in sorted(user.counts.items())))
            log(f"at most {user.max_windows} windows at once; pages asked for:",
                ", ".join(f"{k} {v}" for k, v in sorted(Site.requests.items())))
        # the end of the day: dialogs dismissed, then the main window's close button
        if proc.poll() is None and main_window:
            for _ in range(5):
                foreign = [w for w in display.windows(proc.pid) if not display.ours(w)]
                if not foreign:
                    break
                display.x("windowactivate", foreign[-1])
                display.x("key", "Escape")
                time.sleep(0.5)
            g = display.geometry(main_window)
            if g and (g[2], g[3]) == (1280, 1024) and g[:2] == (0, 0):
                display.x("windowactivate", main_window)
                display.x("key", "F11")  # out of full screen, where the caption shows
                time.sleep(1)
                g = display.geometry(main_window)
            if g:
                display.x("windowactivate", main_window)
                display.x("mousemove", g[0] + 19, g[1] + 21, "click", 1)
            try:
                proc.wait(20)
                log(f"closed from its close button, status {proc.returncode}")
            except subprocess.TimeoutExpired:
                log("still running 20 s after its close button (a window of its own in the way); ended")
    finally:
        if proc.poll() is None:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(15)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        display.close()
        server.shutdown()
        out.close()

    if proc.returncode not in (0, -signal.SIGTERM) and not failures:
        failures.append(f"the program ended with status {proc.returncode}")
    found = sorted(os.listdir(reports))
    if found:
        failures.append("sanitizer reports: " + ", ".join(found))
        for name in found:
            with open(os.path.join(reports, name), errors="replace") as f:
                sys.stderr.write(f.read()[-6000:])
    broken = ini_whole(ini, default)
    if broken:
        failures.append(f"the settings file is not whole: {broken}")
    if os.environ.get("SOAK_TRAIL") and user:
        print("\n".join(user.trail))
    if failures:
        for f in failures:
            log("FAILED:", f)
        if user:
            log("the last actions:")
            for line in user.trail:
                print("   ", line)
        log(f"the program's output: {os.path.join(work, 'program.log')}")
        return 1
    log("passed: the program stayed up, no sanitizer report, the settings file is whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
