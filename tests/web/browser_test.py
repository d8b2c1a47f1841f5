#!/usr/bin/env python3
"""The browser build in headless Chromium, driven over the DevTools protocol.

Serves build/web/ on the loopback, opens the page with a fresh profile, and
checks from screenshots and the console log that the page drew, that taps
reach the game along the journey below, and that a value the settings store
flushed before a reload is still there after it (IndexedDB). It also reports
the page-to-first-frame time and the script time per frame.

usage: tests/web/browser_test.py [--site DIR] [--out DIR] [--journey game|demo|editor]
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
# sees the screen). The page is loaded (up to its first frame) before the
# first step. Each step taps a finger ("tap"), clicks the mouse ("click"),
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
            # The first level's bar: the loading screen (2 s), then level 1 starts.
            {"name": "web-level-1", "tap": (360, 252),
             "expect": r"platform: onEvent\(into_level, level_id, 1\)", "changes": True},
            # The tutorial opens over the board.
            {"name": "web-tutorial", "tap": None, "expect": None, "changes": False},
            {"name": "web-tutorial-wait", "tap": None, "expect": None, "changes": False},
            # Its two picture pages, "Next" each.
            {"name": "web-tutorial-1", "tap": (520, 810), "expect": None, "changes": True},
            {"name": "web-tutorial-2", "tap": (520, 810), "expect": None, "changes": True},
            # Aim up the middle and let go: one shot.
            {"name": "web-shot", "tap": (365, 500), "expect": None, "changes": True},
        ],
    },
    # "editor" (?editor&level=7): the level editor on level 7 paints a cell below its
    # field, plays the level, comes back with Escape, and asks how hard it is (which the
    # page answers: the bot needs the desktop editor).
    "editor": {
        "query": "?editor&level=7",
        "steps": [
            {"name": "web-editor", "tap": None, "expect": None, "changes": False},
            # The palette's first tool (red), then row 6, column 5, under the field.
            {"name": "web-editor-tool", "tap": (52, 928), "expect": None, "changes": True},
            {"name": "web-editor-painted", "tap": (360, 570),
             "expect": r"editor: painted 1 cell", "changes": True},
            {"name": "web-editor-play", "tap": (76, 48),
             "expect": r"editor: playing level 7", "changes": True},
            {"name": "web-editor-back", "key": "Escape",
             "expect": r"editor: back from playing level 7", "changes": True},
            {"name": "web-editor-how-hard", "tap": (218, 48),
             "expect": r"editor: how hard: ", "changes": True},
        ],
    },
}
# The key the persistence check writes, flushes and reads after the reload.
SETTINGS_KEY = "web_test_value"
FIRST_FRAME_LINE = "bubble: first frame drawn"
SAVED_LINE = "bubble: data saved"
WAIT_SECONDS = 60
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
            if entry.get("level") == "error" and entry.get("source") != "network":
                self.errors.append(entry.get("text"))
            print(f"  log.{entry.get('level')}: {entry.get('text')}")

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

    def screenshot(self, path):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        with open(path, "wb") as file:
            file.write(data)
        return data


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


def start_server(site):
    server = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "web-serve"), site, "0", "-q"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    match = re.search(r"(http://127\.0\.0\.1:\d+/)", line)
    if not match:
        server.kill()
        raise Failure(f"the page server did not start: {line!r}")
    return server, match.group(1)


def page_point(tools, point):
    """A point in design units as page pixels on the canvas."""
    rect = tools.evaluate("JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))")
    return (rect["left"] + point[0] / DESIGN_SIZE[0] * rect["width"],
            rect["top"] + point[1] / DESIGN_SIZE[1] * rect["height"])


def click(tools, point):
    """The left mouse button down and up at a point in design units."""
    x, y = page_point(tools, point)
    tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    for kind in ("mousePressed", "mouseReleased"):
        tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=1)
        tools.pump(0.05)


def tap(tools, point):
    """A finger down and up at a point in design units, through the page's input."""
    x, y = page_point(tools, point)
    finger = [{"x": x, "y": y, "id": 1}]
    tools.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=finger)
    tools.pump(0.1)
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


