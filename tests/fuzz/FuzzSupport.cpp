#include "FuzzSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "backends/scripted/ScriptedPlatform.h"

namespace {

ScriptedPlatform& Scripted()
{
    static ScriptedPlatform* platform = [] {
        static ScriptedPlatform installed;
        installed.Install();
        return &installed;
    }();
    return *platform;
}

// Removes the scratch folder when the process ends normally.
struct ScratchFolderOwner {
    std::string path;
    ~ScratchFolderOwner()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

void ResetFuzzPlatform()
{
    ScriptedPlatform& platform = Scripted();
    platform.messages.clear();
    platform.openRequests.clear();
    platform.saveRequests.clear();
    platform.colourRequests.clear();
    platform.folderRequests.clear();
}

MemoryInput::MemoryInput(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size)
{
    if (!bytes_.empty()) {
        stream_.reset(fmemopen(bytes_.data(), bytes_.size(), "rb"));
    }
}

const std::string& ScratchFolder()
{
    static const ScratchFolderOwner folder = [] {
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/sylvoseer-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const char* made = ::mkdtemp(name.data());
        return ScratchFolderOwner{made != nullptr ? made : base};
    }();
    return folder.path;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    if (FileHandle file = OpenStream(path, "wb")) {
        std::fwrite(data, 1, size, file.get());
    }
    return path;
}
