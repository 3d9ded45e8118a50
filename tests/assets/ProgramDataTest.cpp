// The data installed beside the program: every image-info file of the part library reads in full
// with the library's reader and names a picture that loads with a usable mask, the skin's skin.txt
// holds every entry in the reader's order, and every skin picture loads at the size its rectangle
// gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/BmpFile.h"
#include "imaging/PngFile.h"
#include "parts/PartLibrary.h"
#include "support/TestPlatform.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(SYLVOSEER_SOURCE_DIR) / "data";

// Reads the whole file in binary mode, so CR LF line ends reach the entry reader unchanged. A file
// that cannot be opened gives an empty string, and the first Entry call then fails on it.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads skin.txt entries "KEY=<int>" the way the skin reader does: the key must match literally,
// then "=", optional white space, a decimal integer with optional sign, then any white space.
class EntryReader {
public:
    // The reader keeps its own copy of the text; pos_ starts at 0, so the first key must stand at
    // the very start of the file with no white space before it.
    explicit EntryReader(std::string text) : text_(std::move(text)) {}

    // Steps over spaces, tabs and line ends. Entry calls this after each value, so the next key
    // starts exactly at pos_.
    void SkipSpace()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Reads one entry at pos_. On a match it stores the value and leaves pos_ after the entry and
    // its trailing white space. On a mismatch it returns false and changes neither pos_ nor value.
    // Example: at "CLOSE_L= -12\r\n", the key CLOSE_L gives -12.
    bool Entry(const std::string& key, int& value)
    {
        // Compares key and "=" in one step, so CLOSE_L does not match text reading "CLOSE_LX=".
        if (text_.compare(pos_, key.size() + 1, key + "=") != 0) return false;
        std::size_t at = pos_ + key.size() + 1;
        while (at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at]))) ++at;
        // The number starts before any sign, so that stoi sees "-12" and not "12".
        const std::size_t numberStart = at;
        if (at < text_.size() && (text_[at] == '-' || text_[at] == '+')) ++at;
        const std::size_t digits = at;
        while (at < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at]))) ++at;
        // A bare sign, or "=" with no digit after it, fails here before stoi is reached.
        if (at == digits) return false;
        value = std::stoi(text_.substr(numberStart, at - numberStart));
        pos_ = at;
        SkipSpace();
        return true;
    }
    // True only when every character has been consumed. White space after the last entry is
    // allowed because Entry skips it; any other text is not.
    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string text_;
    // Index of the next unread character; it moves only when an entry matches.
    std::size_t pos_ = 0;
};

// Returns every .txt name in imga, sorted, because directory_iterator gives no fixed order and the
// test list should come out the same on each run. Only the names are kept, since the test names
// are made from them.
std::vector<std::string> InfoFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kData / "imga")) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Mask byte of the pixel at column x, row y counted from the top (mask rows are bottom-up).
int MaskAt(const MBytes& mask, int width, int height, int x, int y)
{
    // Mask rows are width bytes apart, bottom row first. Example: with height 10, row y 0 is
    // stored ninth, so its byte is at 9 * width + x.
    return mask.data[static_cast<std::size_t>(height - 1 - y) * width + x];
}

// The fixture records the messages the code shows, in platform.messages. Its parameter is one info
// file name.
class PartLibraryTest : public TestPlatform, public ::testing::WithParamInterface<std::string> {};

