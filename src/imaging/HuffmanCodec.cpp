#include "imaging/HuffmanCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kSymbols = 256;
// Nodes 0..255 are the byte values, 257..511 the inner nodes in order of creation; 256 and 512
// are never used.
constexpr int kNodes = 513;
constexpr int kFirstInner = 257;
// The longest code either bit buffer can hold. Counts are at most 65535, so the weights sum to
// less than 2^24 and no code can be longer than 34 bits (a leaf at depth d needs a total weight
// of at least the Fibonacci number F(d + 2)); the limit only guards the buffers.
constexpr int kMaxCodeBits = 56;
// Widths of the decoder's lookup table. A block of at least kLargeBlockBits code bits uses the
// wide table. A smaller one, which decodes fewer codes than the wide table has entries times a
// few, sizes its table to its longest code within these bounds, so that each of its codes takes
// one look-up: filling the table costs about one step per entry, a code longer than the table a
// mispredicted branch and a walk bit by bit.
constexpr int kWideLookupBits = 11;
constexpr int kNarrowLookupBits = 8;
constexpr std::int64_t kLargeBlockBits = std::int64_t{1} << 15;

using Weights = std::array<std::uint32_t, kSymbols>;

// The code tree with every node's code (bits and length) from the root. Only the nodes of the
// tree are set (the leaves listed in `leaves`, the inner nodes from kFirstInner to the root):
// the arrays are left unset otherwise, so that a small block does not pay for clearing them.
struct CodeTree {
    std::array<std::int16_t, kNodes> child0;
    std::array<std::int16_t, kNodes> child1;
    std::array<std::uint64_t, kNodes> code;
    std::array<std::uint8_t, kNodes> length;
    std::array<std::uint8_t, kSymbols> leaves;
    int leafCount = 0;
    int longest = 0;
    int root = -1;
};

// One pass of a stable sort of `keys` (weight << 16 | tie order) by the weight's byte at `shift`,
// through `scratch`; that byte is below `digits` in every key.
void SortPass(std::span<std::uint64_t> keys, std::span<std::uint64_t> scratch, int shift,
              int digits)
{
    std::array<int, 257> start;
    std::fill_n(start.begin(), digits + 1, 0);
    for (const std::uint64_t k : keys) {
        ++start[(k >> (16 + shift) & 0xFF) + 1];
    }
    for (int digit = 1; digit < digits; ++digit) {
        start[digit + 1] += start[digit];
    }
    for (const std::uint64_t k : keys) {
        scratch[static_cast<std::size_t>(start[k >> (16 + shift) & 0xFF]++)] = k;
    }
    std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(keys.size()),
              keys.begin());
}

// Sorts leaf keys already in tie order by weight, a byte at a time, counting only the byte
// values up to the heaviest weight's: small blocks have light weights and need one short pass.
void SortByWeight(std::span<std::uint64_t> keys, std::uint32_t heaviest)
{
    std::array<std::uint64_t, kSymbols> scratch;
    SortPass(keys, scratch, 0, static_cast<int>(std::min<std::uint32_t>(heaviest, 0xFF)) + 1);
    if (heaviest > 0xFF) {
        SortPass(keys, scratch, 8, static_cast<int>(heaviest >> 8) + 1);
    }
}

