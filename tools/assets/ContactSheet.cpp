/*
 * Renders one tall review image of everything the asset generator draws. DrawContactSheet paints
 * onto a 1720 by 2600 canvas and moves a running y down through the sections. Heading advances y
 * through its reference, and each section helper draws at the top it is given and returns the
 * height it used, which the caller adds to y. The sections are the part library twice at 4x, on a
 * light and on a dark ground; the sample branches; the assembled window face at 1x and 2x; the
 * button states at 3x; and the icons at every size in kIconSizes. The finished sheet is cropped to
 * the y reached plus the margin.
 */
#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "Icons.h"
#include "SampleBranches.h"
#include "Supersampled.h"

namespace {

// Sheet width, which is also the right edge that DrawPartRows wraps at, minus kMargin.
constexpr int kSheetWidth = 1720;
constexpr int kMargin = 24;
constexpr int kPartZoom = 4;
constexpr int kButtonZoom = 3;

QFont LabelFont(int pixels)
{
    QFont font("IPAGothic");
    font.setPixelSize(pixels);
    return font;
}

// Returns the image of the first skin picture whose fileName equals name, and expects that name to
// be present in skin.
const QImage& Find(const std::vector<NamedPicture>& skin, const char* name)
{
    return std::find_if(skin.begin(), skin.end(),
                        [&](const NamedPicture& picture) { return picture.fileName == name; })
        ->image;
}

// Draws the label with its baseline 18 px below y, then moves y down 30 so the next section starts
// below the label.
void Heading(QPainter& p, int& y, const QString& text)
{
    p.setFont(LabelFont(18));
    p.setPen(QColor(60, 50, 44));
    p.drawText(kMargin, y + 18, text);
    y += 30;
}

// Parts in rows on one ground colour; returns the height used.
int DrawPartRows(QPainter& p, const std::vector<PartPicture>& parts, int top, const QColor& ground,
                 const QColor& ink)
{
    const QFontMetrics metrics(LabelFont(12));
    // Rows begin 12 px below top; rowHeight tracks the tallest zoomed image in the current row.
    int x = kMargin, y = top + 12, rowHeight = 0;
    std::vector<std::pair<QPoint, const PartPicture*>> placed;
    for (const PartPicture& part : parts) {
        const int w = part.image.width() * kPartZoom, h = part.image.height() * kPartZoom;
        // Each part reserves at least 180 px when wrapping is checked. With x = 1600 the check
        // reaches 1780, which is past 1696, so the part starts a new row.
        if (x + std::max(w, 180) > kSheetWidth - kMargin) {
            x = kMargin;
            // The 34 px row gap leaves room for the two label lines drawn 16 and 30 px below each
            // image.
            y += rowHeight + 34;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y), &part});
        // The next part starts after whichever is wider, the zoomed image or its file-name label,
        // plus 20 px.
        x += std::max(w, metrics.horizontalAdvance(QString::fromStdString(part.pictureName))) + 20;
        rowHeight = std::max(rowHeight, h);
    }
    // The layout pass has to finish first, because the ground fill below needs this total height
    // before any image is drawn over it.
    const int height = y + rowHeight + 34 - top;
    p.fillRect(QRect(0, top, kSheetWidth, height), ground);
    p.setFont(LabelFont(12));
    for (const auto& [at, part] : placed) {
        const QImage& image = part->image;
        p.drawImage(QRect(at, image.size() * kPartZoom), image);
        // The root point: a small ring round its pixel.
        p.setPen(QPen(QColor(230, 40, 40, 200), 1));
        p.setBrush(Qt::NoBrush);
        // The rectangle runs from one pixel before the root pixel's 4x block to one pixel after
        // it, so it outlines that block without covering it.
        p.drawRect(at.x() + part->rootX * kPartZoom - 1, at.y() + part->rootY * kPartZoom - 1,
                   kPartZoom + 1, kPartZoom + 1);
        p.setPen(ink);
        const int labelY = at.y() + image.height() * kPartZoom + 16;
        p.drawText(at.x(), labelY, QString::fromStdString(part->pictureName));
        p.drawText(at.x(), labelY + 14, QString("%1 x %2").arg(image.width()).arg(image.height()));
    }
    return height;
}

// The part centred in a preview frame, as the window shows it.
QImage ComposePreview(const QImage& frame, const PartPicture& part)
{
    // Works on a premultiplied copy so the frame picture passed in stays untouched. Integer
    // centring puts a 15 px part in a 40 px frame at x = 12.
    QImage composed = frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&composed);
    p.drawImage((frame.width() - part.image.width()) / 2,
                (frame.height() - part.image.height()) / 2, part.image);
    return composed;
}

