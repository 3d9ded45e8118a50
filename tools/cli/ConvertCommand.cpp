// sylvoseer-cli convert IN OUT: a picture opened as the program opens it, written in the format
// OUT's name asks for (PNG keeps the mask as alpha).
#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "InfoKinds.h"
#include "PictureOutput.h"

namespace {

// Tree, canvas and settings files are read as `info` reads them, so that a damaged one gets the
// program's message; a sound one is still no picture to convert.
int RefuseNonPicture(FileKind kind, const std::string& path)
{
    if (DescribeFile(kind, path, nullptr) >= 0) {
        ReportError(path, std::string("a ") + KindName(kind) +
                              " file is not a picture (export makes pictures of canvas files)");
    }
    return kExitFailure;
}

int RunConvert(const Invocation& call)
{
    const auto& plain = call.args.Plain();
    if (plain.size() != 2) {
        return call.Usage("expects an input file and an output picture");
    }
    const std::string in = AbsolutePath(plain[0]);
    const std::string out = AbsolutePath(plain[1]);
    const auto format = PictureFormatFor(out);
    if (!format) {
        return call.Usage("the output name must end in .bmp, .png, .jpg or .jpeg: " + plain[1]);
    }
    if (!InputFileExists(in)) {
        return kExitFailure;
    }
    call.platform.SetSubject(in);
    const FileKind kind = KindOfFile(in);
    if (kind != FileKind::Picture) {
        return RefuseNonPicture(kind, in);
    }
    MImage image;
    MBytes mask;
    if (ReadPicture(in, image, mask) != 0) {
        return kExitFailure;
    }
    call.platform.SetSubject(out);
    return WritePicture(out, *format, image, &mask) == 0 ? kExitOk : kExitFailure;
}

}  // namespace

const Command kConvertCommand = {
    "convert",
    "convert a picture to BMP, PNG or JPEG",
    "Usage: sylvoseer-cli convert IN OUT\n"
    "Opens the picture IN as the program opens pictures (PNG by its signature, then BMP, then\n"
    "JPEG by name) and writes OUT in the format its extension names:\n"
    "  .bmp        24-bit BMP\n"
    "  .png        RGBA PNG, the alpha being IN's mask (opaque for pictures without alpha)\n"
    "  .jpg .jpeg  progressive JPEG, quality 80\n"
    "IN named .ki, .qob or .ini is read as that kind of file (as info does) and refused.\n"
    "On failure the program's message goes to standard error, the exit status is 1 and OUT is\n"
    "left as it was.\n",
    {},
    RunConvert,
};
