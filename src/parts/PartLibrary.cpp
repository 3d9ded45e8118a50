#include "parts/PartLibrary.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "imaging/FileHandle.h"
#include "imaging/PictureFile.h"
#include "platform/Platform.h"

namespace {

// An image-info file is a few short lines; more than this is not one.
constexpr std::size_t kLargestInfoFile = 64 * 1024;
constexpr std::size_t kLongestPictureName = 259;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A cursor over the file's text with the few scanning steps the format needs.
class InfoScanner {
public:
    explicit InfoScanner(std::string_view text) : text_(text) {}

    void SkipSpace()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
    }
    // One word of at most `limit` bytes; a longer word leaves its rest for the next step.
    std::string Word(std::size_t limit)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && pos_ - start < limit &&
               !std::isspace(static_cast<unsigned char>(text_[pos_]))) {
            ++pos_;
        }
        return std::string(text_.substr(start, pos_ - start));
    }
    // "KEY=" followed by a decimal integer (white space and a sign allowed before the digits)
    // that fits 32 bits; nothing is consumed when the entry does not match.
    bool Entry(std::string_view key, std::int32_t& value)
    {
        if (text_.substr(pos_, key.size()) != key) {
            return false;
        }
        std::size_t at = pos_ + key.size();
        while (at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at]))) {
            ++at;
        }
        bool negative = false;
        if (at < text_.size() && (text_[at] == '+' || text_[at] == '-')) {
            negative = text_[at] == '-';
            ++at;
        }
        if (at >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[at]))) {
            return false;
        }
        std::int64_t magnitude = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + at, text_.data() + text_.size(), magnitude);
        const std::int64_t parsed = negative ? -magnitude : magnitude;
        // A number beyond 32 bits does not match, like any other malformed entry.
        if (error != std::errc() || parsed < INT32_MIN || parsed > INT32_MAX) {
            return false;
        }
        value = static_cast<std::int32_t>(parsed);
        pos_ = static_cast<std::size_t>(end - text_.data());
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

int ReadImageInfo(CommandTarget* window, const std::string& infoPath, std::string& pictureName,
                  MPartImage& part)
{
    const FileHandle file = OpenFileToRead(infoPath);
    if (!file) {
        ShowMessage("画像情報ファイルが読み込めませんでした。", infoPath, window);
        return -1;
    }
    std::string text(kLargestInfoFile, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));

    InfoScanner scanner(text);
    scanner.SkipSpace();
    pictureName = scanner.Word(kLongestPictureName);
    scanner.SkipSpace();
    // The same keys serve every kind of part.
    const std::pair<std::string_view, std::int32_t*> entries[] = {
        {"HANA_ROOT_X=", &part.rootX},     {"HANA_ROOT_Y=", &part.rootY},
        {"HANA_ALPHA=", &part.alphaLevel}, {"HANA_BGC_R=", &part.bgR},
        {"HANA_BGC_G=", &part.bgG},        {"HANA_BGC_B=", &part.bgB},
    };
    for (const auto& [key, field] : entries) {
        if (!scanner.Entry(key, *field)) {
            break;
        }
        scanner.SkipSpace();
    }
    return 0;
}

int LoadPartImagesFromInfo(CommandTarget* window, const std::string& programFolder,
                           const std::array<std::string, 4>& infoPaths,
                           const std::array<MPartImage*, 4>& parts)
{
    std::error_code ignored;
    std::filesystem::current_path(programFolder, ignored);
    std::array<std::string, 4> pictureNames;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != nullptr) {
            ReadImageInfo(window, infoPaths[i], pictureNames[i], *parts[i]);
        }
    }
    // The names are relative to the library folder; joining them to it (rather than only
    // entering it) keeps a missing library folder from sending the reads elsewhere.
    const auto library = std::filesystem::path(programFolder) / "imga";
    std::filesystem::current_path(library, ignored);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != nullptr && !pictureNames[i].empty()) {
            OpenPictureWithMask(window, (library / pictureNames[i]).string(), parts[i]->image,
                                parts[i]->mask);
        }
    }
    return 0;
}
