// Paints the desktop icon: a stone keep with battlements and a pennant on a chequered board,
// under a dusk sky, written as an RGBA PNG of the size asked for.
// Usage: make_icon SIZE OUT.png
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Rgba {
  double r, g, b, a;
};

constexpr int ICON_MIN_SIZE = 16;
constexpr int ICON_MAX_SIZE = 1024;
// Samples per pixel side: edges are averaged over a small grid so the icon stays smooth.
constexpr int SUPERSAMPLE = 4;

// A cheap repeatable hash in 0..1, for the grain of the stone.
double grain(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

Rgba stone(double u, double v, double shade) {
  // Courses of blocks, every other course offset by half a block, with dark mortar.
  const double course = 0.075, block = 0.11;
  int row = static_cast<int>(std::floor(v / course));
  double off = (row % 2) ? block / 2 : 0;
  double fu = std::fmod(u + off + 10 * block, block) / block;
  double fv = std::fmod(v + 10 * course, course) / course;
  bool mortar = fu < 0.08 || fv < 0.12;
  int col = static_cast<int>(std::floor((u + off) / block));
  double g = 0.85 + 0.15 * grain(col, row);
  double base = mortar ? 0.28 : 0.62 * g;
  return {base * shade, base * shade * 0.97, base * shade * 0.9, 1};
}

bool inRoundedSquare(double x, double y) {
  const double r = 0.16;
  double dx = std::fmax(std::fabs(x - 0.5) - (0.5 - r), 0);
  double dy = std::fmax(std::fabs(y - 0.5) - (0.5 - r), 0);
  return dx * dx + dy * dy <= r * r;
}

// The colour at (x, y), both 0..1 with y growing downwards.
Rgba paint(double x, double y) {
  if (!inRoundedSquare(x, y)) return {0, 0, 0, 0};
  // Pennant on a pole above the keep.
  if (x >= 0.495 && x <= 0.515 && y >= 0.06 && y <= 0.2) return {0.2, 0.15, 0.1, 1};
  if (x > 0.515 && y >= 0.06 && y <= 0.13 &&
      (x - 0.515) < 0.16 * (1 - std::fabs(y - 0.095) / 0.035))
    return {0.95, 0.8, 0.1, 1};
  // The keep: a body, a ledge, three merlons, a dark doorway.
  const double left = 0.32, right = 0.7, top = 0.34, bottom = 0.8;
  bool body = x >= left && x <= right && y >= top && y <= bottom;
  bool ledge = x >= left - 0.03 && x <= right + 0.03 && y >= top - 0.05 && y < top;
  bool merlon = false;
  for (int i = 0; i < 3; ++i) {
    double m0 = left - 0.03 + i * (right - left + 0.06 - 0.1) / 2;
    if (x >= m0 && x <= m0 + 0.1 && y >= top - 0.13 && y < top - 0.05) merlon = true;
  }
  bool door = std::hypot((x - 0.51) / 0.07, (y - 0.7) / 0.1) <= 1 && y <= bottom && y >= 0.62;
  bool door_low = x >= 0.44 && x <= 0.58 && y >= 0.7 && y <= bottom;
  if (door || door_low) return {0.08, 0.05, 0.04, 1};
  if (body || ledge || merlon) {
    // Light from the left: the right third of the keep is its shadowed side.
    double shade = x > left + 0.68 * (right - left) ? 0.7 : 1.0;
    if (ledge) shade *= 1.1;
    return stone(x, y, shade);
  }
  // The board: a chequer of light and dark tiles seen from above.
  if (y > 0.78) {
    int cx = static_cast<int>(std::floor(x * 8)), cy = static_cast<int>(std::floor(y * 12));
    double t = ((cx + cy) % 2) ? 0.45 : 0.32;
    return {t * 0.9, t * 0.75, t * 0.55, 1};
  }
  // Dusk sky: deep blue above, warmer near the horizon.
  double k = y / 0.78;
  return {0.12 + 0.5 * k * k, 0.14 + 0.25 * k * k, 0.35 + 0.1 * k, 1};
}

uint32_t crcTable[256];

void makeCrcTable() {
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    crcTable[n] = c;
  }
}

uint32_t crc(const std::vector<uint8_t>& bytes, size_t from) {
  uint32_t c = 0xffffffffu;
  for (size_t i = from; i < bytes.size(); ++i) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void putBig32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  putBig32(png, static_cast<uint32_t>(data.size()));
  size_t start = png.size();
  for (int i = 0; i < 4; ++i) png.push_back(static_cast<uint8_t>(type[i]));
  png.insert(png.end(), data.begin(), data.end());
  putBig32(png, crc(png, start));
}

// A zlib stream of stored (uncompressed) deflate blocks: valid for every PNG reader, and the
// icon is small enough that size does not matter.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  const size_t maxBlock = 65535;
  size_t pos = 0;
  do {
    size_t n = raw.size() - pos < maxBlock ? raw.size() - pos : maxBlock;
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n & 0xff));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xff));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xff));
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  putBig32(z, (b << 16) | a);
  return z;
}

uint8_t channel(double v) {
  long c = std::lround(v * 255);
  return static_cast<uint8_t>(c < 0 ? 0 : c > 255 ? 255 : c);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_icon SIZE OUT.png\n");
    return 2;
  }
  int size = std::atoi(argv[1]);
  if (size < ICON_MIN_SIZE || size > ICON_MAX_SIZE) {
    std::fprintf(stderr, "make_icon: size must be %d to %d\n", ICON_MIN_SIZE, ICON_MAX_SIZE);
    return 2;
  }
  makeCrcTable();

  // Each row: filter byte 0, then RGBA pixels with straight (not premultiplied) alpha.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(size) * (4 * size + 1));
  for (int py = 0; py < size; ++py) {
    raw.push_back(0);
    for (int px = 0; px < size; ++px) {
      Rgba sum = {0, 0, 0, 0};
      for (int sy = 0; sy < SUPERSAMPLE; ++sy)
        for (int sx = 0; sx < SUPERSAMPLE; ++sx) {
          Rgba c =
              paint((px + (sx + 0.5) / SUPERSAMPLE) / size, (py + (sy + 0.5) / SUPERSAMPLE) / size);
          sum.r += c.r * c.a;
          sum.g += c.g * c.a;
          sum.b += c.b * c.a;
          sum.a += c.a;
        }
      double a = sum.a / (SUPERSAMPLE * SUPERSAMPLE);
      double w = sum.a > 0 ? sum.a : 1;
      raw.push_back(channel(sum.r / w));
      raw.push_back(channel(sum.g / w));
      raw.push_back(channel(sum.b / w));
      raw.push_back(channel(a));
    }
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  putBig32(header, static_cast<uint32_t>(size));
  putBig32(header, static_cast<uint32_t>(size));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", zlibStored(raw));
  chunk(png, "IEND", {});

  FILE* out = std::fopen(argv[2], "wb");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
