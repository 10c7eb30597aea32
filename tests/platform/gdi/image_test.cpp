// Bitmaps, icons and image lists: decoding .bmp and .ico bytes made here, block transfers,
// mask transparency.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <array>
#include <cstring>
#include <deque>

#include "platform/base/resources.h"
#include "tests/platform/gdi/gdi_fixture.h"

using namespace gdi_test;

namespace {

// Builds .bmp, .ico, DIB and PNG bytes in memory, registers them as resources and loads them
// through the public calls, so that decoding is tested from bytes to pixels. The small writers
// put16 and put32 feed dib() and raw_dib(), whose output bmp_file(), ico_file() and ico_holding()
// wrap in file headers. register_bytes() stores the finished bytes for the rest of the run before
// registering them, and resource ids must differ between pictures unless a replacement is meant.
// Decoded pictures are read back through memory DCs, windows or icon_image(). The last test feeds
// headers with extreme sizes and expects null.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Appends the low 16 bits, low byte first: 0x7C00 becomes 0x00, 0x7C. Higher bits are dropped, and
// put32 relies on that order when it writes the low half before the high half.
void put16(std::vector<BYTE>& v, unsigned x) {
  v.push_back(static_cast<BYTE>(x));
  v.push_back(static_cast<BYTE>(x >> 8));
}
void put32(std::vector<BYTE>& v, unsigned x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}

using Pixels = std::function<COLORREF(int x, int y)>;

// A BITMAPINFOHEADER followed by the palette and the bottom-up rows, 24 or 4 bits per pixel.
// The 4-bit form uses a palette of the colours the picture needs (at most 16).
std::vector<BYTE> dib(int w, int h, int bpp, const Pixels& pixel, int height_factor = 1) {
  std::vector<COLORREF> palette;
  if (bpp == 4) {
    // Colours get their index in the order first met, row by row from the top. For strip_pixel
    // that is magenta 0, red 1, green 2, blue 3.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (std::find(palette.begin(), palette.end(), pixel(x, y)) == palette.end()) palette.push_back(pixel(x, y));
    // Filled up with black to exactly 16 entries, which the colour count in the header and the 64
    // palette bytes counted by bmp_file() both depend on.
    palette.resize(16, 0);
  }
  std::vector<BYTE> v;
  put32(v, 40);
  put32(v, w);
  // An icon's header counts the colour rows and the mask rows together, so ico_file() passes 2: a
  // 16 x 16 image states a height of 32. Only h colour rows are written here, and the caller
  // appends the mask.
  put32(v, h * height_factor);
  put16(v, 1);
  put16(v, bpp);
  put32(v, 0);
  put32(v, 0);
  put32(v, 2835);
  put32(v, 2835);
  put32(v, bpp == 4 ? 16 : 0);
  put32(v, 0);
  for (COLORREF c : palette) {
    v.push_back(GetBValue(c)), v.push_back(GetGValue(c)), v.push_back(GetRValue(c)), v.push_back(0);
  }
  // Rows are padded to 32 bits. Twelve pixels at 4 bits are 48 bits, rounded up to 2 units or 8
  // bytes; at 24 bits they are 288 bits, exactly 9 units or 36 bytes.
  int row_bytes = ((w * bpp + 31) / 32) * 4;
  // A positive height means bottom-up storage, so the last row goes first.
  for (int y = h - 1; y >= 0; --y) {
    std::vector<BYTE> row(static_cast<size_t>(row_bytes), 0);
    for (int x = 0; x < w; ++x) {
      COLORREF c = pixel(x, y);
      if (bpp == 24) {
        row[3 * x] = GetBValue(c), row[3 * x + 1] = GetGValue(c), row[3 * x + 2] = GetRValue(c);
      } else if (bpp == 32) {
        row[4 * x] = GetBValue(c), row[4 * x + 1] = GetGValue(c), row[4 * x + 2] = GetRValue(c), row[4 * x + 3] = 255;
      } else {
        auto index = static_cast<BYTE>(std::find(palette.begin(), palette.end(), c) - palette.begin());
        // Two pixels share a byte, the even x in the high half. The strip's top row begins with
        // indexes 0 and 1, which makes 0x01.
        row[x / 2] |= x % 2 ? index : static_cast<BYTE>(index << 4);
      }
    }
    v.insert(v.end(), row.begin(), row.end());
  }
  return v;
}

std::vector<BYTE> bmp_file(int w, int h, int bpp, const Pixels& pixel) {
  std::vector<BYTE> info = dib(w, h, bpp, pixel);
  std::vector<BYTE> v{'B', 'M'};
  put32(v, static_cast<unsigned>(14 + info.size()));
  put32(v, 0);
  // Where the pixels start: 54 without a palette, 118 with the 64-byte one. A DIB registered
  // without this file header carries no such offset, so the start has to follow from its header
  // and palette.
  put32(v, 14 + 40 + (bpp == 4 ? 64 : 0));
  v.insert(v.end(), info.begin(), info.end());
  return v;
}

// An .ico file with one 32-bit image per entry, each filled with one colour and with its
// top-left pixel transparent through the AND mask.
std::vector<BYTE> ico_file(const std::vector<std::pair<int, COLORREF>>& images) {
  std::vector<std::vector<BYTE>> blobs;
  for (const auto& [size, color] : images) {
    COLORREF c = color;
    std::vector<BYTE> blob = dib(
        size, size, 32, [c](int, int) { return c; }, 2);
    // The mask has one bit per pixel, padded to 4 bytes like the colour rows: 4 bytes for sizes 16
    // and 32, 8 bytes for 48.
    int mask_row = ((size + 31) / 32) * 4;
    for (int y = size - 1; y >= 0; --y) {
      std::vector<BYTE> row(static_cast<size_t>(mask_row), 0);
      // The leftmost pixel is the highest bit, and y = 0 is the last row appended because the mask
      // is bottom-up as well.
      if (y == 0) row[0] = 0x80;
      blob.insert(blob.end(), row.begin(), row.end());
    }
    // A transparent pixel needs zero alpha in a 32-bit image too.
    size_t top_left = 40 + static_cast<size_t>(size - 1) * size * 4;
    // The top row is stored last, after size - 1 others. For size 16 it starts at 40 + 15 * 16 * 4
    // = 1000, so the alpha byte changed is 1003.
    blob[top_left + 3] = 0;
    blobs.push_back(blob);
  }
  std::vector<BYTE> v;
  put16(v, 0);
  put16(v, 1);
  put16(v, static_cast<unsigned>(images.size()));
  // The first image follows the 6-byte header and one 16-byte entry for each image: 54 for three
  // images. The offsets grow in the order in which the blobs are appended after the loop, so the
  // two loops must keep the same order.
  unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // Width and height take one byte each. A size of 256 would be cut to 0, which is how the
    // format writes 256.
    v.push_back(static_cast<BYTE>(images[i].first));
    v.push_back(static_cast<BYTE>(images[i].first));
    v.push_back(0);
    v.push_back(0);
    put16(v, 1);
    put16(v, 32);
    put32(v, static_cast<unsigned>(blobs[i].size()));
    put32(v, offset);
    offset += static_cast<unsigned>(blobs[i].size());
  }
  for (const auto& b : blobs) v.insert(v.end(), b.begin(), b.end());
  return v;
}

