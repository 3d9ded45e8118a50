#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "imaging/HuffmanCodec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The code tree built literally as the format describes it: each merge scans all weight slots
// from 512 down to 0. The codec builds it differently, so this is an independent check.
struct ReferenceTree {
    std::array<std::int64_t, 514> weight{};
    std::array<int, 513> child0{};
    std::array<int, 513> child1{};
    std::array<int, 513> parent{};
    int root = -1;

    explicit ReferenceTree(const Bytes& coded)
    {
        for (int v = 0; v < 256; ++v) {
            weight[v] = coded[2 * v] << 8 | coded[2 * v + 1];
        }
        const int sentinel = 513;
        weight[sentinel] = 2147483647;
        int next = 257;
        for (;;) {
            int first = sentinel;
            int second = sentinel;
            for (int e = 512; e >= 0; --e) {
                const std::int64_t w = weight[e];
                if (w <= 0) {
                    continue;
                }
                if (w < weight[first]) {
                    second = first;
                    first = e;
                } else if (w < weight[second]) {
                    second = e;
                }
            }
            if (second == sentinel) {
                root = first == sentinel ? -1 : first;
                return;
            }
            child0[next] = first;
            child1[next] = second;
            weight[next] = weight[first] + weight[second];
            parent[first] = parent[second] = next;
            weight[first] = weight[second] = 0;
            ++next;
        }
    }

    std::string CodeOf(int leaf) const
    {
        std::string reversed;
        for (int node = leaf; node != root; node = parent[node]) {
            reversed += child1[parent[node]] == node ? '1' : '0';
        }
        return {reversed.rbegin(), reversed.rend()};
    }
};

// Table then bits, bit by bit; with the true counts (inputs below 65536 of each value).
Bytes ReferenceEncode(const Bytes& in, std::int64_t& bits)
{
    Bytes out(512, 0);
    std::array<int, 256> counts{};
    for (const std::uint8_t b : in) {
        ++counts[b];
    }
    for (int v = 0; v < 256; ++v) {
        out[2 * v] = static_cast<std::uint8_t>(counts[v] >> 8);
        out[2 * v + 1] = static_cast<std::uint8_t>(counts[v]);
    }
    const ReferenceTree tree(out);
    bits = 0;
    for (const std::uint8_t b : in) {
        for (const char c : tree.CodeOf(b)) {
            if (bits % 8 == 0) {
                out.push_back(0);
            }
            if (c == '1') {
                out.back() |= static_cast<std::uint8_t>(0x80 >> (bits % 8));
            }
            ++bits;
        }
    }
    return out;
}

// The decoding walk bit by bit: -1 where a bit beyond `coded` is needed or the output overflows.
std::int64_t ReferenceDecode(Bytes& out, const Bytes& coded, std::int64_t bits)
{
    const ReferenceTree tree(coded);
    const std::int64_t available = (static_cast<std::int64_t>(coded.size()) - 512) * 8;
    if (tree.root < 0 || bits <= 0 || bits > available) {
        return -1;
    }
    std::int64_t pos = 0;
    std::size_t count = 0;
    do {
        int node = tree.root;
        while (node > 256) {
            if (pos >= available) {
                return -1;
            }
            const int bit = (coded[512 + pos / 8] >> (7 - pos % 8)) & 1;
            node = bit ? tree.child1[node] : tree.child0[node];
            ++pos;
        }
        if (tree.root < 256) {
            ++pos;  // a one-valued table: one copy per bit
        }
        if (count == out.size()) {
            return -1;
        }
        out[count++] = static_cast<std::uint8_t>(node);
    } while (pos < bits);
    return static_cast<std::int64_t>(count);
}

Bytes Encode(const Bytes& in, std::int64_t& bits)
{
    Bytes out(512 + in.size() + 8, 0);
    bits = HuffEncode(out, in);
    out.resize(512 + static_cast<std::size_t>(std::max<std::int64_t>(bits, 0) + 7) / 8);
    return out;
}

