#!/usr/bin/python3
"""Screenshots of a desktop and their comparison with a wallpaper tile, for check-desktops.sh.

  desktop-pixels.py grab-x DISPLAY OUT.png    the X server's screen (no compositor)
  desktop-pixels.py grab-gnome OUT.png        GNOME Shell's own screenshot over the session bus
  desktop-pixels.py compare SHOT TILE.bmp [--top N] [--bottom M]
      compares SHOT with TILE repeated from the screen's top-left corner, without the top N and
      bottom M rows (a panel), every colour channel exactly; prints "exact" or how many pixels
      differ; exit status 1 when any does
  desktop-pixels.py same A B                  exit status 0 when two pictures hold the same pixels
  desktop-pixels.py thumbnail SHOT OUT.png WIDTH
"""
import sys

from PIL import Image, ImageChops


def grab_x(display, out):
    from PIL import ImageGrab
    ImageGrab.grab(xdisplay=display).convert("RGB").save(out)


def grab_gnome(out):
    # The shell answers only a few names; a screenshot tool of GNOME's own owns this one.
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "RequestName", GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, 0, -1,
                  None)
    bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                  "org.gnome.Shell.Screenshot", "Screenshot",
                  GLib.Variant("(bbs)", (False, False, out)), None, 0, 20000, None)


def tiled(tile, size):
    screen = Image.new("RGB", size)
    for y in range(0, size[1], tile.height):
        for x in range(0, size[0], tile.width):
            screen.paste(tile, (x, y))
    return screen


def compare(shot_path, tile_path, top, bottom):
    shot = Image.open(shot_path).convert("RGB")
    expected = tiled(Image.open(tile_path).convert("RGB"), shot.size)
    box = (0, top, shot.width, shot.height - bottom)
    # The largest difference of the three channels, so that no change in any one of them is
    # lost (a grey conversion would weigh them and round small ones away).
    red, green, blue = ImageChops.difference(shot.crop(box), expected.crop(box)).split()
    largest = ImageChops.lighter(ImageChops.lighter(red, green), blue)
    total = shot.width * (shot.height - top - bottom)
    differing = total - largest.histogram()[0]
    if differing == 0:
        rows = [f"below row {top}"] if top else []
        rows += [f"above the last {bottom} rows"] if bottom else []
        print(f"exact ({shot.width}x{shot.height}" + "".join(", " + r for r in rows) + ")")
        return 0
    print(f"{differing} of {total} pixels differ")
    return 1


def same(a, b):
    first = Image.open(a).convert("RGB")
    second = Image.open(b).convert("RGB")
    return 0 if first.size == second.size and not ImageChops.difference(first, second).getbbox() else 1


def thumbnail(shot, out, width):
    picture = Image.open(shot).convert("RGB")
    height = round(picture.height * width / picture.width)
    picture.resize((width, height), Image.LANCZOS).save(out, optimize=True)


def main(argv):
    if len(argv) >= 3 and argv[0] == "grab-x":
        grab_x(argv[1], argv[2])
        return 0
    if len(argv) >= 2 and argv[0] == "grab-gnome":
        grab_gnome(argv[1])
        return 0
    if len(argv) >= 3 and argv[0] == "compare":
        options = dict(zip(argv[3::2], (int(v) for v in argv[4::2])))
        return compare(argv[1], argv[2], options.get("--top", 0), options.get("--bottom", 0))
    if len(argv) >= 3 and argv[0] == "same":
        return same(argv[1], argv[2])
    if len(argv) >= 4 and argv[0] == "thumbnail":
        thumbnail(argv[1], argv[2], int(argv[3]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
