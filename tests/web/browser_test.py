#!/usr/bin/env python3
"""The editor in a real browser tab: Debian's chromium, headless, on the web
build served from 127.0.0.1. Each screen the page shows is compared pixel for
pixel with spritewerk-replay's screen after the same keys; saved files are
compared byte for byte with what the replay saves.

Usage: browser_test.py WEB_BUILD REPLAY"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(pathlib.Path(__file__).parent))
from chromium import BrowserError, Chromium  # noqa: E402
from snapshot import read_rgb  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]

# Key words of the replay language: KeyboardEvent.key, .code, virtual key code.
NAMED = {
    "ENTER": ("Enter", "Enter", 13), "ESC": ("Escape", "Escape", 27), "TAB": ("Tab", "Tab", 9),
    "BACKSPACE": ("Backspace", "Backspace", 8), "RIGHT": ("ArrowRight", "ArrowRight", 39),
    "DOWN": ("ArrowDown", "ArrowDown", 40), "F11": ("F11", "F11", 122), "F12": ("F12", "F12", 123),
}
NAMED.update({f"F{n}": (f"F{n}", f"F{n}", 111 + n) for n in range(1, 11)})
CHARACTERS = {" ": ("Space", 32), ".": ("Period", 190)}

# Keys a browser uses itself; the page must keep them from it.
KEPT_FROM_BROWSER = ["F1", "F3", "F5", "F11", "TAB", "CTRL+Z"]


class Failure(Exception):
    pass


def press(browser, word):
    if word == "CTRL+Z":
        return browser.key("z", "KeyZ", 90, modifiers=2)
    if word == "SHIFT+TAB":
        return browser.key("Tab", "Tab", 9, modifiers=8)
    if word == "SPACE":
        word = " "
    if word in NAMED:
        return browser.key(*NAMED[word])
    code, virtual = CHARACTERS.get(word, (f"Key{word.upper()}", ord(word.upper())))
    browser.key(word, code, virtual, text=word)


def press_all(browser, words):
    for word in words:
        press(browser, word)


class Replay:
    """spritewerk-replay in a folder of its own that is its C:; its scripts
    and snapshots are kept beside it, out of the dialog's listings."""

    def __init__(self, binary, folder):
        self.binary, self.folder, self.files = binary, folder, folder.with_name(folder.name + "-files")
        folder.mkdir()
        self.files.mkdir()

    def snap(self, name):
        return self.files / f"{name}.png"

    def run(self, name, lines):
        script = self.files / f"{name}.swr"
        script.write_text("\n".join(lines + [f"snap {self.snap(name)}"]) + "\n", encoding="utf-8")
        done = subprocess.run([self.binary, str(script)], cwd=self.folder, capture_output=True, text=True,
                              timeout=120)
        if done.returncode != 0:
            raise Failure(f"replay {name} failed ({done.returncode}): {done.stdout}{done.stderr}")
        return self.snap(name)


def replay_keys(words):
    return [f"key {w}" for w in words]


def through_dialog(command, slot, name):
    """A load or save: the command, the slot, the name typed over "*.*", ENTER."""
    return [command, slot, "ENTER", "BACKSPACE", "BACKSPACE", "BACKSPACE", *name, "ENTER"]


def wait_for_screen(browser, expected_png, what, timeout=15):
    expected = read_rgb(expected_png)
    deadline = time.monotonic() + timeout
    while True:
        shown = browser.canvas_rgb("#screen")
        if shown == expected:
            return
        if time.monotonic() > deadline:
            differ = [i for i in range(0, len(expected), 3) if shown[i:i + 3] != expected[i:i + 3]]
            first = differ[0] // 3 if differ else 0
            raise Failure(f"{what}: the canvas differs from the replay's screen in {len(differ)} pixels, "
                          f"the first at ({first % 800}, {first // 800})")
        time.sleep(0.1)


def wait_until(browser, expression, what, timeout=15):
    deadline = time.monotonic() + timeout
    while not browser.evaluate(expression):
        if time.monotonic() > deadline:
            raise Failure(f"{what}: {expression} stayed false")
        time.sleep(0.05)


def listed_files(browser):
    return browser.evaluate("Array.from(document.querySelectorAll('#files a')).map(a => a.download)")


def reload_asks(browser):
    """Whether leaving the page (a reload) asks first; the question is answered
    'stay', and a reload that does not ask has happened when this returns."""
    since = len(browser.events)
    browser.post("Runtime.evaluate", {"expression": "location.reload()"})
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        for event in browser.events[since:]:
            if event["method"] == "Page.javascriptDialogOpening":
                if event["params"]["type"] != "beforeunload":
                    raise Failure(f"an unexpected dialog: {event['params']}")
                browser.call("Page.handleJavaScriptDialog", {"accept": False})
                return True
            if event["method"] == "Page.loadEventFired":
                return False
        browser.wait_any(0.2)
    raise Failure("the reload neither asked nor happened")