// Merges the two lightest live nodes until one is left. Among equal weights the higher node
// index is taken first, so newer inner nodes beat older ones and inner nodes beat leaves; the
// lighter node of a pair becomes child0. The key (weight, then the index reversed) gives exactly
// that order, as a scan of all nodes from 512 down to 0 would. The leaves are sorted by key once;
// the inner nodes wait in a second queue kept in key order, so the lightest node is always at
// the front of one of the two.
bool BuildTree(const Weights& weights, CodeTree& tree)
{
    auto key = [](std::uint64_t weight, int node) {
        return weight << 16 | static_cast<std::uint64_t>(0xFFFF - node);
    };
    // Listed from the highest value down, the leaves are in key order within each weight; a
    // stable sort by weight then gives the full order.
    std::array<std::uint64_t, kSymbols> leaves;
    int leafCount = 0;
    std::uint32_t heaviest = 0;
    for (int v = kSymbols - 1; v >= 0; --v) {
        if (weights[v] > 0) {
            leaves[static_cast<std::size_t>(leafCount++)] = key(weights[v], v);
            heaviest = std::max(heaviest, weights[v]);
        }
    }
    if (leafCount == 0) {
        return false;
    }
    SortByWeight({leaves.data(), static_cast<std::size_t>(leafCount)}, heaviest);
    tree.leafCount = leafCount;
    for (int i = 0; i < leafCount; ++i) {
        tree.leaves[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(0xFFFF - (leaves[static_cast<std::size_t>(i)] & 0xFFFF));
    }
    // At most 255 inner nodes are ever made.
    std::array<std::uint64_t, kSymbols> inner;
    int head = 0;
    int tail = 0;
    int nextLeaf = 0;
    auto take = [&] {
        if (head < tail &&
            (nextLeaf == leafCount ||
             inner[static_cast<std::size_t>(head)] < leaves[static_cast<std::size_t>(nextLeaf)])) {
            return inner[static_cast<std::size_t>(head++)];
        }
        return leaves[static_cast<std::size_t>(nextLeaf++)];
    };
    int next = kFirstInner;
    while (leafCount - nextLeaf + tail - head > 1) {
        const std::uint64_t first = take();
        const std::uint64_t second = take();
        tree.child0[next] = static_cast<std::int16_t>(0xFFFF - (first & 0xFFFF));
        tree.child1[next] = static_cast<std::int16_t>(0xFFFF - (second & 0xFFFF));
        const std::uint64_t weight = (first >> 16) + (second >> 16);
        // Merged weights never decrease, so the new node is at least as heavy as every queued
        // one; being the newest it goes before the queued nodes of its own weight.
        int at = tail;
        while (at > head && inner[static_cast<std::size_t>(at - 1)] >> 16 == weight) {
            inner[static_cast<std::size_t>(at)] = inner[static_cast<std::size_t>(at - 1)];
            --at;
        }
        inner[static_cast<std::size_t>(at)] = key(weight, next);
        ++tail;
        ++next;
    }
    tree.root = static_cast<int>(0xFFFF - (take() & 0xFFFF));
    // A parent is always newer than its children, so walking down from the newest node assigns
    // each node's code before its children need it.
    tree.code[tree.root] = 0;
    tree.length[tree.root] = 0;
    for (int node = tree.root; node >= kFirstInner; --node) {
        const int depth = tree.length[node] + 1;
        if (depth > kMaxCodeBits) {
            return false;
        }
        for (int bit = 0; bit < 2; ++bit) {
            const int child = bit == 0 ? tree.child0[node] : tree.child1[node];
            tree.code[child] = tree.code[node] << 1 | static_cast<std::uint64_t>(bit);
            tree.length[child] = static_cast<std::uint8_t>(depth);
        }
        tree.longest = std::max(tree.longest, depth);
    }
    return true;
}

// Counts of more than 16 bits cannot be stored in the table: they are all shifted right by the
// smallest amount that brings the largest below 65536, every occurring value keeping at least 1,
// and the code is built from exactly these stored values.
Weights TableWeights(const std::array<std::uint64_t, kSymbols>& counts)
{
    const std::uint64_t largest = *std::max_element(counts.begin(), counts.end());
    int shift = 0;
    while ((largest >> shift) > 0xFFFF) {
        ++shift;
    }
    Weights weights{};
    for (int v = 0; v < kSymbols; ++v) {
        if (counts[v] > 0) {
            weights[v] = static_cast<std::uint32_t>(std::max<std::uint64_t>(1, counts[v] >> shift));
        }
    }
    return weights;
}

std::array<std::uint64_t, kSymbols> CountBytes(std::span<const std::uint8_t> in)
{
    // Four interleaved histograms keep successive equal bytes from waiting on one counter.
    std::array<std::array<std::uint64_t, kSymbols>, 4> lanes{};
    std::size_t i = 0;
    for (; i + 4 <= in.size(); i += 4) {
        ++lanes[0][in[i]];
        ++lanes[1][in[i + 1]];
        ++lanes[2][in[i + 2]];
        ++lanes[3][in[i + 3]];
    }
    for (; i < in.size(); ++i) {
        ++lanes[0][in[i]];
    }
    for (int v = 0; v < kSymbols; ++v) {
        lanes[0][v] += lanes[1][v] + lanes[2][v] + lanes[3][v];
    }
    return lanes[0];
}

void StoreBigEndian64(std::uint8_t* at, std::uint64_t value)
{
    if constexpr (std::endian::native == std::endian::little) {
        value = __builtin_bswap64(value);
    }
    std::memcpy(at, &value, sizeof value);
}

std::uint64_t LoadBigEndian64(const std::uint8_t* at)
{
    std::uint64_t value;
    std::memcpy(&value, at, sizeof value);
    if constexpr (std::endian::native == std::endian::little) {
        value = __builtin_bswap64(value);
    }
    return value;
}

// Appends every input byte's code to [out, end), most significant bit first, the last byte
// completed with zero bits. The span holds exactly the bytes the codes need.
void EmitCodes(const CodeTree& tree, std::span<const std::uint8_t> in, std::uint8_t* out,
               std::uint8_t* end)
{
    // Code and length side by side: one load per input byte.
    std::array<std::uint64_t, kSymbols> entry{};
    for (int i = 0; i < tree.leafCount; ++i) {
        const int v = tree.leaves[static_cast<std::size_t>(i)];
        entry[v] = tree.code[v] << 6 | tree.length[v];
    }
    // The bits not yet stored, left-aligned; fewer than 8 between codes, so any code fits.
    std::uint64_t pending = 0;
    int used = 0;
    std::size_t i = 0;
    // While a whole word fits: store it, then keep only the bits of the unfinished byte.
    for (; i < in.size() && end - out >= 8; ++i) {
        const std::uint64_t e = entry[in[i]];
        const int length = static_cast<int>(e & 63);
        pending |= (e >> 6) << (64 - used - length);
        used += length;
        StoreBigEndian64(out, pending);
        out += used >> 3;
        pending <<= used & ~7;
        used &= 7;
    }
    for (; i < in.size(); ++i) {
        const std::uint64_t e = entry[in[i]];
        const int length = static_cast<int>(e & 63);
        pending |= (e >> 6) << (64 - used - length);
        for (used += length; used >= 8; used -= 8) {
            *out++ = static_cast<std::uint8_t>(pending >> 56);
            pending <<= 8;
        }
    }
    if (used > 0) {
        *out = static_cast<std::uint8_t>(pending >> 56);
    }
}

// Lookup entry for the next kLookupBits bits: bits 0-5 the bits consumed, bits 8-15 and 16-23
// the bytes, bits 30-31 the number of bytes decoded (1 or 2; 0 when the code is longer than the
// table, bits 8-16 then name the inner node where the walk goes on bit by bit). The count on top
// is one shift away and tests for zero on its own. Room for the wide table; a narrow one uses the
// front.
constexpr int kCountShift = 30;
using LookupTable = std::array<std::uint32_t, std::size_t{1} << kWideLookupBits>;

template <int kLookupBits>
void FillRange(LookupTable& table, std::uint64_t prefix, int length, std::uint32_t value)
{
    const int free = kLookupBits - length;
    const std::size_t count = std::size_t{1} << free;
    std::uint32_t* const at = table.data() + (prefix << free);
    if (count < 4) {
        std::fill_n(at, count, value);
        return;
    }
    // Four entries per store: the wide ranges of the short codes are most of a table.
    const std::array<std::uint32_t, 4> four{value, value, value, value};
    for (std::size_t i = 0; i < count; i += 4) {
        std::memcpy(at + i, four.data(), sizeof four);
    }
}

// The entries of the codes longer than the table: the inner nodes at its depth, where the walk
// goes on.
template <int kLookupBits>
void FillInnerNodes(const CodeTree& tree, LookupTable& table)
{
    for (int node = kFirstInner; node <= tree.root; ++node) {
        if (tree.length[node] == kLookupBits) {
            FillRange<kLookupBits>(table, tree.code[node], kLookupBits,
                                   static_cast<std::uint32_t>(node << 8 | kLookupBits));
        }
    }
}

template <int kLookupBits>
void FillLookup(const CodeTree& tree, LookupTable& table)
{
    // The root is an inner node here, so a leaf in the tree has a code of at least one bit.
    // Shortest first (sorted by counting lengths), so the second codes that fit behind a first
    // one are a prefix of the list.
    const std::span<const std::uint8_t> leaves(tree.leaves.data(),
                                               static_cast<std::size_t>(tree.leafCount));
    std::array<int, kLookupBits + 2> start{};
    int shortest = kLookupBits;
    for (const int leaf : leaves) {
        const int length = tree.length[leaf];
        if (length <= kLookupBits) {
            ++start[length + 1];
            shortest = std::min(shortest, length);
        }
    }
    auto single = [&](int leaf) {
        const int length = tree.length[leaf];
        FillRange<kLookupBits>(table, tree.code[leaf], length,
                               static_cast<std::uint32_t>(1u << kCountShift | leaf << 8 | length));
    };
    if (2 * shortest > kLookupBits) {
        // No two codes fit one look-up: no order needed.
        for (const int leaf : leaves) {
            if (tree.length[leaf] <= kLookupBits) {
                single(leaf);
            }
        }
        FillInnerNodes<kLookupBits>(tree, table);
        return;
    }
    for (int length = 1; length <= kLookupBits; ++length) {
        start[length + 1] += start[length];
    }
    const int shortCount = start[kLookupBits + 1];
    std::array<int, kSymbols> shortLeaves;
    for (const int leaf : leaves) {
        const int length = tree.length[leaf];
        if (length <= kLookupBits) {
            shortLeaves[static_cast<std::size_t>(start[length]++)] = leaf;
        }
    }
    for (int i = 0; i < shortCount; ++i) {
        const int first = shortLeaves[static_cast<std::size_t>(i)];
        const int length = tree.length[first];
        single(first);
        for (int j = 0; j < shortCount; ++j) {
            const int second = shortLeaves[static_cast<std::size_t>(j)];
            const int both = length + tree.length[second];
            if (both > kLookupBits) {
                break;
            }
            FillRange<kLookupBits>(
                table, tree.code[first] << tree.length[second] | tree.code[second], both,
                static_cast<std::uint32_t>(2u << kCountShift | second << 16 | first << 8 | both));
        }
    }
    FillInnerNodes<kLookupBits>(tree, table);
}

// Stores the low byte of `pair` at out[0] and the next at out[1], as one store.
inline void StoreBytePair(std::uint8_t* out, std::uint32_t pair)
{
    if constexpr (std::endian::native == std::endian::little) {
        const auto bytes = static_cast<std::uint16_t>(pair);
        std::memcpy(out, &bytes, sizeof bytes);
    } else {
        out[0] = static_cast<std::uint8_t>(pair);
        out[1] = static_cast<std::uint8_t>(pair >> 8);
    }
}

// The bits at `pos` (counted from the start of `data`) at the top of a word, at least 57 valid.
inline std::uint64_t WordAt(const std::uint8_t* data, std::int64_t pos)
{
    return LoadBigEndian64(data + (pos >> 3)) << (pos & 7);
}

// Finishes a code longer than the lookup table: from the inner node `node`, reached after `used`
// bits of `word` (the code's bits at the top), down to a leaf. Returns the leaf; `used` becomes
// the code's length.
inline int WalkOn(const CodeTree& tree, int node, std::uint64_t word, int& used)
{
    while (node >= kFirstInner) {
        node = (word >> (63 - used)) & 1 ? tree.child1[node] : tree.child0[node];
        ++used;
    }
    return node;
}

// The 64 bits at `pos` at the top of a word, all valid.
inline std::uint64_t FullWordAt(const std::uint8_t* data, std::int64_t pos)
{
    return WordAt(data, pos) | WordAt(data, pos + 57) >> 57;
}

// Decodes whole words while the next few words can be loaded, several longest codes remain
// before the bit count and the look-ups of one word have room in the output; DecodeLast
// finishes the rest. Each look-up stores two bytes and keeps one or two; a code longer than the
// table continues bit by bit on a word loaded where it starts. Returns the output position
// reached; `pos` is advanced.
template <int kLookupBits>
std::uint8_t* DecodeFast(const CodeTree& tree, const LookupTable& table,
                         std::span<const std::uint8_t> payload, std::int64_t bits,
                         std::int64_t& pos, std::uint8_t* out, std::uint8_t* outEnd)
{
    // Look-ups made per word: each takes at most kLookupBits of the 57 bits the refill brings.
    constexpr int kLookupsPerWord = 57 / kLookupBits;
    const std::uint8_t* data = payload.data();
    // One word takes at most kLookupsPerWord look-ups of at most the longest code or the table's
    // width: the bits the loop keeps in front of the bit count and the load limit. Measured on
    // the block, so that only the last few codes are left to DecodeLast.
    const std::int64_t wordBits =
        kLookupsPerWord * static_cast<std::int64_t>(std::max(tree.longest, kLookupBits));
    // The refill reads 16 bytes from where a word starts; the words after a long code start up to
    // wordBits further.
    const std::int64_t loadLimit =
        static_cast<std::int64_t>(payload.size()) - 16 - (wordBits + 7) / 8;
    // A local copy: the byte stores could otherwise alias the caller's position.
    std::int64_t at = pos;
    auto room = [&] {
        return at + wordBits < bits && (at >> 3) <= loadLimit && outEnd - out > 2 * kLookupsPerWord;
    };
    if (!room()) {
        return out;
    }
    // The loop stops while bits remain, so DecodeLast always decodes at least one more code and
    // overwrites the second byte that the last look-up stored but did not keep.
    std::uint64_t word = FullWordAt(data, at);
    do {
        // The bits that follow the word, loaded before its look-ups need them: the refill then
        // waits for no load.
        const std::uint64_t following = WordAt(data, at + 64);
        // The bits of `following` the refill does not take: 64 less those the look-ups used.
        int unused = 64;
        bool walked = false;
        for (int i = 0; i < kLookupsPerWord; ++i) {
            const std::uint32_t hit = table[word >> (64 - kLookupBits)];
            const std::uint32_t count = hit >> kCountShift;
            int used = static_cast<int>(hit & 63);
            if (count == 0) {
                *out++ = static_cast<std::uint8_t>(
                    WalkOn(tree, static_cast<int>(hit >> 8 & 511), WordAt(data, at), used));
                at += used;
                walked = true;
                break;
            }
            StoreBytePair(out, hit >> 8);
            out += count;
            word <<= used;
            at += used;
            unused -= used;
        }
        // Every look-up takes at least one bit, so the shift stays below 64.
        word = walked ? FullWordAt(data, at) : word | following >> unused;
    } while (room());
    pos = at;
    return out;
}

// The payload's bits as words at any position before its end, without reading past it: the words
// that would reach beyond come from a copy of its last eight bytes followed by zero bytes.
class PayloadWords {
public:
    explicit PayloadWords(std::span<const std::uint8_t> payload)
        : data_(payload.data()),
          size_(static_cast<std::int64_t>(payload.size())),
          lastStart_(std::max<std::int64_t>(0, size_ - 8))
    {
        std::copy(payload.begin() + lastStart_, payload.end(), last_.begin());
    }

    // At least 57 valid bits at the top, as WordAt gives.
    std::uint64_t At(std::int64_t pos) const
    {
        const std::int64_t byte = pos >> 3;
        const std::uint8_t* from =
            byte + 8 <= size_ ? data_ + byte : last_.data() + (byte - lastStart_);
        return LoadBigEndian64(from) << (pos & 7);
    }

private:
    const std::uint8_t* data_;
    std::int64_t size_;
    std::int64_t lastStart_;
    std::array<std::uint8_t, 16> last_{};
};

// Decodes the codes from `pos` on, one look-up each, checking each code against the end of the
// payload and the output against its end, and returns the number of bytes decoded from `begin`,
// or -1. Beyond the payload the words hold zero bits; a code that reads any of them runs past the
// payload, whatever they are, since no code is the beginning of another.
template <int kLookupBits>
std::int64_t DecodeLast(const CodeTree& tree, const LookupTable& table,
                        std::span<const std::uint8_t> payload, std::int64_t bits, std::int64_t pos,
                        std::uint8_t* begin, std::uint8_t* out, std::uint8_t* outEnd)
{
    const PayloadWords words(payload);
    const auto available = static_cast<std::int64_t>(payload.size()) * 8;
    while (pos < bits) {
        if (out == outEnd) {
            return -1;
        }
        const std::uint64_t word = words.At(pos);
        const std::uint32_t hit = table[word >> (64 - kLookupBits)];
        int used = static_cast<int>(hit & 63);
        int leaf = 0;
        if (hit >> kCountShift == 0) {
            leaf = WalkOn(tree, static_cast<int>(hit >> 8 & 511), word, used);
        } else {
            // Only the first code of a pair: the bit count may end behind it.
            leaf = static_cast<int>(hit >> 8 & 0xFF);
            used = tree.length[leaf];
        }
        if (used > available - pos) {
            return -1;
        }
        *out++ = static_cast<std::uint8_t>(leaf);
        pos += used;
    }
    return out - begin;
}

// Decodes with a lookup table of kLookupBits bits: the word loop, then the last codes.
template <int kLookupBits>
std::int64_t DecodeWith(const CodeTree& tree, std::span<std::uint8_t> out,
                        std::span<const std::uint8_t> payload, std::int64_t bits)
{
    LookupTable table;
    FillLookup<kLookupBits>(tree, table);
    std::int64_t pos = 0;
    std::uint8_t* const outEnd = out.data() + out.size();
    std::uint8_t* const at =
        DecodeFast<kLookupBits>(tree, table, payload, bits, pos, out.data(), outEnd);
    return DecodeLast<kLookupBits>(tree, table, payload, bits, pos, out.data(), at, outEnd);
}

}  // namespace

