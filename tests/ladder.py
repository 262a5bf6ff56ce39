"""The ladder of cmake/ladder.txt, read once for the rules that check it:
which rung a folder or file is on, and which folders it may reach."""
import os
import pathlib
from dataclasses import dataclass, field

KINDS = ("each", "apart", "backends", "programs")


@dataclass
class Rung:
    kind: str
    folders: list = field(default_factory=list)  # (folder, [libraries], holds)


class Ladder:
    def __init__(self, root):
        self.root = pathlib.Path(root)
        self.rungs = parse(self.root / "cmake" / "ladder.txt")
        self.rung = {f: i for i, r in enumerate(self.rungs) for f, _, _ in r.folders}
        self.kind = {f: r.kind for r in self.rungs for f, _, _ in r.folders}
        self.library = {lib: f for r in self.rungs for f, libs, _ in r.folders for lib in libs}
        self.programs = next(i for i, r in enumerate(self.rungs) if r.kind == "programs")
        self.top = {f.split("/")[0] for f in self.rung}

    def folder_of(self, path):
        """The deepest folder of the ladder that holds the file `path`."""
        parts = pathlib.PurePosixPath(path).parts[:-1]
        for n in range(len(parts), 0, -1):
            candidate = "/".join(parts[:n])
            if candidate in self.rung:
                return candidate
        return None

    def allowed(self, source, target, test):
        """May a file of `source` (a test's, when `test`) reach `target`?"""
        if source == target:
            return True
        if self.kind[target] == "backends":
            # Only the programs reach a backend; a test runs on the null one.
            return self.rung[source] >= self.programs or (test and target == "platform/headless")
        if self.rung[target] != self.rung[source]:
            return self.rung[target] < self.rung[source]
        return self.kind[source] == "each"

    def refusal(self, source, target):
        """Why `source` may not reach `target`, for the rules' messages."""
        if self.kind[target] == "backends":
            return "a backend, which only the programs reach"
        if self.rung[target] == self.rung[source]:
            return "beside it on a rung kept apart"
        return "above it"

    def sources(self, suffixes):
        """The project's own files with these suffixes, never walking into
        build/ or .git/ (builds running beside a rule make and remove files
        there) nor into the npm packages of any node_modules/."""
        found = []
        for folder, subfolders, files in os.walk(self.root):
            skipped = {"build", ".git", "node_modules"} if pathlib.Path(folder) == self.root else {"node_modules"}
            subfolders[:] = [d for d in subfolders if d not in skipped]
            found += [pathlib.Path(folder, f) for f in files if f.endswith(suffixes)]
        return sorted(found)


def parse(path):
    rungs = []
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split(None, 2)
        if words[0] == "rung":
            if len(words) != 2 or words[1] not in KINDS:
                raise SystemExit(f"{path}:{number}: a rung is 'rung' and one of {', '.join(KINDS)}")
            rungs.append(Rung(words[1]))
        elif len(words) == 3 and rungs:
            folder, library, holds = words
            rungs[-1].folders.append((folder, [] if library == "-" else library.split(","), holds))
        else:
            raise SystemExit(f"{path}:{number}: a folder's line is FOLDER LIBRARY HOLDS, after a rung")
    return rungs


def is_test(path):
    name = pathlib.PurePosixPath(path).name
    return name.endswith("_test.cpp") or name.endswith("_test_support.h")
