/*
 * Makes the chosen file's folder current, then records whatever directory is current, so a failed
 * change records the old one.
 */
#include "platform/ChosenFolder.h"

#include <filesystem>

void EnterChosenFolder(const std::string& chosenPath, std::string& rememberedFolder)
{
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::absolute(chosenPath, error).parent_path();
    if (!parent.empty()) {
        std::filesystem::current_path(parent, error);
    }
    rememberedFolder = std::filesystem::current_path(error).string();
}
