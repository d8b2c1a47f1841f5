"""The game program the content tools run (`bubble --check-level`,
`bubble --calibrate`, the bot's games): $BUBBLE_PROGRAM, else a Release build
made (or brought up to date) in build/release."""
import functools
import os
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


@functools.lru_cache(maxsize=None)
def bubble_program():
    if os.environ.get("BUBBLE_PROGRAM"):
        return os.environ["BUBBLE_PROGRAM"]
    build = os.path.join(ROOT, "build", "release")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release",
                    "-DBUBBLE_BUILD_TESTS=OFF", "-DBUBBLE_BUILD_BENCHMARKS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "bubble", "-j", str(os.cpu_count())],
                   check=True, stdout=subprocess.DEVNULL)
    return os.path.join(build, "desktop", "bubble")
