/*
 * Gives both requested face names the same ordered list of Japanese substitutes, so text asking
 * for either face renders with an installed one.
 */
#include "desktop/widgets/UiFonts.h"

#include <QFont>
#include <QStringList>

void InstallFontSubstitutions()
{
    const QStringList substitutes = {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                                     QStringLiteral("Noto Sans CJK JP"),
                                     QStringLiteral("VL Gothic")};
    QFont::insertSubstitutions(QString::fromUtf8(kUiFontFace), substitutes);
    QFont::insertSubstitutions(QString::fromUtf8(kDialogFontFace), substitutes);
}