def load(tools, url):
    start = len(tools.console)
    tools.call("Page.navigate", url=url)
    tools.wait_for_console(re.escape(FIRST_FRAME_LINE), start)
    return tools.evaluate("window.bubbleFirstFrameMs")


def run(arguments):
    journey = JOURNEYS[arguments.journey]
    os.makedirs(arguments.out, exist_ok=True)
    for required in ("index.html", "bubble.js", "bubble.wasm", "bubble.data"):
        if not os.path.isfile(os.path.join(arguments.site, required)):
            raise Failure(f"{arguments.site} has no {required} (scripts/web --build-only builds it)")
    profile = tempfile.mkdtemp(prefix="bubble-web-test-")
    server = browser = None
    try:
        server, address = start_server(arguments.site)
        browser, port = start_browser(profile)
        tools = DevTools(page_socket_url(port))
        for domain in ("Page", "Runtime", "Log", "Performance"):
            tools.call(f"{domain}.enable")
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        url = address + journey["query"]
        print(f"browser test: {url} ({arguments.journey} journey)")

        first_frame_ms = load(tools, url)
        rect = tools.evaluate("JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))")
        previous = None
        for step in journey["steps"]:
            start = len(tools.console)
            point = step.get("tap") or step.get("click")
            if step.get("tap"):
                tap(tools, step["tap"])
            if step.get("click"):
                click(tools, step["click"])
            if step.get("key"):
                press(tools, step["key"])
            if step.get("visibility"):
                set_visibility(tools, step["visibility"])
            if step["expect"]:
                match = tools.wait_for_console(step["expect"], start)
                if point and match.groups():
                    # The game saw the tap where it was made, to two of the page's
                    # pixels (the mouse comes in whole pixels); its y axis points up.
                    seen = tuple(int(v) for v in match.groups()[:2])
                    want_up = (point[0], DESIGN_SIZE[1] - point[1])
                    tolerance = max(2.0, 2.0 * DESIGN_SIZE[0] / rect["width"])
                    if max(abs(seen[0] - want_up[0]), abs(seen[1] - want_up[1])) > tolerance:
                        raise Failure(f"{step['name']}: tapped {point}, the game saw {seen}")
            tools.pump(0.8)  # animations settle
            shot = tools.screenshot(os.path.join(arguments.out, step["name"] + ".png"))
            colours = canvas_colours(shot, rect)
            if len(colours) < 8:
                raise Failure(f"{step['name']}: the canvas shows {len(colours)} colours: nothing drawn")
            if step["changes"] and previous is not None and colours == previous[1] and shot == previous[0]:
                raise Failure(f"{step['name']}: the screen did not change after the tap")
            print(f"browser test: {step['name']}.png, {len(colours)} colours")
            previous = (shot, colours)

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

        # A value flushed before a reload is there after it.
        token = f"kept-{int(time.time())}"
        start = len(tools.console)
        flushed = tools.evaluate(f"Module.ccall('bubble_set_setting', 'number', ['string', 'string'],"
                                 f" [{json.dumps(SETTINGS_KEY)}, {json.dumps(token)}])")
        if flushed != 1:
            raise Failure("the settings store did not flush")
        tools.wait_for_console(re.escape(SAVED_LINE), start)
        load(tools, url)
        kept = tools.evaluate(f"Module.ccall('bubble_setting', 'string', ['string'], [{json.dumps(SETTINGS_KEY)}])")
        if kept != token:
            raise Failure(f"after the reload the store holds {kept!r} under {SETTINGS_KEY}, not {token!r}")
        print(f"browser test: \"{SETTINGS_KEY}\" = \"{kept}\" after the reload")

        errors = [e for e in tools.errors if e]
        if errors:
            raise Failure("the page logged errors: " + " | ".join(errors[:5]))
        print(f"browser test: page to first frame {first_frame_ms:.0f} ms; per frame {script_ms:.2f} ms"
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
    arguments = parser.parse_args()
    try:
        run(arguments)
    except Failure as failure:
        print(f"browser test: FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