// Registered resources must outlive their use.
const std::vector<BYTE>& keep(std::vector<BYTE> bytes) {
  // Nothing is taken out again, so the bytes live until the program ends. A deque's push_back
  // leaves references to earlier elements valid, which the returned reference needs.
  static std::deque<std::vector<BYTE>> kept;
  kept.push_back(std::move(bytes));
  return kept.back();
}

void register_bytes(UINT type, UINT id, std::vector<BYTE> bytes) {
  // Registration gets a pointer and a length, so it must be given the kept copy and not the
  // parameter, which dies on return.
  const std::vector<BYTE>& kept = keep(std::move(bytes));
  zelmor::register_resource(type, id, kept.data(), kept.size());
}

// Three 4 x 3 images: red, green and blue, each with a magenta pixel at its top-left.
COLORREF strip_pixel(int x, int y) {
  if (x % 4 == 0 && y == 0) return kMagenta;
  return x < 4 ? kRed : x < 8 ? kGreen : kBlue;
}

TEST_F(GdiTest, BitmapsDecodeFromBmpBytesWithOrWithoutFileHeader) {
  struct Case {
    UINT id;
    int bpp;
    bool file_header;
  };
  // Ids 303 and 304 hold the bare DIB and the other two the whole file. All four must decode to
  // the same picture.
  const Case cases[] = {{301, 24, true}, {302, 4, true}, {303, 4, false}, {304, 24, false}};
  for (const Case& c : cases) {
    std::vector<BYTE> bytes = c.file_header ? bmp_file(12, 3, c.bpp, strip_pixel) : dib(12, 3, c.bpp, strip_pixel);
    register_bytes(ZELMOR_RT_BITMAP, c.id, bytes);
    HBITMAP b = LoadBitmap(nullptr, MAKEINTRESOURCE(c.id));
    ASSERT_NE(b, nullptr) << c.id;
    BITMAP bm{};
    ASSERT_EQ(GetObject(b, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 12);
    EXPECT_EQ(bm.bmHeight, 3);
    EXPECT_EQ(bm.bmBitsPixel, c.bpp);
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, b);
    EXPECT_EQ(GetPixel(mem, 0, 0), kMagenta) << c.id;
    EXPECT_EQ(GetPixel(mem, 1, 2), kRed);
    EXPECT_EQ(GetPixel(mem, 11, 2), kBlue) << "rows run from the top";
    // The DC goes before the bitmap, so the bitmap is no longer selected anywhere when it is
    // deleted.
    DeleteDC(mem);
    DeleteObject(b);
  }
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(399)), nullptr) << "no such resource";
  // Begins like a .bmp file but ends after 5 bytes, well inside the 14-byte file header.
  std::vector<BYTE> junk{'B', 'M', 1, 2, 3};
  register_bytes(ZELMOR_RT_BITMAP, 398, junk);
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(398)), nullptr) << "bytes that do not decode";
}

