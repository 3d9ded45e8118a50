#include "desktop/dialogs/DialogLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "desktop/dialogs/ColourSwatch.h"

namespace {

using K = ControlKind;

enum class Axis { Horizontal, Vertical };

// The most room a moved control keeps from the one that pushed it, and a grown group box keeps
// around what it encloses (pixels).
constexpr int kSpacing = 4;
constexpr int kGroupPadding = 8;

int Start(const QRect& r, Axis axis)
{
    return axis == Axis::Horizontal ? r.x() : r.y();
}

int End(const QRect& r, Axis axis)
{
    return axis == Axis::Horizontal ? r.x() + r.width() : r.y() + r.height();
}

int Length(const QSize& s, Axis axis)
{
    return axis == Axis::Horizontal ? s.width() : s.height();
}

// Whether the two places share a row (Horizontal) or a column (Vertical).
bool ShareBand(const QRect& a, const QRect& b, Axis axis)
{
    return axis == Axis::Horizontal ? a.y() < b.y() + b.height() && b.y() < a.y() + a.height()
                                    : a.x() < b.x() + b.width() && b.x() < a.x() + a.width();
}

void Shift(QRect& r, int by, Axis axis)
{
    r.translate(axis == Axis::Horizontal ? by : 0, axis == Axis::Vertical ? by : 0);
}

void SetEnd(QRect& r, int end, Axis axis)
{
    if (axis == Axis::Horizontal) {
        r.setWidth(end - r.x());
    } else {
        r.setHeight(end - r.y());
    }
}

bool Encloses(const PlacedControl& group, const QRect& place)
{
    return group.kind == K::GroupBox && group.place != place && group.place.contains(place);
}

class Fitter {
public:
    Fitter(std::vector<PlacedControl>& controls, Axis axis) : controls_(controls), axis_(axis) {}

    // Grows each control that needs more room, nearest the dialog's top left first.
    void Run()
    {
        std::vector<std::size_t> order(controls_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return Start(controls_[a].place, axis_) < Start(controls_[b].place, axis_);
        });
        for (std::size_t i : order) {
            const int need = Length(ContentSize(*controls_[i].widget, controls_[i].kind), axis_);
            const QRect before = controls_[i].place;
            if (need > Length(before.size(), axis_)) {
                SetEnd(controls_[i].place, Start(before, axis_) + need, axis_);
                MakeRoom(i, before);
            }
        }
    }

private:
    // Control `self` was at `before` and has grown or moved: what followed it in its band moves
    // out of the way, keeping at most kSpacing of its former distance, and the group boxes
    // around it grow.
    void MakeRoom(std::size_t self, const QRect& before)
    {
        const int oldEnd = End(before, axis_);
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const QRect place = controls_[i].place;
            if (i == self || !ShareBand(place, before, axis_) || MovesWithGroup(i, self, before)) {
                continue;
            }
            const int newEnd = End(controls_[self].place, axis_);
            if (Encloses(controls_[i], before)) {
                const int innerMargin = std::clamp(End(place, axis_) - oldEnd, 0, kGroupPadding);
                if (newEnd + innerMargin > End(place, axis_)) {
                    SetEnd(controls_[i].place, newEnd + innerMargin, axis_);
                    MakeRoom(i, place);
                }
            } else if (Start(place, axis_) >= oldEnd) {
                const int gap = Start(place, axis_) - oldEnd;
                const int by = newEnd + std::min(gap, kSpacing) - Start(place, axis_);
                if (by > 0) {
                    Move(i, by);
                }
            }
        }
    }

    // Whether control i sits in a group box that itself follows `before` (and so moves it).
    bool MovesWithGroup(std::size_t i, std::size_t self, const QRect& before) const
    {
        for (std::size_t g = 0; g < controls_.size(); ++g) {
            if (g != i && g != self && Encloses(controls_[g], controls_[i].place) &&
                Start(controls_[g].place, axis_) >= End(before, axis_) &&
                ShareBand(controls_[g].place, before, axis_)) {
                return true;
            }
        }
        return false;
    }

    // Moves a control (a group box with what it encloses), then what follows it.
    void Move(std::size_t i, int by)
    {
        const QRect before = controls_[i].place;
        for (PlacedControl& inner : controls_) {
            if (Encloses(controls_[i], inner.place)) {
                Shift(inner.place, by, axis_);
            }
        }
        Shift(controls_[i].place, by, axis_);
        MakeRoom(i, before);
    }

    std::vector<PlacedControl>& controls_;
    Axis axis_;
};

// The far edge of all places, per axis.
QSize Extent(const std::vector<PlacedControl>& controls)
{
    QSize extent(0, 0);
    for (const PlacedControl& c : controls) {
        extent =
            extent.expandedTo(QSize(End(c.place, Axis::Horizontal), End(c.place, Axis::Vertical)));
    }
    return extent;
}

}  // namespace

QSize ContentSize(const QWidget& control, ControlKind kind)
{
    const QFontMetrics metrics = control.fontMetrics();
    const QStyle* style = control.style();
    switch (kind) {
        case K::DefaultButton:
        case K::Button: {
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &control);
            const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &control);
            const QString text = static_cast<const QAbstractButton&>(control).text();
            return QSize(metrics.horizontalAdvance(text) + 2 * frame + margin,
                         metrics.height() + 2 * frame);
        }
        case K::GroupBox:
            return QSize(control.minimumSizeHint().width(), 0);
        case K::Label:
        case K::CheckBox:
        case K::RadioButton:
            return control.sizeHint();
        case K::ComboBox:
            return QSize(control.sizeHint().width(), 0);
        case K::Swatch:
            return QSize(kSwatchSize, kSwatchSize);
        case K::Edit:
        case K::ReadOnlyEdit:
        case K::Picture:
            break;
    }
    return QSize(0, 0);
}

int TitleWidth(const QString& title)
{
    // Window managers draw titles in a bold face of about the desktop's size; beside it sit the
    // window icon and the close button, each about a line high.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height();
}

QSize WindowFrameSize()
{
    // A title bar about two lines of the bold title high, and thin borders around.
    QFont font = QApplication::font();
    font.setBold(true);
    const int line = QFontMetrics(font).height();
    return QSize(line / 2, 2 * line + line / 4);
}

QSize FitControls(std::vector<PlacedControl>& controls, QSize templateSize, int titleWidth,
                  QSize margin)
{
    const QSize extentBefore = Extent(controls);
    Fitter(controls, Axis::Horizontal).Run();
    Fitter(controls, Axis::Vertical).Run();
    const QSize extent = Extent(controls);
    QSize size = templateSize.expandedTo(QSize(titleWidth, 0));
    if (extent.width() > extentBefore.width()) {
        size.setWidth(std::max(size.width(), extent.width() + margin.width()));
    }
    if (extent.height() > extentBefore.height()) {
        size.setHeight(std::max(size.height(), extent.height() + margin.height()));
    }
    for (PlacedControl& c : controls) {
        c.widget->setGeometry(c.place);
    }
    return size;
}
