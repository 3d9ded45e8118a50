#include "desktop/dialogs/MTemplateDialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPainter>

#include "desktop/dialogs/ColourSwatch.h"

namespace {

// Optional blanks and sign, then only digits, within 32 bits; otherwise 0.
int ReadDialogInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

}  // namespace

MTemplateDialog::MTemplateDialog(QWidget* owner, const DialogTemplate& source)
    : QDialog(owner), picturesRatio_(devicePixelRatioF())
{
    controls_ = BuildDialog(*this, source);
    for (const auto& control : controls_) {
        if (auto* button = qobject_cast<QAbstractButton*>(control.get()); button != nullptr) {
            bool ok = false;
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
    return findChild<QLineEdit*>(QString::number(number), Qt::FindDirectChildrenOnly);
}

QAbstractButton* MTemplateDialog::Button(int number) const
{
    return findChild<QAbstractButton*>(QString::number(number), Qt::FindDirectChildrenOnly);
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
        RenderSwatchSurface(*swatch_, picturesRatio_);
    }
    update();
}

void MTemplateDialog::paintEvent(QPaintEvent* event)
{
    if (const qreal ratio = devicePixelRatioF(); ratio != picturesRatio_) {
        picturesRatio_ = ratio;
        if (swatch_ != nullptr) {
            RenderSwatchSurface(*swatch_, ratio);
        }
        RedrawPictures();
    }
    QDialog::paintEvent(event);
    const QWidget* place =
        findChild<QWidget*>(QStringLiteral("swatch"), Qt::FindDirectChildrenOnly);
    if (swatch_ != nullptr && place != nullptr) {
        QPainter painter(this);
        painter.drawImage(place->pos(), swatch_->surface);
    }
}
