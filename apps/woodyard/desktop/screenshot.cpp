// Screenshot: glReadPixels into a PNG through stb_image_write.
#include "apps/woodyard/desktop/screenshot.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "apps/woodyard/desktop/gl_api.h"
#include "engine/core/log.h"

namespace woodyard::desktop {

// Reads the back buffer into a tightly packed RGB buffer, reverses the row order and hands the
// result to stb_image_write. A failed read-back is not detected here; false means an empty size or
// a failed write.
bool SaveScreenshot(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    engine::LogError("Screenshot: the window has no pixels to save");
    return false;
  }
  const size_t row = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> pixels(row * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  // GL's default alignment of 4 would pad rows: at width 5 a row is 15 bytes and would be written
  // as 16, overrunning the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down.
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                pixels.data() + static_cast<size_t>(height - 1 - y) * row, row);
  }
  std::error_code ec;
  const std::filesystem::path file(path);
  // The error code is ignored because a folder that could not be made shows up as a failed write
  // below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
    engine::LogError("Screenshot: cannot write " + path);
    return false;
  }
  engine::Log("Screenshot saved to " + path + " (" + std::to_string(width) + "x" +
              std::to_string(height) + ")");
  return true;
}

}  // namespace woodyard::desktop
