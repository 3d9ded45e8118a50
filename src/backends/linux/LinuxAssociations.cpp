/*
 * Installs and removes file associations for a document kind by writing files under the XDG data
 * and config homes: a desktop entry, a MIME package, the default line in mimeapps.list and the
 * kind's icons, then running the database tools. Associate stops at the first step that fails and
 * reports that step; every step after the desktop entry still rebuilds the databases. Unassociate
 * removes whatever of these exists, prunes folders left empty, and reports NothingThere when none
 * of it was present.
 */
#include "backends/linux/LinuxAssociations.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "backends/linux/DesktopEntry.h"
#include "backends/linux/DocumentTypes.h"
#include "backends/linux/MimeAppsList.h"
#include "imaging/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// True only when the file opened, every byte was written and Commit succeeded; a failure to create
// the folders shows up as the file not opening.
bool WriteTextFile(const std::string& path, const std::string& text)
{
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    AtomicFile file(path);
    return file.IsOpen() &&
           std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size() && file.Commit();
}

// A missing or unreadable file reads as an empty string, which callers treat as an empty
// mimeapps.list.
std::string ReadTextFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// For example, with top "/d": "/d/a/b" gives "a/b" and is inside, "/d" gives "." and is not, and
// "/" gives ".." and is not.
bool IsStrictlyInside(const fs::path& folder, const fs::path& top)
{
    const fs::path relative = folder.lexically_normal().lexically_relative(top.lexically_normal());
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// Removes `path`; then each parent folder left empty, up to (not including) `top`.
// False when the file exists and cannot be removed.
bool RemoveWithEmptyParents(const fs::path& path, const fs::path& top)
{
    std::error_code error;
    // remove returns false with no error when the file is already gone, which counts as success.
    if (!fs::remove(path, error) && error) {
        return false;
    }
    // Stops at the first folder that is not empty or cannot be read or removed; such folder
    // failures do not make the result false.
    for (fs::path folder = path.parent_path(); IsStrictlyInside(folder, top);
         folder = folder.parent_path()) {
        if (!fs::is_empty(folder, error) || error || !fs::remove(folder, error)) {
            break;
        }
    }
    return true;
}

const char* const kIconExtensions[] = {".png", ".svg"};

}  // namespace

LinuxAssociations::LinuxAssociations(CommandRunner& runner, std::string program,
                                     std::string iconFolder, XdgFolders folders)
    : runner_(runner),
      program_(std::move(program)),
      iconFolder_(std::move(iconFolder)),
      folders_(std::move(folders))
{
}

std::string LinuxAssociations::DesktopEntryPath(DocumentKind kind) const
{
    return folders_.dataHome + "/applications/" + DocumentTypeOf(kind).desktopId;
}

std::string LinuxAssociations::PackagePath(DocumentKind kind) const
{
    return folders_.dataHome + "/mime/packages/" + DocumentTypeOf(kind).packageFile;
}

std::string LinuxAssociations::MimeAppsPath() const
{
    return folders_.configHome + "/mimeapps.list";
}

std::string LinuxAssociations::IconThemeFolder() const
{
    return folders_.dataHome + "/icons/hicolor";
}

