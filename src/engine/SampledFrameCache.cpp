/*
 * Keeps, for each thread, the frames SampleFrame produced, grouped under a copy of each part's
 * colour rows and mask, so a later stamp of the same content at the same turn reuses its frame.
 * SampledFrameFor passes each call to the thread's FrameCache. Get finds or adds the part by
 * comparing content, then looks the frame up by the turn. A missing frame is sampled into the
 * scratch frame and copied into the part's map if the byte budget allows. When the budget would be
 * exceeded, everything kept is dropped.
 */
#include "engine/SampledFrameCache.h"

#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "parts/MPartImage.h"

namespace {

// Kept frames and part copies together stay within this many bytes per thread; a part whose copy
// alone would take more than an eighth of it is sampled for each stamp and not kept.
constexpr std::size_t kByteBudget = std::size_t{2} << 20;
// 2 MiB / 8 = 262144 bytes, so a 256 x 256 part (4 * 65536 bytes) is still kept.
constexpr std::size_t kLargestKeptPart = kByteBudget / 8;

// What a copy of the part's content takes: its colour bytes row by row (without the rows'
// padding), then its mask.
std::size_t ContentBytes(const MPartImage& part)
{
    const auto w = static_cast<std::size_t>(part.image.width);
    const auto h = static_cast<std::size_t>(part.image.height);
    // Three colour bytes and one mask byte per pixel: a 10 x 4 part takes 120 + 40 = 160 bytes.
    return 4 * w * h;
}

bool SameContent(const MPartImage& part, const std::vector<std::uint8_t>& content)
{
    if (content.size() != ContentBytes(part)) {
        return false;
    }
    const auto w = static_cast<std::size_t>(part.image.width);
    const auto h = static_cast<std::size_t>(part.image.height);
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* pixels =
            part.image.pixels.begin() + row * static_cast<std::size_t>(part.image.stride);
        // The copy packs rows at 3 * w apart, while the part's rows lie stride apart.
        if (std::memcmp(pixels, content.data() + row * 3 * w, 3 * w) != 0) {
            return false;
        }
    }
    // The mask starts after all h packed colour rows.
    return std::memcmp(part.mask.begin(), content.data() + 3 * w * h, w * h) == 0;
}

std::vector<std::uint8_t> ContentOf(const MPartImage& part)
{
    const auto w = static_cast<std::size_t>(part.image.width);
    const auto h = static_cast<std::size_t>(part.image.height);
    std::vector<std::uint8_t> content(4 * w * h);
    for (std::size_t row = 0; row < h; ++row) {
        std::memcpy(content.data() + row * 3 * w,
                    part.image.pixels.begin() + row * static_cast<std::size_t>(part.image.stride),
                    3 * w);
    }
    std::memcpy(content.data() + 3 * w * h, part.mask.begin(), w * h);
    return content;
}

class FrameCache {
public:
    const SampledFrame& Get(const MPartImage& part, const StampGeometry& geometry)
    {
        if (ContentBytes(part) > kLargestKeptPart) {
            SampleFrame(part, geometry, scratch_);
            return scratch_;
        }
        KnownPart& known = Find(part);
        // The key holds the raw bits of the cosine and sine, so the map orders keys by exact
        // integer comparison.
        const FrameKey key{std::bit_cast<std::uint64_t>(geometry.c),
                           std::bit_cast<std::uint64_t>(geometry.s), geometry.mirrored};
        const auto found = known.frames.find(key);
        if (found != known.frames.end()) {
            return found->second;
        }
        SampleFrame(part, geometry, scratch_);
        KnownPart* owner = &known;
        // Clear destroys `known`, so the part is found again and the new frame goes to the new
        // owner.
        if (bytes_ + scratch_.Bytes() > kByteBudget) {
            // Rather than weigh which frames to drop, start over: the frames in use come back
            // within a few stamps.
            Clear();
            owner = &Find(part);
            // The part's copy alone is now counted; if the frame still won't fit beside it, it is
            // handed out unkept.
            if (bytes_ + scratch_.Bytes() > kByteBudget) {
                return scratch_;
            }
        }
        bytes_ += scratch_.Bytes();
        return owner->frames.emplace(key, scratch_).first->second;
    }

private:
    using FrameKey = std::tuple<std::uint64_t, std::uint64_t, bool>;

    struct KnownPart {
        std::int32_t width;
        std::int32_t height;
        std::vector<std::uint8_t> content;
        std::map<FrameKey, SampledFrame> frames;
    };

    KnownPart& Find(const MPartImage& part)
    {
        for (const std::unique_ptr<KnownPart>& known : parts_) {
            if (known->width == part.image.width && known->height == part.image.height &&
                SameContent(part, known->content)) {
                return *known;
            }
        }
        // A kept part is at most an eighth of the budget, so after Clear its copy always fits.
        if (bytes_ + ContentBytes(part) > kByteBudget) {
            Clear();
        }
        bytes_ += ContentBytes(part);
        parts_.push_back(std::make_unique<KnownPart>(
            KnownPart{part.image.width, part.image.height, ContentOf(part), {}}));
        return *parts_.back();
    }

    void Clear()
    {
        parts_.clear();
        bytes_ = 0;
    }

    // Held through pointers, so a KnownPart reference stays valid when the vector grows.
    std::vector<std::unique_ptr<KnownPart>> parts_;
    std::size_t bytes_ = 0;
    SampledFrame scratch_;
};

}  // namespace

const SampledFrame& SampledFrameFor(const MPartImage& part, const StampGeometry& geometry)
{
    // One cache per thread, so no locking is needed and each thread has its own budget.
    thread_local FrameCache cache;
    return cache.Get(part, geometry);
}