def watch_prevented_keys(browser):
    browser.evaluate("""window.spritewerkPrevented = [];
        window.addEventListener('keydown', e => { if (e.defaultPrevented) spritewerkPrevented.push(e.key); });
        true""")


class Tab:
    """The page and the replay, given the same keys since the program started."""

    def __init__(self, browser, url, replay, work):
        self.browser, self.url, self.replay, self.work = browser, url, replay, work
        self.keys = []

    def keys_show_the_same(self, words, name, what):
        press_all(self.browser, words)
        self.keys += words
        wait_for_screen(self.browser, self.replay.run(name, replay_keys(self.keys)), what)

    def restarted(self, what):
        self.keys = []
        wait_for_screen(self.browser, self.replay.snap("start"), what)


def start_screen(tab):
    tab.browser.navigate(tab.url)
    tab.keys_show_the_same([], "start", "the start screen")
    if reload_asks(tab.browser):
        raise Failure("leaving asked before any picture had changed")
    tab.restarted("the start screen after a reload")


def keys_kept_from_browser(tab):
    """F1..F10 choose a slot in the main menu; TAB, F11, F12 and Ctrl+Z do nothing there."""
    watch_prevented_keys(tab.browser)
    tab.keys_show_the_same(["F5"], "f5", "F5 in the main menu")
    more = [f"F{n}" for n in range(1, 11)] + ["TAB", "F11", "F12", "CTRL+Z", "F3", "F1"]
    tab.keys_show_the_same(more, "slots", "F1..F12, TAB and Ctrl+Z in the main menu")
    prevented = tab.browser.evaluate("spritewerkPrevented")
    for word in KEPT_FROM_BROWSER:
        if {"CTRL+Z": "z", "TAB": "Tab"}.get(word, word) not in prevented:
            raise Failure(f"{word} was left to the browser (prevented: {prevented})")


def change_asks_on_leaving(tab):
    """In the editor SPACE sets a pixel and Ctrl+Z undoes the second one; from then on leaving asks."""
    tab.keys_show_the_same(["b", "SPACE", "RIGHT", "SPACE", "CTRL+Z", "ESC"], "edit",
                           "B, SPACE, RIGHT, SPACE, Ctrl+Z, ESC")
    wait_until(tab.browser, "document.title == '*Spritewerk'", "the tab's title with an unsaved picture")
    if not reload_asks(tab.browser):
        raise Failure("leaving did not ask with a changed picture")
    wait_for_screen(tab.browser, tab.replay.snap("edit"), "the page after staying")


def save_and_download(tab):
    """Saved through the dialog, which starts in C:\\, as HERO.KEL: listed, kept in IndexedDB and
    downloaded as the replay saves it. On the way an umlaut is typed, and TAB and Shift+TAB
    leave and enter the name."""
    save = through_dialog("6", "F1", "HERO.KEL")
    tab.keys_show_the_same(save[:6] + ["Ä"], "umlaut", "an umlaut typed in the file name")
    tab.keys_show_the_same(["BACKSPACE", "TAB", "SHIFT+TAB"] + save[6:], "save", "saving C:\\HERO.KEL")
    wait_until(tab.browser, "document.body.dataset.synced !== undefined", "C: kept after the save")
    wait_until(tab.browser, "document.title == 'Spritewerk'", "the tab's title after the save")
    if listed_files(tab.browser) != ["HERO.KEL"]:
        raise Failure(f"the page lists {listed_files(tab.browser)} after the save")
    downloads = tab.work / "downloads"
    downloads.mkdir()
    tab.browser.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)},
                     session=False)
    tab.browser.evaluate("document.querySelector('#files a').click(), true")
    downloaded = downloads / "HERO.KEL"
    deadline = time.monotonic() + 15
    while not downloaded.exists():  # the browser renames its partial file when done
        if time.monotonic() > deadline:
            raise Failure(f"the download did not complete: {list(downloads.iterdir())}")
        time.sleep(0.05)
    if downloaded.read_bytes() != (tab.replay.folder / "HERO.KEL").read_bytes():
        raise Failure("the downloaded HERO.KEL differs from the replay's")


def load_after_reload(tab):
    """After a reload, which no longer asks, the picture loads back into slot 4 from C:."""
    if reload_asks(tab.browser):
        raise Failure("leaving asked after the picture was saved")
    tab.restarted("the start screen after the save and a reload")
    tab.keys_show_the_same(through_dialog("5", "F4", "HERO.KEL"), "load", "HERO.KEL loaded back after a reload")


