/*
 * Backs the fuzz targets' shared helpers with POSIX and zlib calls: input streams come from
 * fmemopen over an owned copy, and output streams from open_memstream, whose buffer and size are
 * only settled once the stream is closed. CheckAlsoWithMatchedCrcs runs the check on the bytes as
 * given, then rewrites the PNG chunk CRCs with MatchPngCrcs and runs the check again only when
 * that changed a byte. The scripted platform and the scratch folder are function-local statics,
 * made on first use and shared by every input of the process.
 */
#include "FuzzSupport.h"

#include <stdlib.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "backends/scripted/ScriptedPlatform.h"

namespace {

ScriptedPlatform& Scripted()
{
    static ScriptedPlatform* platform = [] {
        static ScriptedPlatform installed;
        installed.Install();
        return &installed;
    }();
    return *platform;
}

// Removes the scratch folder when the process ends normally.
struct ScratchFolderOwner {
    std::string path;
    ~ScratchFolderOwner()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

void ResetFuzzPlatform()
{
    ScriptedPlatform& platform = Scripted();
    platform.messages.clear();
    platform.openRequests.clear();
    platform.saveRequests.clear();
    platform.colourRequests.clear();
    platform.folderRequests.clear();
}

MemoryInput::MemoryInput(const std::uint8_t* data, std::size_t size) : bytes_(data, data + size)
{
    if (!bytes_.empty()) {
        // The stream reads the copy held in bytes_, so it stays valid as long as this object; an
        // empty input leaves it null.
        stream_.reset(fmemopen(bytes_.data(), bytes_.size(), "rb"));
    }
}

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

const std::string& ScratchFolder()
{
    static const ScratchFolderOwner folder = [] {
        const std::string base = std::filesystem::is_directory("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/sylvoseer-fuzz-XXXXXX";
        // mkdtemp rewrites the XXXXXX in place, so it needs a writable, nul-terminated copy of the
        // pattern.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const char* made = ::mkdtemp(name.data());
        return ScratchFolderOwner{made != nullptr ? made : base};
    }();
    return folder.path;
}

std::string WriteScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = ScratchFolder() + "/" + name;
    if (FileHandle file = OpenStream(path, "wb")) {
        std::fwrite(data, 1, size, file.get());
    }
    return path;
}

void MatchPngCrcs(std::string& bytes, std::size_t from)
{
    constexpr std::size_t kSignatureBytes = 8;
    std::size_t at = from + kSignatureBytes;
    // Each chunk takes 12 bytes besides its data (length, type and CRC, four bytes each), and the
    // walk stops at the first chunk that does not fit.
    while (at + 12 <= bytes.size()) {
        const auto* head = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const std::size_t length =
            static_cast<std::size_t>(head[0]) << 24 | head[1] << 16 | head[2] << 8 | head[3];
        if (length > bytes.size() - at - 12) {
            return;
        }
        // The CRC covers type and data but not the length; for an IEND chunk of length 0 it covers
        // 4 bytes and is written at at + 8.
        const uLong crc = crc32(0, head + 4, static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i) {
            bytes[at + 8 + length + static_cast<std::size_t>(i)] =
                static_cast<char>(crc >> (24 - 8 * i));
        }
        at += length + 12;
    }
}

MemoryOutput::MemoryOutput() : stream_(open_memstream(&buffer_, &size_))
{
}

MemoryOutput::~MemoryOutput()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
    }
    std::free(buffer_);
}

std::string MemoryOutput::Bytes()
{
    if (stream_ != nullptr) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    return buffer_ != nullptr ? std::string(buffer_, size_) : std::string();
}

void CheckAlsoWithMatchedCrcs(std::string bytes, std::size_t from,
                              void (*check)(const std::string& bytes))
{
    check(bytes);
    if (from == std::string::npos) {
        return;
    }
    const std::string given = bytes;
    MatchPngCrcs(bytes, from);
    // When every CRC already matched, the second run would only repeat the first, so it is
    // skipped.
    if (bytes != given) {
        check(bytes);
    }
}
