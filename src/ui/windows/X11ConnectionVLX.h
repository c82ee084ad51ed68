#pragma once

struct xcb_connection_t;

namespace X11ConnectionVLX {

// The application's connection to the X server; null on other platforms,
// the offscreen one included, which answers as an X11 one without a
// connection.
xcb_connection_t* Connection();

} // namespace X11ConnectionVLX
