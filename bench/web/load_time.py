#!/usr/bin/env python3
"""Page to first frame of two builds of the browser game on a phone on 4G.

usage: bench/web/load_time.py --before DIR [--after DIR] [--runs N]

Serves each build's folder on the loopback and opens it in headless Chromium
as a first visit (a fresh profile: nothing cached, no service worker), on a
390 x 844 screen at ratio 3 with DevTools' network emulation of 4G (20 ms
latency, 9 Mbit/s each way), and times navigation to the game's first frame
("bubble: first frame drawn"). The builds take turns, N runs each, in one
run of this script; it prints every time, the medians and their ratio, and
for the after build a second visit (from its service worker, if it has one).

The after build is served by scripts/web-serve (gzip copies, cache headers);
the before build as its own server served it: plain files, "no-store".
A before build is any older build's folder, e.g. made by
`BUBBLE_WEB_SITE_DIR=/tmp/before scripts/web --build-only` on an older commit.
"""
import argparse
import functools
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

import browser_test as web  # noqa: E402  (the DevTools client and the phone)


class PlainHandler(http.server.SimpleHTTPRequestHandler):
    """How the page used to be served: files as they are, never cached."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def plain_server(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(PlainHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def visit(address, second_visit=False):
    """Milliseconds from navigation to the first frame on 4G (and of a second visit)."""
    profile = tempfile.mkdtemp(prefix="bubble-web-bench-")
    browser = None
    try:
        browser, port = web.start_browser(profile)
        tools = web.DevTools(web.page_socket_url(port))
        for domain in ("Page", "Runtime", "Network"):
            tools.call(f"{domain}.enable")
        web.set_screen(tools, web.PHONE["width"], web.PHONE["height"], 0)
        tools.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        tools.call("Network.emulateNetworkConditions", **web.FOUR_G)
        first = web.load(tools, address)
        second = None
        if second_visit:
            tools.evaluate("navigator.serviceWorker ? navigator.serviceWorker.ready.then(function () { return 0; }) : 0")
            second = web.load(tools, address)
        return first, second
    finally:
        if browser:
            browser.terminate()
            browser.wait(10)
        shutil.rmtree(profile, ignore_errors=True)


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(folder, name)) for name in os.listdir(folder)
               if not name.endswith((".gz", ".br")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--before", required=True)
    parser.add_argument("--after", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--runs", type=int, default=3)
    arguments = parser.parse_args()

    before_server, before_address = plain_server(arguments.before)
    after_server, after_address = web.start_server(arguments.after)
    times = {"before": [], "after": [], "after, second visit": []}
    try:
        for run in range(arguments.runs):
            first, _ = visit(before_address)
            times["before"].append(first)
            first, second = visit(after_address, second_visit=True)
            times["after"].append(first)
            times["after, second visit"].append(second)
            print(f"run {run + 1}: before {times['before'][-1]:.0f} ms, after {first:.0f} ms,"
                  f" after's second visit {second:.0f} ms", flush=True)
    finally:
        before_server.shutdown()
        after_server.terminate()
        after_server.wait(10)
    medians = {name: statistics.median(values) for name, values in times.items()}
    print(f"before: {folder_bytes(arguments.before)} bytes in {arguments.before}")
    print(f"after:  {folder_bytes(arguments.after)} bytes (uncompressed) in {arguments.after}")
    for name, value in medians.items():
        print(f"median page to first frame on 4G, {name}: {value:.0f} ms")
    print(f"first visit: {medians['before'] / medians['after']:.2f} times faster")
    return 0


if __name__ == "__main__":
    sys.exit(main())
