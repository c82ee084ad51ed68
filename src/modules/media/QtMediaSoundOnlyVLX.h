#pragma once

// The program plays sound only, yet Qt Multimedia's GStreamer backend watches
// every kind of device as it starts, and watching cameras loads GStreamer's
// video-capture plugin with its libraries (libv4l2, libjpeg) for nothing.
// Before the backend first starts, the device providers that offer video and
// no sound are taken out of GStreamer's registry for the process. Without
// GStreamer nothing happens.
namespace QtMediaSoundOnlyVLX {

// Takes them out the first time; later calls do nothing. Main thread only.
void HideVideoDevices();

} // namespace QtMediaSoundOnlyVLX
