/*
 * Encodes frames into an animated WebP with libwebp. The constructor makes the encoder. AddFrame
 * converts each MImage into a WebPPicture and adds it at a running timestamp. Write closes the
 * stream with a null frame, assembles the bytes and saves them through AtomicFile. Every frame
 * must match the size given at construction, and the latest failure leaves its reason in error_.
 */
#include "WebPAnimation.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "imaging/AtomicFile.h"
#include "imaging/MImage.h"

namespace {

// Lossy quality on libwebp's 0 to 100 scale.
constexpr float kQuality = 80.0F;
constexpr int kMethod = 4;  // libwebp's balance of speed and size

// Releases a WebPPicture's buffers when it goes out of scope.
class PictureGuard {
public:
    explicit PictureGuard(WebPPicture& picture) : picture_(picture) {}
    ~PictureGuard() { WebPPictureFree(&picture_); }
    PictureGuard(const PictureGuard&) = delete;
    PictureGuard& operator=(const PictureGuard&) = delete;

private:
    WebPPicture& picture_;
};

// The picture's rows from the top, three bytes per pixel (blue, green, red), without row fill.
std::vector<std::uint8_t> TopDownRows(const MImage& image)
{
    // Only width x 3 bytes are copied per row, and PixelOffset locates each row, so row fill and
    // row order in MImage are dropped. A width of 5 gives 15 bytes per row.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 3;
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(image.height));
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* from = image.pixels.begin() + image.PixelOffset(0, y);
        std::copy(from, from + rowBytes, rows.begin() + static_cast<std::ptrdiff_t>(y * rowBytes));
    }
    return rows;
}

}  // namespace

void WebPAnimation::EncoderDeleter::operator()(WebPAnimEncoder* encoder) const
{
    WebPAnimEncoderDelete(encoder);
}

WebPAnimation::WebPAnimation(int width, int height, int frameMs)
    : width_(width), height_(height), frameMs_(frameMs)
{
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) {
        error_ = "the WebP library does not match the one this program was built with";
        return;
    }
    options.anim_params.loop_count = 0;  // endless
    // Opaque white, as ARGB.
    options.anim_params.bgcolor = 0xFFFFFFFF;
    encoder_.reset(WebPAnimEncoderNew(width, height, &options));
    if (!encoder_) {
        error_ = "the WebP encoder could not be made";
    }
}

WebPAnimation::~WebPAnimation() = default;

bool WebPAnimation::AddFrame(const MImage& frame)
{
    // A missing encoder also fails here, with the same message.
    if (!encoder_ || frame.width != width_ || frame.height != height_) {
        error_ = "a frame of another size";
        return false;
    }
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
        error_ = "the WebP library does not match the one this program was built with";
        return false;
    }
    config.quality = kQuality;
    config.method = kMethod;
    // ARGB storage, which the BGR import fills.
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    // Frees the picture's buffers on every return after this line.
    PictureGuard guard(picture);
    const std::vector<std::uint8_t> rows = TopDownRows(frame);
    // The stride of width x 3 matches TopDownRows's packed rows.
    if (!WebPPictureImportBGR(&picture, rows.data(), width_ * 3) ||
        !WebPAnimEncoderAdd(encoder_.get(), &picture, timestampMs_, &config)) {
        error_ = WebPAnimEncoderGetError(encoder_.get());
        return false;
    }
    // Frames start at 0, 100, 200 ms and so on for 100 ms frames.
    timestampMs_ += frameMs_;
    return true;
}

bool WebPAnimation::Write(const std::string& path)
{
    WebPData data;
    WebPDataInit(&data);
    // The null frame at the final timestamp ends the stream, so the last frame gets its full
    // duration.
    if (!encoder_ || !WebPAnimEncoderAdd(encoder_.get(), nullptr, timestampMs_, nullptr) ||
        !WebPAnimEncoderAssemble(encoder_.get(), &data)) {
        // Without an encoder, the reason already held is kept.
        error_ = encoder_ ? WebPAnimEncoderGetError(encoder_.get()) : error_;
        WebPDataClear(&data);
        return false;
    }
    AtomicFile file(path);
    // Commit only follows a complete write, so the file is written whole or not at all.
    const bool written = file.IsOpen() &&
                         std::fwrite(data.bytes, 1, data.size, file.Stream()) == data.size &&
                         file.Commit();
    WebPDataClear(&data);
    if (!written) {
        error_ = "cannot write the file";
    }
    return written;
}
