#pragma once
// Private XDG folders for the tests of the desktop integration: the user's data and configuration
// folders and the system's search paths (XDG_DATA_DIRS, XDG_CONFIG_DIRS) all lie in the test's
// own folder, so nothing the machine has installed (this program's own package neither) changes
// what the tests see. The system data is a copy of the base MIME database the machine's
// shared-mime-info gives, compiled once per test program, so files are told apart as on any
// system; without that package the copy is empty.
#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "backends/linux/SpawnCommandRunner.h"

// The compiled copy of the base MIME database, made on first use and removed at exit.
class BaseMimeCopy {
public:
    static const std::string& DataFolder()
    {
        static const BaseMimeCopy copy;
        return copy.folder_;
    }

private:
    BaseMimeCopy()
        : folder_((std::filesystem::temp_directory_path() /
                   ("sylvoseer-base-mime-" + std::to_string(::getpid())))
                      .string())
    {
        const std::filesystem::path packages = std::filesystem::path(folder_) / "mime/packages";
        std::filesystem::create_directories(packages);
        const std::string base = BaseMimePackage();
        if (base.empty()) {
            return;
        }
        std::filesystem::copy_file(base, packages / "freedesktop.org.xml");
        // Without syncing every file: the copy lives as long as this test program.
        ::setenv("PKGSYSTEM_ENABLE_FSYNC", "0", 1);
        SpawnCommandRunner().Run({"update-mime-database", folder_ + "/mime"});
    }

    ~BaseMimeCopy()
    {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

    // shared-mime-info's package in the system's data folders as the environment gave them.
    static std::string BaseMimePackage()
    {
        const char* dirs = std::getenv("XDG_DATA_DIRS");
        std::istringstream folders(
            dirs != nullptr && dirs[0] != '\0' ? dirs : "/usr/local/share:/usr/share");
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            const std::string path = folder + "/mime/packages/freedesktop.org.xml";
            if (std::filesystem::is_regular_file(path)) {
                return path;
            }
        }
        return "";
    }

    std::string folder_;
};

// XDG_DATA_HOME = <folder>/data, XDG_CONFIG_HOME = <folder>/config, XDG_DATA_DIRS = the base MIME
// copy, XDG_CONFIG_DIRS = <folder>/system-config (empty).
inline void UsePrivateXdgFolders(const std::filesystem::path& folder)
{
    const std::string& systemData = BaseMimeCopy::DataFolder();
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", systemData.c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (folder / "system-config").c_str(), 1);
}