// An .ico file whose one entry holds the bytes given.
std::vector<BYTE> ico_holding(const std::vector<BYTE>& image) {
  std::vector<BYTE> v;
  put16(v, 0);
  put16(v, 1);
  put16(v, 1);
  // The entry's width and height stay 0 whatever the image measures, so the entry does not tell
  // the real size.
  v.insert(v.end(), {0, 0, 0, 0});
  put16(v, 1);
  put16(v, 32);
  put32(v, static_cast<unsigned>(image.size()));
  // 22 is the 6-byte header plus the single 16-byte entry.
  put32(v, 22);
  v.insert(v.end(), image.begin(), image.end());
  return v;
}

// Bytes with 32-bit fields replaced: (offset, value) pairs.
std::vector<BYTE> with_fields(std::vector<BYTE> v, std::initializer_list<std::pair<size_t, unsigned>> fields) {
  for (auto [offset, value] : fields) {
    // Overwrites four bytes, low byte first, without changing the length. The offset must leave
    // room for all four. The vector is a copy, so a caller's case table stays as it was.
    for (int i = 0; i < 4; ++i) v[offset + static_cast<size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
  }
  return v;
}

// A DIB put together field by field: a BITMAPINFOHEADER of the size given (or a
// BITMAPCOREHEADER when header_size is 12), then extra (masks and palette) and the rows as
// stored. height is the header's, twice the picture's for an icon image.
std::vector<BYTE> raw_dib(unsigned header_size, int w, int h, int bpp, unsigned compression, unsigned colors,
                          const std::vector<BYTE>& extra, const std::vector<BYTE>& rows) {
  std::vector<BYTE> v;
  put32(v, header_size);
  auto width = static_cast<unsigned>(w), height = static_cast<unsigned>(h), depth = static_cast<unsigned>(bpp);
  if (header_size == 12) {
    // The core header is the 4-byte size and four 16-bit fields, 12 bytes in all. It has no
    // compression or colour count, so those two arguments go unused.
    for (unsigned field : {width, height, 1u, depth}) put16(v, field);
  } else {
    // A negative height keeps its bit pattern through the unsigned cast: -2 is written as
    // 0xFFFFFFFE, which marks a top-down picture.
    put32(v, width), put32(v, height), put16(v, 1), put16(v, depth);
    put32(v, compression);
    for (unsigned field : {0u, 2835u, 2835u, colors, 0u}) put32(v, field);
    // Does nothing for a 40-byte header. For 56 bytes it adds 16 zero bytes, the room for four
    // masks that with_fields() fills in at offsets 40 to 52.
    v.resize(header_size, 0);
  }
  v.insert(v.end(), extra.begin(), extra.end());
  v.insert(v.end(), rows.begin(), rows.end());
  return v;
}

// Palette entries and colour masks as the bytes a DIB stores.
std::vector<BYTE> quads(std::initializer_list<COLORREF> colors) {
  std::vector<BYTE> v;
  // The order is blue, green, red and a zero byte, so red is stored as 0, 0, 255, 0.
  for (COLORREF c : colors) v.insert(v.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  return v;
}
std::vector<BYTE> words(std::initializer_list<unsigned> values) {
  std::vector<BYTE> v;
  for (unsigned x : values) put32(v, x);
  return v;
}

// The bitmap formats, each a 2 x 2 picture checked pixel by pixel from the top-left; rows are
// stored bottom-up unless the height is negative, and padded to 4 bytes.
TEST_F(GdiTest, BitmapsDecodeEveryDepthAndHeaderForm) {
  // In 5-5-5 the grey is 0x4210, with each channel at 16 of 31. Widened to 8 bits, 16 * 255 / 31
  // is about 132, or 0x84.
  constexpr COLORREF kGrey = RGB(0x84, 0x84, 0x84), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
  // The row bytes are read from the bottom. In the 1-bit case 0x40 is bits 0, 1, so the bottom row
  // is red, blue; 0x80 is bits 1, 0, so the top row is blue, red. In the first 4-bit case 0x15 is
  // index 1, green, then index 5, which the palette of 2 lacks, so black is expected.
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    std::array<COLORREF, 4> pixels;  // top-left, top-right, bottom-left, bottom-right
    int bpp;                         // as GetObject tells it
  } cases[] = {
      {"1 bit",
       raw_dib(40, 2, 2, 1, 0, 0, quads({kRed, kBlue}), {0x40, 0, 0, 0, 0x80, 0, 0, 0}),
       {kBlue, kRed, kRed, kBlue},
       1},
      {"4 bits, an index past a palette of 2 reads as black",
       raw_dib(40, 2, 2, 4, 0, 2, quads({kRed, kGreen}), {0x15, 0, 0, 0, 0x01, 0, 0, 0}),
       {kRed, kGreen, kGreen, kBlack},
       4},
      {"8 bits, top-down",
       raw_dib(40, 2, -2, 8, 0, 3, quads({kRed, kGreen, kBlue}), {0, 1, 0, 0, 2, 0, 0, 0}),
       {kRed, kGreen, kBlue, kRed},
       8},
      {"16 bits, 5-5-5",
       raw_dib(40, 2, 2, 16, 0, 0, {}, {0x1F, 0, 0x10, 0x42, 0, 0x7C, 0xE0, 0x03}),
       {kRed, kGreen, kBlue, kGrey},
       16},
      {"16 bits, 5-6-5 masks after the header",
       raw_dib(40, 2, 2, 16, 3, 0, words({0xF800, 0x07E0, 0x001F}), {0, 0, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07}),
       {kRed, kGreen, kBlack, kWhite},
       16},
      {"24 bits",
       raw_dib(40, 2, 2, 24, 0, 0, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0}),
       {kBlue, kWhite, kRed, kGreen},
       24},
      {"32 bits: the fourth byte is no alpha",
       raw_dib(40, 2, 2, 32, 0, 0, {}, {0, 0, 255, 0, 0, 255, 0, 0x80, 255, 0, 0, 0xFF, 0, 0, 0, 0}),
       {kBlue, kBlack, kRed, kGreen},
       32},
      {"32 bits, masks inside a later header (blue in the low byte), all-zero alpha",
       with_fields(raw_dib(56, 2, 2, 32, 3, 0, {}, {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 255, 255, 255, 0}),
                   {{40, 0x000000FFu}, {44, 0x0000FF00u}, {48, 0x00FF0000u}, {52, 0xFF000000u}}),
       {kBlue, kWhite, kRed, kGreen},
       32},
      {"core header, 4 bits, 3-byte palette entries",
       raw_dib(12, 2, 2, 4, 0, 0,
               [] {
                 std::vector<BYTE> p(48, 0);
                 // Sets the red byte of entry 1, the green byte of entry 2 and the blue byte of
                 // entry 15; the others stay black. Row byte 0x12 is then red, green at the
                 // bottom, and 0xF0 is blue, black at the top.
                 p[3 * 1 + 2] = 255, p[3 * 2 + 1] = 255, p[3 * 15] = 255;
                 return p;
               }(),
               {0x12, 0, 0, 0, 0xF0, 0, 0, 0}),
       {kBlue, kBlack, kRed, kGreen},
       4},
  };
  UINT id = 330;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The id is raised before use, so the nine cases take 331 to 339 and stay clear of 350 and 351
    // below.
    register_bytes(ZELMOR_RT_BITMAP, ++id, c.bytes);
    HBITMAP b = LoadBitmap(nullptr, MAKEINTRESOURCE(id));
    ASSERT_NE(b, nullptr);
    BITMAP bm{};
    GetObject(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, c.bpp);
    HDC mem = CreateCompatibleDC(nullptr);
    SelectObject(mem, b);
    EXPECT_EQ(
        (std::array<COLORREF, 4>{GetPixel(mem, 0, 0), GetPixel(mem, 1, 0), GetPixel(mem, 0, 1), GetPixel(mem, 1, 1)}),
        c.pixels);
    DeleteDC(mem);
    DeleteObject(b);
  }
  // Index 5 is the 24-bit case. Its rows are 6 bytes of colour and 2 of padding, so the byte cut
  // off is only padding, yet the load must still fail. Adding or moving cases shifts this index
  // and the 4 used below.
  std::vector<BYTE> whole = cases[5].bytes;
  register_bytes(ZELMOR_RT_BITMAP, 350, std::vector<BYTE>(whole.begin(), whole.end() - 1));
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(350)), nullptr) << "a row short of one byte";
  // Offset 40 is the red mask behind the 40-byte header. 0xF00F has bits 0 to 3 and 12 to 15 set
  // with a gap between.
  register_bytes(ZELMOR_RT_BITMAP, 351, with_fields(cases[4].bytes, {{40, 0xF00F}}));
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(351)), nullptr) << "a mask of two runs of bits";
}

