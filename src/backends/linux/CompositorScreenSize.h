#pragma once
// The screen's size under a Wayland compositor, which lets no client read it: asked of the
// compositor's own interface on the session bus. The size is the bounding box of every monitor in
// the compositor's layout, which a spanned or screen-sized wallpaper covers.
#include "backends/linux/ScreenTiledPicture.h"
#include "backends/linux/SessionBus.h"

// GNOME: mutter's display configuration (org.gnome.Mutter.DisplayConfig GetCurrentState): each
// logical monitor at its place, sized by the current mode of its first monitor, turned by its
// transform and, in the logical layout mode, divided by its scale.
ScreenReading MutterScreenSize(SessionBus& bus);

// KDE Plasma: the geometry of every screen, as plasmashell's scripting interface gives it.
ScreenReading PlasmaScreenSize(SessionBus& bus);
