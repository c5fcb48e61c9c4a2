#pragma once

// The window's message queue, taken one message at a time without waiting.
enum class WindowMessage {
    None,   // the queue is empty: time to render
    Quit,   // the window was asked to close, or a stop signal came
    Other,  // something else was handled (a key-down updates KeyState)
};

WindowMessage TakeMessage();
