#!/usr/bin/env python3
"""Makes the browser build's files: the assets it packs and the site it serves.

usage: web/site.py assets SOURCE STAGED
           copies the asset folder for the data package, every PNG optimised
           losslessly (optipng, cached by content beside STAGED), without the
           pictures the atlas pages hold
       web/site.py site BUILD ASSETS SITE
           from emscripten's bubble.js, bubble.wasm and bubble.data in BUILD
           (and the editor's measuring worker, bubble-measure.js and .wasm):
           SITE/index.html (web/shell.html filled in), the files named by
           their content, the service worker, the web app manifest, the icons,
           and beside every compressible file its gzip and brotli copies;
           prints each file's raw and compressed sizes
"""
import concurrent.futures
import gzip
import hashlib
import io
import json
import os
import shutil
import subprocess
import sys
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
ICON = "icon/bubbles.png"  # made by the content generator
BACKGROUND = "photo/bg_game&level&main.jpg"
LOGO = "UI/menu/logo.png"
THEME = "#1b1038"
COMPRESSED_KINDS = (".js", ".wasm", ".data", ".html", ".json", ".webmanifest")
SKIPPED = (".py",)
# The icons are the page's own files, not the game's in the browser.
SKIPPED_FOLDERS = ("icon",)
SOURCE_ASSETS = os.path.join(HERE, "..", "assets")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def read(path):
    with open(path, "rb") as file:
        return file.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as file:
        file.write(data)


# --- assets ------------------------------------------------------------------

def optimised_png(source, cache):
    """optipng's lossless best of the picture, kept in the cache by its content."""
    data = read(source)
    cached = os.path.join(cache, digest(data) + ".png")
    if not os.path.exists(cached):
        # Pictures with the same bytes share a cache entry: each worker
        # thread optimises its own copy, so two never write one file at once.
        work = "%s.%d.work.png" % (cached, threading.get_ident())
        with open(work, "wb") as file:
            file.write(data)
        subprocess.run(["optipng", "-quiet", "-o2", "-strip", "all", work], check=True)
        # optipng keeps the original when it finds nothing smaller.
        os.replace(work, cached)
    return read(cached)


def atlas_pictures(source):
    """The pictures an atlas page holds: the game draws them from the page, so
    the browser's download leaves their own files out."""
    held = set()
    try:
        with open(os.path.join(source, "atlas", "atlases.json")) as file:
            manifests = json.load(file)["atlases"]
        for manifest in manifests:
            with open(os.path.join(source, manifest)) as file:
                for page in json.load(file)["pages"]:
                    held.update(region["name"] for region in page["regions"])
    except (OSError, ValueError, KeyError, TypeError) as problem:
        sys.exit(f"web: the atlas manifests in {source} cannot be read: {problem}")
    return held


def stage_assets(source, staged):
    cache = staged.rstrip("/") + "-png-cache"
    os.makedirs(cache, exist_ok=True)
    wanted = set()
    pngs = []
    in_atlases = atlas_pictures(source)
    for folder, folders, names in os.walk(source):
        if folder == source:
            folders[:] = [f for f in folders if f not in SKIPPED_FOLDERS]
        for name in names:
            if name.endswith(SKIPPED):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, source)
            if relative.replace(os.sep, "/") in in_atlases:
                continue
            wanted.add(relative)
            if name.endswith(".png"):
                pngs.append(relative)
            else:
                write(os.path.join(staged, relative), read(path))
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        for relative, data in zip(pngs, pool.map(
                lambda r: optimised_png(os.path.join(source, r), cache), pngs)):
            write(os.path.join(staged, relative), data)
    # Files that left the asset folder leave the staged copy too.
    for folder, _, names in os.walk(staged):
        for name in names:
            path = os.path.join(folder, name)
            if os.path.relpath(path, staged) not in wanted:
                os.remove(path)
    before = sum(os.path.getsize(os.path.join(source, r)) for r in pngs)
    after = sum(os.path.getsize(os.path.join(staged, r)) for r in pngs)
    print(f"web: {len(pngs)} pictures, {before} bytes, {after} bytes optimised; "
          f"{len(in_atlases)} more drawn from the atlases")


# --- site --------------------------------------------------------------------

def gzipped(data):
    out = io.BytesIO()
    with gzip.GzipFile(fileobj=out, mode="wb", compresslevel=9, mtime=0) as file:
        file.write(data)
    return out.getvalue()


def brotli(data, cache):
    """brotli -q 11 of the bytes (a fifth smaller than gzip for the wasm; it
    takes seconds, so results are kept by content); None without the tool."""
    if not shutil.which("brotli"):
        return None
    os.makedirs(cache, exist_ok=True)
    cached = os.path.join(cache, hashlib.sha256(data).hexdigest() + ".br")
    if not os.path.exists(cached):
        packed = subprocess.run(["brotli", "-q", "11", "-w", "24", "-c"], input=data,
                                stdout=subprocess.PIPE, check=True).stdout
        with open(cached + ".work", "wb") as file:
            file.write(packed)
        os.replace(cached + ".work", cached)
    return read(cached)