// Icon images: the AND mask makes pixels transparent below 32 bits; 32-bit images carry their
// own alpha, and only an image whose alpha is zero throughout falls back to the mask.
TEST_F(GdiTest, IconImagesTakeTransparencyFromTheMaskOrTheirAlpha) {
  const std::vector<BYTE> mask{0x40, 0, 0, 0, 0x80, 0, 0, 0};  // top-left and bottom-right
  const struct {
    const char* name;
    std::vector<BYTE> image;
    std::array<std::uint32_t, 4> argb;  // top-left, top-right, bottom-left, bottom-right
  } cases[] = {
      {"4 bits with a mask",
       raw_dib(
           40, 2, 4, 4, 0, 0,
           [] {
             auto p = quads({kRed, kGreen, kBlue});
             // The header's colour count is 0, which at 4 bits means the full 16 entries, so three
             // colours are padded to 64 bytes.
             p.resize(64, 0);
             return p;
           }(),
           [&] {
             // The bottom row 0x20 is blue, red and the top row 0x01 is red, green. The mask hides
             // both reds, bottom-right and top-left, which leaves green and blue.
             std::vector<BYTE> rows{0x20, 0, 0, 0, 0x01, 0, 0, 0};
             rows.insert(rows.end(), mask.begin(), mask.end());
             return rows;
           }()),
       {0x00000000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u}},
      {"32 bits with alpha: the mask is not used",
       raw_dib(40, 2, 4, 32, 0, 0, {},
               [&] {
                 // The top-left blue has alpha 0x80 although the mask marks that pixel
                 // transparent. It must come out half opaque, which shows that the mask was
                 // ignored.
                 std::vector<BYTE> rows{0, 0, 255, 255, 0, 255, 0, 0, 255, 0, 0, 0x80, 0, 0, 0, 0};
                 rows.insert(rows.end(), mask.begin(), mask.end());
                 return rows;
               }()),
       {0x800000FFu, 0x00000000u, 0xFFFF0000u, 0x00000000u}},
      {"32 bits with all-zero alpha: the mask is",
       raw_dib(40, 2, 4, 32, 0, 0, {},
               [&] {
                 // The fourth byte of every pixel is 0, which taken as alpha would make the whole
                 // icon invisible. The mask decides instead and leaves the top-right red and the
                 // bottom-left blue opaque.
                 std::vector<BYTE> rows{255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0};
                 rows.insert(rows.end(), mask.begin(), mask.end());
                 return rows;
               }()),
       {0x00000000u, 0xFFFF0000u, 0xFF0000FFu, 0x00000000u}},
  };
  UINT id = 360;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    register_bytes(ZELMOR_RT_ICON_FILE, ++id, ico_holding(c.image));
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(id));
    ASSERT_NE(icon, nullptr);
    std::vector<std::uint32_t> argb;
    int width = 0, height = 0;
    ASSERT_TRUE(zelmor::icon_image(icon, 2, &argb, &width, &height));
    ASSERT_EQ(argb.size(), 4u);
    std::array<std::uint32_t, 4> seen{};
    // The colour under a transparent pixel is not part of the contract, so it is zeroed before the
    // comparison.
    for (size_t i = 0; i < 4; ++i) seen[i] = argb[i] >> 24 ? argb[i] : 0;  // transparent: colour unseen
    EXPECT_EQ(seen, c.argb);
    DestroyIcon(icon);
  }
  std::vector<BYTE> short_mask = cases[0].image;
  short_mask.pop_back();
  register_bytes(ZELMOR_RT_ICON_FILE, 369, ico_holding(short_mask));
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(369)), nullptr) << "a mask short of one byte";
}

