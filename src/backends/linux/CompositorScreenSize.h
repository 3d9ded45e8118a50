#pragma once
// The screen's size under a Wayland compositor, which lets no client read it: asked of the
// compositor's own interface over the session bus. The size is the bounding box of every monitor
// in the compositor's layout, which a spanned or screen-sized wallpaper covers.
#include "backends/linux/ScreenTiledPicture.h"
#include "platform/CommandRunner.h"

// GNOME: mutter's display configuration (org.gnome.Mutter.DisplayConfig GetCurrentState, through
// gdbus): each logical monitor at its place, sized by the current mode of its first monitor,
// turned by its transform and, in the logical layout mode, divided by its scale.
ScreenReading MutterScreenSize(CommandRunner& runner);

// KDE Plasma: the geometry of every screen, as plasmashell's scripting interface gives it.
ScreenReading PlasmaScreenSize(CommandRunner& runner);
