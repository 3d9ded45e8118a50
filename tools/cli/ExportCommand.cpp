// sylvoseer-cli export: the composed picture of a canvas file, as the program exports it.
#include <memory>

#include "CanvasFiles.h"
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "PictureOutput.h"
#include "canvas/MCanvas.h"

namespace {

int RunExport(const Invocation& call)
{
    const auto& plain = call.args.Plain();
    if (plain.size() != 2) {
        return call.Usage("expects a canvas file and an output picture");
    }
    const std::string in = AbsolutePath(plain[0]);
    const std::string out = AbsolutePath(plain[1]);
    // The output name is checked before the input is looked at, so a bad extension is a usage
    // error (status 2) even when the input is missing.
    const auto format = PictureFormatFor(out);
    if (!format) {
        return call.Usage("the output name must end in .png, .jpg, .jpeg or .bmp: " + plain[1]);
    }
    if (!InputFileExists(in)) {
        return kExitFailure;
    }
    auto canvas = std::make_unique<MCanvas>();
    const MImage* picture = ComposeCanvasFile(call, in, *canvas);
    // A null picture means the canvas could not be read or composed, and the command exits with 1.
    if (picture == nullptr) {
        return kExitFailure;
    }
    call.platform.SetSubject(out);
    // No mask is passed, unlike in convert, so PNG output carries only the composed colours.
    return WritePicture(out, *format, *picture, nullptr) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

const Command kExportCommand = {
    "export",
    "export the picture of a canvas file as PNG, JPEG or BMP",
    "Usage: sylvoseer-cli export IN.qob OUT.png|OUT.jpg|OUT.bmp\n"
    "Composes the canvas of IN (background, trees and cover) as the wallpaper shows it and\n"
    "writes it in the format OUT's extension names: PNG (RGB), JPEG (progressive, quality 80)\n"
    "or 24-bit BMP. OUT is written whole or not at all.\n",
    {},
    RunExport,
};
