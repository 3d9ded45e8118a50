#pragma once
// The care a tended garden (RenewalField::Tended) gives each tree the growth tick makes, after
// the tick has made it exactly as on any other canvas: a mutant's seedling takes back its plant's
// own parts, so a mutation shows for one generation and no family's colours drift away; a
// climber starts on another plant or on the ground, never in mid-air (a seed falls until it
// lands). No random draws are made,
// so the growth stays in step. The canvas and the trees belong to the caller.
class CommandTarget;
class MCanvas;
class MTree;

// Tends `seedling`, just made from `parent` on `canvas`. The plant's own parts are read from the
// "trees" folder of the current folder (the growth tick's program folder), from the tree file
// whose tree has the parent's name; messages are owned by `window`.
void TendSeedling(CommandTarget* window, const MCanvas& canvas, const MTree& parent,
                  MTree& seedling);

// A climber (any tree that is not grounded) with no plant under its start falls straight down
// until it lands on a plant (paint of at least half) or on the bottom row; landed on the ground,
// a heading that points down is mirrored to point up. Grounded trees, and starts outside the
// canvas, are left as they are.
void SiteClimber(const MCanvas& canvas, MTree& tree);
