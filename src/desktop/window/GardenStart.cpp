#include "desktop/window/GardenStart.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "canvas/TreeFileCheck.h"
#include "desktop/window/MMainWindow.h"
#include "settings/ProcessValues.h"

bool IsCanvasFileName(const std::string& path)
{
    const std::string extension = std::filesystem::path(path).extension().string();
    std::string lower(extension.size(), '\0');
    std::transform(extension.begin(), extension.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == ".qob";
}

void OpenCommandLineFile(MMainWindow& window, const std::string& argument)
{
    std::string path = argument;
    path.erase(std::remove(path.begin(), path.end(), '"'), path.end());
    if (path.empty()) {
        return;
    }
    if (IsCanvasFileName(path)) {
        window.OpenCanvasFile(path);
    } else if (Load_KI_QOB(&window, path) == 1) {
        window.OpenTreeFile(path);
    }
}

bool ResumeDefaultCanvas(MMainWindow& window)
{
    const std::string path = ProgramFolder() + kDefaultCanvasFile;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    if (window.OpenCanvasFile(path) == 0) {
        window.Canvas().savedUnderName = 0;
        window.Canvas().currentCanvasPath.clear();
    }
    return true;
}
