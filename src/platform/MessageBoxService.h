#pragma once
// Modal message boxes: a text, a caption, an owner window, a set of buttons and the file the text
// is about; the answer is the button the user pressed.
#include <string>

class CommandTarget;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageBoxRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    CommandTarget* owner = nullptr;
    MessageButtons buttons = MessageButtons::Ok;
    std::string file;  // the file the text is about (MessageFile.h), shown after it; or empty
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer ShowMessage(const MessageBoxRequest& request) = 0;
};
