#!/usr/bin/python3
"""Screenshots of a desktop and their comparison with a wallpaper tile, for check-desktops.sh.

  desktop-pixels.py grab-x DISPLAY OUT.png    the X server's screen (no compositor)
  desktop-pixels.py grab-gnome OUT.png        GNOME Shell's own screenshot over the session bus
  desktop-pixels.py compare SHOT TILE.bmp [--top N] [--bottom M]
      compares SHOT with TILE repeated from the screen's top-left corner, without the top N and
      bottom M rows (a panel), every colour channel exactly; prints "exact" or how many pixels
      differ; exit status 1 when any does
  desktop-pixels.py window-corners SHOT BEHIND FACE.bmp SKIN.txt [--top N]
      finds the program's window in SHOT (where it differs from BEHIND, the screen before the
      window came, below row N) and checks it pixel by pixel against the skin's face: colour-key
      pixels must show BEHIND, the others (away from the child windows) the face; prints one
      line; exit status 1 when the window is not found or any pixel is wrong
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


def skin_values(path):
    values = {}
    with open(path, encoding="ascii", errors="replace") as text:
        for line in text:
            key, _, value = line.strip().partition("=")
            if value.strip().lstrip("-").isdigit():
                values.setdefault(key, int(value))
    return values


def window_corners(shot_path, behind_path, face_path, skin_path, top):
    shot = Image.open(shot_path).convert("RGB")
    behind = Image.open(behind_path).convert("RGB")
    face = Image.open(face_path).convert("RGB")
    skin = skin_values(skin_path)
    key = (skin["BG_COLOR_R"], skin["BG_COLOR_G"], skin["BG_COLOR_B"])
    changed = ImageChops.difference(shot.crop((0, top, shot.width, shot.height)),
                                    behind.crop((0, top, behind.width, behind.height))).getbbox()
    if not changed:
        print("the window did not show")
        return 1
    left, upper = changed[0], changed[1] + top
    size = (changed[2] - changed[0], changed[3] - changed[1])
    if size != face.size:
        print(f"the screen changed over {size[0]}x{size[1]} at {left},{upper}; "
              f"the face is {face.width}x{face.height}")
        return 1
    children = [(skin[n + "_L"], skin[n + "_T"], skin[n + "_W"], skin[n + "_H"])
                for n in ("CLOSE", "MINIMIZE", "PLANT_TREE", "MENU0", "HANA_IMG_DISP",
                          "HAPPA_IMG_DISP", "KI_NAME", "KI_FILE_NAME")]

    def on_child(x, y):
        return any(l - 1 <= x <= l + w and t - 1 <= y <= t + h for l, t, w, h in children)

    corners = set()
    keys = wrong_keys = key_colour = pixels = wrong_pixels = 0
    for y in range(face.height):
        for x in range(face.width):
            got = shot.getpixel((left + x, upper + y))
            pixel = face.getpixel((x, y))
            if pixel == key:
                keys += 1
                corners.add((x < face.width // 2, y < face.height // 2))
                wrong_keys += got != behind.getpixel((left + x, upper + y))
                key_colour += got == key
            elif not on_child(x, y):
                pixels += 1
                wrong_pixels += got != pixel
    if wrong_keys == 0:
        keyed = f"key pixels exact: {keys} in {len(corners)} corners show what lies behind"
    else:
        keyed = (f"{wrong_keys} of {keys} key pixels do not show what lies behind "
                 f"({key_colour} in the key colour)")
    if wrong_pixels == 0:
        faced = f"face exact ({pixels} pixels away from the child windows)"
    else:
        faced = f"{wrong_pixels} of {pixels} face pixels are not the skin's"
    print(f"{keyed} | {faced} | window {face.width}x{face.height} at {left},{upper}")
    return 0 if wrong_keys == 0 and wrong_pixels == 0 and keys > 0 else 1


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
    if len(argv) >= 5 and argv[0] == "window-corners":
        options = dict(zip(argv[5::2], (int(v) for v in argv[6::2])))
        return window_corners(argv[1], argv[2], argv[3], argv[4], options.get("--top", 0))
    if len(argv) >= 3 and argv[0] == "same":
        return same(argv[1], argv[2])
    if len(argv) >= 4 and argv[0] == "thumbnail":
        thumbnail(argv[1], argv[2], int(argv[3]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