TEST_F(GdiTest, BitBltCopiesAMemoryBitmapOntoAWindow) {
  HWND w = top(60, 40);
  zelmor::test::pump_until_idle();
  HDC hdc = GetDC(w);
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP b = CreateCompatibleBitmap(hdc, 10, 10);
  HGDIOBJ old = SelectObject(mem, b);
  RECT all{0, 0, 10, 10};
  HBRUSH green = CreateSolidBrush(kGreen);
  FillRect(mem, &all, green);
  SetPixel(mem, 9, 9, kRed);
  EXPECT_TRUE(BitBlt(hdc, 20, 10, 10, 10, mem, 0, 0, SRCCOPY));
  // The source is the lower right 5 x 5 of the square just copied. Its red pixel at (29, 19) lands
  // on (4, 4), so this also depends on the first transfer.
  EXPECT_TRUE(BitBlt(hdc, 0, 0, 5, 5, hdc, 25, 15, SRCCOPY)) << "a window onto itself";
  // Puts the first bitmap back, so that b is selected in no DC when it is deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(b);
  DeleteObject(green);
  ReleaseDC(w, hdc);
  EXPECT_EQ(px(w, 20, 10), kGreen);
  EXPECT_EQ(px(w, 29, 19), kRed);
  EXPECT_EQ(px(w, 30, 10), kWhite);
  EXPECT_EQ(px(w, 4, 4), kRed);
  EXPECT_EQ(px(w, 0, 0), kGreen);
}