TEST_P(PartLibraryTest, InfoFileReadsInFullAndItsPictureLoadsWithAMask)
{
    // A value no entry holds, so an entry the reader did not take shows.
    constexpr int kUnread = -12345;
    // Every field starts at kUnread, so the reader must overwrite each one for the checks that
    // follow to pass.
    MPartImage part;
    part.rootX = part.rootY = part.alphaLevel = part.bgR = part.bgG = part.bgB = kUnread;
    std::string picture;
    // No window is passed. picture receives the name of the PNG, which is then opened from the
    // same imga folder.
    ASSERT_EQ(ReadImageInfo(nullptr, (kData / "imga" / GetParam()).string(), picture, part), 0);
    // A file that reads must also read without any message.
    EXPECT_TRUE(platform.messages.empty());
    ASSERT_FALSE(picture.empty());
    // ASSERT stops at the first unread field; the fields checked after it depend on every field
    // having been read.
    for (int value : {part.rootX, part.rootY, part.alphaLevel, part.bgR, part.bgG, part.bgB}) {
        ASSERT_NE(value, kUnread) << "an entry does not match";
    }
    for (int value : {part.bgR, part.bgG, part.bgB}) EXPECT_TRUE(value >= 0 && value <= 255);

    MImage& image = part.image;
    MBytes& mask = part.mask;
    // The PNG's alpha goes into mask, one byte per pixel.
    ASSERT_EQ(ReadPng((kData / "imga" / picture).string(), image, &mask), kPngOk);
    ASSERT_TRUE(part.IsComplete());
    // The root must lie inside the picture before MaskAt may index with it.
    ASSERT_TRUE(part.rootX >= 0 && part.rootX < image.width && part.rootY >= 0 &&
                part.rootY < image.height);
    EXPECT_GT(MaskAt(mask, image.width, image.height, part.rootX, part.rootY), 0)
        << "the root point lies on the part";

    // Soft edges: transparent, fully opaque and partly covered pixels all occur.
    const auto count = [&](auto test) { return std::count_if(mask.begin(), mask.end(), test); };
    // Each of the three kinds of pixel must occur at least once. A mask holding only 0 and 255
    // fails the third check.
    EXPECT_GT(count([](std::uint8_t a) { return a == 0; }), 0);
    EXPECT_GT(count([](std::uint8_t a) { return a == 255; }), 0);
    EXPECT_GT(count([](std::uint8_t a) { return a > 0 && a < 255; }), 0);
    // An unrotated stamp leaves out the top row and the right column, so nothing of the part
    // may be there.
    for (int x = 0; x < image.width; ++x) {
        // Row y 0 is the top row, which MaskAt finds in the last stored row.
        EXPECT_EQ(MaskAt(mask, image.width, image.height, x, 0), 0);
    }
    for (int y = 0; y < image.height; ++y) {
        // Every pixel of the rightmost column must be fully transparent.
        EXPECT_EQ(MaskAt(mask, image.width, image.height, image.width - 1, y), 0);
    }
}

