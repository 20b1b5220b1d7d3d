// Screenshot: the current GL framebuffer read back and written as an RGB PNG.
#pragma once

#include <string>

namespace woodyard::desktop {

// Reads the back buffer (`width` x `height` pixels) before the swap; false with a log line when
// the file cannot be written. Missing parent folders are created.
bool SaveScreenshot(const std::string& path, int width, int height);

}  // namespace woodyard::desktop
