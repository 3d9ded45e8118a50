// sylvoseer_assets DATA_FOLDER [CONTACT_SHEET.png]
// Draws the default part library, the default skin and the icons into DATA_FOLDER (imga/, skin/,
// icons/), and optionally a contact sheet of all of it. The drawings use fixed values and fixed
// random seeds only, so running it again writes the same bytes.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "AssetFiles.h"
#include "ContactSheet.h"
#include "SkinPictures.h"
#include "backends/headless/HeadlessPlatform.h"

namespace {

int WriteLibrary(const std::string& folder, const std::vector<PartPicture>& parts)
{
    std::filesystem::create_directories(folder);
    for (const PartPicture& part : parts) {
        if (WritePartFiles(folder, part) != 0) return -1;
    }
    return 0;
}

int WriteSkin(const std::string& folder, const std::vector<NamedPicture>& pictures)
{
    std::filesystem::create_directories(folder);
    for (const NamedPicture& picture : pictures) {
        if (WriteSkinBmp(folder + "/" + picture.fileName, picture.image) != 0) return -1;
    }
    return WriteTextFile(folder + "/skin.txt", SkinText(kSkin));
}

int WriteIcons(const std::string& folder)
{
    for (const IconDrawing& icon : IconDrawings()) {
        if (WriteIconFiles(folder, icon) != 0) return -1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER [CONTACT_SHEET.png]\n", argv[0]);
        return 2;
    }
    // Fonts (for the contact sheet's labels) need a GUI application; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // The project's writers report a failure in a message box; here it goes to standard error.
    HeadlessPlatform platform;
    platform.Install();
    const std::string data = argv[1];
    const std::vector<PartPicture> parts = DrawPartLibrary();
    const std::vector<NamedPicture> skin = DrawSkinPictures(kSkin);
    if (WriteLibrary(data + "/imga", parts) != 0 || WriteSkin(data + "/skin", skin) != 0 ||
        WriteIcons(data + "/icons") != 0) {
        return 1;
    }
    if (argc == 3 && !DrawContactSheet(parts, skin, kSkin).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
