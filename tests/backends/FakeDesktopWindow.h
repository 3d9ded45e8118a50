#pragma once
// A window a desktop program would show on the test's X server: its WM_CLASS, and the desktop
// window type where it draws the desktop (a file manager's window has none), mapped at once.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>

enum class WindowKind { Desktop, Ordinary };

class FakeDesktopWindow {
public:
    FakeDesktopWindow(Display* display, const std::string& program, WindowKind kind)
        : display_(display)
    {
        const int screen = DefaultScreen(display);
        window_ =
            XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                static_cast<unsigned>(DisplayWidth(display, screen)),
                                static_cast<unsigned>(DisplayHeight(display, screen)), 0, 0, 0);
        std::string name = program;
        std::string windowClass = program;
        XClassHint hint{name.data(), windowClass.data()};
        XSetClassHint(display, window_, &hint);
        if (kind == WindowKind::Desktop) {
            const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
            XChangeProperty(display, window_, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False),
                            XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&type), 1);
        }
        XMapWindow(display, window_);
        XSync(display, False);
    }

    ~FakeDesktopWindow()
    {
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }

    FakeDesktopWindow(const FakeDesktopWindow&) = delete;
    FakeDesktopWindow& operator=(const FakeDesktopWindow&) = delete;

    Window id() const { return window_; }

private:
    Display* display_;
    Window window_ = 0;
};
