#pragma once
// A discrete Gaussian pick of an index in 0..count-1 around `centre` (one random draw).
// Returns -1 (after two diagnostic boxes) when centre < 0 or count < 1, and `centre` when the
// draw falls beyond the weights' running sum.

int GaussPick(int centre, int variance, int count);
