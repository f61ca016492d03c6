"""Turns the text sources under assets/ into the files that the game and its servers load. See docs/content.md."""


class BakeError(Exception):
    """A fault in a source file or a tool. Its message names the place and is all that the author needs to see."""
