// png_check: assertions on the desktop client's screenshots, for the window tests.
//
//   png_check size FILE WIDTH HEIGHT
//   png_check colours FILE MIN [X Y W H]
//   png_check differ FILE_A FILE_B MIN_PERCENT [X Y W H]
//   png_check same FILE_A FILE_B [X Y W H]
//   png_check contrast FILE MIN_RATIO [X Y W H]
//
// A region X Y W H is given in fractions of the image, from its top-left corner (0 0 1 1 is the
// whole image), so a check holds for any window size. `colours` counts the colours that cover at
// least 0.1% of the region (channels rounded to 5 bits, so anti-aliasing and light gradients do
// not pass for content); `differ` needs at least MIN_PERCENT of the region's pixels to change,
// `same` needs none to. `contrast` takes the region's most common colour as a label's background
// and, among the colours covering at least 1% of the region, the one that stands out most from it
// as its glyphs; their WCAG contrast ratio must reach MIN_RATIO.
// Exit code 0 when the check holds, 1 when it does not, 2 on bad arguments or unreadable files.
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

  const unsigned char* At(int x, int y) const {
    return pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
  }
};

struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels, end exclusive
  long count() const { return static_cast<long>(x1 - x0) * (y1 - y0); }
};

bool Load(const char* path, Image& out) {
  int channels = 0;
  out.pixels.reset(stbi_load(path, &out.width, &out.height, &channels, 3));
  if (!out.pixels) {
    std::fprintf(stderr, "png_check: cannot read %s: %s\n", path, stbi_failure_reason());
    return false;
  }
  return true;
}

bool ParseNumber(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0' && std::isfinite(out);
}

// The region from four fractions at argv[at..at+3], or the whole image when absent.
bool ParseRegion(int argc, char** argv, int at, const Image& image, Region& out) {
  double f[4] = {0, 0, 1, 1};
  if (argc > at) {
    if (argc != at + 4) return false;
    for (int i = 0; i < 4; ++i) {
      if (!ParseNumber(argv[at + i], f[i]) || f[i] < 0 || f[i] > 1) return false;
    }
  }
  out.x0 = static_cast<int>(std::floor(f[0] * image.width));
  out.y0 = static_cast<int>(std::floor(f[1] * image.height));
  out.x1 = std::min(image.width, static_cast<int>(std::ceil((f[0] + f[2]) * image.width)));
  out.y1 = std::min(image.height, static_cast<int>(std::ceil((f[1] + f[3]) * image.height)));
  return out.x1 > out.x0 && out.y1 > out.y0;
}

int Usage() {
  std::fputs(
      "usage: png_check size FILE WIDTH HEIGHT\n"
      "       png_check colours FILE MIN [X Y W H]\n"
      "       png_check differ FILE_A FILE_B MIN_PERCENT [X Y W H]\n"
      "       png_check same FILE_A FILE_B [X Y W H]\n"
      "       png_check contrast FILE MIN_RATIO [X Y W H]\n",
      stderr);
  return 2;
}

int CheckSize(int argc, char** argv) {
  double w = 0, h = 0;
  if (argc != 5 || !ParseNumber(argv[3], w) || !ParseNumber(argv[4], h)) return Usage();
  Image image;
  if (!Load(argv[2], image)) return 2;
  if (image.width != static_cast<int>(w) || image.height != static_cast<int>(h)) {
    std::printf("%s is %dx%d, expected %dx%d\n", argv[2], image.width, image.height,
                static_cast<int>(w), static_cast<int>(h));
    return 1;
  }
  std::printf("%s is %dx%d\n", argv[2], image.width, image.height);
  return 0;
}

