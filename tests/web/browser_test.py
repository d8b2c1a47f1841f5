#!/usr/bin/env python3
"""The browser build in headless Chromium, driven over the DevTools protocol.

Serves build/web/ on the loopback, opens the page with a fresh profile, and
checks from screenshots and the console log that the page drew, that taps
reach the game along the journey below, and that a value the settings store
flushed before a reload is still there after it (IndexedDB). It also reports
the page-to-first-frame time and the script time per frame.

usage: tests/web/browser_test.py [--site DIR] [--out DIR] [--journey game|demo|editor]
                                [--bubble PATH]
Python's standard library only; nothing leaves 127.0.0.1.
"""

import argparse
import base64
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request
import zlib

# ---------------------------------------------------------------------------
# The journeys: where the test taps and what it expects to see. Taps are in
# the game's design units (720 x 1280, origin at the top left, as a player
# sees the screen; a taller screen shows more above and below it). The page
# is loaded (up to its first frame) before the first step. Each step taps a
# finger ("tap"), clicks the mouse ("click"), goes back ("back", the browser's
# own back),
# presses a key ("key"), hides or shows the tab ("visibility") or does
# nothing, then waits for a console line
# matching `expect` and, when `changes` is set, for the screenshot to differ
# from the previous step's; each step's screenshot is kept as <name>.png.
#
# "game" (the default) goes from the welcome screen through the level map to
# level 1, pages through its tutorial and fires a shot; "demo" (?demo) checks
# the engine's demo scene: taps and clicks land where they were made, Escape
# is the back key, hiding and showing the tab reach the game.
# ---------------------------------------------------------------------------
DESIGN_SIZE = (720, 1280)
JOURNEYS = {
    "demo": {
        "query": "?demo",
        "steps": [
            {"name": "web-demo", "tap": None, "expect": None, "changes": False},
            {"name": "web-demo-tap", "tap": (180, 300),
             "expect": r"demo: touch 0 ended at \((\d+), (\d+)\)", "changes": True},
            {"name": "web-demo-click", "click": (540, 1000),
             "expect": r"demo: touch 0 ended at \((\d+), (\d+)\)", "changes": True},
            {"name": "web-demo-back", "key": "Escape", "expect": r"demo: back key", "changes": False},
            {"name": "web-demo-hidden", "visibility": "hidden", "expect": r"bubble: page hidden",
             "changes": False},
            {"name": "web-demo-shown", "visibility": "visible", "expect": r"bubble: page shown",
             "changes": False},
        ],
    },
    "game": {
        "query": "",
        "steps": [
            # The welcome screen is built when it hides the banner.
            {"name": "web-welcome", "tap": None, "expect": r"platform: hideBanner\(\)",
             "changes": False},
            # btn_play: the level map asks whether a video is ready.
            {"name": "web-level-map", "tap": (360, 720),
             "expect": r"platform: callIsVideoReady\(\)", "changes": True},
            # The first level's bar (the list starts at the top: on the 390 x 844
            # phone it shows 139 units above the design area): the loading
            # screen (2 s), then level 1 starts.
            {"name": "web-level-1", "tap": (360, 166),
             "expect": r"platform: onEvent\(into_level, level_id, 1\)", "changes": True},
            # The tutorial opens over the board.
            {"name": "web-tutorial", "tap": None, "expect": None, "changes": False},
            {"name": "web-tutorial-wait", "tap": None, "expect": None, "changes": False},
            # Its two picture pages, "Next" each (the card sits low on a tall screen).
            {"name": "web-tutorial-1", "tap": (520, 946), "expect": None, "changes": True},
            {"name": "web-tutorial-2", "tap": (520, 946), "expect": None, "changes": True},
            # Aim up the middle and let go: one shot.
            {"name": "web-shot", "tap": (365, 500), "expect": None, "changes": True},
            # The browser's back in a level is the game's back key: the pause dialog.
            {"name": "web-pause", "back": True, "expect": r"platform: onEvent\(into_pause, into_pause, 1\)",
             "changes": True},
        ],
    },
    # "editor" (?editor&level=7): the level editor on level 7 paints a cell below its
    # field, plays the level, comes back with Escape, and asks how hard it is with two
    # seeds (the bot's games run in Web Workers); the figures must be the desktop's
    # for the same level and seeds (MEASURE_SEEDS, check_measurement).
    "editor": {
        "query": "?editor&level=7",
        "steps": [
            {"name": "web-editor", "tap": None, "expect": None, "changes": False},
            # The palette's first tool (red), which stands on the visible bottom,
            # then row 6, column 5 under the field, which hangs from the top.
            {"name": "web-editor-tool", "tap": (52, 928), "anchor": "bottom", "expect": None,
             "changes": True},
            {"name": "web-editor-painted", "tap": (360, 570), "anchor": "top",
             "expect": r"editor: painted 1 cell", "changes": True},
            {"name": "web-editor-play", "tap": (76, 48), "anchor": "top",
             "expect": r"editor: playing level 7", "changes": True},
            {"name": "web-editor-back", "key": "Escape",
             "expect": r"editor: back from playing level 7", "changes": True},
            # The How hard panel (its tab), its seeds down from 8 to MEASURE_SEEDS,
            # then the How hard button: the games run and the panel fills.
            {"name": "web-editor-how-hard-panel", "tap": (589, 843), "anchor": "bottom",
             "expect": None, "changes": True},
            {"name": "web-editor-seeds", "tap": (360, 1245), "anchor": "bottom", "repeat": 6,
             "expect": None, "changes": True},
            {"name": "web-editor-measuring", "tap": (218, 48), "anchor": "top",
             "expect": r"editor: measuring level 7 with 2 seeds in Web Workers", "changes": True},
            {"name": "web-editor-how-hard", "tap": None,
             "expect": r"editor: how hard: the precise player won", "changes": True},
        ],
    },
}
# The editor journey's measurement: seeds 1 to this, in the page and on the desktop.
MEASURE_SEEDS = 2
MEASURED_LEVEL = 7
# The key the persistence check writes, flushes and reads after the reload.
SETTINGS_KEY = "web_test_value"
FIRST_FRAME_LINE = "bubble: first frame drawn"
SAVED_LINE = "bubble: data saved"
NOTICE_LINE = "bubble: notice: Progress will not be kept in this browser."
WAIT_SECONDS = 60
# The phone: a 390 x 844 screen at device pixel ratio 3, touch only; turned
# for the landscape check. The first load runs on 4G (DevTools' network
# emulation: 20 ms latency, 9 Mbit/s each way).
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
FOUR_G = {"offline": False, "latency": 20, "downloadThroughput": 9e6 / 8, "uploadThroughput": 9e6 / 8}
NO_THROTTLE = {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
# Three ways IndexedDB lets the game down, each set up before the page runs.
STORAGE_FAILURES = {
    "removed": "delete window.indexedDB; Object.defineProperty(window, 'indexedDB', {value: undefined});",
    "never answering": "IDBFactory.prototype.open = function () { return {}; };",
    "failing": "IDBFactory.prototype.open = function () { var request = {error: new DOMException("
               "'the test refuses', 'UnknownError')}; setTimeout(function () {"
               " if (request.onerror) { request.onerror({target: request}); } }, 10); return request; };",
}
# ---------------------------------------------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(Exception):
    pass


class WebSocket:
    """The client side of RFC 6455, enough for the DevTools protocol."""

    def __init__(self, url):
        match = re.match(r"ws://([^/:]+):(\d+)(/.*)", url)
        if not match or match.group(1) not in ("127.0.0.1", "localhost"):
            raise Failure(f"not a loopback DevTools address: {url}")
        self.sock = socket.create_connection((match.group(1), int(match.group(2))), timeout=WAIT_SECONDS)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET {match.group(3)} HTTP/1.1\r\nHost: {match.group(1)}:{match.group(2)}\r\n"
                   f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("the DevTools socket closed during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise Failure(f"DevTools refused the WebSocket: {head[:200]!r}")

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", length)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise Failure("the DevTools socket closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise Failure("DevTools closed the WebSocket")
            if opcode == 0x9:  # ping
                continue
            message += payload
            if first & 0x80:
                return message.decode()


class DevTools:
    """Commands and events of one page target."""

    def __init__(self, url):
        self.socket = WebSocket(url)
        self.next_id = 0
        self.console = []  # (type, text)
        self.errors = []

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.receive())
            if message.get("id") == wanted:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
            print(f"  console.{params.get('type')}: {text}")
            if params.get("type") == "error":
                self.errors.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text")
            self.errors.append(text)
            print(f"  exception: {text}")
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            # The browser's own notes on what it ignored (a touch SDL cancels
            # after Chromium made it passive) are no error of the page.
            if entry.get("level") == "error" and entry.get("source") not in ("network", "intervention"):
                self.errors.append(entry.get("text"))
            print(f"  log.{entry.get('level')} ({entry.get('source')}): {entry.get('text')}")

    def pump(self, seconds):
        """Handles events for a while (a harmless call keeps the socket read)."""
        end = time.time() + seconds
        while time.time() < end:
            self.call("Runtime.evaluate", expression="0")
            time.sleep(0.05)

    def wait_for_console(self, pattern, start, seconds=WAIT_SECONDS):
        end = time.time() + seconds
        while time.time() < end:
            for _, text in self.console[start:]:
                match = re.search(pattern, text)
                if match:
                    return match
            self.pump(0.1)
        raise Failure(f"no console line matching {pattern!r} within {seconds} s")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result.get("result", {}).get("value")

    def screenshot(self, path=None):
        """The page as the screen shows it (device pixels), kept in path; and
        the same at one pixel per CSS pixel, which the checks read."""
        if path:
            data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
            with open(path, "wb") as file:
                file.write(data)
        size = self.evaluate("[innerWidth, innerHeight, devicePixelRatio]")
        clip = {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 1 / size[2]}
        return base64.b64decode(self.call("Page.captureScreenshot", format="png", clip=clip)["data"])


def png_pixels(data):
    """Width, height and rows of RGB(A) tuples of an 8-bit PNG (Chromium's)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is not a PNG")
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour not in (2, 6):
                raise Failure(f"unexpected PNG form (depth {depth}, colour {colour})")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def canvas_colours(data, rect):
    """The distinct colours inside the canvas's rectangle (sampled every 4 pixels)."""
    width, height, channels, rows = png_pixels(data)
    colours = set()
    x0, y0 = max(0, int(rect["left"])), max(0, int(rect["top"]))
    x1, y1 = min(width, int(rect["right"])), min(height, int(rect["bottom"]))
    for y in range(y0, y1, 4):
        row = rows[y]
        for x in range(x0, x1, 4):
            colours.add(row[x * channels:x * channels + 3])
    return colours


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise Failure("no Chromium found (scripts/install-deps --browser installs it)")


def start_browser(profile):
    arguments = [find_chromium(), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--enable-unsafe-swiftshader", f"--user-data-dir={profile}",
                 "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
                 "--window-size=540,960", "about:blank"]
    if os.geteuid() == 0:
        arguments.insert(1, "--no-sandbox")
    browser = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    end = time.time() + WAIT_SECONDS
    while time.time() < end:
        line = browser.stderr.readline()
        if not line and browser.poll() is not None:
            raise Failure("Chromium ended before it listened")
        match = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
        if match:
            return browser, int(match.group(1))
    raise Failure("Chromium did not open its DevTools port")


def page_socket_url(port):
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=10) as response:
        for target in json.load(response):
            if target.get("type") == "page":
                return target["webSocketDebuggerUrl"]
    raise Failure("Chromium has no page target")


