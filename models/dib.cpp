// The BMP loader (module "DIB"): reads the header fields one by one, keeps the rest of the
// file in one buffer and turns its blue-green-red pixels into red-green-blue.
#include "models/dib.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "models/file_handle.h"
#include "platform/fatal.h"

namespace {

constexpr int FILE_HEADER_SIZE = 14;
constexpr int LITTLE_END_FIRST = 0;

int fileByte(FILE* stream) {
  int c = std::fgetc(stream);
  return c == EOF ? 0 : c;
}

void reverseBytes(unsigned char* word, int size) {
  for (int a = 0, b = size - 1; a < b; ++a, --b) {
    unsigned char t = word[a];
    word[a] = word[b];
    word[b] = t;
  }
}

// Bytes of one 24-bit row as stored: three per pixel, padded to a multiple of 4.
uint64_t rowBytes24(int width) { return (static_cast<uint64_t>(width) * 3 + 3) / 4 * 4; }

// A little-endian 32-bit field of the buffer as the file stores it.
uint32_t storedLong(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The pixel rows handed to OpenGL must lie inside the buffer and be what the upload reads.
// Returns where the rows start in the buffer: at bfOffBits when that lies inside the file
// at or after the end of the info header, else right after the info header.
uint64_t checkLayout(const char* path, const unsigned char* bmp, long long storage,
                     uint32_t infoSize, uint32_t offBits) {
  bool sized = storage >= 4;  // biSize is there to read
  bool supported = !sized || infoSize >= DIB_INFO_SIZE;
  if (!supported)
    std::printf(
        "DIB_Load:bitmap file %s has a %u-byte info header, which is not supported; only "
        "headers of 40 bytes or more load\n",
        path, infoSize);
  STOP_UNLESS(supported, "DIB");
  bool hasInfo = sized && storage >= DIB_INFO_SIZE && infoSize <= storage;
  if (!hasInfo) std::printf("DIB_Load:bitmap file %s has no complete info header\n", path);
  STOP_UNLESS(hasInfo, "DIB");
  int width = dibLong(bmp, DIB_WIDTH);
  int height = dibLong(bmp, DIB_HEIGHT);
  int bits = dibShort(bmp, DIB_BIT_COUNT);
  unsigned compression = static_cast<unsigned>(dibLong(bmp, DIB_COMPRESSION));
  bool positive = width > 0 && height > 0;
  if (!positive)
    std::printf("DIB_Load:bitmap file %s has a zero or negative size %d x %d\n", path, width,
                height);
  STOP_UNLESS(positive, "DIB");
  if (compression != 0)
    std::printf(
        "DIB_Load:bitmap file %s is compressed (method %u); only uncompressed images load\n", path,
        compression);
  STOP_UNLESS(compression == 0, "DIB");
  if (bits != 24)
    std::printf("DIB_Load:bitmap file %s has %d bits per pixel; only 24-bit images load\n", path,
                bits);
  STOP_UNLESS(bits == 24, "DIB");
  uint64_t headerEnd = static_cast<uint64_t>(dibPixelOffset(bmp));
  uint64_t offset = static_cast<uint64_t>(offBits) - FILE_HEADER_SIZE;
  bool fromOffBits =
      offBits >= FILE_HEADER_SIZE && offset >= headerEnd && offset < static_cast<uint64_t>(storage);
  uint64_t start = fromOffBits ? offset : headerEnd;
  // At most 2^31 rows of at most 3 * 2^31 + 3 bytes: the product fits in 64 bits.
  uint64_t needed = start + rowBytes24(width) * static_cast<uint64_t>(height);
  bool fits = needed <= static_cast<uint64_t>(storage);
  if (!fits)
    std::printf("DIB_Load:bitmap file %s is too small for its %d x %d pixels\n", path, width,
                height);
  STOP_UNLESS(fits, "DIB");
  return start;
}

// Red and blue of every pixel, row by row so that the padding stays as it is.
void exchangeRedBlue(unsigned char* bmp) {
  int width = dibLong(bmp, DIB_WIDTH);
  int height = dibLong(bmp, DIB_HEIGHT);
  uint64_t stride = rowBytes24(width);
  unsigned char* rows = bmp + dibPixelOffset(bmp);
  for (int y = 0; y < height; ++y) {
    unsigned char* p = rows + stride * static_cast<uint64_t>(y);
    for (int x = 0; x < width; ++x, p += 3) {
      unsigned char t = p[0];
      p[0] = p[2];
      p[2] = t;
    }
  }
}

}  // namespace

int isBigEndianHost() {
  uint16_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 0 ? 1 : 0;
}

unsigned short readShort(int order, FILE* stream) {
  int a = fileByte(stream);
  int b = fileByte(stream);
  return static_cast<unsigned short>(order == 1 ? (a << 8) | b : (b << 8) | a);
}

unsigned int readLong(int order, FILE* stream) {
  unsigned int v = 0;
  if (order == 1) {
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned>(fileByte(stream));
  } else {
    for (int i = 0; i < 4; ++i) v |= static_cast<unsigned>(fileByte(stream)) << (8 * i);
  }
  return v;
}

void swapShorts(unsigned short* words, int n) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(words);
  for (int i = 0; i < n; ++i) reverseBytes(bytes + 2 * i, 2);
}

