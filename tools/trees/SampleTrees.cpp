#include "SampleTrees.h"

#include <cstdio>
#include <filesystem>
#include <span>

#include "TreeSketch.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/Random.h"
#include "parts/PartLibrary.h"
#include "platform/TextEncoding.h"

namespace {

// Portulaca: three sprawling stems with paired leaves, a flower at each tip and a runner that
// roots a new plant.
void Portulaca(TreeSketch& s)
{
    const int root = s.Root(0);
    for (const int stemAngle : {-70, 0, 70}) {
        int at = root;
        for (int joint = 0; joint < 3; ++joint) {
            const int angle = stemAngle + (joint % 2 == 0 ? 12 : -12);
            at = s.Branch(at, angle, 10);
            s.Leaves(at, angle, {60, -60});
        }
        s.Flower(at, stemAngle, 4, 0);
    }
    s.Loop(root, 180, 26);
}

// Morning glory: a winding vine with a leaf at every joint and a flower at every third.
void MorningGlory(TreeSketch& s)
{
    int at = s.Root(0);
    for (int joint = 1; joint <= 9; ++joint) {
        const int angle = joint % 2 == 0 ? 25 : -25;
        at = s.Branch(at, angle, 13);
        s.Leaves(at, angle, {joint % 2 == 0 ? 75 : -75});
        if (joint % 3 == 0) {
            s.Flower(at, angle, 3, joint % 2 == 0 ? -40 : 40);
        }
    }
    s.Loop(at, 0, 20);
}

// Wisteria: a climbing stem with compound leaves, hanging flower clusters from every other joint.
void Wisteria(TreeSketch& s)
{
    int at = s.Root(0);
    for (int joint = 1; joint <= 7; ++joint) {
        const int angle = joint % 2 == 0 ? 15 : -15;
        at = s.Branch(at, angle, 15);
        s.Leaves(at, angle, {50, -50});
        if (joint % 2 == 1) {
            s.Flower(at, angle, 2, 180);
        }
    }
    s.Loop(at, 30, 18);
}

struct Tip {
    int item;
    int angle;
};

// Two branches from `parent` at each level, `lengths.size()` levels deep; returns the tips.
void Fork(TreeSketch& s, Tip parent, std::span<const int> lengths, int turn, std::vector<Tip>& tips)
{
    if (lengths.empty()) {
        tips.push_back(parent);
        return;
    }
    for (const int side : {-turn, turn}) {
        const int angle = parent.angle + side;
        const Tip branch{s.Branch(parent.item, angle, lengths.front()), angle};
        Fork(s, branch, lengths.subspan(1), turn, tips);
    }
}

// Maple: a trunk forking three times, a fan of leaves at every tip, a few winged seeds.
void Maple(TreeSketch& s)
{
    const Tip trunk{s.Branch(s.Root(0), 0, 34), 0};
    constexpr int kLengths[] = {22, 15, 10};
    std::vector<Tip> tips;
    Fork(s, trunk, kLengths, 28, tips);
    for (const Tip& tip : tips) {
        s.Leaves(tip.item, tip.angle, {0, 70, -70});
    }
    s.Flower(tips[1].item, tips[1].angle, 3, 20);
    s.Flower(tips[6].item, tips[6].angle, 3, -20);
    s.Loop(tips[3].item, tips[3].angle, 12);
}

// Cherry: a trunk, two forks and clusters of blossom at every tip, a young leaf among them.
void Cherry(TreeSketch& s)
{
    const int trunk = s.Branch(s.Root(0), 0, 30);
    int tips = 0;
    for (const int turn : {-32, 32}) {
        const int bough = s.Branch(trunk, turn, 24);
        for (const int twig : {-25, 25}) {
            const int angle = turn + twig;
            const int tip = s.Branch(bough, angle, 14);
            s.Flower(tip, angle, 1, 0);
            s.Flower(tip, angle + 40, 3, 30);
            s.Flower(tip, angle - 40, 3, -30);
            s.Leaves(tip, angle, {tips % 2 == 0 ? 60 : -60});
            if (tips == 1) {
                s.Loop(tip, angle, 10);
            }
            ++tips;
        }
    }
}

// The design's tree with its four parts from the library, or false after reporting a part that
// could not be read.
bool BuildWithParts(const SampleTreeDesign& design, const std::string& dataFolder, MTree& tree)
{
    for (int slot = 0; slot < 4; ++slot) {
        tree.AllocPartSlot(static_cast<PartSlot>(slot), 1);
    }
    const std::array<MPartImage*, 4> parts = {
        tree.SlotImage(PartSlot::Hana), tree.SlotImage(PartSlot::Tsubomi),
        tree.SlotImage(PartSlot::Happa), tree.SlotImage(PartSlot::Eda)};
    LoadPartImagesFromInfo(nullptr, dataFolder, design.partInfoFiles, parts);
    for (const MPartImage* part : parts) {
        if (!part->IsComplete()) {
            std::fprintf(stderr, "%s: a part picture of the library is missing\n",
                         design.fileName.c_str());
            return false;
        }
    }
    BuildSampleTree(design, tree);
    return true;
}

}  // namespace