TEST_F(GdiTest, ImageListCutsAStripAndMakesTheMaskColourTransparent) {
  register_bytes(ZELMOR_RT_BITMAP, 310, bmp_file(12, 3, 4, strip_pixel));
  // The cell width is 4, so the 12-pixel strip gives three images, 0 to 2. Their height is the
  // bitmap's own.
  HIMAGELIST list = ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(310), 4, 1, kMagenta);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  int cx = 0, cy = 0;
  EXPECT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
  EXPECT_EQ(cx, 4);
  EXPECT_EQ(cy, 3);

  HWND w = top(40, 20);
  zelmor::test::pump_until_idle();
  draw(w, [&](HDC hdc) {
    EXPECT_TRUE(ImageList_Draw(list, 1, hdc, 10, 5, ILD_TRANSPARENT));
    EXPECT_TRUE(ImageList_Draw(list, 2, hdc, 20, 5, ILD_NORMAL));
    EXPECT_FALSE(ImageList_Draw(list, 3, hdc, 0, 0, ILD_NORMAL)) << "no such image";
  });
  EXPECT_EQ(px(w, 10, 5), kWhite) << "the mask colour shows the background";
  EXPECT_EQ(px(w, 11, 5), kGreen);
  EXPECT_EQ(px(w, 13, 7), kGreen);
  EXPECT_EQ(px(w, 20, 5), kWhite);
  EXPECT_EQ(px(w, 23, 7), kBlue);
  EXPECT_EQ(px(w, 14, 5), kWhite) << "images are cx wide";

  // The same strip through ImageList_Add with a monochrome mask: white is transparent.
  HBITMAP image = LoadBitmap(nullptr, MAKEINTRESOURCE(310));
  // CreateBitmap takes rows from the top, padded to 16 bits, unlike the bottom-up 4-byte rows of a
  // DIB. Three rows of 2 bytes make 6.
  std::vector<BYTE> mask_bits(2 * 3, 0);  // rows of 12 bits padded to 16
  mask_bits[0] = 0x88;                    // x = 0 and x = 4 on the first row
  mask_bits[1] = 0x80;                    // x = 8
  HBITMAP mask = CreateBitmap(12, 3, 1, 1, mask_bits.data());
  HIMAGELIST masked = ImageList_Create(4, 3, ILC_COLOR24 | ILC_MASK, 3, 1);
  // The result is the index of the first image added: 0 for the first strip, then 3 for the
  // second, as each strip adds three.
  EXPECT_EQ(ImageList_Add(masked, image, mask), 0);
  EXPECT_EQ(ImageList_Add(masked, image, nullptr), 3);
  draw(w, [&](HDC hdc) {
    ImageList_Draw(masked, 0, hdc, 30, 5, ILD_TRANSPARENT);
    // Image 3 is the red one again, this time without a mask, so its magenta corner is drawn as a
    // colour.
    ImageList_Draw(masked, 3, hdc, 35, 5, ILD_TRANSPARENT);
  });
  EXPECT_EQ(px(w, 30, 5), kWhite);
  EXPECT_EQ(px(w, 31, 5), kRed);
  EXPECT_EQ(px(w, 35, 5), kMagenta) << "added without a mask";

  EXPECT_TRUE(ImageList_Destroy(list));
  // From here on the stale handle must be refused by each call: FALSE, a count of 0 and -1.
  EXPECT_FALSE(ImageList_Destroy(list));
  EXPECT_EQ(ImageList_GetImageCount(list), 0);
  EXPECT_EQ(ImageList_Add(list, image, nullptr), -1);
  ImageList_Destroy(masked);
  DeleteObject(image);
  DeleteObject(mask);
}