// Each subfolder of iconFolder_ is a size. For example, "48x48/<icon>.png" is copied to
// "<dataHome>/icons/hicolor/48x48/mimetypes/<icon>.png". A missing iconFolder_ gives no entries,
// so the result is false. The first failed copy returns at once and leaves the icons already
// copied in place.
bool LinuxAssociations::InstallIcons(DocumentKind kind)
{
    const std::string& name = DocumentTypeOf(kind).iconName;
    bool any = false;
    std::error_code error;
    for (const auto& size : fs::directory_iterator(iconFolder_, error)) {
        for (const char* extension : kIconExtensions) {
            const fs::path source = size.path() / (name + extension);
            if (!fs::is_regular_file(source, error)) {
                continue;
            }
            const fs::path target = fs::path(IconThemeFolder()) / size.path().filename() /
                                    "mimetypes" / source.filename();
            fs::create_directories(target.parent_path(), error);
            if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error)) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

// Finds icons of the kind's name in the theme by name alone, wherever they came from.
std::vector<fs::path> LinuxAssociations::InstalledIcons(DocumentKind kind) const
{
    std::vector<fs::path> icons;
    const std::string& name = DocumentTypeOf(kind).iconName;
    std::error_code error;
    for (const auto& size : fs::directory_iterator(IconThemeFolder(), error)) {
        for (const char* extension : kIconExtensions) {
            const fs::path icon = size.path() / "mimetypes" / (name + extension);
            if (fs::exists(icon, error)) {
                icons.push_back(icon);
            }
        }
    }
    return icons;
}

// A missing tool is skipped, and the tools' results are ignored.
void LinuxAssociations::UpdateDatabases()
{
    // Desktops read the compiled databases, not the packages and entries themselves.
    if (runner_.Exists("update-mime-database")) {
        runner_.Run({"update-mime-database", folders_.dataHome + "/mime"});
    }
    if (runner_.Exists("update-desktop-database")) {
        runner_.Run({"update-desktop-database", folders_.dataHome + "/applications"});
    }
}

AssociationStep LinuxAssociations::Associate(DocumentKind kind)
{
    const DocumentType& type = DocumentTypeOf(kind);
    const std::optional<std::string> entry = DocumentDesktopEntry(type, program_);
    // Without a desktop entry nothing else is written, and the databases are left alone.
    if (!entry || !WriteTextFile(DesktopEntryPath(kind), *entry)) {
        return AssociationStep::Opener;
    }
    // Read before any write, so the default line is merged into the existing text.
    const std::string mimeApps = ReadTextFile(MimeAppsPath());
    if (!WriteTextFile(PackagePath(kind), MimePackageXml(type)) ||
        !WriteTextFile(MimeAppsPath(),
                       WithDefaultApplication(mimeApps, type.mimeType, type.desktopId))) {
        // The entry and possibly the package are already written, so the databases are still
        // rebuilt.
        UpdateDatabases();
        return AssociationStep::FileType;
    }
    // Icons come last; missing icons report only the Icon step, with the association otherwise
    // complete.
    const bool iconsInstalled = InstallIcons(kind);
    UpdateDatabases();
    return iconsInstalled ? AssociationStep::None : AssociationStep::Icon;
}

RemovalResult LinuxAssociations::Unassociate(DocumentKind kind)
{
    const DocumentType& type = DocumentTypeOf(kind);
    const std::string mimeApps = ReadTextFile(MimeAppsPath());
    const std::string withoutDefault =
        WithoutDefaultApplication(mimeApps, type.mimeType, type.desktopId);
    // Changed text means the default line was there.
    const bool hasDefault = withoutDefault != mimeApps;
    // Each file with the folder above which no emptied folder is removed. The packages folder
    // stays: the MIME database tool needs it to rebuild the database without this kind.
    std::vector<std::pair<fs::path, fs::path>> files = {
        {DesktopEntryPath(kind), folders_.dataHome},
        {PackagePath(kind), fs::path(PackagePath(kind)).parent_path()}};
    for (const fs::path& icon : InstalledIcons(kind)) {
        files.emplace_back(icon, folders_.dataHome);
    }
    std::error_code error;
    bool found = hasDefault;
    for (const auto& file : files) {
        found = fs::exists(file.first, error) || found;
    }
    if (!found) {
        return RemovalResult::NothingThere;
    }
    bool removed = true;
    if (hasDefault) {
        // A mimeapps.list left with only whitespace is deleted. Its folder is configHome itself,
        // so no parent is pruned.
        removed = withoutDefault.find_first_not_of(" \t\r\n") == std::string::npos
                      ? RemoveWithEmptyParents(MimeAppsPath(), folders_.configHome)
                      : WriteTextFile(MimeAppsPath(), withoutDefault);
    }
    for (const auto& [file, top] : files) {
        // The removal is evaluated first, so every file is still attempted after an earlier
        // failure.
        removed = RemoveWithEmptyParents(file, top) && removed;
    }
    UpdateDatabases();
    return removed ? RemovalResult::Removed : RemovalResult::Failed;
}
