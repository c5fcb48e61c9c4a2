#pragma once
#include <string_view>

// Message boxes of the player. In batch mode (and whenever no box can be shown)
// the message goes to standard error as "CAPTION: TEXT" and nothing waits.
enum class MessageIcon { Error, Exclamation, Information };

void SetBatchMode(bool batch);
bool BatchMode();

// One box with an OK button.
void ShowMessage(std::string_view caption, std::string_view text, MessageIcon icon);
// A Yes/No question; true for Yes. Batch mode answers Yes.
bool AskYesNo(std::string_view caption, std::string_view text, MessageIcon icon);
