// sylvoseer-cli wallpaper: the composed canvas written as the program's wallpaper file and set as
// the tiled desktop wallpaper, as the desktop program does after every growth update.
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "backends/linux/LinuxDesktop.h"
#include "canvas/MCanvas.h"
#include "settings/ProcessValues.h"
#include "shell/Wallpaper.h"

namespace {

// The wallpaper file the program keeps in its folder.
const char* const kWallpaperFile = "default.bmp";
// The desktop program, which the desktop services name as the opener of documents.
const char* const kDesktopProgram = "sylvoseer";

// Needs exactly one existing canvas file. The canvas is composed before the program folder is
// checked, then the picture is handed to ExportWallpaper with Linux desktop services installed.
int RunWallpaper(const Invocation& call)
{
    if (call.args.Plain().size() != 1) {
        return call.Usage("expects exactly one canvas file");
    }
    const std::string in = AbsolutePath(call.args.Plain()[0]);
    if (!InputFileExists(in)) {
        return kExitFailure;
    }
    auto canvas = std::make_unique<MCanvas>();
    // Null after a failure has been reported.
    const MImage* picture = ComposeCanvasFile(call, in, *canvas);
    if (picture == nullptr || !UseProgramFolder(call)) {
        return kExitFailure;
    }
    LinuxDesktop desktop(ProgramFolder() + kDesktopProgram, ProgramFolder());
    // Desktop services installed only for this command; the other commands run with the NoDesktop
    // services that main installs.
    call.platform.Install(desktop.Services());
    // Errors reported from here on name the wallpaper file.
    call.platform.SetSubject(ProgramFolder() + kWallpaperFile);
    QuietWindow window;
    // ExportWallpaper returns nothing, so failure shows only as a rise in the platform's error
    // count.
    const int errorsBefore = call.platform.ErrorCount();
    // The canvas's zoom S makes each pixel an S x S block in the written picture, per the help
    // text.
    ExportWallpaper(&window, *picture, kWallpaperFile, canvas->renewal.Zoom());
    if (call.platform.ErrorCount() > errorsBefore) {
        ReportError(ProgramFolder() + kWallpaperFile,
                    "the wallpaper was not set (no desktop took it; is there a display?)");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

const Command kWallpaperCommand = {
    "wallpaper",
    "set the picture of a canvas file as the tiled desktop wallpaper",
    "Usage: sylvoseer-cli wallpaper [--program-folder DIR] IN.qob\n"
    "Composes the canvas of IN, writes it as default.bmp in the program folder and makes it the\n"
    "tiled wallpaper of the running desktop (GNOME, Cinnamon, MATE, XFCE, KDE Plasma, LXQt, LXDE,\n"
    "sway, or the root window of any other X11 session). A canvas of zoom S (made for a screen\n"
    "at S x 100 %) is written with each of its pixels as an S x S block.\n"
    "  --program-folder DIR  where default.bmp and the wallpaper files go (default: the folder of\n"
    "                        this executable)\n"
    "Exit status 1 when the canvas cannot be read, the picture cannot be written or no desktop\n"
    "took the wallpaper (for example without a display).\n"
    "To keep the wallpaper growing without the window, run from a timer or cron job:\n"
    "  sylvoseer-cli tick CANVAS.qob --out CANVAS.qob && sylvoseer-cli wallpaper CANVAS.qob\n",
    {{"--program-folder"}},
    RunWallpaper,
};