std::uint16_t TableCount(const Bytes& coded, int value)
{
    return static_cast<std::uint16_t>(coded[2 * value] << 8 | coded[2 * value + 1]);
}

// HuffDecode into `capacity` bytes gives the bit walk's result and bytes, and writes nothing
// beyond the bytes it decoded (nothing beyond the capacity when it fails).
::testing::AssertionResult DecodesAsTheBitWalk(const Bytes& coded, std::int64_t bits,
                                               std::size_t capacity)
{
    Bytes expected(capacity, 0);
    Bytes actual(capacity + 16, 0xEE);
    const std::int64_t expectedCount = ReferenceDecode(expected, coded, bits);
    const std::int64_t count = HuffDecode({actual.data(), capacity}, coded, bits);
    if (count != expectedCount) {
        return ::testing::AssertionFailure()
               << "decoded " << count << " bytes, the walk " << expectedCount;
    }
    const auto end = static_cast<std::ptrdiff_t>(std::max<std::int64_t>(count, 0));
    if (!std::equal(expected.begin(), expected.begin() + end, actual.begin())) {
        return ::testing::AssertionFailure() << "decoded bytes differ";
    }
    const auto untouched =
        count >= 0 ? actual.begin() + end : actual.begin() + static_cast<std::ptrdiff_t>(capacity);
    if (!std::all_of(untouched, actual.end(), [](auto b) { return b == 0xEE; })) {
        return ::testing::AssertionFailure() << "a byte beyond the decoded ones was written";
    }
    return ::testing::AssertionSuccess() << count;
}

}  // namespace

TEST(HuffmanCodecTest, AbracadabraCodesToTwentyThreeBits)
{
    std::int64_t bits = 0;
    const Bytes coded = Encode(FromText("abracadabra"), bits);
    EXPECT_EQ(bits, 23);
    EXPECT_EQ(Bytes(coded.begin() + 512, coded.end()), (Bytes{0x5D, 0xAC, 0x5C}));
    for (int v = 0; v < 256; ++v) {
        const int expected = v == 'a' ? 5 : v == 'b' || v == 'r' ? 2 : v == 'c' || v == 'd' ? 1 : 0;
        EXPECT_EQ(TableCount(coded, v), expected) << "value " << v;
    }
    Bytes out(11);
    EXPECT_EQ(HuffDecode(out, coded, bits), 11);
    EXPECT_EQ(out, FromText("abracadabra"));
}

TEST(HuffmanCodecTest, LaterScannedLeafBecomesTheLighterChild)
{
    // c is met before b in the scan, so c is child0 of the first merge: a 0, b 11, c 10.
    std::int64_t bits = 0;
    const Bytes coded = Encode(FromText("abc"), bits);
    EXPECT_EQ(bits, 5);
    EXPECT_EQ(Bytes(coded.begin() + 512, coded.end()), Bytes{0x70});
}

// Inputs that stress the tie rules and the bit buffers; each must code exactly as the literal
// algorithm does and decode back.
struct ShapeCase {
    const char* name;
    Bytes (*make)();
};

Bytes MakeAllValues()
{
    Bytes in;
    for (int v = 0; v < 256; ++v) {
        in.push_back(static_cast<std::uint8_t>(v));
    }
    return in;
}

Bytes MakeFibonacciCounts()
{
    // Counts 1, 1, 2, 3, 5, ... give the deepest tree: codes up to 22 bits.
    Bytes in;
    std::int64_t a = 1;
    std::int64_t b = 1;
    for (int v = 0; v < 23; ++v) {
        in.insert(in.end(), static_cast<std::size_t>(a), static_cast<std::uint8_t>(v * 11));
        const std::int64_t sum = a + b;
        a = b;
        b = sum;
    }
    std::shuffle(in.begin(), in.end(), std::mt19937(5));
    return in;
}

