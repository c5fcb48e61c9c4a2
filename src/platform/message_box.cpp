/*
 * Shows OK and Yes/No boxes through SDL, or writes the caption and text to standard error when
 * batch mode is set or SDL cannot show a box. The batch flag is file-local state read by every
 * call, so SetBatchMode takes effect from the next message. The views are copied into strings
 * because SDL needs null-terminated text.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

namespace {

bool batchMode = false;

// Information, and any value not listed, falls through to the information flag.
Uint32 IconFlag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error:
            return SDL_MESSAGEBOX_ERROR;
        case MessageIcon::Exclamation:
            return SDL_MESSAGEBOX_WARNING;
        case MessageIcon::Information:
            break;
    }
    return SDL_MESSAGEBOX_INFORMATION;
}

void WriteToStderr(std::string_view caption, std::string_view text) {
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    std::fflush(stderr);
}

}  // namespace

void SetBatchMode(bool batch) { batchMode = batch; }

bool BatchMode() { return batchMode; }

void ShowMessage(std::string_view caption, std::string_view text, MessageIcon icon) {
    if (batchMode) {
        WriteToStderr(caption, text);
        return;
    }
    const std::string captionText(caption);
    const std::string bodyText(text);
    if (SDL_ShowSimpleMessageBox(IconFlag(icon), captionText.c_str(), bodyText.c_str(), nullptr) !=
        0) {
        WriteToStderr(caption, text);
    }
}

bool AskYesNo(std::string_view caption, std::string_view text, MessageIcon icon) {
    if (batchMode) {
        WriteToStderr(caption, text);
        return true;
    }
    const std::string captionText(caption);
    const std::string bodyText(text);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    const SDL_MessageBoxData box = {
        IconFlag(icon), nullptr, captionText.c_str(), bodyText.c_str(), 2, buttons, nullptr};
    int answer = 0;
    // Only the button with id 1 answers Yes; any other result, including a box closed without
    // pressing a button, reads as No.
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // Nobody can be asked; take the answer batch mode gives.
        WriteToStderr(caption, text);
        return true;
    }
    return answer == 1;
}