TEST_F(GdiTest, IconsKeepEveryImageAndDrawTheSizeAsked) {
  register_bytes(ZELMOR_RT_ICON_FILE, 320, ico_file({{16, kRed}, {32, kGreen}, {48, kBlue}}));
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(320));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(zelmor::icon_sizes(icon), (std::vector<int>{16, 32, 48}));

  std::vector<std::uint32_t> argb;
  int width = 0, height = 0;
  // 20 is 4 away from 16 and 12 away from 32, so the smaller image is chosen. 40 below is 8 away
  // from both 32 and 48.
  ASSERT_TRUE(zelmor::icon_image(icon, 20, &argb, &width, &height));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(argb[1], 0xFFFF0000u) << "opaque red, 0xAARRGGBB";
  EXPECT_EQ(argb[0] >> 24, 0u) << "the masked pixel is transparent";
  ASSERT_TRUE(zelmor::icon_image(icon, 40, &argb, &width, &height));
  EXPECT_EQ(width, 48) << "ties go to the larger image";

  HWND w = top(120, 60);
  zelmor::test::pump_until_idle();
  draw(w, [&](HDC hdc) {
    EXPECT_TRUE(DrawIcon(hdc, 0, 0, icon));
    // Covers x 40 to 55 and y 0 to 15. The red at (55, 15) shows that the 16-pixel image was used
    // and not a shrunken green or blue one.
    EXPECT_TRUE(DrawIconEx(hdc, 40, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
  });
  EXPECT_EQ(px(w, 31, 31), kGreen) << "DrawIcon draws the 32 x 32 image";
  EXPECT_EQ(px(w, 32, 32), kWhite);
  EXPECT_EQ(px(w, 0, 0), kWhite) << "transparent pixel";
  EXPECT_EQ(px(w, 55, 15), kRed);

  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(320)), icon) << "a resource's icon is shared";
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  draw(w, [&](HDC hdc) { EXPECT_FALSE(DrawIcon(hdc, 0, 0, icon)); });
  HICON again = LoadIcon(nullptr, MAKEINTRESOURCE(320));
  EXPECT_NE(again, nullptr) << "a destroyed shared icon loads anew";
  EXPECT_NE(again, icon);
  // Registers other bytes under the same id while the icon loaded from the old ones still exists,
  // so the shared icon must not be handed out again.
  register_bytes(ZELMOR_RT_ICON_FILE, 320, ico_file({{16, kBlue}}));
  HICON replaced = LoadIcon(nullptr, MAKEINTRESOURCE(320));
  EXPECT_NE(replaced, again) << "new bytes for the resource load a new icon";
  EXPECT_EQ(zelmor::icon_sizes(replaced), (std::vector<int>{16}));
  DestroyIcon(replaced);
  EXPECT_FALSE(zelmor::icon_image(icon, 32, &argb, &width, &height));
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(329)), nullptr);
  EXPECT_NE(LoadIcon(nullptr, IDI_APPLICATION), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Hostile image files

// A PNG file of a w x h opaque red picture, as gdk-pixbuf writes it.
std::vector<BYTE> png_file(int w, int h) {
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, w, h);
  // The fill value is red, green, blue, alpha from the high byte down, so this is red, unlike the
  // 0xAARRGGBB values of icon_image().
  gdk_pixbuf_fill(picture, 0xFF0000FFu);
  gchar* buffer = nullptr;
  gsize size = 0;
  EXPECT_TRUE(gdk_pixbuf_save_to_buffer(picture, &buffer, &size, "png", nullptr, nullptr));
  // Copied before g_free, because the buffer belongs to the caller and is released right after.
  std::vector<BYTE> bytes(buffer, buffer + size);
  g_free(buffer);
  g_object_unref(picture);
  return bytes;
}