Bytes MakeNoisySmooth()
{
    std::mt19937 gen(7);
    std::normal_distribution<double> noise(0.0, 6.0);
    Bytes in;
    for (int i = 0; i < 20000; ++i) {
        in.push_back(static_cast<std::uint8_t>(std::clamp(128.0 + noise(gen), 0.0, 255.0)));
    }
    return in;
}

Bytes MakeUniform()
{
    std::mt19937 gen(11);
    Bytes in(30001);
    for (auto& b : in) {
        b = static_cast<std::uint8_t>(gen());
    }
    return in;
}

Bytes MakeTies()
{
    // Many equal counts, so nearly every merge is decided by the tie rule.
    Bytes in;
    for (int round = 0; round < 4; ++round) {
        for (int v = 0; v < 40; ++v) {
            in.push_back(static_cast<std::uint8_t>(v * 3));
        }
    }
    in.push_back(1);
    in.push_back(2);
    return in;
}

Bytes MakeTwoValues()
{
    return Bytes{0, 255, 255, 0, 0, 0, 255};
}

class HuffmanShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HuffmanShapeTest, CodesAsTheLiteralAlgorithmAndDecodesBack)
{
    const Bytes in = GetParam().make();
    std::int64_t expectedBits = 0;
    const Bytes expected = ReferenceEncode(in, expectedBits);
    std::int64_t bits = 0;
    const Bytes coded = Encode(in, bits);
    EXPECT_EQ(bits, expectedBits);
    EXPECT_EQ(coded, expected);
    Bytes out(in.size());
    EXPECT_EQ(HuffDecode(out, coded, bits), static_cast<std::int64_t>(in.size()));
    EXPECT_EQ(out, in);
}

INSTANTIATE_TEST_SUITE_P(Inputs, HuffmanShapeTest,
                         ::testing::Values(ShapeCase{"AllValues", MakeAllValues},
                                           ShapeCase{"Fibonacci", MakeFibonacciCounts},
                                           ShapeCase{"NoisySmooth", MakeNoisySmooth},
                                           ShapeCase{"Uniform", MakeUniform},
                                           ShapeCase{"Ties", MakeTies},
                                           ShapeCase{"TwoValues", MakeTwoValues}),
                         [](const auto& shape) { return std::string(shape.param.name); });

TEST(HuffmanCodecTest, OneValuedInputIsOneZeroBitPerByte)
{
    for (const std::size_t n : {std::size_t{1}, std::size_t{13}, std::size_t{4096}}) {
        const Bytes in(n, 0xFF);
        std::int64_t bits = 0;
        const Bytes coded = Encode(in, bits);
        EXPECT_EQ(bits, static_cast<std::int64_t>(n));
        EXPECT_EQ(TableCount(coded, 0xFF), n);
        EXPECT_TRUE(std::all_of(coded.begin() + 512, coded.end(), [](auto b) { return b == 0; }));
        Bytes out(n);
        EXPECT_EQ(HuffDecode(out, coded, bits), static_cast<std::int64_t>(n));
        EXPECT_EQ(out, in);
    }
}

TEST(HuffmanCodecTest, CountsBeyondSixteenBitsAreScaledInTableAndCode)
{
    // Largest count 200000: shift 2 brings it to 50000; 10 becomes 2 and 3 keeps 1.
    Bytes in(200000, 7);
    in.insert(in.end(), 70000, 9);
    in.insert(in.end(), 10, 1);
    in.insert(in.end(), 3, 2);
    std::shuffle(in.begin(), in.end(), std::mt19937(3));
    std::int64_t bits = 0;
    const Bytes coded = Encode(in, bits);
    EXPECT_EQ(TableCount(coded, 7), 50000);
    EXPECT_EQ(TableCount(coded, 9), 17500);
    EXPECT_EQ(TableCount(coded, 1), 2);
    EXPECT_EQ(TableCount(coded, 2), 1);
    Bytes out(in.size());
    EXPECT_EQ(HuffDecode(out, coded, bits), static_cast<std::int64_t>(in.size()));
    EXPECT_EQ(out, in);
}