class Site:
    def __init__(self, folder, cache):
        self.folder = folder
        self.cache = cache
        self.files = {}  # name -> bytes

    def add(self, stem, suffix, data, hashed=True):
        name = f"{stem}.{digest(data)}{suffix}" if hashed else stem + suffix
        self.files[name] = data
        return name

    def write(self):
        if os.path.isdir(self.folder):
            shutil.rmtree(self.folder)
        os.makedirs(self.folder)
        rows = []
        for name, data in sorted(self.files.items()):
            write(os.path.join(self.folder, name), data)
            packed = squeezed = None
            if name.endswith(COMPRESSED_KINDS):
                packed = gzipped(data)
                write(os.path.join(self.folder, name + ".gz"), packed)
                squeezed = brotli(data, self.cache)
                if squeezed is not None:
                    write(os.path.join(self.folder, name + ".br"), squeezed)
            rows.append((name, len(data), packed and len(packed), squeezed and len(squeezed)))
        for name, raw, packed, squeezed in rows:
            print(f"web: {name:34} {raw:>9} bytes" + (f", {packed:>9} gzipped" if packed else "")
                  + (f", {squeezed:>9} brotli" if squeezed else ""))
        print(f"web: all files {sum(b or g or r for _, r, g, b in rows)} bytes as sent with brotli,"
              f" {sum(g or r for _, r, g, _ in rows)} with gzip ({sum(r for _, r, _, _ in rows)} unpacked)")


def picture(path, size):
    from PIL import Image  # only the icons need it
    image = Image.open(path).convert("RGBA").resize((size, size), Image.LANCZOS)
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def webp(path):
    """The picture as lossless WebP: the title on the loading screen, a third
    smaller than its PNG, and on the wire before anything else."""
    from PIL import Image
    out = io.BytesIO()
    Image.open(path).save(out, format="WEBP", lossless=True, method=6)
    return out.getvalue()


def make_site(build, assets, folder):
    site = Site(folder, os.path.join(build, "brotli-cache"))
    files = {}
    for key in ("js", "wasm", "data"):
        data = read(os.path.join(build, "bubble." + key))
        files[key] = {"url": site.add("bubble", "." + key, data), "size": len(data)}
    # The editor's How hard: the measuring worker's game (the same data package) and
    # the worker's script; not fetched by the page's start (the service worker keeps
    # them, and a measurement fetches them).
    measure = {}
    measure_data = read(os.path.join(build, "bubble-measure.data"))
    if digest(measure_data) != digest(read(os.path.join(build, "bubble.data"))):
        sys.exit("web: the measuring worker's data package is not the page's")
    for key in ("js", "wasm"):
        data = read(os.path.join(build, "bubble-measure." + key))
        measure[key] = site.add("bubble-measure", "." + key, data)
    measure["worker"] = site.add("measure-worker", ".js", read(os.path.join(HERE, "measure-worker.js")))
    storage = site.add("storage", ".js", read(os.path.join(HERE, "data.js")))
    background = site.add("background", ".jpg", read(os.path.join(assets, BACKGROUND)))
    # The logo may sit in an atlas page, and so not in the staged assets.
    logo_file = os.path.join(assets, LOGO)
    if not os.path.exists(logo_file):
        logo_file = os.path.join(SOURCE_ASSETS, LOGO)
    logo = site.add("logo", ".webp", webp(logo_file))

    icons, links = [], []
    icon = os.path.join(SOURCE_ASSETS, ICON)
    if os.path.exists(icon):
        for size in (192, 512):
            name = site.add(f"icon-{size}", ".png", picture(icon, size))
            icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png",
                          "purpose": "any"})
        favicon = site.add("favicon", ".png", picture(icon, 48))
        touch = site.add("apple-touch-icon", ".png", picture(icon, 180))
        links = [f'<link rel="icon" type="image/png" sizes="48x48" href="{favicon}">',
                 f'<link rel="apple-touch-icon" href="{touch}">']
    else:
        print(f"web: no {ICON} in the assets yet: the page has no icon", file=sys.stderr)
        links = ['<link rel="icon" href="data:,">']

    manifest = {
        "name": "Bubbles", "short_name": "Bubbles", "start_url": "./", "scope": "./",
        "display": "standalone", "orientation": "portrait",
        "theme_color": THEME, "background_color": THEME, "icons": icons,
    }
    site.add("manifest", ".webmanifest", (json.dumps(manifest, indent=1) + "\n").encode(), hashed=False)

    page = read(os.path.join(HERE, "shell.html")).decode()
    page = (page.replace("@BUILD@", json.dumps({"files": files, "measure": measure}))
            .replace("@ICON_LINKS@", "\n".join(links))
            .replace("@STORAGE@", storage).replace("@BACKGROUND@", background).replace("@LOGO@", logo))
    site.add("index", ".html", page.encode(), hashed=False)

    cached = sorted(name for name in site.files if name != "index.html")
    build_id = digest("".join(cached).encode() + page.encode())
    worker = (read(os.path.join(HERE, "sw.js")).decode()
              .replace("@BUILD_ID@", build_id).replace("@FILES@", json.dumps(cached)))
    site.add("sw", ".js", worker.encode(), hashed=False)
    site.write()


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "assets":
        stage_assets(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 5 and sys.argv[1] == "site":
        make_site(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
