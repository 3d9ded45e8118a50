#pragma once
// The type name Qt's file dialogs give a folder, which Qt's own translations leave in English:
// answered in the program's language for every context that asks for it. Installed by the
// desktop platform after Qt's translations, so it is asked first.
#include <QTranslator>

class FileTypeNames : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override;
    bool isEmpty() const override { return false; }
};
