/*
 * Builds a dialog from a template and lets subclasses reach its controls by number, because each
 * control's object name is its number. Any button whose name parses as a number sends its clicks
 * through HandleCommand to OnOk, reject or OnControl. A direct child named "swatch" is watched by
 * an event filter that paints the surface given by ShowSwatch. Every paint compares the device
 * pixel ratio with the one the pictures were drawn at, and redraws the swatch and the subclass's
 * pictures when it differs. Each showing fits the dialog to its screen and moves the controls onto
 * a scroll area when the fixed size is too big.
 */
#include "desktop/dialogs/MTemplateDialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "desktop/dialogs/ColourSwatch.h"
#include "desktop/dialogs/DialogLayout.h"

namespace {

// Optional blanks and sign, then only digits, within 32 bits; otherwise 0.
int ReadDialogInt(const QString& text)
{
    bool ok = false;
    // toInt with base 10 also fails on a value outside the int range, so "3000000000" reads as 0,
    // the same as "abc".
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

MTemplateDialog::MTemplateDialog(QWidget* owner, const DialogTemplate& source)
    : QDialog(owner), picturesRatio_(devicePixelRatioF())
{
    // controls_ owns the template's controls for the dialog's lifetime, and Controls hands out
    // plain pointers to them.
    controls_ = BuildDialog(*this, source);
    // Taken right after building, before any scrolling changes the size, so FitOnScreen always
    // measures against the template's whole layout.
    wholeSize_ = size();
    swatchPlace_ = findChild<QWidget*>(QStringLiteral("swatch"), Qt::FindDirectChildrenOnly);
    if (swatchPlace_ != nullptr) {
        // Lets eventFilter take over the painting of the swatch place.
        swatchPlace_->installEventFilter(this);
    }
    for (const auto& control : controls_) {
        if (auto* button = qobject_cast<QAbstractButton*>(control.get()); button != nullptr) {
            bool ok = false;
            // Controls whose name is not a number, such as labels named -1 by a template, get no
            // connection; the number is captured by value for the lambda.
            const int number = button->objectName().toInt(&ok);
            if (ok) {
                connect(button, &QAbstractButton::clicked, this,
                        [this, number] { HandleCommand(number); });
            }
        }
    }
}

MTemplateDialog::~MTemplateDialog() = default;

QLineEdit* MTemplateDialog::Edit(int number) const
{
    // findChild searches recursively by default, so lookups still work after FitOnScreen has moved
    // the controls onto the scrolling page.
    return findChild<QLineEdit*>(QString::number(number));
}

QAbstractButton* MTemplateDialog::Button(int number) const
{
    return findChild<QAbstractButton*>(QString::number(number));
}

bool MTemplateDialog::IsChecked(int number) const
{
    const QAbstractButton* button = Button(number);
    return button != nullptr && button->isChecked();
}

void MTemplateDialog::SetChecked(int number, bool checked)
{
    if (QAbstractButton* button = Button(number); button != nullptr) {
        button->setChecked(checked);
    }
}

int MTemplateDialog::ItemInt(int number) const
{
    const QLineEdit* edit = Edit(number);
    // A missing field reads as 0, just like unreadable text, so callers cannot tell the two apart.
    return edit == nullptr ? 0 : ReadDialogInt(edit->text());
}

void MTemplateDialog::SetItemInt(int number, int value)
{
    if (QLineEdit* edit = Edit(number); edit != nullptr) {
        edit->setText(QString::number(value));
    }
}

void MTemplateDialog::HandleCommand(int number)
{
    if (number == 1) {
        OnOk();
    } else if (number == 2) {
        reject();
    } else {
        OnControl(number);
    }
}

void MTemplateDialog::ShowSwatch(SwatchMemory* swatch)
{
    swatch_ = swatch;
    if (swatch_ != nullptr) {
        // The surface is rendered at the current ratio before the repaint asks for it; a null
        // swatch leaves the place to its default painting.
        RenderSwatchSurface(*swatch_, picturesRatio_);
    }
    if (swatchPlace_ != nullptr) {
        swatchPlace_->update();
    }
    update();
}

std::vector<QWidget*> MTemplateDialog::Controls() const
{
    std::vector<QWidget*> controls;
    for (const auto& control : controls_) {
        controls.push_back(control.get());
    }
    return controls;
}

void MTemplateDialog::FitOnScreen(QSize available)
{
    const QSize room = available - WindowFrameSize();
    const bool resizable = minimumSize() != maximumSize();  // the user sizes it to the screen
    // Returns early for a resizable dialog, or one that is not yet scrolling and fits. Once the
    // controls scroll, every later call recomputes the size, even if the screen now has room.
    if (resizable || (scrolling_ == nullptr && wholeSize_.width() <= room.width() &&
                      wholeSize_.height() <= room.height())) {
        return;
    }
    if (scrolling_ == nullptr) {
        scrolling_ = new QScrollArea(this);  // owned by the dialog
        scrolling_->setFrameShape(QFrame::NoFrame);
        auto page = std::make_unique<QWidget>();
        // The page keeps the template size, so the controls keep their layout and only the
        // viewport shrinks.
        page->setFixedSize(wholeSize_);
        for (const auto& control : controls_) {
            // Changing the parent hides a widget in Qt, which is why each control is shown again.
            control->setParent(page.get());
            control->show();
        }
        // The scroll area takes ownership of the page from here on.
        scrolling_->setWidget(page.release());
        scrolling_->show();  // made while the dialog is being shown, after its children were
    }
    // A scroll bar takes room from the other direction, which may then need one too.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = wholeSize_.width() > room.width();
    const bool down = wholeSize_.height() + (across ? bar : 0) > room.height();
    // For example, a 400x900 layout with 500x700 room and 16-pixel bars: down is true, 400+16
    // stays within 500, so across stays false and the result is 416x700. At a width of 490, the
    // vertical bar makes 506 exceed 500, so both bars show.
    across = across || wholeSize_.width() + (down ? bar : 0) > room.width();
    const QSize shown(std::min(wholeSize_.width() + (down ? bar : 0), room.width()),
                      std::min(wholeSize_.height() + (across ? bar : 0), room.height()));
    // The dialog stays fixed-size, so a later call still takes the non-resizable path.
    setFixedSize(shown);
    // The scroll area fills the client area at the new size.
    scrolling_->setGeometry(rect());
}

void MTemplateDialog::showEvent(QShowEvent* event)
{
    if (const QScreen* shownOn = screen(); shownOn != nullptr) {
        // Fitting happens before the base show handling, so the window appears at its fitted size.
        FitOnScreen(shownOn->availableGeometry().size());
    }
    QDialog::showEvent(event);
}

void MTemplateDialog::FollowPixelRatio()
{
    // Pictures are redrawn only when the ratio really differs from the one they were drawn at, so
    // ordinary repaints cost nothing.
    if (const qreal ratio = devicePixelRatioF(); ratio != picturesRatio_) {
        picturesRatio_ = ratio;
        if (swatch_ != nullptr) {
            RenderSwatchSurface(*swatch_, ratio);
        }
        RedrawPictures();
    }
}

void MTemplateDialog::paintEvent(QPaintEvent* event)
{
    // Checking on every paint catches a move to a screen of another scale the next time the dialog
    // is drawn.
    FollowPixelRatio();
    QDialog::paintEvent(event);
}

bool MTemplateDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == swatchPlace_ && event->type() == QEvent::Paint && swatch_ != nullptr) {
        FollowPixelRatio();
        QPainter painter(swatchPlace_);
        painter.drawImage(QPoint(0, 0), swatch_->surface);
        // Returning true stops the place's own paint handling, so only the swatch image is drawn
        // there.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