TEST(HuffmanCodecTest, CountOf65535IsStoredUnscaled)
{
    Bytes in(65535, 4);
    in.push_back(5);
    std::int64_t bits = 0;
    const Bytes coded = Encode(in, bits);
    EXPECT_EQ(TableCount(coded, 4), 65535);
    EXPECT_EQ(TableCount(coded, 5), 1);
    EXPECT_EQ(bits, 65536);

    in.push_back(4);  // 65536: the smallest count that is halved
    const Bytes scaled = Encode(in, bits);
    EXPECT_EQ(TableCount(scaled, 4), 32768);
    EXPECT_EQ(TableCount(scaled, 5), 1);
}

TEST(HuffmanCodecTest, EncoderRefusesWhatDoesNotFitAndWritesOnlyItsSpan)
{
    const Bytes in = FromText("abracadabra");  // 512 + 3 bytes needed
    Bytes buffer(600, 0xEE);
    EXPECT_EQ(HuffEncode({buffer.data(), 514}, in), -1);
    EXPECT_TRUE(std::all_of(buffer.begin() + 514, buffer.end(), [](auto b) { return b == 0xEE; }));
    EXPECT_EQ(HuffEncode({buffer.data(), 515}, in), 23);
    EXPECT_TRUE(std::all_of(buffer.begin() + 515, buffer.end(), [](auto b) { return b == 0xEE; }));
    EXPECT_EQ(HuffEncode({buffer.data(), 512}, in), -1);
    EXPECT_EQ(HuffEncode(buffer, Bytes{}), -1);
}

TEST(HuffmanCodecTest, DecoderRejectsTablesAndBitCountsThatDefineNoData)
{
    std::int64_t bits = 0;
    const Bytes coded = Encode(FromText("abracadabra"), bits);
    Bytes out(64);
    Bytes noCounts = coded;
    std::fill(noCounts.begin(), noCounts.begin() + 512, 0);
    EXPECT_EQ(HuffDecode(out, noCounts, bits), -1);
    EXPECT_EQ(HuffDecode(out, coded, 0), -1);
    EXPECT_EQ(HuffDecode(out, coded, -5), -1);
    EXPECT_EQ(HuffDecode(out, coded, 25), -1);  // three payload bytes hold 24 bits
    EXPECT_EQ(HuffDecode(out, {coded.data(), 511}, 1), -1);
}

TEST(HuffmanCodecTest, DecoderStopsAtItsCapacity)
{
    std::int64_t bits = 0;
    const Bytes coded = Encode(FromText("abracadabra"), bits);
    Bytes out(20, 0xEE);
    EXPECT_EQ(HuffDecode({out.data(), 10}, coded, bits), -1);
    EXPECT_TRUE(std::all_of(out.begin() + 10, out.end(), [](auto b) { return b == 0xEE; }));
    EXPECT_EQ(HuffDecode({out.data(), 11}, coded, bits), 11);

    const Bytes one = Encode(Bytes(40, 3), bits);
    EXPECT_EQ(HuffDecode({out.data(), 20}, one, bits), -1);
}

TEST(HuffmanCodecTest, LastCodeMayRunPastTheBitCountButNotPastTheBytes)
{
    // Codes: a 0, b 10, r 111, d 1100, c 1101.
    std::int64_t bits = 0;
    Bytes coded = Encode(FromText("abracadabra"), bits);
    coded.resize(512);
    coded.push_back(0xF0);
    Bytes out(8);
    // Two bits start the code 111, whose third bit follows them.
    EXPECT_EQ(HuffDecode(out, coded, 2), 1);
    EXPECT_EQ(out[0], 'r');
    // r, r, then 11 with nothing after it.
    coded.back() = 0xFF;
    EXPECT_EQ(HuffDecode(out, coded, 8), -1);
}

