#pragma once

// The window's message queue, taken one message at a time without waiting.
enum class WindowMessage {
    None,    // the queue is empty: time to render
    Quit,    // the window was asked to close, or a stop signal came
    Escape,  // the Escape key went down
    Other,   // something else was handled
};

WindowMessage TakeMessage();
