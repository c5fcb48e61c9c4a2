/*
 * Checks that in batch mode ShowMessage and AskYesNo print "caption: text" lines to stderr, and
 * that AskYesNo answers yes.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBox, BatchModeWritesCaptionAndTextToStderr) {
    SetBatchMode(true);
    testing::internal::CaptureStderr();
    ShowMessage("ERROR", "Window Creation Error.", MessageIcon::Exclamation);
    const bool answer =
        AskYesNo("Info", "Requested fullscreen mode is not supported.\n Use windowed mode instead?",
                 MessageIcon::Exclamation);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(answer);
    // The text keeps its own line breaks, and each message ends with a single newline.
    EXPECT_EQ(written,
              "ERROR: Window Creation Error.\n"
              "Info: Requested fullscreen mode is not supported.\n Use windowed mode instead?\n");
}

}  // namespace
