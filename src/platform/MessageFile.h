#pragma once
// The file the messages are about. A reader or writer of a file names it for the time of its
// work; every message shown meanwhile on that thread (through ShowMessage) carries the file's
// name, which the message services show on a line of its own after the text. The innermost
// naming wins: a canvas file's background picture names the picture.
#include <string>

class MessageFile {
public:
    explicit MessageFile(std::string path);
    ~MessageFile();
    MessageFile(const MessageFile&) = delete;
    MessageFile& operator=(const MessageFile&) = delete;

    // The file named now on this thread, or empty.
    static const std::string& Current();

private:
    std::string previous_;
};