TEST(HuffmanCodecTest, RandomInputsCodeAsTheLiteralAlgorithm)
{
    // Few values with small, often equal counts: the tie rule decides many merges, between leaves
    // and inner nodes alike. Sizes reach both widths of the decoder's lookup table.
    std::mt19937 gen(3);
    auto pick = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int round = 0; round < 300; ++round) {
        const int values = pick(1, 256);
        const int length = pick(0, 3) == 0 ? pick(9000, 20000) : pick(2, 600);
        Bytes in(static_cast<std::size_t>(length));
        std::generate(in.begin(), in.end(),
                      [&] { return static_cast<std::uint8_t>(pick(0, values - 1)); });
        // At least two values (one value alone is coded apart, one bit per byte).
        in[0] = 0;
        in[1] = 1;
        std::int64_t expectedBits = 0;
        const Bytes expected = ReferenceEncode(in, expectedBits);
        std::int64_t bits = 0;
        const Bytes coded = Encode(in, bits);
        ASSERT_EQ(bits, expectedBits) << "round " << round;
        ASSERT_EQ(coded, expected) << "round " << round;
        Bytes out(in.size());
        ASSERT_EQ(HuffDecode(out, coded, bits), static_cast<std::int64_t>(in.size()));
        ASSERT_EQ(out, in) << "round " << round;
    }
}

TEST(HuffmanCodecTest, DecoderAgreesWithTheBitWalkOnArbitraryInput)
{
    // Random tables (few values give the short codes that decode two at a time), random bits,
    // bit counts and capacities: same result and bytes as the walk, and no byte written beyond
    // the decoded ones.
    std::mt19937 gen(1);
    int decoded = 0;
    auto pick = [&gen](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int round = 0; round < 3000; ++round) {
        Bytes coded(512, 0);
        const int values = pick(0, 3) == 0 ? pick(0, 200) : pick(0, 6);
        for (int i = 0; i < values; ++i) {
            const int v = pick(0, 255);
            const int count = pick(0, 3) == 0 ? pick(1, 65535) : pick(1, 40);
            coded[2 * v] = static_cast<std::uint8_t>(count >> 8);
            coded[2 * v + 1] = static_cast<std::uint8_t>(count);
        }
        // Some payloads long enough for the decoder's wide lookup table (32768 bits and more).
        const int size = pick(0, 7);
        const int payload = size < 4 ? pick(0, 12) : size < 7 ? pick(0, 300) : pick(4096, 6000);
        for (int i = 0; i < payload; ++i) {
            coded.push_back(static_cast<std::uint8_t>(pick(0, 255)));
        }
        const std::int64_t bits = pick(-1, payload * 8 + 2);
        const auto capacity =
            static_cast<std::size_t>(pick(0, 1) == 0 ? pick(0, 100) : pick(0, 12 * payload + 100));
        ASSERT_TRUE(DecodesAsTheBitWalk(coded, bits, capacity)) << "round " << round;
        Bytes walked(capacity);
        decoded += ReferenceDecode(walked, coded, bits) > 0 ? 1 : 0;
    }
    // Both outcomes must be well represented for the comparison to mean something.
    EXPECT_GT(decoded, 600);
    EXPECT_LT(decoded, 2400);
}

// Count tables whose longest code sets each width of the decoder's lookup table for a small
// block (and beyond it, where the last bits of a code are walked), with arbitrary code bits.
struct TableCase {
    const char* name;
    Bytes (*make)();
};

// Counts 1, 1, 2, 3, 5, ... on `values` byte values: the longest code has values - 1 bits.
Bytes FibonacciTable(int values)
{
    Bytes table(512, 0);
    int a = 1;
    int b = 1;
    for (int i = 0; i < values; ++i) {
        const int v = (i * 37 + 5) % 256;
        table[2 * v] = static_cast<std::uint8_t>(a >> 8);
        table[2 * v + 1] = static_cast<std::uint8_t>(a);
        const int sum = a + b;
        a = b;
        b = sum;
    }
    return table;
}

