"""Where baked files live: a cache keyed by what was rendered, and the output folder that is kept in step with it."""

import hashlib
import os
import shutil
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from . import BakeError, midi, studio


class Cache:
    """Runs the studio's recipes in parallel, each once ever. Several bakes may share one folder at the same time."""

    def __init__(self, folder):
        if not studio.SOUND_FONT.exists():
            raise BakeError(f"the sound font {studio.SOUND_FONT} is not installed; see scripts/packages.txt")
        self._folder = Path(folder)
        self._folder.mkdir(parents=True, exist_ok=True)
        self._pool = ThreadPoolExecutor(os.cpu_count())
        recipes = "".join(Path(module.__file__).read_text(encoding="utf-8") for module in (studio, midi))
        self._tools = f"{recipes}{studio.SOUND_FONT.stat().st_size}"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self._pool.shutdown(cancel_futures=True)

    def render(self, recipe, *arguments):
        """A future of the folder that `recipe(folder, *arguments)` has filled."""
        digest = hashlib.sha256(f"{self._tools}{arguments!r}".encode()).hexdigest()[:24]
        return self._pool.submit(self._fill, self._folder / f"{recipe.__name__}-{digest}", recipe, arguments)

    def _fill(self, entry, recipe, arguments):
        if not entry.exists():
            with tempfile.TemporaryDirectory(dir=self._folder) as scratch:
                work = Path(scratch) / "work"
                work.mkdir()
                recipe(work, *arguments)
                try:
                    work.rename(entry)
                except OSError:
                    if not entry.exists():  # otherwise another bake got there first
                        raise
        return entry


class Output:
    """The baked folder. Files that have not changed are left alone, and those no longer made are removed."""

    def __init__(self, folder):
        self._folder = Path(folder)
        self._made = set()

    def write(self, name, content):
        data = content.encode() if isinstance(content, str) else content
        path = self._claim(name)
        if not path.exists() or path.read_bytes() != data:
            path.unlink(missing_ok=True)  # never write through a link into the cache
            path.write_bytes(data)

    def link(self, name, cached):
        path = self._claim(name)
        if path.exists() and path.samefile(cached):
            return
        path.unlink(missing_ok=True)
        try:
            os.link(cached, path)
        except OSError:
            shutil.copyfile(cached, path)

    def finish(self):
        manifest = self._folder / "manifest.txt"
        before = manifest.read_text(encoding="utf-8").splitlines() if manifest.exists() else []
        for name in set(before) - self._made:
            (self._folder / name).unlink(missing_ok=True)
        manifest.write_text("\n".join(sorted(self._made)) + "\n", encoding="utf-8")

    def _claim(self, name):
        if name in self._made:
            raise BakeError(f"two sources both bake to {name}")
        self._made.add(name)
        path = self._folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        return path