QImage AssembleWindow(const std::vector<PartPicture>& parts, const std::vector<NamedPicture>& skin,
                      const SkinLayout& layout, const QColor& desktop)
{
    // Every pixel exactly equal to the layer key colour is replaced with the desktop colour, so
    // the see-through corners show what the window would sit on.
    QImage window = Find(skin, "back.bmp").convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            if (window.pixel(x, y) == layout.layerKey.rgb()) window.setPixel(x, y, desktop.rgb());
        }
    }
    QPainter p(&window);
    // Buttons are placed in their normal (_n) state at the top-left corners of their layout
    // rectangles.
    p.drawImage(layout.close.topLeft(), Find(skin, "close_n.bmp"));
    p.drawImage(layout.minimize.topLeft(), Find(skin, "mini_n.bmp"));
    p.drawImage(layout.plantTree.topLeft(), Find(skin, "plant_n.bmp"));
    p.drawImage(layout.menu.topLeft(), Find(skin, "menu0_n.bmp"));
    // parts[0] goes into the hana frame and parts[1] into the happa frame, so the library's order
    // decides which pictures appear there.
    p.drawImage(layout.hanaPreview.topLeft(),
                ComposePreview(Find(skin, "hana_img_disp.bmp"), parts[0]));
    p.drawImage(layout.happaPreview.topLeft(),
                ComposePreview(Find(skin, "happa_img_disp.bmp"), parts[1]));
    p.drawImage(layout.name.rect.topLeft(), Find(skin, "ki_name_disp.bmp"));
    p.drawImage(layout.fileName.rect.topLeft(), Find(skin, "ki_file_name_disp.bmp"));
    for (const auto& [text, placement] :
         {std::pair{QString::fromUtf8("オキナワマツバボタン"), layout.name},
          std::pair{QString("okinawamatsubabotan.ki"), layout.fileName}}) {
        p.setFont(LabelFont(placement.fontSize));
        p.setPen(placement.colour);
        const QFontMetrics metrics(p.font());
        // textY is taken as the offset to the top of the text; adding the ascent turns it into the
        // baseline that drawText expects.
        p.drawText(
            placement.rect.topLeft() + QPoint(placement.textX, placement.textY + metrics.ascent()),
            text);
    }
    return window;
}

// Draws four prefixes times three suffixes, so twelve images in one row, with file names such as
// "close_o.bmp" built from prefix and suffix. The returned height is fixed at 38 * 3 + 36 = 150
// and is not measured from the images.
int DrawButtonStates(QPainter& p, const std::vector<NamedPicture>& skin, int top)
{
    const char* prefixes[] = {"close", "mini", "menu0", "plant"};
    const char* states[] = {"_n.bmp", "_o.bmp", "_d.bmp"};
    int x = kMargin;
    p.setFont(LabelFont(12));
    for (const char* prefix : prefixes) {
        for (const char* state : states) {
            const QImage& image = Find(skin, (std::string(prefix) + state).c_str());
            p.drawImage(QRect(QPoint(x, top), image.size() * kButtonZoom), image);
            p.setPen(QColor(60, 50, 44));
            p.drawText(x, top + image.height() * kButtonZoom + 16, QString(prefix) + state);
            x += std::max(image.width() * kButtonZoom, 70) + 14;
        }
        x += 18;
    }
    return 38 * kButtonZoom + 36;
}

// Puts one sample scene per plant name side by side. The returned height comes from the last scene
// plus 30, or 0 when there are no plants.
int DrawSamples(QPainter& p, const std::vector<PartPicture>& parts, int top)
{
    int x = kMargin, height = 0;
    p.setFont(LabelFont(12));
    for (const std::string& plant : PlantNames(parts)) {
        const QImage scene = DrawSampleBranch(parts, plant);
        p.drawImage(x, top, scene);
        p.setPen(QColor(60, 50, 44));
        p.drawText(x, top + scene.height() + 16, QString::fromStdString(plant));
        x += scene.width() + 16;
        height = scene.height() + 30;
    }
    return height;
}

int DrawIcons(QPainter& p, int top)
{
    int x = kMargin;
    for (const IconDrawing& icon : IconDrawings()) {
        for (int size : kIconSizes) {
            // Each icon is painted in its 256-unit space, scaled down to the target size on a
            // supersampled canvas. Bottom-aligning at top + 256 gives every size a shared
            // baseline.
            Supersampled canvas(size, size);
            canvas.painter().scale(size / 256.0, size / 256.0);
            icon.draw(canvas.painter(), size);
            p.drawImage(x, top + 256 - size, canvas.Finish());
            x += size + 14;
        }
        x += 24;
    }
    return 256 + 20;
}

}  // namespace

QImage DrawContactSheet(const std::vector<PartPicture>& parts,
                        const std::vector<NamedPicture>& skin, const SkinLayout& layout)
{
    // 2600 px is only a working height; the final copy trims the sheet to what was actually used.
    QImage sheet(kSheetWidth, 2600, QImage::Format_ARGB32);
    sheet.fill(QColor(236, 232, 224));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::TextAntialiasing);
    int y = kMargin;
    Heading(p, y, "Part library (4x, root point marked), on light and on dark");
    y += DrawPartRows(p, parts, y, QColor(246, 242, 232), QColor(80, 70, 60));
    y += DrawPartRows(p, parts, y, QColor(36, 40, 46), QColor(210, 206, 200));
    y += 20;
    Heading(
        p, y,
        "On a branch: stamped by the program's own StampPart (turned, mirrored, colour-jittered)");
    y += DrawSamples(p, parts, y);
    Heading(p, y, "Skin: the window as shown (1x and 2x, see-through corners on a desktop colour)");
    const QImage window = AssembleWindow(parts, skin, layout, QColor(70, 96, 128));
    // The backdrop spans both copies. The 1x copy sits 10 px in, the 2x copy starts w + 40 in and
    // ends at 3w + 40, and 20 px of padding makes 3w + 60; the height is 2h plus 10 px above and
    // below.
    p.fillRect(QRect(kMargin, y, window.width() * 3 + 60, window.height() * 2 + 20),
               QColor(70, 96, 128));
    p.drawImage(kMargin + 10, y + 10, window);
    p.drawImage(
        QRect(kMargin + window.width() + 40, y + 10, window.width() * 2, window.height() * 2),
        window);
    y += window.height() * 2 + 40;
    Heading(p, y, "Buttons: normal, pointer over, pressed (3x)");
    y += DrawButtonStates(p, skin, y);
    Heading(p, y, "Icons: program, canvas document, tree document (16, 32, 48, 256)");
    y += DrawIcons(p, y);
    // Painting is ended before the sheet is copied out.
    p.end();
    return sheet.copy(0, 0, kSheetWidth, y + kMargin);
}