int CheckColours(int argc, char** argv) {
  double min = 0;
  if (argc < 4 || !ParseNumber(argv[3], min)) return Usage();
  Image image;
  if (!Load(argv[2], image)) return 2;
  Region r;
  if (!ParseRegion(argc, argv, 4, image, r)) return Usage();
  std::unordered_map<unsigned, long> buckets;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const unsigned char* p = image.At(x, y);
      ++buckets[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
    }
  }
  const long floor = std::max(1L, r.count() / 1000);
  long significant = 0;
  for (const auto& [colour, n] : buckets) significant += n >= floor ? 1 : 0;
  std::printf("%s: %ld colours cover at least 0.1%% of the region (%ld distinct), need %d\n",
              argv[2], significant, static_cast<long>(buckets.size()), static_cast<int>(min));
  return significant >= static_cast<long>(min) ? 0 : 1;
}

// Relative luminance of an sRGB colour, as WCAG defines it.
double Luminance(double r, double g, double b) {
  auto linear = [](double c) {
    c /= 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

int CheckContrast(int argc, char** argv) {
  double min = 0;
  if (argc < 4 || !ParseNumber(argv[3], min)) return Usage();
  Image image;
  if (!Load(argv[2], image)) return 2;
  Region r;
  if (!ParseRegion(argc, argv, 4, image, r)) return Usage();
  // Buckets as in `colours`, each with the sum of its pixels so its mean colour is exact.
  struct Bucket {
    long n = 0;
    double sum[3] = {0, 0, 0};
  };
  std::unordered_map<unsigned, Bucket> buckets;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const unsigned char* p = image.At(x, y);
      Bucket& b = buckets[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
      ++b.n;
      for (int c = 0; c < 3; ++c) b.sum[c] += p[c];
    }
  }
  const Bucket* background = nullptr;
  for (const auto& [key, b] : buckets) {
    if (!background || b.n > background->n) background = &b;
  }
  auto lum = [](const Bucket& b) {
    return Luminance(b.sum[0] / b.n, b.sum[1] / b.n, b.sum[2] / b.n);
  };
  const double back = lum(*background);
  const long floor = std::max(1L, r.count() / 100);
  double ratio = 1;
  for (const auto& [key, b] : buckets) {
    if (&b == background || b.n < floor) continue;
    const double l = lum(b);
    ratio = std::max(ratio, (std::max(l, back) + 0.05) / (std::min(l, back) + 0.05));
  }
  std::printf("%s: glyphs contrast %.2f:1 with the background, need %.2f:1\n", argv[2], ratio, min);
  return ratio >= min ? 0 : 1;
}

// `same` is `differ` with no change allowed: argv[4] onwards is the region.
int CheckDiffer(int argc, char** argv, bool same) {
  double minPercent = 0;
  const int regionAt = same ? 4 : 5;
  if (argc < 4 || (!same && (argc < 5 || !ParseNumber(argv[4], minPercent)))) return Usage();
  Image a, b;
  if (!Load(argv[2], a) || !Load(argv[3], b)) return 2;
  if (a.width != b.width || a.height != b.height) {
    std::printf("%s is %dx%d but %s is %dx%d\n", argv[2], a.width, a.height, argv[3], b.width,
                b.height);
    return 1;
  }
  Region r;
  if (!ParseRegion(argc, argv, regionAt, a, r)) return Usage();
  long changed = 0;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      const unsigned char* p = a.At(x, y);
      const unsigned char* q = b.At(x, y);
      changed += (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) ? 1 : 0;
    }
  }
  const double percent = 100.0 * static_cast<double>(changed) / static_cast<double>(r.count());
  if (same) {
    std::printf("%ld pixels of the region differ between %s and %s, need none\n", changed, argv[2],
                argv[3]);
    return changed == 0 ? 0 : 1;
  }
  std::printf("%.3f%% of the region differs between %s and %s, need %.3f%%\n", percent, argv[2],
              argv[3], minPercent);
  return percent >= minPercent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "size") return CheckSize(argc, argv);
  if (command == "colours") return CheckColours(argc, argv);
  if (command == "differ") return CheckDiffer(argc, argv, false);
  if (command == "same") return CheckDiffer(argc, argv, true);
  if (command == "contrast") return CheckContrast(argc, argv);
  return Usage();
}
