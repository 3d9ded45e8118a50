#pragma once
// The sample trees shipped in data/trees: one tree per plant of the part library, each with its
// own growth program, walker and growth parameters, tuned so that a garden of all five keeps
// every plant for months: a tree whose program ends always leaves exactly one seedling near its
// place (SpreadRate 100, SpreadNumRate 2) and its loop points start no trees (LoopRate 0), so
// each plant renews itself one for one, and no plant can crowd out the others.
#include <array>
#include <string>
#include <vector>

class MTree;
class TreeSketch;

struct SampleTreeDesign {
    std::string fileName;                      // in data/trees
    std::string name;                          // UTF-8; kept as CP932 in the tree record
    std::array<std::string, 4> partInfoFiles;  // flower, bud, leaf, branch; relative to data/
    int type;                                  // 1 = grounded, 0 = free
    // GrowSpeed, StepOfPosition, StepVariance, SpreadRate, SpreadNumRate, LoopRate, HeniRate,
    // BuhinLenVariety, EdaLenVariety
    std::array<int, 9> growth;
    // Variance, Pen_R, Pen_G, Pen_B, DrawStep, then the brush: shape, width, height, strength,
    // edge level, density
    std::array<int, 11> walker;
    void (*program)(TreeSketch& sketch);
};

const std::vector<SampleTreeDesign>& SampleTreeDesigns();

// Gives `tree` the design's name, parameters, walker and program; its part slots are filled by
// the caller. The tree is at rest (status 0), ready to be planted.
void BuildSampleTree(const SampleTreeDesign& design, MTree& tree);

// Writes every sample tree as a tree file into `treesFolder` (made when missing), with the part
// pictures of the library in `dataFolder`/imga. 0, or -1 after reporting a part that cannot be
// read or a file that cannot be written.
int WriteSampleTrees(const std::string& dataFolder, const std::string& treesFolder);
