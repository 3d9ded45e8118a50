#pragma once
// File associations as freedesktop data in the user's own folders: for each document kind a
// shared-mime-info package, a desktop entry that opens the document with the program, the kind's
// icons in the hicolor theme and the default-application line in mimeapps.list; the MIME and
// desktop databases are brought up to date where their tools are installed. Removing takes away
// exactly these files and that line.
#include <filesystem>
#include <string>
#include <vector>

#include "backends/linux/XdgFolders.h"
#include "platform/CommandRunner.h"
#include "platform/FileAssociationService.h"

class LinuxAssociations : public FileAssociationService {
public:
    // `program`: absolute path of the executable that opens documents. `iconFolder`: icons laid
    // out as "<size>/<icon name>.png" (or "scalable/<icon name>.svg").
    LinuxAssociations(CommandRunner& runner, std::string program, std::string iconFolder,
                      XdgFolders folders);

    AssociationStep Associate(DocumentKind kind) override;
    RemovalResult Unassociate(DocumentKind kind) override;

private:
    std::string DesktopEntryPath(DocumentKind kind) const;
    std::string PackagePath(DocumentKind kind) const;
    std::string MimeAppsPath() const;
    std::string IconThemeFolder() const;
    // Copies the kind's icons of every size into the theme; false when there is none or a copy
    // fails.
    bool InstallIcons(DocumentKind kind);
    // The kind's icons now in the theme.
    std::vector<std::filesystem::path> InstalledIcons(DocumentKind kind) const;
    void UpdateDatabases();

    CommandRunner& runner_;
    std::string program_;
    std::string iconFolder_;
    XdgFolders folders_;
};
