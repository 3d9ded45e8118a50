#pragma once
// The answer a program without a person in front of it gives a message box: OK where that is the
// only button, otherwise the choice that changes nothing (No, or Cancel where offered).
#include "platform/MessageBoxService.h"

inline MessageAnswer CautiousAnswer(MessageButtons buttons)
{
    switch (buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}
