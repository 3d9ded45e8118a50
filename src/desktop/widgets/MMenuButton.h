#pragma once
// The skin's menu button ("MENU0"): shows its normal, over or pressed picture and, when pressed,
// pops up one popup of the menu resource below its left edge; the chosen item's command goes to
// the main window. States: 0 normal, 1 pointer over, 2 pressed.
#include <functional>

#include "desktop/widgets/MPictureButton.h"
#include "desktop/widgets/MenuResource.h"

class CommandTarget;
class QAction;
class QMenu;

class MMenuButton : public MPictureButton {
public:
    // Shows the popup at a screen point and returns the chosen action (null when none).
    using PopupRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPoint)>;

    // `target` receives the chosen command; it and `menu` must outlive the button.
    MMenuButton(QWidget* parent, const char* className, CommandTarget* target,
                const MenuResource& menu);

    // Places the button at the rectangle as it is, keeps the popup index and reads the pictures.
    void Create(int x, int y, int width, int height, const ButtonPictureNames& names,
                int submenuIndex);
    // Tests answer the popup themselves; the default runs the menu modally.
    void SetPopupRunner(PopupRunner runner) { runner_ = std::move(runner); }
    // Pops up the menu below the button, shown pressed while it is open; the chosen item's
    // command goes to the target once the menu has closed.
    void Press() override;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void PointerMoved(const QPoint& point);

    CommandTarget* target_;
    const MenuResource& menu_;
    int submenuIndex_ = 0;
    PopupRunner runner_;
};
