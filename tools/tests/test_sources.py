import shutil
import tempfile
import unittest
from pathlib import Path

from baker import BakeError
from baker.bakery import Bakery
from baker.storage import Cache, Output
from baker.texts import localization_table, read_texts

from .support import ASSETS


class InFolder(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))


class Texts(InFolder):
    def join(self, *contents):
        files = [self.folder / f"{name}.tsv" for name in "ab"[:len(contents)]]
        for file, content in zip(files, contents):
            file.write_bytes(content.encode())
        return localization_table(read_texts(files))

    def test_files_join_in_id_order_with_cr_lf(self):
        table = self.join("id\tnote\tEnglish\tVietnamese\tSpanish\r\n10\t\tYes\tCó\tSí\r\n", "# first\n\n1\tn\ta\tb\tc")
        self.assertEqual(table, "id\tnote\tEnglish\tVietnamese\tSpanish\r\n1\tn\ta\tb\tc\r\n10\t\tYes\tCó\tSí\r\n")

    def test_faults_are_refused_by_file_and_line(self):
        for second, message in [("\n1\t\ta\tb\tc", "b.tsv:2: text 1 is already in a.tsv:1"),
                                ("2\t\ta\t\tc", "b.tsv:1: text 2 has no Vietnamese"),
                                ("2\ta\tb\tc", "b.tsv:1: expected 5"), ("two\t\ta\tb\tc", "b.tsv:1: expected 5")]:
            with self.subTest(message), self.assertRaisesRegex(BakeError, message):
                self.join("1\t\ta\tb\tc", second)


class Tables(InFolder):
    def test_a_table_that_the_game_could_not_use_is_refused(self):
        assets = shutil.copytree(ASSETS, self.folder / "assets")
        for name, row, message in [("dailyrewardconfig", "8\t0\t0\t999", "there is no song 999"),
                                   ("chooseartistconfig", "0\t99\tBach\tnobody\t\t0", "there is no cover nobody"),
                                   ("levelconfig", "26\t0", r"levelconfig.tsv:\d+: 2 cells under 6 columns")]:
            file = assets / f"config/{name}.tsv"
            sound = file.read_bytes()
            file.write_bytes(sound + row.encode())
            with self.subTest(name), self.assertRaisesRegex(BakeError, message):
                Bakery(assets, None, Output(self.folder / "baked")).bake()
            file.write_bytes(sound)


class Storage(InFolder):
    def test_a_recipe_runs_once_for_its_arguments_and_a_failed_run_leaves_nothing(self):
        runs = []

        def recipe(folder, text):
            runs.append(text)
            (folder / "file").write_text(text)
            if len(runs) == 1:
                raise BakeError("interrupted")

        with Cache(self.folder) as cache:
            self.assertRaises(BakeError, cache.render(recipe, "a").result)
            texts = [(cache.render(recipe, text).result() / "file").read_text() for text in "aba"]
        self.assertEqual((texts, runs), (list("aba"), list("aab")))

    def test_a_second_bake_drops_stale_files_and_spares_the_cache(self):
        cached, baked = self.folder / "cached", self.folder / "baked"
        cached.write_text("audio")
        first = Output(baked)
        first.link("a/kept", cached)
        first.write("a/stale", "text")
        first.finish()
        second = Output(baked)
        second.write("a/kept", "new")
        second.finish()
        self.assertEqual({file.name: file.read_text() for file in (baked / "a").iterdir()}, {"kept": "new"})
        self.assertEqual(cached.read_text(), "audio")
