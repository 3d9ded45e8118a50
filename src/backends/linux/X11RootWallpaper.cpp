#include "backends/linux/X11RootWallpaper.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include "backends/linux/X11RootPixmap.h"
#include "backends/linux/X11TrueColour.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"

namespace {

// Xlib's default error handler ends the process; while a trap lives, errors are only counted.
// The count is process-wide because Xlib's handler is; the user-interface thread alone uses it.
int gTrappedErrors = 0;

int CountError(Display*, XErrorEvent*)
{
    ++gTrappedErrors;
    return 0;
}

class ErrorTrap {
public:
    ErrorTrap() : previous_(XSetErrorHandler(CountError)) { gTrappedErrors = 0; }
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Whether the server reported an error for anything sent so far.
    bool Failed(Display* display) const
    {
        XSync(display, False);
        return gTrappedErrors != 0;
    }

    // Forgets the errors of everything sent so far.
    void Forget(Display* display) const
    {
        XSync(display, False);
        gTrappedErrors = 0;
    }

private:
    XErrorHandler previous_;
};

// The picture as a pixmap of its own size, in the root window's depth and visual.
Pixmap PictureToPixmap(Display* display, int screen, const MImage& picture)
{
    Visual* visual = DefaultVisual(display, screen);
    const int depth = DefaultDepth(display, screen);
    if (visual->c_class != TrueColor) {
        return None;
    }
    // 32 bits per pixel at depths 24 and 32, as servers use them; rows top-down.
    std::vector<char> data(static_cast<std::size_t>(picture.width) * picture.height * 4);
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 data.data(), static_cast<unsigned>(picture.width),
                                 static_cast<unsigned>(picture.height), 32, 0);
    if (image == nullptr) {
        return None;
    }
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            const std::uint8_t* bgr = picture.pixels.begin() + picture.PixelOffset(x, y);
            XPutPixel(image, x, y, TrueColourPixel(bgr, visual));
        }
    }
    const Window root = RootWindow(display, screen);
    const Pixmap tile =
        XCreatePixmap(display, root, static_cast<unsigned>(picture.width),
                      static_cast<unsigned>(picture.height), static_cast<unsigned>(depth));
    GC gc = XCreateGC(display, tile, 0, nullptr);
    XPutImage(display, tile, gc, image, 0, 0, 0, 0, static_cast<unsigned>(picture.width),
              static_cast<unsigned>(picture.height));
    XFreeGC(display, gc);
    image->data = nullptr;  // the vector owns the pixels
    XDestroyImage(image);
    return tile;
}

// A pixmap of the screen's size tiled with `tile` from the top-left corner.
Pixmap ScreenPixmap(Display* display, int screen, Pixmap tile)
{
    const Window root = RootWindow(display, screen);
    const auto width = static_cast<unsigned>(DisplayWidth(display, screen));
    const auto height = static_cast<unsigned>(DisplayHeight(display, screen));
    const Pixmap pixmap = XCreatePixmap(display, root, width, height,
                                        static_cast<unsigned>(DefaultDepth(display, screen)));
    XGCValues values;
    values.fill_style = FillTiled;
    values.tile = tile;
    values.ts_x_origin = 0;
    values.ts_y_origin = 0;
    GC gc = XCreateGC(display, pixmap, GCFillStyle | GCTile | GCTileStipXOrigin | GCTileStipYOrigin,
                      &values);
    XFillRectangle(display, pixmap, gc, 0, 0, width, height);
    XFreeGC(display, gc);
    return pixmap;
}

// The convention of the root pixmap properties: a setter that kept its pixmap after exit
// published it in both; the next setter frees it by killing that kept client's resources.
void FreePreviousRootPixmap(Display* display, Window root, Atom rootAtom, Atom esetrootAtom)
{
    const Pixmap previous = RootPixmapProperty(display, root, rootAtom);
    if (previous != None && previous == RootPixmapProperty(display, root, esetrootAtom)) {
        XKillClient(display, previous);
    }
}

