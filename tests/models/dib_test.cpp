/*
 * Writes small bitmap files into a temporary directory and checks what DIB_Load makes of them. The
 * fixture images come from pixel formulas, so the tests recompute the expected bytes rather than
 * keep a second copy. A good file comes back as one heap block, the info header followed directly
 * by the rows, with red and blue exchanged and the row padding kept. The death tests change a good
 * file or build one with an unsupported header, then expect the process to exit with a given
 * message and failed check. The remaining tests call the header and byte-order helpers directly.
 */
#include "models/dib.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/bmp_file.h"
#include "tests/support/stop_line.h"
#include "tests/support/temp_dir.h"

namespace {

// A stored (blue, green, red) pixel of the test images.
unsigned char storedB(int x) { return static_cast<unsigned char>(x * 7 + 1); }
// Blue depends only on the column, green only on the row and red on both, so exchanged channels or
// misplaced rows show up as wrong values. The casts wrap modulo 256: column 37 gives blue 37 * 7 +
// 1 = 260, stored as 4.
unsigned char storedG(int y) { return static_cast<unsigned char>(y * 5 + 2); }
unsigned char storedR(int x, int y) { return static_cast<unsigned char>(x + y + 100); }
constexpr unsigned char PAD = 0xEE;

std::string testBmp(int width, int height) {
  return ::bmp24(
      width, height,
      [](int x, int y, unsigned char* b, unsigned char* g, unsigned char* r) {
        *b = storedB(x);
        *g = storedG(y);
        *r = storedR(x, y);
      },
      PAD);
}
int stride(int width) { return bmpStride(width); }
constexpr int F_SIZE = BMP_F_SIZE, F_OFF_BITS = BMP_F_OFF_BITS, F_INFO_SIZE = BMP_F_INFO_SIZE,
              F_WIDTH = BMP_F_WIDTH, F_HEIGHT = BMP_F_HEIGHT, F_BITS = BMP_F_BITS,
              F_COMPRESSION = BMP_F_COMPRESSION;

class DibTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so files written by one test are not in
  // the directory object of the next.
  TempDir dir;
};

TEST_F(DibTest, LoadsRowsWithRedAndBlueExchangedPaddingKept) {
  // The widths cover every possible padding, since rows are rounded up to 4 bytes: width 64 needs
  // 0 bytes, width 1 needs 1 (3 to 4), width 2 needs 2 (6 to 8) and width 3 needs 3 (9 to 12).
  const int sizes[][2] = {{64, 64}, {1, 3}, {2, 2}, {3, 5}, {5, 1}, {7, 4}, {256, 2}};
  for (const auto& s : sizes) {
    int w = s[0], h = s[1];
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    std::string file = testBmp(w, h);
    std::string path = dir.write("t.bmp", file);
    unsigned char* bmp = DIB_Load(path.c_str());
    ASSERT_NE(bmp, nullptr);
    // On a little-endian host the info header is left exactly as read.
    if (!isBigEndianHost()) {
      EXPECT_EQ(std::memcmp(bmp, file.data() + 14, 40), 0);
    }
    EXPECT_EQ(dibLong(bmp, DIB_WIDTH), w);
    EXPECT_EQ(dibLong(bmp, DIB_HEIGHT), h);
    // Mismatches are counted and asserted once per image, so a broken loader gives one failure
    // instead of thousands. A pixel adds at most 1, however many of its channels differ.
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bmp + 40 + y * stride(w);
      for (int x = 0; x < w; ++x)
        wrong += row[3 * x] != storedR(x, y) || row[3 * x + 1] != storedG(y) ||
                 row[3 * x + 2] != storedB(x);
      for (int p = w * 3; p < stride(w); ++p) wrong += row[p] != PAD;
    }
    EXPECT_EQ(wrong, 0);
    // The caller owns the returned buffer and releases it with free, not delete.
    std::free(bmp);
  }
}

