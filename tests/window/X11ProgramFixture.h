#pragma once
// A fixture for tests that run the program itself under a real X server: Xvfb is started on a
// free display for each test (the test is skipped without Xvfb), with screenshots, XTest clicks
// and keys, the shown windows by title, and a program folder as a first start finds it. The
// default skin's face and skin.txt are loaded once for the comparisons.
#include <gtest/gtest.h>
#include <signal.h>

#include <QRect>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "desktop/skin/MSkin.h"
#include "imaging/BmpFile.h"
#include "imaging/MImage.h"
#include "support/ChildProcess.h"
#include "support/TestPlatform.h"
#include "support/XvfbServer.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

class X11ProgramFixture : public TestPlatform {
protected:
    // While it lives, X errors are ignored: the requests it guards ask about windows that may be
    // gone by then, and their replies say so.
    class WindowsMayGo {
    public:
        explicit WindowsMayGo(Display* display)
            : display_(display), previous_(XSetErrorHandler(Ignore))
        {
        }
        ~WindowsMayGo()
        {
            XSync(display_, False);
            XSetErrorHandler(previous_);
        }
        WindowsMayGo(const WindowsMayGo&) = delete;
        WindowsMayGo& operator=(const WindowsMayGo&) = delete;

    private:
        static int Ignore(Display*, XErrorEvent*) { return 0; }
        Display* display_;
        XErrorHandler previous_;
    };

    void SetUp() override
    {
        TestPlatform::SetUp();
        if (FindProgram("Xvfb").empty()) {
            GTEST_SKIP() << "Xvfb is not installed";
        }
        server_ = std::make_unique<XvfbServer>(screen_);
        display_ = server_->display();
        name_ = server_->name();
        ASSERT_NE(display_, nullptr) << "no X server could be started";
        const std::filesystem::path skin =
            std::filesystem::path(SYLVOSEER_SOURCE_DIR) / "data" / "skin";
        ASSERT_GE(LoadBmp(face_, (skin / "back.bmp").string()), 0);
        ParseSkinText(skin_, ReadWholeFile((skin / "skin.txt").string()));
    }

    void TearDown() override
    {
        EndProcess(program_, SIGKILL);
        server_.reset();
        TestPlatform::TearDown();
    }

    // What the program is started with: this X server, the Japanese texts whatever the machine's
    // locale, no desktop to talk to, and its settings and data in the test's folder.
    std::vector<std::string> ProgramEnvironment() const
    {
        return {"DISPLAY=" + name_,
                "QT_QPA_PLATFORM=xcb",
                "LANG=ja_JP.UTF-8",
                "LANGUAGE=",
                "LC_ALL=",
                "LC_MESSAGES=",
                "XDG_CURRENT_DESKTOP=",
                "XDG_CONFIG_HOME=" + (tempDir / "config").string(),
                "XDG_DATA_HOME=" + (tempDir / "data").string()};
    }

    // The screen (or a part of it) as a picture.
    MImage Screenshot()
    {
        return Screenshot(0, 0, DisplayWidth(display_, 0), DisplayHeight(display_, 0));
    }

    MImage Screenshot(int left, int top, int w, int h)
    {
        XImage* shot =
            XGetImage(display_, DefaultRootWindow(display_), left, top, w, h, AllPlanes, ZPixmap);
        MImage picture;
        picture.SetSizeFilled(w, h, 0);
        picture.FillBmpHeaders();
        if (shot == nullptr) {
            ADD_FAILURE() << "no picture of " << w << "x" << h << " at " << left << "," << top;
            return picture;
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned long p = XGetPixel(shot, x, y);
                std::uint8_t* to = picture.pixels.data.get() + picture.PixelOffset(x, y);
                to[0] = static_cast<std::uint8_t>(p & 0xFF);
                to[1] = static_cast<std::uint8_t>((p >> 8) & 0xFF);
                to[2] = static_cast<std::uint8_t>((p >> 16) & 0xFF);
            }
        }
        XDestroyImage(shot);
        return picture;
    }

    void Click(int x, int y)
    {
        XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

    // A key pressed with the pointer over the window at `area`.
    void PressKeyOver(const QRect& area, KeySym symbol)
    {
        XTestFakeMotionEvent(display_, 0, area.center().x(), area.center().y(), CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const KeyCode key = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, key, True, CurrentTime);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        XTestFakeKeyEvent(display_, key, False, CurrentTime);
        XSync(display_, False);
    }

    // The shown top-level window titled `title`, looking `tries` times, 100 ms apart.
    std::optional<QRect> FindWindow(const std::string& title, int tries = 100)
    {
        // A window may go between the listing and the look at it (a box that closes): that is no
        // error here, where Xlib's own handler would end the test and leave its server running.
        const WindowsMayGo mayGo(display_);
        const Atom nameAtom = XInternAtom(display_, "_NET_WM_NAME", False);
        const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        for (int i = 0; i < tries; ++i) {
            Window root = 0;
            Window parent = 0;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
            std::optional<QRect> found;
            for (unsigned c = 0; c < count && !found; ++c) {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0;
                unsigned long after = 0;
                unsigned char* value = nullptr;
                XWindowAttributes attributes;
                if (XGetWindowProperty(display_, children[c], nameAtom, 0, 256, False, utf8, &type,
                                       &format, &items, &after, &value) == Success &&
                    value != nullptr &&
                    std::string(reinterpret_cast<char*>(value), items) == title &&
                    XGetWindowAttributes(display_, children[c], &attributes) != 0 &&
                    attributes.map_state == IsViewable) {
                    found = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
                }
                if (value != nullptr) {
                    XFree(value);
                }
            }
            if (children != nullptr) {
                XFree(children);
            }
            if (found) {
                return found;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }

    // A program folder in tempDir: a copy of the program beside the default skin, part library
    // and sample trees, as a first start finds them.
    void MakeGardenProgramFolder() const
    {
        const std::filesystem::path data = std::filesystem::path(SYLVOSEER_SOURCE_DIR) / "data";
        std::filesystem::copy_file(
            std::filesystem::path(SYLVOSEER_BINARY_DIR) / "bin" / "sylvoseer",
            tempDir / "sylvoseer");
        for (const char* folder : {"skin", "imga", "trees"}) {
            std::filesystem::create_directory_symlink(data / folder, tempDir / folder);
        }
    }

    std::string screen_ = "640x480x24";  // the server's screen: width, height and depth
    MImage face_;                        // the default skin's face bitmap and its skin.txt
    MSkin skin_;
    std::unique_ptr<XvfbServer> server_;
    Display* display_ = nullptr;  // the server's connection and name
    std::string name_;
    pid_t program_ = 0;
};