const std::vector<SampleTreeDesign>& SampleTreeDesigns()
{
    static const std::vector<SampleTreeDesign> designs = {
        {"okinawamatsubabotan.ki",
         "オキナワマツバボタン",
         {"imga/okinawamatsubabotan_hana.txt", "imga/dummy_tsubomi.txt",
          "imga/okinawamatsubabotan_happa.txt", "imga/dummy_eda.txt"},
         0,
         {2, 160, 12000, 100, 2, 0, 1, 3, 2},
         {2, 150, 120, 70, 2, 1, 3, 3, 200, 180, 90},
         Portulaca},
        {"asagao.ki",
         "アサガオ",
         {"imga/asagao_hana.txt", "imga/asagao_tsubomi.txt", "imga/asagao_happa.txt",
          "imga/dummy_eda.txt"},
         0,
         {2, 200, 15000, 100, 2, 0, 1, 3, 2},
         {3, 90, 150, 70, 2, 1, 3, 3, 200, 180, 90},
         MorningGlory},
        {"fuji.ki",
         "フジ",
         {"imga/fuji_hana.txt", "imga/fuji_tsubomi.txt", "imga/fuji_happa.txt",
          "imga/dummy_eda.txt"},
         0,
         {2, 180, 12000, 100, 2, 0, 1, 3, 2},
         {2, 120, 100, 80, 2, 1, 3, 3, 200, 180, 90},
         Wisteria},
        {"momiji.ki",
         "モミジ",
         {"imga/momiji_hana.txt", "imga/momiji_tsubomi.txt", "imga/momiji_happa.txt",
          "imga/dummy_eda.txt"},
         1,
         {2, 220, 20000, 100, 2, 0, 1, 3, 2},
         {1, 95, 60, 40, 1, 1, 4, 4, 220, 200, 95},
         Maple},
        {"sakura.ki",
         "サクラ",
         {"imga/sakura_hana.txt", "imga/sakura_tsubomi.txt", "imga/sakura_happa.txt",
          "imga/dummy_eda.txt"},
         1,
         {2, 220, 20000, 100, 2, 0, 1, 3, 2},
         {1, 80, 50, 50, 1, 1, 4, 4, 220, 200, 95},
         Cherry},
    };
    return designs;
}

void BuildSampleTree(const SampleTreeDesign& design, MTree& tree)
{
    const int heading = design.type == MTree::kTypeGrounded ? 90 : 0;
    tree.InitNewTree(Utf8ToCp932(design.name), design.type, 0, 0, 0, heading);
    const auto& g = design.growth;
    tree.GrowSpeed = g[0];
    tree.StepOfPosition = g[1];
    tree.StepVariance = g[2];
    tree.SpreadRate = g[3];
    tree.SpreadNumRate = g[4];
    tree.LoopRate = g[5];
    tree.HeniRate = g[6];
    tree.BuhinLenVariety = g[7];
    tree.EdaLenVariety = g[8];
    const auto& w = design.walker;
    tree.Eda.Variance = w[0];
    tree.Eda.Pen_R = w[1];
    tree.Eda.Pen_G = w[2];
    tree.Eda.Pen_B = w[3];
    tree.Eda.DrawStep = w[4];
    tree.Eda.brush.InitBrush(w[5], w[6], w[7], w[8], w[9], w[10]);
    TreeSketch sketch(tree);
    design.program(sketch);
    tree.status = 0;
    tree.programPos = 0;
    tree.fileName = design.fileName;
}

int WriteSampleTrees(const std::string& dataFolder, const std::string& treesFolder)
{
    std::error_code error;
    std::filesystem::create_directories(treesFolder, error);
    for (const SampleTreeDesign& design : SampleTreeDesigns()) {
        // Building the walker's brush draws from the generator; a fixed start keeps runs alike.
        SeedRandom(1);
        MTree tree;
        if (!BuildWithParts(design, dataFolder, tree) ||
            SaveKi(tree, nullptr, treesFolder + "/" + design.fileName) != 0) {
            return -1;
        }
    }
    return 0;
}