// The whole of `pixmap` read back into `picture`; false when the server refuses (a pixmap id
// whose owner is gone) or the pixmap is no picture of the screen's visual.
bool PixmapToPicture(Display* display, int screen, Pixmap pixmap, MImage& picture)
{
    const std::optional<PixmapSize> size = ScreenPictureSize(display, screen, pixmap);
    if (!size) {
        return false;
    }
    const auto width = static_cast<unsigned>(size->width);
    const auto height = static_cast<unsigned>(size->height);
    Visual* visual = DefaultVisual(display, screen);
    XImage* image = XGetImage(display, pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    picture.SetSizeFilled(size->width, size->height, 0);
    for (std::int32_t row = 0; row < picture.height; ++row) {
        for (std::int32_t column = 0; column < picture.width; ++column) {
            TrueColourBgr(XGetPixel(image, column, row), visual,
                          picture.pixels.begin() + picture.PixelOffset(column, row));
        }
    }
    XDestroyImage(image);
    return true;
}

void PublishRootPixmap(Display* display, Window root, Atom property, Pixmap pixmap)
{
    XChangeProperty(display, root, property, XA_PIXMAP, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pixmap), 1);
}

}  // namespace

X11RootWallpaper::X11RootWallpaper(std::string displayName, std::string snapshotPath)
    : displayName_(std::move(displayName)), snapshotPath_(std::move(snapshotPath))
{
}

WallpaperStatus X11RootWallpaper::SetTiledWallpaper(const std::string& picturePath)
{
    reason_.clear();
    MImage picture;
    // X pixmaps are at most 32767 pixels on a side.
    if (LoadBmp(picture, picturePath) < 0 || picture.width < 1 || picture.height < 1 ||
        picture.width > 32767 || picture.height > 32767) {
        reason_ = picturePath + " を画面に並べる画像として読めませんでした。";
        return WallpaperStatus::Failed;
    }
    DisplayHandle display(XOpenDisplay(displayName_.c_str()));
    if (!display) {
        // Xlib itself writes why ("Authorization required, ..."): a screen that is there but
        // refuses is a failure to report, not an absent desktop.
        reason_ = "X ディスプレイ " + displayName_ + " に接続できませんでした。";
        return WallpaperStatus::Failed;
    }
    Display* d = display.get();
    const ErrorTrap trap;
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    const Atom rootAtom = XInternAtom(d, "_XROOTPMAP_ID", False);
    const Atom esetrootAtom = XInternAtom(d, "ESETROOT_PMAP_ID", False);
    reason_ = "X サーバーがルートウインドウの背景を受け付けませんでした。";

    const Pixmap tile = PictureToPixmap(d, screen, picture);
    if (tile == None) {
        return WallpaperStatus::Failed;
    }
    const Pixmap pixmap = ScreenPixmap(d, screen, tile);
    XFreePixmap(d, tile);
    if (trap.Failed(d)) {
        return WallpaperStatus::Failed;
    }

    XGrabServer(d);
    FreePreviousRootPixmap(d, root, rootAtom, esetrootAtom);
    // A published id whose client is already gone is no reason to fail.
    trap.Forget(d);
    PublishRootPixmap(d, root, rootAtom, pixmap);
    PublishRootPixmap(d, root, esetrootAtom, pixmap);
    XSetWindowBackgroundPixmap(d, root, pixmap);
    XClearWindow(d, root);
    XUngrabServer(d);
    if (trap.Failed(d)) {
        return WallpaperStatus::Failed;
    }
    // The pixmap outlives this connection: the server keeps what it made.
    XSetCloseDownMode(d, RetainPermanent);
    if (trap.Failed(d)) {
        return WallpaperStatus::Failed;
    }
    reason_.clear();
    return WallpaperStatus::Set;
}

std::optional<std::string> X11RootWallpaper::CurrentWallpaperPath()
{
    DisplayHandle display(XOpenDisplay(displayName_.c_str()));
    if (!display || snapshotPath_.empty()) {
        return std::nullopt;
    }
    Display* d = display.get();
    const ErrorTrap trap;
    const int screen = DefaultScreen(d);
    const Window root = RootWindow(d, screen);
    Pixmap pixmap = RootPixmapProperty(d, root, XInternAtom(d, "_XROOTPMAP_ID", False));
    if (pixmap == None) {
        pixmap = RootPixmapProperty(d, root, XInternAtom(d, "ESETROOT_PMAP_ID", False));
    }
    MImage picture;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(snapshotPath_).parent_path(), error);
    if (pixmap == None || !PixmapToPicture(d, screen, pixmap, picture) || trap.Failed(d) ||
        WriteBmp(nullptr, snapshotPath_, picture) != 0) {
        return std::nullopt;
    }
    return snapshotPath_;
}
