#!/usr/bin/python3
"""Bakes the game's content: songs, samples, sounds, tables and texts."""

import argparse
import os
import sys
from pathlib import Path

from baker import BakeError
from baker.bakery import Bakery
from baker.storage import Cache, Output

ROOT = Path(__file__).resolve().parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", type=Path, default=ROOT / "assets", help="the sources")
    parser.add_argument("--output", type=Path, default=ROOT / "build/baked", help="the baked folder")
    parser.add_argument("--cache", type=Path, default=os.environ.get("TESSALY_BAKE_CACHE") or ROOT / "build/bake-cache",
                        help="rendered audio, kept between bakes (default: $TESSALY_BAKE_CACHE or build/bake-cache)")
    arguments = parser.parse_args()
    try:
        with Cache(arguments.cache) as cache:
            Bakery(arguments.assets, cache, Output(arguments.output)).bake()
    except (BakeError, OSError) as error:
        sys.exit(f"bake: error: {error}")


if __name__ == "__main__":
    main()
