/*
 * Registers one Qt accessibility factory that maps the skinned children to interfaces. Picture
 * buttons get an extra press action that calls Press. Text displays give their shown line as the
 * name. Image displays are graphics, and a top-level plain QWidget is a window. Any other object
 * gets nullptr, which leaves it to Qt's other interfaces.
 */
#include "desktop/widgets/SkinAccessibility.h"

#include <QAccessibleWidget>

#include "desktop/widgets/MImageDisplay.h"
#include "desktop/widgets/MMenuButton.h"
#include "desktop/widgets/MPictureButton.h"
#include "desktop/widgets/MTextDisplay.h"

namespace {

class PictureButtonAccessible : public QAccessibleWidget {
public:
    PictureButtonAccessible(MPictureButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role), button_(button)
    {
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction()) {
            button_->Press();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        // Space is reported as the key that triggers the press action.
        return name == pressAction() ? QStringList{QStringLiteral("Space")}
                                     : QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    MPictureButton* button_;
};

class TextDisplayAccessible : public QAccessibleWidget {
public:
    explicit TextDisplayAccessible(MTextDisplay* display)
        : QAccessibleWidget(display, QAccessible::StaticText), display_(display)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const QString shown = QString::fromStdString(display_->Text());
        // With an empty line the Name falls back to the widget's accessible name; the Description
        // is always that accessible name.
        if (kind == QAccessible::Name && !shown.isEmpty()) {
            return shown;
        }
        if (kind == QAccessible::Description || kind == QAccessible::Name) {
            return display_->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    MTextDisplay* display_;
};

// Qt's accessibility cache owns the interfaces made here.
QAccessibleInterface* SkinChildInterface(const QString& className, QObject* object)
{
    // The menu button is tested first: it is also an MPictureButton, and the next test would give
    // it the plain Button role.
    if (auto* menu = dynamic_cast<MMenuButton*>(object)) {
        return new PictureButtonAccessible(menu, QAccessible::ButtonMenu);
    }
    if (auto* button = dynamic_cast<MPictureButton*>(object)) {
        return new PictureButtonAccessible(button, QAccessible::Button);
    }
    if (auto* text = dynamic_cast<MTextDisplay*>(object)) {
        return new TextDisplayAccessible(text);
    }
    if (auto* preview = dynamic_cast<MImageDisplay*>(object)) {
        return new QAccessibleWidget(preview, QAccessible::Graphic);
    }
    // A plain widget that is a window of its own (the skinned main window) is a window, not a
    // filler; dialogs and other classes have their own interfaces.
    auto* widget = qobject_cast<QWidget*>(object);
    // The class name is the object's most derived class, so only exact QWidget instances match,
    // never their subclasses.
    if (className == QLatin1String("QWidget") && widget != nullptr && widget->isWindow()) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility()
{
    // The static initialiser runs only on the first call, so the factory is registered once
    // however often this is called.
    static const bool installed = [] {
        QAccessible::installFactory(SkinChildInterface);
        return true;
    }();
    (void)installed;
}
