#pragma once
// How the desktop knows the program's two document kinds: a MIME type each, recognised by the
// file name (case ignored) or by the magic text the file starts with, and the names under which
// the association's files are kept.
#include <string>

#include "platform/FileAssociationService.h"

struct DocumentType {
    std::string mimeType;         // "application/x-sylvoseer-tree"
    std::string comment;          // what the file manager calls such a file
    std::string japaneseComment;  // the same, for Japanese locales
    std::string glob;             // "*.ki"
    std::string magic;            // "velmoranoki_ki", at offset 0
    std::string iconName;         // "sylvoseer-tree", an icon of the hicolor theme
    std::string desktopId;        // "sylvoseer-tree.desktop"
    std::string packageFile;      // "sylvoseer-tree.xml" in mime/packages
};

const DocumentType& DocumentTypeOf(DocumentKind kind);

// The shared-mime-info package that describes `type`.
std::string MimePackageXml(const DocumentType& type);