// Where the rows are found: at bfOffBits when it lies inside the file at or after the end
// of the info header, else right after the info header. In the buffer they always start at
// dibPixelOffset, with the info header left as read. Header bytes past the first 40 and the
// bytes of a gap are all FILL, which shows up if read as pixels.
TEST_F(DibTest, TakesTheRowsFromTheirOffsetAfterHeadersOfAnySupportedSize) {
  constexpr unsigned char FILL = 0x5A;
  struct Case {
    const char* label;
    uint32_t infoSize;
    size_t gap;
    long long offBits;  // -1: as the layout makes it
  };
  // The fallback cases sit on both sides of the valid range. With a 124-byte header the rows
  // cannot start before 14 + 124 = 138, so 114 is refused; in the plain 40-byte file 14 + 40 + 48
  // = 102 is the file size itself, where no row byte is left.
  const Case cases[] = {
      {"40-byte header", 40, 0, -1},
      {"V4 header", 108, 0, -1},
      {"V5 header", 124, 0, -1},
      {"gap after the header", 40, 16, -1},
      {"odd gap after a V5 header", 124, 7, -1},
      {"bfOffBits 0", 40, 0, 0},
      {"bfOffBits 0 after a V5 header", 124, 0, 0},
      {"bfOffBits inside the header", 124, 0, 14 + 100},
      {"bfOffBits inside the file header", 40, 0, 10},
      {"bfOffBits at the end of the file", 40, 0, 14 + 40 + 4 * 12},
      {"bfOffBits far beyond the file", 108, 0, 0xffffffffLL},
  };
  const int w = 3, h = 4;  // rows of 9 pixel bytes and 3 of padding
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string file = bmpWithLayout(testBmp(w, h), c.infoSize, c.gap, FILL);
    // The offset is patched after the layout is built, so the rows stay right after the header
    // while the field points elsewhere.
    if (c.offBits >= 0) putLong(file, F_OFF_BITS, static_cast<uint32_t>(c.offBits));
    dir.write("t.bmp", file);
    // The bare name is found only while the temporary directory is the working directory.
    unsigned char* bmp = DIB_Load("t.bmp");
    ASSERT_NE(bmp, nullptr);
    // A gap in the file is not carried into the buffer: with 16 gap bytes after a 40-byte header
    // the rows still start at 40. This is an ASSERT because the row checks below index from this
    // offset.
    ASSERT_EQ(dibPixelOffset(bmp), c.infoSize);
    if (!isBigEndianHost()) {
      EXPECT_EQ(std::memcmp(bmp, file.data() + 14, c.infoSize), 0);
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* row = bmp + dibPixelOffset(bmp) + y * stride(w);
      for (int x = 0; x < w; ++x)
        wrong += row[3 * x] != storedR(x, y) || row[3 * x + 1] != storedG(y) ||
                 row[3 * x + 2] != storedB(x);
      for (int p = w * 3; p < stride(w); ++p) wrong += row[p] != PAD;
    }
    EXPECT_EQ(wrong, 0);
    std::free(bmp);
  }
}

// A 24-bit file with the 12-byte core header: 16-bit width and height, planes, bits.
std::string coreHeaderBmp(int width, int height) {
  // Even the 1 x 1 image gets a full padded row, so its file has 14 + 12 + 4 = 30 bytes.
  int rows = stride(width) * height;
  std::string f(static_cast<size_t>(14 + 12 + rows), '\x33');
  f[0] = 'B';
  f[1] = 'M';
  putLong(f, F_SIZE, static_cast<uint32_t>(f.size()));
  putLong(f, 6, 0);
  putLong(f, F_OFF_BITS, 14 + 12);
  putLong(f, F_INFO_SIZE, 12);
  // Width and height take two bytes each here, so the fields after them sit at other offsets than
  // in the 40-byte header and the F_ constants for them do not apply.
  putShort(f, 18, static_cast<uint16_t>(width));
  putShort(f, 20, static_cast<uint16_t>(height));
  putShort(f, 22, 1);
  putShort(f, 24, 24);
  return f;
}

