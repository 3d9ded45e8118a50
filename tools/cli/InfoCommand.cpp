// sylvoseer-cli info FILE: what the program reads from a file, as one JSON object.
#include <algorithm>

#include "CliPlatform.h"
#include "Command.h"
#include "CommandSupport.h"
#include "ExitCode.h"
#include "InfoKinds.h"
#include "JsonWriter.h"

namespace {

// The message boxes the reader showed: the first as "message" and "caption", and all of them
// under "messages" when there was more than one.
void DescribeMessages(const std::vector<ShownMessage>& shown, JsonWriter& json)
{
    // With no messages shown, no message members are written.
    if (shown.empty()) {
        return;
    }
    json.String("message", shown.front().text);
    json.String("caption", shown.front().caption);
    // With two or more messages, the first appears both as the top-level "message"/"caption" and
    // again as element 0 of "messages".
    if (shown.size() == 1) {
        return;
    }
    json.BeginArray("messages");
    for (const ShownMessage& message : shown) {
        json.BeginObject();
        json.String("message", message.text);
        json.String("caption", message.caption);
        json.EndObject();
    }
    json.EndArray();
}

int RunInfo(const Invocation& call)
{
    // Exactly one file argument is accepted; zero or two give the usage status 2.
    if (call.args.Plain().size() != 1) {
        return call.Usage("expects exactly one file");
    }
    const std::string path = AbsolutePath(call.args.Plain()[0]);
    if (!InputFileExists(path)) {
        return kExitFailure;
    }
    call.platform.SetSubject(path);
    const FileKind kind = KindOfFile(path);
    // "file" and "kind" are written before the reader runs, so they appear even when the file is
    // refused.
    JsonWriter json(stdout);
    json.BeginObject();
    json.String("file", path);
    json.String("kind", KindName(kind));
    // Without --verify, info passes HeaderOnly explicitly, overriding DescribeFile's Whole
    // default. --verify reads the canvas picture whole.
    const int result =
        DescribeFile(kind, path, &json,
                     call.args.Has("--verify") ? PictureCheck::Whole : PictureCheck::HeaderOnly);
    json.Number("result", result);
    // The messages the platform collected while the reader ran are added after "result".
    DescribeMessages(call.platform.Messages(), json);
    json.EndObject();
    json.Finish();
    // Any negative result, such as -1, gives exit status 1. Zero or positive gives 0, even when
    // the reader showed a message.
    return result < 0 ? kExitFailure : kExitOk;
}

}  // namespace

const Command kInfoCommand = {
    "info",
    "describe a tree, canvas, settings or picture file as JSON",
    "Usage: sylvoseer-cli info [--verify] FILE\n"
    "Reads FILE with the program's own reader and prints one JSON object on standard output.\n"
    "The reader is chosen by the extension: .ki tree file, .qob canvas file, .ini settings file,\n"
    "anything else a picture (PNG, BMP or JPEG).\n"
    "  \"kind\"    \"tree\", \"canvas\", \"settings\" or \"picture\"\n"
    "  \"result\"  the reader's result code (negative: the file was refused)\n"
    "  \"message\", \"caption\"  the message the program shows for this file, if any\n"
    "A tree file lists every field of the record (item lengths as stored in the file); a canvas\n"
    "file its header, background, size and a summary of each tree; a settings file every field;\n"
    "a picture its \"width\", \"height\" and whether it is \"opaque\".\n"
    "A canvas file's picture is read only as far as its header (its size), and its background\n"
    "picture is not opened; with --verify the picture is read whole and checked, and the\n"
    "background picture opened, as the program loads the file.\n"
    "Exit status: 0 when the reader accepted the file, 1 when it refused it or it is missing.\n",
    {{"--verify", false}},
    RunInfo,
};