def start_server(site, port=0):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve"), site, str(port), "-q"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"(http://127\.0\.0\.1:\d+/)", line)
    if not match:
        server.kill()
        raise Failure(f"the page server did not start: {line!r}")
    return server, match.group(1)


def visible_size(rect):
    """The game's visible area in design units for a canvas of this shape."""
    width, height = rect["width"], rect["height"]
    if height * DESIGN_SIZE[0] >= DESIGN_SIZE[1] * width:
        return DESIGN_SIZE[0], DESIGN_SIZE[0] * height / width
    return DESIGN_SIZE[1] * width / height, DESIGN_SIZE[1]


def canvas_rect(tools):
    return tools.evaluate("JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))")


def visible_point(rect, point, anchor="centre"):
    """A point of the 720 x 1280 design area, which the screens centre in the
    visible area, in units of the visible area from its top left. A screen that
    hangs a part from the visible top or stands it on the visible bottom (the
    editor's bars) has its points anchored there instead."""
    visible = visible_size(rect)
    spare = visible[1] - DESIGN_SIZE[1]
    shift = {"centre": spare / 2, "top": 0, "bottom": spare}[anchor]
    return (point[0] + (visible[0] - DESIGN_SIZE[0]) / 2, point[1] + shift)


def page_point(tools, point, anchor="centre"):
    """A point of the design area as page pixels on the canvas."""
    rect = canvas_rect(tools)
    visible = visible_size(rect)
    x, y = visible_point(rect, point, anchor)
    return (rect["left"] + x / visible[0] * rect["width"], rect["top"] + y / visible[1] * rect["height"])


def click(tools, point):
    """The left mouse button down and up at a point in design units."""
    x, y = page_point(tools, point)
    tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        tools.pump(0.05)


def tap(tools, point, anchor="centre"):
    """A finger down and up at a point in design units, through the page's input."""
    x, y = page_point(tools, point, anchor)
    finger = [{"x": x, "y": y, "id": 1}]
    tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=finger)
    tools.pump(0.1)
    # The game must draw a frame with the finger down, or a slow frame (a
    # loaded machine) takes the touch and its lift as one and a button misses it.
    tools.evaluate("new Promise(function (done) { requestAnimationFrame(function () {"
                   " requestAnimationFrame(function () { done(0); }); }); })")
    tools.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


