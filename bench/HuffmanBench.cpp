// Throughput of the Huffman codec on part-sized and canvas-sized buffers, beside zlib's deflate
// in Huffman-only mode (raw streams, no checksum) on the same bytes; and the decoder against
// zlib's inflate, interleaved, on each buffer (the small parts are what tree files mostly hold).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "imaging/HuffmanCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A smooth picture (three-byte pixels) with a little noise, like a scanned part or a canvas.
Bytes SmoothPicture(int width, int height)
{
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, 3.0);
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double base =
                    128 + 60 * std::sin(0.011 * x * (c + 1)) + 50 * std::cos(0.017 * y + c);
                pixels.push_back(
                    static_cast<std::uint8_t>(std::clamp(base + noise(gen), 0.0, 255.0)));
            }
        }
    }
    return pixels;
}

// An alpha mask: an opaque blob with a soft edge on a transparent ground.
Bytes AlphaMask(int width, int height)
{
    Bytes mask;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double r = std::hypot(x - width / 2.0, y - height / 2.0) / (width * 0.4);
            mask.push_back(static_cast<std::uint8_t>(std::clamp((1.0 - r) * 2000.0, 0.0, 255.0)));
        }
    }
    return mask;
}

const Bytes& Input(int which)
{
    static const Bytes inputs[] = {SmoothPicture(256, 256), AlphaMask(256, 256),
                                   SmoothPicture(1920, 1080), SmoothPicture(34, 38),
                                   AlphaMask(34, 38)};
    return inputs[which];
}

const char* Name(const benchmark::State& state)
{
    static const char* const kNames[] = {"part 256x256x3", "mask 256x256", "canvas 1920x1080x3",
                                         "part 34x38x3", "mask 34x38"};
    return kNames[state.range(0)];
}

void Label(benchmark::State& state)
{
    state.SetLabel(Name(state));
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(Input(static_cast<int>(state.range(0))).size()));
}

void BM_HuffEncode(benchmark::State& state)
{
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    Bytes out(in.size() + 520);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HuffEncode(out, in));
        benchmark::ClobberMemory();
    }
    Label(state);
}

void BM_HuffDecode(benchmark::State& state)
{
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    Bytes coded(in.size() + 520);
    const std::int64_t bits = HuffEncode(coded, in);
    Bytes out(in.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(HuffDecode(out, coded, bits));
        benchmark::ClobberMemory();
    }
    if (out != in) {
        state.SkipWithError("decoded bytes differ");
    }
    Label(state);
}

// One raw Huffman-only deflate stream of `in`; the stream is reset, not rebuilt, per run.
std::size_t Deflate(z_stream& stream, const Bytes& in, Bytes& out)
{
    deflateReset(&stream);
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    return out.size() - stream.avail_out;
}

z_stream HuffmanOnlyDeflater()
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_HUFFMAN_ONLY);
    return stream;
}

void BM_ZlibHuffmanDeflate(benchmark::State& state)
{
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    z_stream stream = HuffmanOnlyDeflater();
    Bytes out(deflateBound(&stream, static_cast<uLong>(in.size())));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Deflate(stream, in, out));
        benchmark::ClobberMemory();
    }
    deflateEnd(&stream);
    Label(state);
}

// zlib's inflate of a Huffman-only raw stream, the stream reset, not rebuilt, per run.
class ZlibInflater {
public:
    explicit ZlibInflater(const Bytes& in) : out_(in.size())
    {
        z_stream deflater = HuffmanOnlyDeflater();
        coded_.resize(deflateBound(&deflater, static_cast<uLong>(in.size())));
        coded_.resize(Deflate(deflater, in, coded_));
        deflateEnd(&deflater);
        inflateInit2(&stream_, -15);
    }
    ~ZlibInflater() { inflateEnd(&stream_); }
    ZlibInflater(const ZlibInflater&) = delete;
    ZlibInflater& operator=(const ZlibInflater&) = delete;

    int Run()
    {
        inflateReset(&stream_);
        stream_.next_in = coded_.data();
        stream_.avail_in = static_cast<uInt>(coded_.size());
        stream_.next_out = out_.data();
        stream_.avail_out = static_cast<uInt>(out_.size());
        return inflate(&stream_, Z_FINISH);
    }
    const Bytes& Out() const { return out_; }

private:
    Bytes coded_;
    Bytes out_;
    z_stream stream_{};
};

void BM_ZlibHuffmanInflate(benchmark::State& state)
{
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    ZlibInflater inflater(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(inflater.Run());
        benchmark::ClobberMemory();
    }
    if (inflater.Out() != in) {
        state.SkipWithError("inflated bytes differ");
    }
    Label(state);
}

// Seconds for `runs` calls of `decode`.
template <class Decode>
double Seconds(int runs, Decode decode)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) {
        benchmark::DoNotOptimize(decode());
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// HuffDecode and zlib's inflate in turns on the same bytes; the counter is the median of zlib's
// time over ours (above 1: the codec is faster).
void BM_HuffDecodeVsInflate(benchmark::State& state)
{
    const Bytes& in = Input(static_cast<int>(state.range(0)));
    Bytes coded(in.size() + 520);
    const std::int64_t bits = HuffEncode(coded, in);
    Bytes out(in.size());
    ZlibInflater inflater(in);
    // About a millisecond of work per turn.
    const int runs = std::max(1, static_cast<int>(2000000 / in.size()));
    std::vector<double> ratios;
    for (auto _ : state) {
        const double ours = Seconds(runs, [&] { return HuffDecode(out, coded, bits); });
        const double zlib = Seconds(runs, [&] { return inflater.Run(); });
        ratios.push_back(zlib / ours);
    }
    if (out != in || inflater.Out() != in) {
        state.SkipWithError("decoded bytes differ");
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["vs_inflate_median"] = ratios[ratios.size() / 2];
    // An iteration is many decodes on both sides: no throughput of its own.
    state.SetLabel(Name(state));
}

}  // namespace

// The machine is shared: run with --benchmark_repetitions and read the median rows. (A "min"
// statistic would be applied to the throughput counters too, where the smallest value is the
// slowest run.)
BENCHMARK(BM_HuffEncode)->DenseRange(0, 4);
BENCHMARK(BM_ZlibHuffmanDeflate)->DenseRange(0, 4);
BENCHMARK(BM_HuffDecode)->DenseRange(0, 4);
BENCHMARK(BM_ZlibHuffmanInflate)->DenseRange(0, 4);
BENCHMARK(BM_HuffDecodeVsInflate)->DenseRange(0, 4)->Iterations(41);
