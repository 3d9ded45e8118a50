#pragma once
// An animated WebP picture made frame by frame with libwebp's animation encoder (lossy frames,
// endless loop, a fixed time per frame) and written whole or not at all. The animation owns the
// encoder; frames are copied in.
#include <memory>
#include <string>

class MImage;
struct WebPAnimEncoder;

class WebPAnimation {
public:
    // Frames of width x height, each shown for frameMs milliseconds.
    WebPAnimation(int width, int height, int frameMs);
    ~WebPAnimation();
    WebPAnimation(const WebPAnimation&) = delete;
    WebPAnimation& operator=(const WebPAnimation&) = delete;

    // False when the encoder could not be made.
    bool IsOpen() const { return encoder_ != nullptr; }
    // Encodes a picture of the animation's size as the next frame. False (with the encoder's
    // reason in Error()) when it could not be added.
    bool AddFrame(const MImage& frame);
    // Ends the animation and writes it to `path` through a temporary file. False on failure.
    bool Write(const std::string& path);
    const std::string& Error() const { return error_; }

private:
    struct EncoderDeleter {
        void operator()(WebPAnimEncoder* encoder) const;
    };

    std::unique_ptr<WebPAnimEncoder, EncoderDeleter> encoder_;
    int width_ = 0;
    int height_ = 0;
    int frameMs_ = 0;
    int timestampMs_ = 0;
    std::string error_;
};
