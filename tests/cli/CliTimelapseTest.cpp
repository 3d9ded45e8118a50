// The time-lapse command end to end: the animated WebP picture it writes holds one frame before
// the first tick and one after every K ticks, each the canvas scaled to the asked width, the same
// seed gives the same bytes, and the canvas file is left as it was.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <memory>
#include <vector>

#include "cli/CliFixture.h"

namespace {

struct Animation {
    int width = 0;
    int height = 0;
    int frames = 0;
    std::vector<std::vector<std::uint8_t>> pixels;  // RGBA of each decoded frame
};

// Decodes every frame with libwebp's animation decoder; frames 0 when the data is not a WebP
// animation.
Animation Decode(const std::string& bytes)
{
    Animation animation;
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(
        WebPAnimDecoderNew(&data, &options), WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info)) {
        return animation;
    }
    animation.width = static_cast<int>(info.canvas_width);
    animation.height = static_cast<int>(info.canvas_height);
    animation.frames = static_cast<int>(info.frame_count);
    const std::size_t size = static_cast<std::size_t>(animation.width) * animation.height * 4;
    while (WebPAnimDecoderHasMoreFrames(decoder.get())) {
        std::uint8_t* frame = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &frame, &timestamp)) {
            break;
        }
        animation.pixels.emplace_back(frame, frame + size);
    }
    return animation;
}

}  // namespace

class CliTimelapse : public CliFixture {};

TEST_F(CliTimelapse, OneFrameBeforeTheTicksAndOneEveryKTicksScaledToTheWidth)
{
    Run({"new-tree", "--seed", "7", "--width", "320", "--height", "240", "--out", "c.qob"});
    const std::string canvas = ReadWholeFile(TempPath("c.qob"));
    Run({"timelapse", "c.qob", "--ticks", "7", "--every", "2", "--seed", "4", "--max-width", "160",
         "--out", "a.webp"});
    Run({"timelapse", "c.qob", "--ticks", "7", "--every", "2", "--seed", "4", "--max-width", "160",
         "--out", "b.webp"});
    const std::string bytes = ReadWholeFile(TempPath("a.webp"));
    EXPECT_EQ(bytes, ReadWholeFile(TempPath("b.webp")));
    EXPECT_EQ(ReadWholeFile(TempPath("c.qob")), canvas);

    const Animation animation = Decode(bytes);
    EXPECT_EQ(animation.frames, 4);  // before the ticks, after ticks 2, 4 and 6
    EXPECT_EQ(animation.width, 160);
    EXPECT_EQ(animation.height, 120);
    ASSERT_EQ(animation.pixels.size(), 4U);
    EXPECT_NE(animation.pixels.front(), animation.pixels.back());  // the trees grew
}

TEST_F(CliTimelapse, ASmallCanvasKeepsItsSizeAndAnotherSeedGrowsOtherwise)
{
    Run({"new-tree", "--seed", "7", "--width", "120", "--height", "90", "--out", "c.qob"});
    Run({"timelapse", "c.qob", "--ticks", "3", "--seed", "1", "--out", "a.webp"});
    Run({"timelapse", "c.qob", "--ticks", "3", "--seed", "2", "--out", "b.webp"});
    const Animation animation = Decode(ReadWholeFile(TempPath("a.webp")));
    EXPECT_EQ(animation.frames, 4);
    EXPECT_EQ(animation.width, 120);
    EXPECT_EQ(animation.height, 90);
    EXPECT_NE(ReadWholeFile(TempPath("a.webp")), ReadWholeFile(TempPath("b.webp")));
}

TEST_F(CliTimelapse, UsageErrorsAndUnreadableCanvasesWriteNothing)
{
    Run({"new-tree", "--seed", "7", "--width", "60", "--height", "40", "--out", "c.qob"});
    EXPECT_EQ(RunCli({"timelapse", "c.qob", "--out", "g.webp"}, tempDir).exitStatus, 2);
    EXPECT_EQ(RunCli({"timelapse", "c.qob", "--ticks", "0", "--out", "g.webp"}, tempDir).exitStatus,
              2);
    EXPECT_EQ(RunCli({"timelapse", "c.qob", "--ticks", "2"}, tempDir).exitStatus, 2);
    WriteWholeFile(TempPath("bad.qob"), "velmoranoki_qob");
    const CliRun bad = RunCli({"timelapse", "bad.qob", "--ticks", "2", "--out", "g.webp"}, tempDir);
    EXPECT_EQ(bad.exitStatus, 1);
    EXPECT_NE(bad.err.find("Load_QOB"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(TempPath("g.webp")));
}