// A 4 x 4 24-bit .bmp file with one 32-bit field of its headers replaced.
std::vector<BYTE> bmp_with(size_t offset, unsigned value) {
  // Offsets count from the start of the file, with its 14-byte header: 10 is the pixel offset, 14
  // the header size, 22 the height and 46 the number of palette colours.
  return with_fields(bmp_file(4, 4, 24, [](int, int) { return kRed; }), {{offset, value}});
}

// Files that claim, or hold, pictures too large for a drawing surface, and headers whose
// fields would have the decoder ask for gigabytes: every one is refused, the program lives
// on. (In the sanitizer build a single allocation over 1 GB is an error of its own.)
TEST_F(GdiTest, ImagesTooLargeOrWithBogusHeadersAreRefused) {
  // The icon cases patch a bare DIB, so their offsets are 14 lower than those of bmp_with(): 4 is
  // the width, 8 the height and 32 the palette count. The height of 40000 is twice 20000 because
  // an icon's height includes the mask.
  const struct {
    const char* name;
    UINT type;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"icon holding a 40000 x 1 PNG", IMAGE_ICON, ico_holding(png_file(40000, 1))},
      {"icon holding a 1 x 40000 PNG", IMAGE_ICON, ico_holding(png_file(1, 40000))},
      {"icon holding a 20000 x 20000 DIB", IMAGE_ICON,
       ico_holding(with_fields(dib(
                                   4, 4, 32, [](int, int) { return kRed; }, 2),
                               {{4, 20000}, {8, 40000}}))},
      {"icon whose DIB has 4 G palette colours", IMAGE_ICON,
       ico_holding(with_fields(dib(
                                   4, 4, 32, [](int, int) { return kRed; }, 2),
                               {{32, 0xFFFFFFF0u}}))},
      {"40000 x 1 bitmap", IMAGE_BITMAP, bmp_file(40000, 1, 24, [](int, int) { return kRed; })},
      {"1 x 40000 bitmap", IMAGE_BITMAP, bmp_file(1, 40000, 24, [](int, int) { return kRed; })},
      {"bitmap whose pixels start 4 GB in", IMAGE_BITMAP, bmp_with(10, 0xFFFFFFF0u)},
      {"bitmap whose header is 4 GB long", IMAGE_BITMAP, bmp_with(14, 0xFFFFFF00u)},
      {"bitmap of 4 G palette colours", IMAGE_BITMAP, bmp_with(46, 0xFFFFFFF0u)},
      {"bitmap of height INT_MIN", IMAGE_BITMAP, bmp_with(22, 0x80000000u)},
  };
  UINT id = 420;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // LoadImage takes an image type while registration takes a resource type, so the one is mapped
    // to the other. The ids run from 421 to 430, and the picture after the loop gets 431.
    register_bytes(c.type == IMAGE_ICON ? ZELMOR_RT_ICON_FILE : ZELMOR_RT_BITMAP, ++id, c.bytes);
    void* image = LoadImage(nullptr, MAKEINTRESOURCE(id), c.type, 0, 0, 0);
    EXPECT_EQ(image, nullptr);
  }
  // The same decoder still takes a sound picture of the largest size allowed along one side.
  register_bytes(ZELMOR_RT_ICON_FILE, ++id, ico_holding(png_file(16384, 1)));
  // Guards against a decoder that passes the cases above by refusing everything wide: 16384 x 1
  // has to load.
  HICON wide = LoadIcon(nullptr, MAKEINTRESOURCE(id));
  ASSERT_NE(wide, nullptr);
  DestroyIcon(wide);
}

}  // namespace

// Makes one allocation over 1 GB an error in the sanitizer build, so that a decoder asking for
// gigabytes on a few bytes of header is caught even where the machine would grant them.
extern "C" const char* __asan_default_options() { return "max_allocation_size_mb=1024"; }