TEST(DibPixelOffsetTest, StepsOverThePaletteOfSmallDepths) {
  struct Case {
    int bits;
    uint32_t clrUsed;
    long long offset;
  };
  // A palette entry takes 4 bytes. At 8 bits a count of 0 means the full 256 entries, 1024 bytes,
  // while a count of 16 gives 64. At 24 bits the count adds nothing to the offset, even when it is
  // 16.
  const Case cases[] = {{24, 0, 40},      {24, 16, 40},    {32, 0, 40},    {8, 0, 40 + 1024},
                        {8, 16, 40 + 64}, {4, 0, 40 + 64}, {1, 0, 40 + 8}, {1, 2, 40 + 8}};
  for (const Case& c : cases) {
    std::string f = testBmp(1, 1);
    putShort(f, F_BITS, static_cast<uint16_t>(c.bits));
    putLong(f, BMP_F_CLR_USED, c.clrUsed);
    EXPECT_EQ(dibPixelOffset(reinterpret_cast<const unsigned char*>(f.data() + 14)), c.offset)
        << c.bits << " bits, " << c.clrUsed << " colours used";
  }
}

TEST(DibByteOrderTest, ReadsAndSwapsInEitherOrder) {
  const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc};
  // The stream is opened for reading only, so the bytes behind the const_cast are not written.
  FILE* in = fmemopen(const_cast<unsigned char*>(bytes), sizeof bytes, "rb");
  // With 0 the first byte read is the lowest, with 1 it is the highest. The expected values are
  // the same on either kind of host.
  EXPECT_EQ(readLong(0, in), 0x78563412u);
  EXPECT_EQ(readShort(0, in), 0xbc9au);
  std::rewind(in);
  EXPECT_EQ(readLong(1, in), 0x12345678u);
  EXPECT_EQ(readShort(1, in), 0x9abcu);
  EXPECT_EQ(readShort(0, in), 0u);  // past the end
  std::fclose(in);

  unsigned short shorts[2] = {0x1234, 0xabcd};
  // The count is in elements, not bytes. The swapLongs call below passes 1 for an array of two to
  // show that the second element is left alone.
  swapShorts(shorts, 2);
  EXPECT_EQ(shorts[0], 0x3412);
  EXPECT_EQ(shorts[1], 0xcdab);
  unsigned int longs[2] = {0x12345678u, 0x01020304u};
  swapLongs(longs, 1);
  EXPECT_EQ(longs[0], 0x78563412u);
  EXPECT_EQ(longs[1], 0x01020304u);
  EXPECT_EQ(isBigEndianHost(), __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? 1 : 0);
}

using DibDeathTest = DibTest;