KEY_CODES = {"Escape": 27, "Backspace": 8, "F1": 112}


def press(tools, key):
    """A key down and up, as the page's window gets it."""
    code = KEY_CODES[key]
    for kind in ("keyDown", "keyUp"):
        tools.call("Input.dispatchKeyEvent", type=kind, key=key, code=key,
                   windowsVirtualKeyCode=code, nativeVirtualKeyCode=code)


def set_visibility(tools, state):
    """What the page sees when its tab is hidden or shown (headless Chromium never hides it)."""
    hidden = "true" if state == "hidden" else "false"
    tools.evaluate(f"Object.defineProperty(document, 'hidden', {{value: {hidden}, configurable: true}});"
                   f" Object.defineProperty(document, 'visibilityState', {{value: '{state}', configurable: true}});"
                   " document.dispatchEvent(new Event('visibilitychange')); 0")


def load(tools, url, during=None):
    """Opens the page and waits for the game's first frame; during(seconds)
    runs while it loads. The page-to-first-frame time in ms."""
    start = len(tools.console)
    tools.call("Page.navigate", url=url)
    if during:
        during()
    tools.wait_for_console(re.escape(FIRST_FRAME_LINE), start)
    return tools.evaluate("window.bubbleFirstFrameMs")


def set_screen(tools, width, height, angle):
    """The phone's screen, upright (angle 0) or turned (90)."""
    orientation = {"type": "portraitPrimary" if angle == 0 else "landscapePrimary", "angle": angle}
    tools.call("Emulation.setDeviceMetricsOverride", **{**PHONE, "width": width, "height": height},
               screenOrientation=orientation)


