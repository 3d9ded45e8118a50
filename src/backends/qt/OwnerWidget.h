#pragma once
// Maps a window of the program (a CommandTarget) to the Qt widget that stands for it, so that
// boxes and dialogs are parented to the window that owns them. Windows of this program are
// widgets that also take commands; any other owner (or none) gives the active window.
class CommandTarget;
class QWidget;

QWidget* OwnerWidget(CommandTarget* owner);
