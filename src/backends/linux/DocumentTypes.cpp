/*
 * Describes the program's two document kinds for the desktop and renders each one as a
 * shared-mime-info package. DocumentTypeOf returns one of two tables built on first use.
 * MimePackageXml writes one type's MIME name, two comments, icon, glob and magic string into the
 * package's XML.
 */
#include "backends/linux/DocumentTypes.h"

const DocumentType& DocumentTypeOf(DocumentKind kind)
{
    // Fields are given in DocumentType's declared order: MIME type, comment, Japanese comment,
    // glob, magic, icon, desktop id and package file. Being static, the returned reference stays
    // valid for the life of the program.
    static const DocumentType kTree = {"application/x-sylvoseer-tree",
                                       "sylvoseer tree file",
                                       "sylvoseer の樹ファイル",
                                       "*.ki",
                                       "velmoranoki_ki",
                                       "sylvoseer-tree",
                                       "sylvoseer-tree.desktop",
                                       "sylvoseer-tree.xml"};
    static const DocumentType kCanvas = {"application/x-sylvoseer-canvas",
                                         "sylvoseer canvas file",
                                         "sylvoseer のキャンバスファイル",
                                         "*.qob",
                                         "velmoranoki_qob",
                                         "sylvoseer-canvas",
                                         "sylvoseer-canvas.desktop",
                                         "sylvoseer-canvas.xml"};
    // Any kind other than Tree yields the canvas type.
    return kind == DocumentKind::Tree ? kTree : kCanvas;
}

// The fields are inserted without XML escaping, so they must hold no '&', '<' or '"'; the current
// values hold none. The magic string is matched as plain text at offset 0.
std::string MimePackageXml(const DocumentType& type)
{
    // Globs match regardless of case unless marked case-sensitive, so "*.ki" covers ".KI".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
           "  <mime-type type=\"" +
           type.mimeType +
           "\">\n"
           "    <comment>" +
           type.comment +
           "</comment>\n"
           "    <comment xml:lang=\"ja\">" +
           type.japaneseComment +
           "</comment>\n"
           "    <icon name=\"" +
           type.iconName +
           "\"/>\n"
           "    <glob pattern=\"" +
           type.glob +
           "\"/>\n"
           "    <magic priority=\"80\">\n"
           "      <match type=\"string\" offset=\"0\" value=\"" +
           type.magic +
           "\"/>\n"
           "    </magic>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}