def browser_back(tools):
    """The browser's own back button: the previous entry of the tab's history."""
    history = tools.call("Page.getNavigationHistory")
    if history["currentIndex"] < 1:
        raise Failure("the page made no history entry of its own")
    tools.call("Page.navigateToHistoryEntry", entryId=history["entries"][history["currentIndex"] - 1]["id"])


def check_drawn(tools, name, out, previous=None, changes=False):
    shot = tools.screenshot(os.path.join(out, name + ".png"))
    rect = canvas_rect(tools)
    colours = canvas_colours(shot, rect)
    if len(colours) < 8:
        raise Failure(f"{name}: the canvas shows {len(colours)} colours: nothing drawn")
    if changes and previous is not None and colours == previous[1] and shot == previous[0]:
        raise Failure(f"{name}: the screen did not change after the tap")
    print(f"browser test: {name}.png, {len(colours)} colours")
    return shot, colours


def check_frame(tools, expected_line, start):
    """The backing store is the canvas's CSS size times the pixel ratio (or
    the GPU's limit), and the game was handed that frame."""
    page = tools.evaluate("({width: Module.canvas.width, height: Module.canvas.height, limit: gpuLimit,"
                          " css: JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect())),"
                          " ratio: devicePixelRatio, inner: [innerWidth, innerHeight]})")
    css = page["css"]
    cap = min(1.0, page["limit"] / max(css["width"] * page["ratio"], css["height"] * page["ratio"]))
    want = (int(round(css["width"] * page["ratio"]) * cap), int(round(css["height"] * page["ratio"]) * cap))
    if abs(page["width"] - want[0]) > 1 or abs(page["height"] - want[1]) > 1:
        raise Failure(f"the backing store is {page['width']}x{page['height']}, not {want[0]}x{want[1]}"
                      f" ({css['width']}x{css['height']} CSS pixels at {page['ratio']})")
    tools.wait_for_console(expected_line.format(width=page["width"], height=page["height"]), start)
    return page