std::int64_t HuffEncode(std::span<std::uint8_t> out, std::span<const std::uint8_t> in)
{
    if (in.empty() || static_cast<std::int64_t>(out.size()) <= kHuffTableBytes) {
        return -1;
    }
    const auto counts = CountBytes(in);
    const Weights weights = TableWeights(counts);
    for (int v = 0; v < kSymbols; ++v) {
        out[2 * v] = static_cast<std::uint8_t>(weights[v] >> 8);
        out[2 * v + 1] = static_cast<std::uint8_t>(weights[v]);
    }
    CodeTree tree;
    if (!BuildTree(weights, tree)) {
        return -1;
    }
    // A root that is a leaf (one byte value only) has an empty code: every byte is then the
    // single bit 0, and the reader yields one copy per bit.
    const bool oneValue = tree.root < kSymbols;
    std::int64_t bits = 0;
    for (int i = 0; i < tree.leafCount; ++i) {
        const int v = tree.leaves[static_cast<std::size_t>(i)];
        bits += static_cast<std::int64_t>(counts[v]) * (oneValue ? 1 : tree.length[v]);
    }
    const std::int64_t payloadBytes = (bits + 7) / 8;
    if (kHuffTableBytes + payloadBytes > static_cast<std::int64_t>(out.size())) {
        return -1;
    }
    std::uint8_t* payload = out.data() + kHuffTableBytes;
    if (oneValue) {
        std::fill_n(payload, payloadBytes, std::uint8_t{0});
    } else {
        EmitCodes(tree, in, payload, payload + payloadBytes);
    }
    return bits;
}