// Every file that cannot become a correct texture stops before anything is uploaded.
TEST_F(DibDeathTest, BadFilesStopWithTheirLine) {
  struct Case {
    const char* label;
    std::string file;
    std::string console, check;
  };
  // The string is taken by value, so the good file stays unchanged and calls can be nested. The
  // bit depth needs the short form, because a 4-byte write would run into the compression field
  // behind it.
  auto with = [](std::string f, int at, uint32_t v, bool isShort = false) {
    if (isShort)
      putShort(f, at, static_cast<uint16_t>(v));
    else
      putLong(f, at, v);
    return f;
  };
  const std::string good = testBmp(4, 4);
  const std::string sized = "DIB_Load:bitmap file t.bmp has a zero or negative size ";
  // The good file has 54 + 48 = 102 bytes, so 54 + 47 is one byte short, and rows starting at 58
  // would end at 106. The two largest positive sizes need about 1.4e19 bytes, more than a signed
  // 64-bit product holds. The 1 x 1 core file has only 16 bytes after its file header, so
  // expecting "supported" there also fixes the order: the header size is judged before its
  // completeness.
  const Case cases[] = {
      {"bfSize 14", with(good, F_SIZE, 14), "", "!(storage<=0)"},
      {"bfSize below 14", with(good, F_SIZE, 3), "", "!(storage<=0)"},
      {"header cut short", good.substr(0, 9),
       "DIB_Load:bitmap file t.bmp is shorter than its header says\n", "wholeHeader"},
      {"file shorter than bfSize", good.substr(0, good.size() - 1),
       "DIB_Load:bitmap file t.bmp is shorter than its header says\n", "available >= storage"},
      {"bfSize at 4 GB", with(good, F_SIZE, 0xffffffffu),
       "DIB_Load:bitmap file t.bmp is shorter than its header says\n", "available >= storage"},
      {"no whole info header", with(good, F_SIZE, 14 + 39),
       "DIB_Load:bitmap file t.bmp has no complete info header\n", "hasInfo"},
      {"bfSize too small for the rows", with(good, F_SIZE, 54 + 47),
       "DIB_Load:bitmap file t.bmp is too small for its 4 x 4 pixels\n", "fits"},
      {"product of the sizes overflows",
       with(with(good, F_WIDTH, 0x7fffffff), F_HEIGHT, 0x7fffffff),
       "DIB_Load:bitmap file t.bmp is too small for its 2147483647 x 2147483647 pixels\n", "fits"},
      {"zero width", with(good, F_WIDTH, 0), sized + "0 x 4\n", "positive"},
      {"zero height", with(good, F_HEIGHT, 0), sized + "4 x 0\n", "positive"},
      {"top-down rows", with(good, F_HEIGHT, static_cast<uint32_t>(-4)), sized + "4 x -4\n",
       "positive"},
      {"run-length compressed", with(good, F_COMPRESSION, 1),
       "DIB_Load:bitmap file t.bmp is compressed (method 1); only uncompressed images load\n",
       "compression == 0"},
      {"8 bits", with(good, F_BITS, 8, true),
       "DIB_Load:bitmap file t.bmp has 8 bits per pixel; only 24-bit images load\n", "bits == 24"},
      {"32 bits", with(good, F_BITS, 32, true),
       "DIB_Load:bitmap file t.bmp has 32 bits per pixel; only 24-bit images load\n", "bits == 24"},
      {"12-byte core header", coreHeaderBmp(4, 4),
       "DIB_Load:bitmap file t.bmp has a 12-byte info header, which is not supported; only "
       "headers of 40 bytes or more load\n",
       "supported"},
      {"core header of a 1 x 1 image", coreHeaderBmp(1, 1),
       "DIB_Load:bitmap file t.bmp has a 12-byte info header, which is not supported; only "
       "headers of 40 bytes or more load\n",
       "supported"},
      {"biSize 0", with(good, F_INFO_SIZE, 0),
       "DIB_Load:bitmap file t.bmp has a 0-byte info header, which is not supported; only "
       "headers of 40 bytes or more load\n",
       "supported"},
      {"info header larger than the file", with(good, F_INFO_SIZE, 4096),
       "DIB_Load:bitmap file t.bmp has no complete info header\n", "hasInfo"},
      {"rows from bfOffBits run past the end", with(good, F_OFF_BITS, 54 + 4),
       "DIB_Load:bitmap file t.bmp is too small for its 4 x 4 pixels\n", "fits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.write("t.bmp", c.file);
    EXPECT_EXIT(
        {
          dup2(2, 1);
          DIB_Load("t.bmp");
        },
        testing::ExitedWithCode(EXIT_FAILURE), stopOutput(c.console, c.check, "DIB"));
  }
  // A missing file has no contents to vary, so it stands outside the table.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        DIB_Load("absent.bmp");
      },
      testing::ExitedWithCode(EXIT_FAILURE),
      stopOutput("DIB_Load:cannot open bitmap file: absent.bmp\n", "fp", "DIB"));
}

}  // namespace