def desktop_program(chosen):
    """The desktop program the editor journey measures against: --bubble, else a Release
    build of this tree (scripts/test's or scripts/play's: a sanitizer build plays the same
    games, but takes minutes for them), else the test build."""
    test_build = os.environ.get("BUBBLE_TEST_BUILD_DIR", os.path.join(ROOT, "build", "test"))
    candidates = [chosen] if chosen else [
        os.path.join(os.environ.get("BUBBLE_TEST_RELEASE_DIR", test_build + "-release"),
                     "desktop", "bubble"),
        os.path.join(ROOT, "build", "release", "desktop", "bubble"),
        os.path.join(test_build, "desktop", "bubble")]
    for path in candidates:
        if path and os.access(path, os.X_OK):
            return path
    raise Failure(f"no desktop program to measure against ({', '.join(candidates)}): pass --bubble")


def check_measurement(tools, bubble, page_seconds):
    """The page's How hard played the same games as scripts/measure-level plays on the
    desktop for the same level and seeds (all three lists), and its panel shows them."""
    shown = tools.evaluate("Module.bubbleMeasure.report")
    level = tools.evaluate("Module.bubbleMeasure.level")
    if not shown or not shown.get("finished") or not level:
        raise Failure(f"the page's measurement did not finish: {shown}")
    started = time.time()
    with tempfile.TemporaryDirectory() as scratch:
        path = os.path.join(scratch, "Level_%d.json" % MEASURED_LEVEL)
        with open(path, "w", encoding="utf-8") as file:
            file.write(level)
        run = subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "measure-level"),
                              "--level-file", path, "--number", str(MEASURED_LEVEL),
                              "--seeds", str(MEASURE_SEEDS), "--bubble", desktop_program(bubble),
                              "--jobs", "2"], stdout=subprocess.PIPE, text=True, timeout=600)
    lines = [line[7:] for line in run.stdout.splitlines() if line.startswith("result ")]
    if run.returncode != 0 or not lines:
        raise Failure(f"scripts/measure-level failed ({run.returncode}): {run.stdout[-500:]}")
    desktop = json.loads(lines[-1])
    keys = ("seed", "outcome", "shots", "score", "stars", "revived")
    want = {name: [[g[k] for k in keys] for g in desktop[name]]
            for name in ("games", "casual_games", "needs")}
    # The page's workers' answers, job by job: index // seeds is the list, as the jobs
    # were made (the precise player, the casual one, the casual one with plenty).
    answers = json.loads(tools.evaluate("Module.bubbleMeasure.results()"))
    got = {name: [] for name in want}
    for answer in sorted(answers, key=lambda a: a["index"]):
        name = ("games", "casual_games", "needs")[answer["index"] // MEASURE_SEEDS]
        game = dict(answer["game"] or {}, seed=answer["index"] % MEASURE_SEEDS + 1)
        got[name].append([game.get(k) for k in keys])
    if got != want or any(len(games) != MEASURE_SEEDS for games in want.values()):
        raise Failure(f"the page played {got}, the desktop {want}")
    # The panel's figures are those of these games.
    precise, casual = desktop["games"], desktop["casual_games"]
    figures = {
        "games": (shown["games"], len(precise)),
        "wins": (shown["wins"], sum(1 for g in precise if g["outcome"] == "won")),
        "casual games": (shown["casual"]["games"], len(casual)),
        "casual first tries won": (shown["casual"]["first_try_wins"],
                                   sum(1 for g in casual if g["outcome"] == "won" and not g["revived"])),
        "casual wins": (shown["casual"]["wins"], sum(1 for g in casual if g["outcome"] == "won")),
        "shots worst": (shown["shots_worst"], max([g["shots"] for g in precise if g["outcome"] == "won"] or [0])),
        "game list": ([[g[k] for k in keys[:5]] for g in shown["game_list"]], [r[:5] for r in want["games"]]),
    }
    wrong = {name: pair for name, pair in figures.items() if pair[0] != pair[1]}
    if wrong:
        raise Failure(f"the page's panel shows (page, desktop games): {wrong}")
    got = {"wins": shown["wins"], "games": shown["games"],
           "casual first tries won": shown["casual"]["first_try_wins"]}
    print(f"browser test: How hard with seeds 1 to {MEASURE_SEEDS} equals the desktop's: the"
          f" precise player won {got['wins']} of {got['games']}, the casual player"
          f" {got['casual first tries won']} first try (the page's games took about {page_seconds:.1f} s,"
          f" the desktop's {time.time() - started:.1f} s)")
    return level, shown["game_list"][0]


def check_offline_game(tools, level, game):
    """Offline, the page's measuring worker still plays: the precise player's first
    game again, from the service worker's copy of the worker's files."""
    job = {"index": 0, "number": MEASURED_LEVEL, "seed": game["seed"], "level": level, "script": ""}
    if tools.evaluate(f"Module.bubbleMeasure.start({json.dumps(json.dumps([job]))})") != 1:
        raise Failure("offline, the page's pool did not start a game")
    end = time.time() + WAIT_SECONDS
    while tools.evaluate("Module.bubbleMeasure.done()") < 1:
        if time.time() > end:
            raise Failure("offline, the measuring worker did not answer")
        tools.pump(0.2)
    answer = json.loads(tools.evaluate("Module.bubbleMeasure.results()"))[0]
    played = answer.get("game") or {}
    if [played.get(k) for k in ("outcome", "shots", "score", "stars")] != \
            [game[k] for k in ("outcome", "shots", "score", "stars")]:
        raise Failure(f"offline, the measuring worker answered {answer}, not the game {game}")
    print(f"browser test: offline, the measuring worker played seed {game['seed']} again: {played['outcome']}"
          f" after {played['shots']} shots")


def run(arguments):
    journey = JOURNEYS[arguments.journey]
    os.makedirs(arguments.out, exist_ok=True)
    if not os.path.isfile(os.path.join(arguments.site, "index.html")):
        raise Failure(f"{arguments.site} has no index.html (scripts/web --build-only builds it)")
    profile = tempfile.mkdtemp(prefix="bubble-web-test-")
    server = browser = None
    try:
        server, address = start_server(arguments.site)
        browser, port = start_browser(profile)
        tools = DevTools(page_socket_url(port))
        for domain in ("Page", "Runtime", "Log", "Performance", "Network"):
            tools.call(f"{domain}.enable")
        # A phone: touch only, 390 x 844 at ratio 3.
        set_screen(tools, PHONE["width"], PHONE["height"], 0)
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        url = address + journey["query"]
        print(f"browser test: {url} ({arguments.journey} journey)")

        # The first visit on 4G, with the loading screen seen on the way.
        tools.call("Network.emulateNetworkConditions", **FOUR_G)
        def loading_screen():
            tools.pump(1.0)
            shot = tools.screenshot(os.path.join(arguments.out, "web-loading.png"))
            shown = tools.evaluate("getComputedStyle(document.getElementById('loading')).display !== 'none'"
                                   " && document.getElementById('fill').style.width")
            if not shown:
                raise Failure("no loading screen while the page loads")
            print(f"browser test: web-loading.png, the bar at {shown}, {len(canvas_colours(shot, {'left': 0, 'top': 0, 'right': 390, 'bottom': 844}))} colours")
        first_frame_ms = load(tools, url, loading_screen)
        tools.call("Network.emulateNetworkConditions", **NO_THROTTLE)
        page = check_frame(tools, r"bubble: page running \({width}x{height}\)", 0)
        if page["css"]["height"] != page["inner"][1] or page["css"]["width"] != page["inner"][0]:
            raise Failure(f"the canvas covers {page['css']['width']}x{page['css']['height']} of the"
                          f" {page['inner'][0]}x{page['inner'][1]} window")
        print(f"browser test: backing store {page['width']}x{page['height']} for"
              f" {page['inner'][0]}x{page['inner'][1]} at ratio {page['ratio']}")
        # The page as an installable app: its title, icon and manifest.
        title = tools.evaluate("document.title")
        icon = tools.evaluate("(document.querySelector('link[rel=icon]') || {}).href || ''")
        manifest = tools.call("Page.getAppManifest")
        app = json.loads(manifest.get("data") or "{}")
        if (title != "Bubbles" or not re.search(r"/favicon\.[0-9a-f]{12}\.png$", icon) or manifest.get("errors")
                or app.get("display") != "standalone" or app.get("orientation") != "portrait"
                or not app.get("theme_color") or not app.get("icons")):
            raise Failure(f"the page as an app: title {title!r}, icon {icon!r}, manifest {manifest}")
        print(f"browser test: \"{title}\", its icon, a standalone portrait manifest with {len(app['icons'])} icons")

        previous = None
        step_ended = {}  # name -> when its expected line came
        sound_checked = False
        start = 0  # the first step's line may come with the first frame
        for step in journey["steps"]:
            start = len(tools.console) if previous else start
            point = step.get("tap") or step.get("click")
            for _ in range(step.get("repeat", 1) if step.get("tap") else 0):
                tap(tools, step["tap"], step.get("anchor", "centre"))
            if step.get("click"):
                click(tools, step["click"])
            if step.get("key"):
                # A full-screen page's Escape is the browser's (it leaves full
                # screen): a keyboard player has left it first.
                tools.evaluate("document.fullscreenElement ? document.exitFullscreen().then(function () { return 0; }) : 0")
                press(tools, step["key"])
            if step.get("visibility"):
                set_visibility(tools, step["visibility"])
            if step.get("back"):
                browser_back(tools)
            if step["expect"]:
                match = tools.wait_for_console(step["expect"], start)
                if point and match.groups():
                    # The game saw the tap where it was made, to two of the page's
                    # pixels (the mouse comes in whole pixels); its y axis points up.
                    rect = canvas_rect(tools)
                    visible = visible_size(rect)
                    seen = tuple(int(v) for v in match.groups()[:2])
                    x, y = visible_point(rect, point, step.get("anchor", "centre"))
                    want_up = (x, visible[1] - y)
                    tolerance = max(2.0, 2.0 * visible[0] / rect["width"])
                    if max(abs(seen[0] - want_up[0]), abs(seen[1] - want_up[1])) > tolerance:
                        raise Failure(f"{step['name']}: tapped {point}, the game saw {seen}")
            if step.get("tap") and not sound_checked:
                # One tap made with touch events only starts the sound.
                end = time.time() + 10
                while tools.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'") != "running":
                    if time.time() > end:
                        raise Failure("the audio context does not run after a tap")
                    tools.pump(0.1)
                sound_checked = True
                print("browser test: sound runs after the first tap")
                if not tools.evaluate("document.fullscreenElement === document.documentElement"):
                    raise Failure("the first tap did not take the page to full screen")
                print("browser test: the first tap took the page to full screen")
            step_ended[step["name"]] = time.time()
            tools.pump(0.8)  # animations settle
            previous = check_drawn(tools, step["name"], arguments.out, previous, step["changes"])

        measured = None
        if arguments.journey == "editor":
            page_seconds = step_ended["web-editor-how-hard"] - step_ended["web-editor-measuring"]
            measured = check_measurement(tools, arguments.bubble, page_seconds)

        # Script time per frame while the scene runs, from the performance metrics.
        def metrics():
            values = {m["name"]: m["value"] for m in tools.call("Performance.getMetrics")["metrics"]}
            return values, tools.evaluate("window.bubbleFrames || 0")
        tools.evaluate("window.bubbleFrames = 0; (function count() { window.bubbleFrames++;"
                       " requestAnimationFrame(count); })(); 0")
        before, frames_before = metrics()
        tools.pump(3.0)
        after, frames_after = metrics()
        frames = max(1, frames_after - frames_before)
        script_ms = (after["ScriptDuration"] - before["ScriptDuration"]) * 1000.0 / frames
        task_ms = (after["TaskDuration"] - before["TaskDuration"]) * 1000.0 / frames

        # Turned to landscape: the frame keeps the game's shape inside the
        # window and a line asks to turn the phone; upright again, it fills it.
        start = len(tools.console)
        set_screen(tools, PHONE["height"], PHONE["width"], 90)
        tools.pump(0.5)
        check_frame(tools, r"bubble: frame {width}x{height}", start)
        if not tools.evaluate("getComputedStyle(document.getElementById('turn')).display === 'block'"):
            raise Failure("turned to landscape, the page does not ask to turn the phone upright")
        check_drawn(tools, "web-landscape", arguments.out)
        start = len(tools.console)
        set_screen(tools, PHONE["width"], PHONE["height"], 0)
        tools.pump(0.5)
        check_frame(tools, r"bubble: frame {width}x{height}", start)
        if tools.evaluate("getComputedStyle(document.getElementById('turn')).display !== 'none'"):
            raise Failure("upright again, the page still asks to turn the phone")

        # A desktop window made wide: once its size has settled the frame is
        # the whole window and the game lays its screens out for that shape.
        tools.call("Emulation.setTouchEmulationEnabled", enabled=False)
        start = len(tools.console)
        tools.call("Emulation.setDeviceMetricsOverride", width=900, height=700, deviceScaleFactor=1,
                   mobile=False)
        tools.pump(1.0)
        page = check_frame(tools, r"bubble: frame {width}x{height}", start)
        if page["css"]["width"] != page["inner"][0] or page["css"]["height"] != page["inner"][1]:
            raise Failure(f"a settled wide window: the canvas covers {page['css']['width']}x"
                          f"{page['css']['height']} of {page['inner'][0]}x{page['inner'][1]}")
        check_drawn(tools, "web-wide-window", arguments.out)
        print(f"browser test: a wide window settled to a {page['width']}x{page['height']} frame")
        set_screen(tools, PHONE["width"], PHONE["height"], 0)
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tools.pump(1.0)

        # A value flushed before a reload is there after it.
        token = f"kept-{int(time.time())}"
        start = len(tools.console)
        flushed = tools.evaluate(f"Module.ccall('bubble_set_setting', 'number', ['string', 'string'],"
                                 f" [{json.dumps(SETTINGS_KEY)}, {json.dumps(token)}])")
        if flushed != 1:
            raise Failure("the settings store did not flush")
        tools.wait_for_console(re.escape(SAVED_LINE), start)
        # The offline copy is complete before the server goes.
        tools.evaluate("navigator.serviceWorker.ready.then(function () { return 0; })")
        load(tools, url)
        kept = tools.evaluate(f"Module.ccall('bubble_setting', 'string', ['string'], [{json.dumps(SETTINGS_KEY)}])")
        if kept != token:
            raise Failure(f"after the reload the store holds {kept!r} under {SETTINGS_KEY}, not {token!r}")
        print(f"browser test: \"{SETTINGS_KEY}\" = \"{kept}\" after the reload")

        # A second visit with the server stopped starts from the service worker.
        server.terminate()
        server.wait(10)
        server = None
        offline_ms = load(tools, url)
        print(f"browser test: with the server stopped, the service worker's copy drew its first frame"
              f" {offline_ms:.0f} ms after navigation")
        if measured:
            check_offline_game(tools, *measured)

        # Without working IndexedDB the game starts in memory and says so once.
        for name, script in STORAGE_FAILURES.items():
            added = tools.call("Page.addScriptToEvaluateOnNewDocument", source=script)["identifier"]
            start = len(tools.console)
            load(tools, url)
            tools.wait_for_console(re.escape(NOTICE_LINE), start, 10)
            notices = sum(1 for _, text in tools.console[start:] if NOTICE_LINE in text)
            if notices != 1:
                raise Failure(f"IndexedDB {name}: the notice came {notices} times")
            check_drawn(tools, "web-storage-" + name.replace(" ", "-"), arguments.out)
            tools.call("Page.removeScriptToEvaluateOnNewDocument", identifier=added)
            print(f"browser test: IndexedDB {name}: the game started with the notice")

        # A new build, served where the old one was, replaces its cache.
        next_site = os.path.join(profile, "next-build")
        shutil.copytree(arguments.site, next_site)
        worker = os.path.join(next_site, "sw.js")
        with open(worker, encoding="utf-8") as file:
            text = file.read()
        build = re.search(r"var BUILD = '([0-9a-f]+)';", text).group(1)
        with open(worker, "w", encoding="utf-8") as file:
            file.write(text.replace(f"var BUILD = '{build}';", f"var BUILD = '{build}0';"))
        for packed in (worker + ".gz", worker + ".br"):  # the copies would be the old worker
            if os.path.exists(packed):
                os.remove(packed)
        server, _ = start_server(next_site, int(re.search(r":(\d+)/", address).group(1)))
        load(tools, url)
        end = time.time() + WAIT_SECONDS
        while tools.evaluate("caches.keys()") != [f"bubbles-{build}0"]:
            if time.time() > end:
                raise Failure(f"the new build's worker did not replace the cache: {tools.evaluate('caches.keys()')}")
            tools.pump(0.2)
        print(f"browser test: a new build's worker replaced the cache bubbles-{build} with bubbles-{build}0")

        errors = [e for e in tools.errors if e]
        if errors:
            raise Failure("the page logged errors: " + " | ".join(errors[:5]))
        print(f"browser test: page to first frame {first_frame_ms:.0f} ms on 4G; per frame {script_ms:.2f} ms"
              f" of script, {task_ms:.2f} ms of tasks ({frames} frames)")
        print(f"browser test: passed; screenshots in {arguments.out}")
    finally:
        if browser:
            browser.terminate()
            try:
                browser.wait(10)
            except subprocess.TimeoutExpired:
                browser.kill()
        if server:
            server.terminate()
            server.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    parser.add_argument("--journey", choices=sorted(JOURNEYS), default="game")
    parser.add_argument("--bubble", help="the desktop program the editor's measurement is checked "
                        "against (default: build/test-release's, else build/release's, else build/test's)")
    arguments = parser.parse_args()
    try:
        run(arguments)
    except Failure as failure:
        print(f"browser test: FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