std::int64_t HuffDecode(std::span<std::uint8_t> out, std::span<const std::uint8_t> coded,
                        std::int64_t bits)
{
    if (static_cast<std::int64_t>(coded.size()) < kHuffTableBytes || bits <= 0) {
        return -1;
    }
    const std::span<const std::uint8_t> payload = coded.subspan(kHuffTableBytes);
    const auto available = static_cast<std::int64_t>(payload.size()) * 8;
    if (bits > available) {
        return -1;
    }
    Weights weights;
    for (int v = 0; v < kSymbols; ++v) {
        weights[v] = static_cast<std::uint32_t>(coded[2 * v] << 8 | coded[2 * v + 1]);
    }
    CodeTree tree;
    if (!BuildTree(weights, tree)) {
        return -1;
    }
    if (tree.root < kSymbols) {
        if (bits > static_cast<std::int64_t>(out.size())) {
            return -1;
        }
        std::fill_n(out.begin(), bits, static_cast<std::uint8_t>(tree.root));
        return bits;
    }
    static_assert(kWideLookupBits == kNarrowLookupBits + 3);
    const int width = bits >= kLargeBlockBits
                          ? kWideLookupBits
                          : std::clamp(tree.longest, kNarrowLookupBits, kWideLookupBits);
    switch (width) {
        case kNarrowLookupBits:
            return DecodeWith<kNarrowLookupBits>(tree, out, payload, bits);
        case kNarrowLookupBits + 1:
            return DecodeWith<kNarrowLookupBits + 1>(tree, out, payload, bits);
        case kNarrowLookupBits + 2:
            return DecodeWith<kNarrowLookupBits + 2>(tree, out, payload, bits);
        default:
            return DecodeWith<kWideLookupBits>(tree, out, payload, bits);
    }
}