def upload(tab, file):
    document = tab.browser.call("DOM.getDocument")
    node = tab.browser.call("DOM.querySelector", {"nodeId": document["root"]["nodeId"], "selector": "#upload"})
    tab.browser.call("DOM.setFileInputFiles", {"files": [str(file)], "nodeId": node["nodeId"]})


def uploads(tab, upload_source):
    """A file uploaded through the page or dropped onto it is in C: and loads in the dialog; a
    name that C: would hide is refused and changes nothing."""
    outside = tab.work / "upload"
    outside.mkdir()
    for name in ["UP.KEL", "DROP.KEL", ".HIDDEN.KEL"]:
        shutil.copy(upload_source, outside / name)
    shutil.copy(upload_source, tab.replay.folder / "UP.KEL")
    upload(tab, outside / "UP.KEL")
    wait_until(tab.browser, "Array.from(document.querySelectorAll('#files a')).some(a => a.download == 'UP.KEL')",
               "the uploaded file in the list")
    tab.keys_show_the_same(through_dialog("5", "F3", "UP.KEL"), "upload", "the uploaded UP.KEL loaded in the dialog")

    drag = {"items": [], "files": [str(outside / "DROP.KEL")], "dragOperationsMask": 1}
    for kind in ["dragEnter", "dragOver", "drop"]:
        tab.browser.call("Input.dispatchDragEvent", {"type": kind, "x": 400, "y": 300, "data": drag})
    wait_until(tab.browser, f"FS.analyzePath('/C/DROP.KEL').exists && FS.stat('/C/DROP.KEL').size == "
               f"{upload_source.stat().st_size}", "the dropped file in C:")

    upload(tab, outside / ".HIDDEN.KEL")
    wait_until(tab.browser, "document.getElementById('upload-result').textContent.includes('was not taken')",
               "the refusal of a hidden name")
    stored = tab.browser.evaluate("FS.readdir('/C').filter(n => n != '.' && n != '..').sort()")
    if stored != ["DROP.KEL", "HERO.KEL", "UP.KEL"]:
        raise Failure(f"C: holds {stored} after the refused upload")


def program_ends(tab):
    """ESC in the main menu ends the program (its end unwinds through every wait); the page
    says so. A fatal error (F9 made one) rescues the changed picture into C:, which a reload keeps."""
    press(tab.browser, "ESC")
    wait_until(tab.browser, "document.body.classList.contains('ended')", "the end of the program")
    tab.browser.navigate(tab.url + "?test-fatal-key=F9")
    tab.restarted("the start screen with a fatal key")
    press_all(tab.browser, ["b", "SPACE", "ESC", "F9"])
    wait_until(tab.browser, "FS.analyzePath('/C/RESCUE.KEL').exists", "the rescue file after the fatal error")
    press(tab.browser, "SPACE")
    wait_until(tab.browser, "document.body.classList.contains('ended') && !spritewerkSync.running && "
               "!spritewerkChangePending", "the end after the fatal error")
    tab.browser.navigate(tab.url)
    wait_until(tab.browser, "Array.from(document.querySelectorAll('#files a')).some(a => a.download == 'RESCUE.KEL')",
               "the rescue file after a reload")


def check(browser, url, replay, upload_source, work):
    tab = Tab(browser, url, replay, work)
    start_screen(tab)
    keys_kept_from_browser(tab)
    change_asks_on_leaving(tab)
    save_and_download(tab)
    load_after_reload(tab)
    uploads(tab, upload_source)
    program_ends(tab)


def make_upload_source(replay_binary, folder):
    """A second picture, saved by the replay as UP.KEL."""
    source = Replay(replay_binary, folder)
    source.run("picture", ["key b RIGHT SPACE DOWN SPACE ESC 6 F1 ENTER BACKSPACE BACKSPACE BACKSPACE",
                           "type UP.KEL", "key ENTER"])
    return folder / "UP.KEL"


def main():
    web_build, replay_binary = pathlib.Path(sys.argv[1]).resolve(), str(pathlib.Path(sys.argv[2]).resolve())
    if not (web_build / "index.html").exists():
        print(f"no web build in {web_build}: tools/build-web makes it", file=sys.stderr)
        return 1
    work = pathlib.Path(tempfile.mkdtemp(prefix="spritewerk-web-"))
    server = subprocess.Popen([sys.executable, str(ROOT / "tools" / "serve-web"), "--port", "0", str(web_build)],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            raise Failure(f"the server did not start: {url!r}")
        upload_source = make_upload_source(replay_binary, work / "source")
        browser = Chromium(work / "profile")
        browser.open_page()
        check(browser, url, Replay(replay_binary, work / "replay"), upload_source, work)
    except (Failure, BrowserError) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("browser test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