void swapLongs(unsigned int* words, int n) {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(words);
  for (int i = 0; i < n; ++i) reverseBytes(bytes + 4 * i, 4);
}

void freeIfNotNull(void* block) {
  if (block) std::free(block);
}

int dibLong(const unsigned char* bmp, int offset) {
  int32_t v;
  std::memcpy(&v, bmp + offset, sizeof v);
  return v;
}

int dibShort(const unsigned char* bmp, int offset) {
  uint16_t v;
  std::memcpy(&v, bmp + offset, sizeof v);
  return v;
}

long long dibPixelOffset(const unsigned char* bmp) {
  long long offset = static_cast<uint32_t>(dibLong(bmp, DIB_SIZE));
  int bits = dibShort(bmp, DIB_BIT_COUNT);
  if (bits <= 8) {
    long long entries = static_cast<unsigned>(dibLong(bmp, DIB_CLR_USED));
    if (entries == 0) entries = 1LL << bits;
    offset += 4 * entries;
  }
  return offset;
}

unsigned char* DIB_Load(const char* path) {
  int bigEndian = isBigEndianHost();
  FileHandle fp(std::fopen(path, "rb"));
  if (!fp) std::printf("DIB_Load:cannot open bitmap file: %s\n", path);
  STOP_UNLESS(fp, "DIB");
  // Of the file header bfSize and bfOffBits are used; the other fields are read to step
  // over them.
  readShort(LITTLE_END_FIRST, fp.get());  // bfType
  unsigned int bfSize = readLong(LITTLE_END_FIRST, fp.get());
  readShort(LITTLE_END_FIRST, fp.get());  // bfReserved1
  readShort(LITTLE_END_FIRST, fp.get());  // bfReserved2
  unsigned int bfOffBits = readLong(LITTLE_END_FIRST, fp.get());
  bool wholeHeader = !std::feof(fp.get()) && !std::ferror(fp.get());
  if (!wholeHeader) std::printf("DIB_Load:bitmap file %s is shorter than its header says\n", path);
  STOP_UNLESS(wholeHeader, "DIB");
  long long storage = static_cast<long long>(bfSize) - FILE_HEADER_SIZE;
  // The check's text is the stop line's, exactly as written.
  // clang-format off
  STOP_UNLESS(!(storage<=0), "DIB");
  // clang-format on
  // The file must hold what bfSize claims; checked before the buffer is allocated.
  long here = std::ftell(fp.get());
  if (here >= 0 && std::fseek(fp.get(), 0, SEEK_END) == 0) {
    long long available = std::ftell(fp.get()) - here;
    std::fseek(fp.get(), here, SEEK_SET);
    if (available < storage)
      std::printf("DIB_Load:bitmap file %s is shorter than its header says\n", path);
    STOP_UNLESS(available >= storage, "DIB");
  }
  std::unique_ptr<unsigned char, BlockFreer> bmp(
      static_cast<unsigned char*>(std::malloc(static_cast<size_t>(storage))));
  if (!bmp) std::printf("DIB_Load :cannot load file: %s out of store\n", path);
  STOP_UNLESS(bmp, "DIB");
  size_t got = std::fread(bmp.get(), 1, static_cast<size_t>(storage), fp.get());
  if (got != static_cast<size_t>(storage))
    std::printf("DIB_Load:bitmap file %s is shorter than its header says\n", path);
  STOP_UNLESS(got == static_cast<size_t>(storage), "DIB");
  uint32_t infoSize = storage >= 4 ? storedLong(bmp.get()) : 0;
  if (bigEndian && storage >= DIB_INFO_SIZE) {
    swapLongs(reinterpret_cast<unsigned int*>(bmp.get()), 3);          // biSize, biWidth, biHeight
    swapShorts(reinterpret_cast<unsigned short*>(bmp.get() + 12), 2);  // biPlanes, biBitCount
    swapLongs(reinterpret_cast<unsigned int*>(bmp.get() + 16),
              6);  // biCompression .. biClrImportant
  }
  uint64_t rows = checkLayout(path, bmp.get(), storage, infoSize, bfOffBits);
  // Rows found past a gap move up to the end of the info header, where every reader of the
  // buffer takes them from.
  uint64_t headerEnd = static_cast<uint64_t>(dibPixelOffset(bmp.get()));
  if (rows != headerEnd)
    std::memmove(bmp.get() + headerEnd, bmp.get() + rows, static_cast<size_t>(storage) - rows);
  exchangeRedBlue(bmp.get());
  return bmp.release();
}