// ValuesIn calls InfoFiles when the suite is instantiated. Each test is named after its file's
// stem with hyphens turned into underscores, because GoogleTest names take only letters, digits
// and underscores. Example: "a-b.txt" gives "a_b".
INSTANTIATE_TEST_SUITE_P(EveryInfoFile, PartLibraryTest, ::testing::ValuesIn(InfoFiles()),
                         [](const ::testing::TestParamInfo<std::string>& file) {
                             std::string name = fs::path(file.param).stem().string();
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// These four names must exist whatever else imga holds; the parameterised suite alone would not
// notice if one of them were missing.
TEST(PartLibraryDefaultsTest, TheFourDefaultInfoFilesExist)
{
    for (const char* name : {"okinawamatsubabotan_hana.txt", "dummy_tsubomi.txt",
                             "okinawamatsubabotan_happa.txt", "dummy_eda.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(kData / "imga" / name)) << name;
    }
}

// skin.txt's entries in the reader's order; the colour keys appear twice.
const std::vector<std::string> kSkinKeys = {
    "VERSION",          "CLOSE_L",           "CLOSE_T",          "CLOSE_W",
    "CLOSE_H",          "MINIMIZE_L",        "MINIMIZE_T",       "MINIMIZE_W",
    "MINIMIZE_H",       "PLANT_TREE_L",      "PLANT_TREE_T",     "PLANT_TREE_W",
    "PLANT_TREE_H",     "MENU0_L",           "MENU0_T",          "MENU0_W",
    "MENU0_H",          "HANA_IMG_DISP_L",   "HANA_IMG_DISP_T",  "HANA_IMG_DISP_W",
    "HANA_IMG_DISP_H",  "HAPPA_IMG_DISP_L",  "HAPPA_IMG_DISP_T", "HAPPA_IMG_DISP_W",
    "HAPPA_IMG_DISP_H", "KI_NAME_L",         "KI_NAME_T",        "KI_NAME_W",
    "KI_NAME_H",        "KI_NAME_FONT_SIZE", "KI_NAME_X",        "KI_NAME_Y",
    "COLOR_R",          "COLOR_G",           "COLOR_B",          "KI_FILE_NAME_L",
    "KI_FILE_NAME_T",   "KI_FILE_NAME_W",    "KI_FILE_NAME_H",   "KI_FILE_NAME_FONT_SIZE",
    "KI_FILE_NAME_X",   "KI_FILE_NAME_Y",    "COLOR_R",          "COLOR_G",
    "COLOR_B",          "LAYER_TYPE",        "BG_COLOR_R",       "BG_COLOR_G",
    "BG_COLOR_B",       "LAYER_ALPHA",
};

// SetUp reads skin.txt for every test, so each test starts with values filled. A fatal failure in
// SetUp skips the test body.
class SkinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EntryReader reader(ReadText(kData / "skin" / "skin.txt"));
        // The keys are read strictly in list order. The first COLOR_R is stored under COLOR_R; the
        // second finds that key already present and is stored as FILE_COLOR_R.
        for (const std::string& key : kSkinKeys) {
            int value = 0;
            ASSERT_TRUE(reader.Entry(key, value)) << "entry " << key << " does not match";
            // The second COLOR_ group is the file-name colour.
            values[values.count(key) != 0 ? "FILE_" + key : key] = value;
        }
        // Text other than white space after the last entry fails the test, even where every
        // expected key matched.
        ASSERT_TRUE(reader.AtEnd()) << "text after LAYER_ALPHA";
    }

    // Checks that the picture has its rectangle's width and height and that the rectangle fits
    // inside face. Callers load face first.
    void ExpectPicture(const std::string& name, const std::string& rect)
    {
        MImage image;
        ASSERT_GE(LoadBmp(image, (kData / "skin" / name).string()), 0) << name;
        // A missing key reads as 0 through operator[], so a misspelt rectangle name fails the
        // comparison instead of throwing.
        EXPECT_EQ(image.width, values[rect + "_W"]) << name;
        EXPECT_EQ(image.height, values[rect + "_H"]) << name;
        EXPECT_LE(values[rect + "_L"] + values[rect + "_W"], face.width) << rect;
        EXPECT_LE(values[rect + "_T"] + values[rect + "_H"], face.height) << rect;
    }

    std::map<std::string, int> values;
    // The window face picture, back.bmp. Only the tests that load it fill it in.
    MImage face;
};

TEST_F(SkinTest, EveryPictureLoadsAtItsRectangleSize)
{
    // The file must declare version 1 of the entry layout.
    EXPECT_EQ(values["VERSION"], 1);
    ASSERT_GE(LoadBmp(face, (kData / "skin" / "back.bmp").string()), 0);
    EXPECT_GE(face.width, 200);
    EXPECT_GE(face.height, 120);
    // Each button has a picture for each of the three state suffixes, and all three share one
    // rectangle.
    for (const char* state : {"_n.bmp", "_o.bmp", "_d.bmp"}) {
        ExpectPicture(std::string("close") + state, "CLOSE");
        ExpectPicture(std::string("mini") + state, "MINIMIZE");
        ExpectPicture(std::string("plant") + state, "PLANT_TREE");
        ExpectPicture(std::string("menu0") + state, "MENU0");
    }
    ExpectPicture("hana_img_disp.bmp", "HANA_IMG_DISP");
    ExpectPicture("happa_img_disp.bmp", "HAPPA_IMG_DISP");
    ExpectPicture("ki_name_disp.bmp", "KI_NAME");
    ExpectPicture("ki_file_name_disp.bmp", "KI_FILE_NAME");
}

TEST_F(SkinTest, ButtonStatesDiffer)
{
    for (const char* button : {"close", "mini", "plant", "menu0"}) {
        MImage normal, over, down;
        const fs::path folder = kData / "skin";
        ASSERT_GE(LoadBmp(normal, (folder / (std::string(button) + "_n.bmp")).string()), 0);
        ASSERT_GE(LoadBmp(over, (folder / (std::string(button) + "_o.bmp")).string()), 0);
        ASSERT_GE(LoadBmp(down, (folder / (std::string(button) + "_d.bmp")).string()), 0);
        const auto same = [](const MImage& a, const MImage& b) {
            // The four-iterator form of std::equal also returns false when the lengths differ, so
            // pictures of different sizes count as different.
            return std::equal(a.pixels.begin(), a.pixels.end(), b.pixels.begin(), b.pixels.end());
        };
        EXPECT_FALSE(same(normal, over)) << button;
        EXPECT_FALSE(same(normal, down)) << button;
        EXPECT_FALSE(same(over, down)) << button;
    }
}

TEST_F(SkinTest, KeyColourCutsOnlyTheCornersOfTheFace)
{
    ASSERT_GE(LoadBmp(face, (kData / "skin" / "back.bmp").string()), 0);
    // The test applies only when the lowest bit of LAYER_TYPE is set; otherwise the assertion
    // stops it.
    ASSERT_EQ(values["LAYER_TYPE"] & 1, 1);
    const auto isKey = [&](int x, int y) {
        // Pixel bytes are compared in blue, green, red order: byte 2 against the red value and
        // byte 0 against the blue value.
        const std::uint8_t* pixel = face.pixels.data.get() + face.PixelOffset(x, y);
        return pixel[2] == values["BG_COLOR_R"] && pixel[1] == values["BG_COLOR_G"] &&
               pixel[0] == values["BG_COLOR_B"];
    };
    const int w = face.width, h = face.height;
    // Each of the four corner pixels must have the key colour.
    EXPECT_TRUE(isKey(0, 0) && isKey(w - 1, 0) && isKey(0, h - 1) && isKey(w - 1, h - 1));
    int keyed = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!isKey(x, y)) continue;
            ++keyed;
            // A pixel counts as a corner pixel when it lies within 16 pixels of both a side edge
            // and the top or bottom edge. Example: with w 200, that means x below 16 or x from 184
            // upward.
            const bool inCorner = (x < 16 || x >= w - 16) && (y < 16 || y >= h - 16);
            EXPECT_TRUE(inCorner) << "key colour at " << x << ", " << y;
        }
    }
    // The count must stay below four full 16 x 16 squares (1024 pixels), so no corner is keyed out
    // completely.
    EXPECT_LT(keyed, 4 * 16 * 16);
}

TEST(IconTest, EveryIconHasEverySizeWithAlpha)
{
    for (const char* name : {"sylvoseer", "sylvoseer-canvas", "sylvoseer-tree"}) {
        for (int size : {16, 32, 48, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            MImage image;
            MBytes mask;
            ASSERT_EQ(ReadPng((kData / "icons" / folder / (std::string(name) + ".png")).string(),
                              image, &mask),
                      kPngOk)
                << name << " " << size;
            EXPECT_EQ(image.width, size);
            EXPECT_EQ(image.height, size);
            // The first stored mask byte belongs to a corner pixel; it must be fully transparent.
            EXPECT_EQ(mask.data[0], 0) << "a transparent corner";
        }
        EXPECT_TRUE(
            fs::is_regular_file(kData / "icons" / "scalable" / (std::string(name) + ".svg")));
    }
}

}  // namespace
