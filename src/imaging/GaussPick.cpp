#include "imaging/GaussPick.h"

#include <cmath>
#include <vector>

#include "imaging/Diagnostics.h"
#include "imaging/Random.h"

namespace {

// Weights in double precision (the literal 6.28 stands for 2 pi), stored as 32-bit floats.
float Weight(int i, int centre, int variance)
{
    const double d = static_cast<double>(i - centre);
    const double v = static_cast<double>(variance);
    return static_cast<float>((1.0 / std::sqrt(6.28 * v)) * std::exp(-(d * d) / (2.0 * v)));
}

}  // namespace

int GaussPick(int centre, int variance, int count)
{
    if (centre < 0 || count < 1) {
        ShowValue(-30);
        ShowValues(centre, count);
        return -1;
    }
    // With a variance of 0 or less the weights are undefined: the draw is still made (it keeps
    // the random stream in step) and the result is the centre.
    const int r = NextRandom() % 100000;
    if (variance <= 0) {
        return centre;
    }
    long long lo = 0;
    long long hi = static_cast<long long>(static_cast<double>(Weight(0, centre, variance)) * 100000.0);
    for (int i = 0; i < count; ++i) {
        if (lo <= r && r < hi) {
            return i;
        }
        if (i + 1 < count) {
            lo = hi;
            hi += static_cast<long long>(static_cast<double>(Weight(i + 1, centre, variance)) * 100000.0);
        }
    }
    return centre;
}
