#pragma once
// Makes a dialog laid out in dialog units fit its texts in the font it really uses: a control
// whose text needs more room than its place grows, the controls after it in its row (or column)
// move along, a group box around it grows with it, and the dialog grows to hold them all and to
// show its title uncut. The widgets stay the caller's; only their geometry changes.
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "desktop/dialogs/DialogTemplate.h"

class QWidget;

struct PlacedControl {
    QWidget* widget;
    ControlKind kind;
    QRect place;  // pixels, from the template
};

// The least size at which the control shows its whole text (or picture); a dimension the
// control's content does not decide is 0.
QSize ContentSize(const QWidget& control, ControlKind kind);

// The least width at which a window manager shows the title uncut beside its close button.
int TitleWidth(const QString& title);
// What a window manager's frame adds to a dialog: its title bar and borders.
QSize WindowFrameSize();

// Grows and moves the places (each widget gets its final place) and returns the dialog's size:
// at least `templateSize`, the title width, and the controls' extent plus `margin`.
QSize FitControls(std::vector<PlacedControl>& controls, QSize templateSize, int titleWidth,
                  QSize margin);
