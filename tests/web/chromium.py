"""Debian's chromium, headless, driven through the DevTools protocol over a
pipe (--remote-debugging-pipe): no websocket, no npm package, no download."""
import base64
import json
import os
import pathlib
import select
import shutil
import subprocess
import time


class BrowserError(Exception):
    pass


class Chromium:
    def __init__(self, profile, width=1400, height=900):
        binary = shutil.which("chromium")
        if not binary:
            raise BrowserError("chromium is not installed (tools/packages lists it)")
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", "--remote-debugging-pipe",
                 f"--window-size={width},{height}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # the sandbox refuses to run as root

        def pipes_as_3_and_4():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self.log = pathlib.Path(profile).with_suffix(".log")
        with open(self.log, "w") as log:
            self._process = subprocess.Popen([binary, *flags, "about:blank"], pass_fds=(3, 4),
                                             preexec_fn=pipes_as_3_and_4, stdin=subprocess.DEVNULL,
                                             stdout=log, stderr=log)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self._buffer = b""
        self._next_id = 0
        self._results = {}
        self.events = []
        self.session = None

    def last_words(self):
        lines = self.log.read_text(errors="replace").splitlines()
        return "\n".join(line for line in lines[-5:] if "dbus" not in line)

    def close(self):
        self._process.kill()
        self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)

    # --- the protocol ------------------------------------------------------

    def post(self, method, params=None, session=True):
        """Sends a command; returns its id without waiting for the answer."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        return self._next_id

    def result(self, command_id, timeout=30):
        deadline = time.monotonic() + timeout
        while command_id not in self._results:
            self._read(deadline)
        answer = self._results.pop(command_id)
        if "error" in answer:
            raise BrowserError(f"{answer['error'].get('message')}")
        return answer.get("result", {})

    def call(self, method, params=None, session=True, timeout=30):
        return self.result(self.post(method, params, session), timeout)

    def wait_event(self, method, timeout=30, since=0):
        """The first event of that name from index since on; its index and parameters."""
        deadline = time.monotonic() + timeout
        while True:
            for i in range(since, len(self.events)):
                if self.events[i]["method"] == method:
                    return i, self.events[i].get("params", {})
            since = len(self.events)
            self._read(deadline)

    def wait_any(self, timeout):
        """Reads what comes within the time; nothing coming is no error."""
        try:
            self._read(time.monotonic() + timeout)
        except BrowserError:
            if self._process.poll() is not None:
                raise

    def _read(self, deadline):
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise BrowserError(f"the browser did not answer in time; its last words: {self.last_words()}")
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if ready:
                chunk = os.read(self._from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError(f"the browser ended; its last words: {self.last_words()}")
                self._buffer += chunk
        while b"\0" in self._buffer:
            raw, self._buffer = self._buffer.split(b"\0", 1)
            message = json.loads(raw)
            if "id" in message:
                self._results[message["id"]] = message
            else:
                self.events.append(message)

    # --- a page --------------------------------------------------------------

    def open_page(self):
        targets = self.call("Target.getTargets", session=False)["targetInfos"]
        page = next(t for t in targets if t["type"] == "page")
        self.session = self.call("Target.attachToTarget", {"targetId": page["targetId"], "flatten": True},
                                 session=False)["sessionId"]
        self.call("Page.enable")
        self.call("Runtime.enable")

    def evaluate(self, expression, timeout=30):
        answer = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in answer:
            raise BrowserError(f"{expression}: {answer['exceptionDetails']}")
        return answer["result"].get("value")

    def navigate(self, url, timeout=30):
        since = len(self.events)
        self.call("Page.navigate", {"url": url})
        self.wait_event("Page.loadEventFired", timeout, since)

    def key(self, key, code, virtual_key, text=None, modifiers=0):
        """A key pressed and released, as the keyboard gives it."""
        down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
                "windowsVirtualKeyCode": virtual_key, "modifiers": modifiers}
        if text:
            down["text"] = text
        self.call("Input.dispatchKeyEvent", down)
        self.call("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": virtual_key, "modifiers": modifiers})

    def canvas_rgb(self, selector):
        """The canvas's pixels as bytes R, G, B per pixel."""
        encoded = self.evaluate(f"""(() => {{
            const c = document.querySelector('{selector}');
            const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let s = '';
            for (let i = 0; i < rgba.length; i += 0x8000)
              s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
            return btoa(s);
        }})()""")
        rgba = base64.b64decode(encoded)
        rgb = bytearray(len(rgba) // 4 * 3)
        for k in range(3):
            rgb[k::3] = rgba[k::4]
        return bytes(rgb)