Bytes MakeAllShort()
{
    // Four equal counts: every code has two bits, and three codes fit a look-up of eight bits.
    Bytes table(512, 0);
    for (const int v : {3, 90, 91, 250}) {
        table[2 * v + 1] = 9;
    }
    return table;
}

Bytes MakeNoTwoFit()
{
    // Sixty-four equal counts: every code has six bits, and no two fit a look-up of eight bits.
    Bytes table(512, 0);
    for (int v = 0; v < 64; ++v) {
        table[2 * (v * 3 + 1) + 1] = 5;
    }
    return table;
}

Bytes MakeOneValue()
{
    Bytes table(512, 0);
    table[2 * 200 + 1] = 1;
    return table;
}

class HuffmanTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(HuffmanTableTest, DecodesArbitraryBitsAsTheBitWalk)
{
    // 600 payload bytes: a small block whatever the bit count.
    Bytes coded = GetParam().make();
    std::mt19937 gen(9);
    for (int i = 0; i < 600; ++i) {
        coded.push_back(static_cast<std::uint8_t>(gen()));
    }
    int decoded = 0;
    for (const std::int64_t bits : {1, 2, 7, 8, 9, 63, 64, 65, 130, 1000, 4700, 4776, 4777, 4790,
                                    4791, 4792, 4793, 4799, 4800}) {
        for (const std::size_t capacity :
             {std::size_t{0}, std::size_t{3}, std::size_t{70}, std::size_t{5000}}) {
            ASSERT_TRUE(DecodesAsTheBitWalk(coded, bits, capacity))
                << bits << " bits into " << capacity;
            Bytes walked(capacity);
            decoded += ReferenceDecode(walked, coded, bits) > 0 ? 1 : 0;
        }
    }
    // The case must decode something for the comparison to mean anything.
    EXPECT_GT(decoded, 10);
}

TEST_P(HuffmanTableTest, TruncatedBlockIsRefusedAsTheBitWalkRefusesIt)
{
    // Real codes of every value, cut short: the bit count reaches past the payload, or the last
    // code does.
    const Bytes table = GetParam().make();
    Bytes in;
    for (int v = 0; v < 256; ++v) {
        in.insert(in.end(), TableCount(table, v), static_cast<std::uint8_t>(v));
    }
    in.resize(std::min<std::size_t>(in.size(), 3000));
    std::shuffle(in.begin(), in.end(), std::mt19937(4));
    std::int64_t bits = 0;
    Bytes coded = Encode(in, bits);
    for (const std::size_t cut : {std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
        const Bytes shorter(coded.begin(), coded.end() - static_cast<std::ptrdiff_t>(
                                                             std::min(cut, coded.size() - 513)));
        for (const std::int64_t b : {bits, (static_cast<std::int64_t>(shorter.size()) - 512) * 8}) {
            ASSERT_TRUE(DecodesAsTheBitWalk(shorter, b, in.size())) << "cut " << cut;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HuffmanTableTest,
    ::testing::Values(TableCase{"AllShort", MakeAllShort}, TableCase{"NoTwoFit", MakeNoTwoFit},
                      TableCase{"LongestEight", [] { return FibonacciTable(9); }},
                      TableCase{"LongestNine", [] { return FibonacciTable(10); }},
                      TableCase{"LongestTen", [] { return FibonacciTable(11); }},
                      TableCase{"LongestEleven", [] { return FibonacciTable(12); }},
                      TableCase{"LongestTwelve", [] { return FibonacciTable(13); }},
                      TableCase{"LongestTwentyTwo", [] { return FibonacciTable(23); }},
                      TableCase{"OneValue", MakeOneValue}),
    [](const auto& table) { return std::string(table.param.name); });
