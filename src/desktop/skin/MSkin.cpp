/*
 * Reads skin text into an MSkin through one forward-only EntryReader whose position is shared by
 * every read, so each key is looked for exactly where the previous entry ended. ParseSkinText asks
 * for the keys in a fixed order and reads VERSION first. It reads the file-name, layer and
 * background-colour entries only when VERSION is at least 1. SkinColour packs three components
 * into the 0x00BBGGRR form that the skin structs keep.
 */
#include "desktop/skin/MSkin.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads "KEY=number" entries one after the other, as a formatted read of "KEY=%d " would: the
// key and the equals sign literally, white space and a signed decimal number, then any white
// space. A failing entry leaves the position at the first character that did not fit.
class EntryReader {
public:
    explicit EntryReader(std::string_view text) : text_(text) {}

    // The entry's value into `value` when it matches; otherwise `value` is unchanged.
    bool Read(std::string_view key, std::int32_t& value)
    {
        // Keys are compared at the current position with nothing skipped, so blanks before the
        // very first key make it fail; after a match the trailing blanks are consumed below, so
        // the next key starts right after.
        for (char c : key) {
            if (!Accept(c)) {
                return false;
            }
        }
        if (!Accept('=')) {
            return false;
        }
        SkipBlanks();
        bool negative = false;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            negative = text_[pos_] == '-';
            ++pos_;
        }
        // A sign with no digit after it fails with the sign already consumed.
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) {
            return false;
        }
        // Out-of-range numbers saturate at the 32-bit limits.
        std::int64_t magnitude = 0;
        // kLimit is 2^31, so "-2147483648" reaches the int32 minimum exactly, and capping each
        // step at kLimit keeps the int64 from overflowing however many digits follow. Example:
        // "9999999999" stops growing at 2147483648 and is then clamped to 2147483647.
        constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            magnitude = std::min(magnitude * 10 + (text_[pos_] - '0'), kLimit);
            ++pos_;
        }
        const std::int64_t signedValue = negative ? -magnitude : magnitude;
        // Only the top needs clamping, because the lowest possible signedValue is -kLimit, which
        // is already the int32 minimum.
        value = static_cast<std::int32_t>(
            std::min<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::max()));
        SkipBlanks();
        return true;
    }

    void ReadRect(std::string_view prefix, SkinRect& rect)
    {
        const std::string base(prefix);
        Read(base + "_L", rect.left);
        Read(base + "_T", rect.top);
        Read(base + "_W", rect.width);
        Read(base + "_H", rect.height);
    }

    // Three components named <prefix>R, <prefix>G, <prefix>B; a missing one counts as 0.
    std::uint32_t ReadColour(std::string_view prefix)
    {
        const std::string base(prefix);
        std::int32_t red = 0;
        std::int32_t green = 0;
        std::int32_t blue = 0;
        Read(base + "R", red);
        Read(base + "G", green);
        Read(base + "B", blue);
        return SkinColour(red, green, blue);
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Accept(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_])) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::uint32_t SkinColour(std::int32_t red, std::int32_t green, std::int32_t blue)
{
    // Example: (255, 128, 1) gives 0x000180FF; a red of 300 keeps 300 & 0xFF = 44, and -1 becomes
    // 255.
    return (static_cast<std::uint32_t>(red) & 0xFF) |
           (static_cast<std::uint32_t>(green) & 0xFF) << 8 |
           (static_cast<std::uint32_t>(blue) & 0xFF) << 16;
}

void ParseSkinText(MSkin& skin, std::string_view text)
{
    EntryReader reader(text);
    // It starts at zero, so a missing or damaged VERSION selects the older layout below.
    std::int32_t version = 0;
    reader.Read("VERSION", version);
    reader.ReadRect("CLOSE", skin.close);
    reader.ReadRect("MINIMIZE", skin.minimize);
    reader.ReadRect("PLANT_TREE", skin.plantTree);
    reader.ReadRect("MENU0", skin.menu0);
    reader.ReadRect("HANA_IMG_DISP", skin.hanaImgDisp);
    reader.ReadRect("HAPPA_IMG_DISP", skin.happaImgDisp);
    reader.ReadRect("KI_NAME", skin.kiName);
    reader.Read("KI_NAME_FONT_SIZE", skin.kiNameText.fontHeight);
    reader.Read("KI_NAME_X", skin.kiNameText.x);
    reader.Read("KI_NAME_Y", skin.kiNameText.y);
    // The same COLOR_ keys are read again for the file-name text; only the reader's position tells
    // the two colours apart.
    skin.kiNameText.colour = reader.ReadColour("COLOR_");
    if (version < 1) {
        skin.kiFileName = SkinRect{};
        skin.kiFileNameText = SkinText{10, 0, 0, 0};
        skin.layerType = 0;
        skin.layerColour = 0;
        skin.layerAlpha = 255;
        return;
    }
    reader.ReadRect("KI_FILE_NAME", skin.kiFileName);
    reader.Read("KI_FILE_NAME_FONT_SIZE", skin.kiFileNameText.fontHeight);
    reader.Read("KI_FILE_NAME_X", skin.kiFileNameText.x);
    reader.Read("KI_FILE_NAME_Y", skin.kiFileNameText.y);
    skin.kiFileNameText.colour = reader.ReadColour("COLOR_");
    reader.Read("LAYER_TYPE", skin.layerType);
    skin.layerColour = reader.ReadColour("BG_COLOR_");
    reader.Read("LAYER_ALPHA", skin.layerAlpha);
}
