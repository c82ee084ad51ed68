#pragma once

class ccBugReporter;
class WindowVLX;

// What the two Report a Bug windows share: title, fixed size (the form's
// design size, never resized), no minimize or zoom button, placement in the
// middle of the screen of the frontmost window, and the embedded form
// "myBugReporter" at the top left. The frame and the close box are each
// window's own.
namespace BugReporterWindowFrame {

ccBugReporter* Build(WindowVLX& window);

} // namespace BugReporterWindowFrame
