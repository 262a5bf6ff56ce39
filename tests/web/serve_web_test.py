#!/usr/bin/env python3
"""tools/serve-web on files that are not what their names promise, under
held connections, on a taken port and with a bad --port: serve_web_test.py
SERVE-WEB. Each case needs the server to answer again at once."""
import os
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

SERVE_WEB = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED:", what)


def status_of(url, within):
    """The status of a GET, or None when no answer comes in time."""
    try:
        with urllib.request.urlopen(url, timeout=within) as answer:
            answer.read()
            return answer.status
    except urllib.error.HTTPError as error:
        return error.code
    except OSError:
        return None


def start(folder, said, *options):
    server = subprocess.Popen([SERVE_WEB, *options, folder], stdout=subprocess.PIPE, stderr=said, text=True)
    return server, server.stdout.readline().strip()


def hostile_names(work):
    """A served name for each kind of file the server must not serve."""
    os.mkdir(f"{work}/build")
    with open(f"{work}/build/index.html", "w") as page:
        page.write("<p>page</p>")
    with open(f"{work}/elsewhere.js", "w") as script:
        script.write("elsewhere")
    os.symlink(f"{work}/elsewhere.js", f"{work}/build/spritewerk.js")
    os.mkfifo(f"{work}/build/spritewerk.wasm")
    os.symlink("/dev/zero", f"{work}/build/spritewerk.png")
    return {"/spritewerk.js": "a symbolic link", "/spritewerk.wasm": "a FIFO", "/spritewerk.png": "a link to /dev/zero"}


def served_files(work):
    cases = hostile_names(work)
    said = open(f"{work}/stderr", "w+")
    server, url = start(f"{work}/build", said, "--port", "0")
    try:
        check(status_of(url, 2) == 200, "the page is served")
        for path, what in cases.items():
            check(status_of(url + path[1:], 5) == 404, f"{what} under {path}: 404")
            check(status_of(url, 1) == 200, f"after {what}: the page at once")
        # A device itself, and a file larger than 64 MiB (sparse).
        os.remove(f"{work}/build/spritewerk.png")
        if os.geteuid() == 0:
            os.mknod(f"{work}/build/spritewerk.png", 0o600 | 0o020000, os.makedev(1, 5))
            check(status_of(url + "spritewerk.png", 5) == 404, "/dev/zero's device under a served name: 404")
            os.remove(f"{work}/build/spritewerk.png")
        with open(f"{work}/build/spritewerk.png", "wb") as large:
            large.truncate((64 << 20) + 1)
        check(status_of(url + "spritewerk.png", 5) == 404, "a file over 64 MiB: 404")
        check(status_of(url, 1) == 200, "after all of them: the page at once")

        # Connections that send nothing, held for a while and released together.
        held = []
        for _ in range(2000):
            held.append(socket.create_connection(("127.0.0.1", int(url.split(":")[2].strip("/"))), timeout=5))
        time.sleep(2)
        for connection in held:
            connection.close()
        began = time.monotonic()
        answered = status_of(url, 1)
        check(answered == 200 and time.monotonic() - began < 1,
              f"2,000 held connections released: the page within 1 s ({answered})")
    finally:
        server.kill()
        server.wait()
    said.seek(0)
    check(said.read() == "", "nothing on stderr, no traceback")


def refusals(work):
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen()
    port = taken.getsockname()[1]
    cases = [(["--port", str(port)], f"port {port} is in use; ./run --web --port 0 takes a free one")]
    for bad in ["abc", "-1", "70000", ""]:
        cases.append((["--port", bad], f"--port {bad}: not a port number (0 to 65535; 0 takes a free one)"))
    for options, line in cases:
        run = subprocess.run([SERVE_WEB, *options, f"{work}/build"], capture_output=True, text=True, timeout=10)
        check(run.returncode == 1 and run.stderr == line + "\n" and run.stdout == "",
              f"{options}: status 1 and the one line {line!r}, not {run.returncode} {run.stderr!r}")
    taken.close()


with tempfile.TemporaryDirectory() as work:
    served_files(work)
    refusals(work)
if failures:
    sys.exit(f"{len(failures)} of the server's checks failed")
print("serve-web: only regular files served, held connections and bad ports handled")
