"""The web build's figures for bench/run: the page in Debian's headless
chromium, served from 127.0.0.1. CPU is the renderer's as the browser counts
it (SystemInfo.getProcessInfo)."""
import os
import pathlib
import subprocess
import sys
import tempfile
import time
import shutil

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
from chromium import Chromium  # noqa: E402

IDLE_SECONDS = 10
MOVES = 200


def renderer_cpu(browser):
    processes = browser.call("SystemInfo.getProcessInfo", session=False)["processInfo"]
    return sum(p["cpuTime"] for p in processes if p["type"] == "renderer")


def wait_for(browser, expression, timeout=15):
    deadline = time.monotonic() + timeout
    while not browser.evaluate(expression):
        if time.monotonic() > deadline:
            raise RuntimeError(f"bench/run: {expression} stayed false")
        time.sleep(0.02)


def keys_cpu(browser, keys, idle_share):
    """Renderer CPU milliseconds per key, pressed a frame and more apart so
    that each is presented on its own, less the idle share."""
    begun, cpu = time.monotonic(), renderer_cpu(browser)
    for i in range(MOVES):
        browser.key(*keys[i % len(keys)])
        time.sleep(0.02)
    spent = renderer_cpu(browser) - cpu - idle_share / 100 * (time.monotonic() - begun)
    return spent / MOVES * 1000


def measure_web(row):
    subprocess.run([str(ROOT / "tools" / "build-web")], check=True, stdout=subprocess.DEVNULL)
    web = ROOT / "build" / "web"
    size = (os.path.getsize(web / "spritewerk.js") + os.path.getsize(web / "spritewerk.wasm")) / 1024 / 1024
    row("web: spritewerk.wasm + spritewerk.js", f"{size:.2f} MiB", "<= 1.5 MiB", size <= 1.5)
    work = pathlib.Path(tempfile.mkdtemp(prefix="spritewerk-bench-web-"))
    server = subprocess.Popen([sys.executable, str(ROOT / "tools" / "serve-web"), "--port", "0", str(web)],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        url = server.stdout.readline().strip()
        browser = Chromium(work / "profile")
        browser.open_page()
        browser.navigate(url)
        wait_for(browser, "performance.getEntriesByName('spritewerk-first-frame').length > 0")
        first = browser.evaluate("performance.getEntriesByName('spritewerk-first-frame')[0].startTime")
        row("web: navigation to the first frame on the canvas", f"{first:.0f} ms", "<= 500 ms", first <= 500)

        time.sleep(1)
        before = renderer_cpu(browser)
        time.sleep(IDLE_SECONDS)
        share = (renderer_cpu(browser) - before) / IDLE_SECONDS * 100
        row(f"web: renderer CPU idle in the main menu ({IDLE_SECONDS} s)", f"{share:.2f} %", "<= 1 %", share <= 1)

        browser.key("b", "KeyB", 66, text="b")
        time.sleep(0.5)
        arrows = [("ArrowRight", "ArrowRight", 39), ("ArrowLeft", "ArrowLeft", 37)]
        moves = keys_cpu(browser, arrows, share)
        # The browser's own cost of delivering a key: Control alone, which the page leaves alone.
        delivery = keys_cpu(browser, [("Control", "ControlLeft", 17)], share)
        row("web: renderer CPU per cursor move presented, less delivering the key",
            f"{moves - delivery:.3f} ms ({moves:.3f} - {delivery:.3f})", "<= 1 ms", moves - delivery <= 1)
    finally:
        if browser:
            browser.close()
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
