#pragma once
// The flower and leaf previews and the two name lines of the main window, redrawn for the
// current tree (slot 0): after a tree file was loaded, after a skin change and after the
// application settings changed.
#include <cstdint>

class MBytes;
class MImage;
class MMainWindow;
class MPartImage;

enum class StampChoice { Skip, Stamp };

// The part as it would be stamped (without rotation) over `colour`: `work` becomes an image of
// the part's size; where the part does not cover, the colour shows.
void ComposeOnColour(const MPartImage& part, MImage& work, std::uint32_t colour, StampChoice stamp);
// The part stamped in the middle of the frame picture: `work` becomes an image of the frame's
// size; where the part does not cover, the frame shows.
void ComposeOnFrame(const MPartImage& part, const MImage& frame, MImage& work, StampChoice stamp);

// Redraws both previews and sets both name lines. 0, or -1 (nothing redrawn) when the current
// tree has no name.
int RefreshPartPreviews(MMainWindow& window);
