#pragma once
// The settings record kept for the whole run and its file "sylvoseer.ini" (a packed 1647-byte
// binary record, see docs/formats/settings-file.md). The process-wide instance is InitInfo()
// (ProcessValues.h); dialogs change it in memory and the main window saves it when it closes.
#include <array>
#include <cstdint>
#include <string>

class CommandTarget;

class MInitInfo {
public:
    // 0 when the file was read; -1 when it was missing or of another version, in which case the
    // six folders get their defaults and a new file is written (SetDefaultFolders). A tree or
    // canvas folder read from the file that is one of the program's data folders (skin, imga,
    // icons) or lies inside one becomes the program folder.
    int Load(CommandTarget* window, const std::string& name, const std::string& folder);
    // 0, or -1 after a message when the file cannot be written (the old file then stays whole).
    int Save(CommandTarget* window, const std::string& name, const std::string& folder);
    // The program folder into the four tree and canvas folders, its "skin" subfolder (or the
    // program folder when there is none) into the skin folder, no picture folder, then Save.
    int SetDefaultFolders(CommandTarget* window, const std::string& name,
                          const std::string& folder);

    std::int32_t windowLeft = 0;
    std::int32_t windowTop = 0;
    std::int32_t canvasWidth = 600;
    std::int32_t canvasHeight = 400;
    std::int32_t reservedA = 0;
    std::int32_t backRed = 0;  // only the low 8 bits of the three colour values are used
    std::int32_t backGreen = 0;
    std::int32_t backBlue = 0;
    std::int32_t previewTransparent = 1;
    std::int32_t defaultInterval = 0;
    std::array<std::int32_t, 4> reservedB = {0, 0, 300, 300};
    std::uint8_t noMutantPrompt = 0;
    std::uint8_t exitSaveMode = 0;
    // Folders in the system's encoding; at most 259 bytes each fit the file.
    std::string backgroundPictureFolder;
    std::string treeSaveFolder;
    std::string treeOpenFolder;
    std::string skinFolder;
    std::string canvasSaveFolder;
    std::string canvasOpenFolder;
    std::uint8_t qobAssociated = 0;
    std::uint8_t kiAssociated = 0;
    std::uint8_t reservedC = 0;
    std::int32_t transparencyMode = 0;
    std::int32_t opacity = 255;  // only the low 8 bits are used
};
