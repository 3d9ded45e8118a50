#pragma once
// Modal message boxes: a text, a caption, an owner window and a set of buttons; the answer is the
// button the user pressed.
#include <string>

class CommandTarget;

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

struct MessageBoxRequest {
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    CommandTarget* owner = nullptr;
    MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual MessageAnswer ShowMessage(const MessageBoxRequest& request) = 0;
};
