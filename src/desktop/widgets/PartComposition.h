#pragma once
// A part image as it is stamped without rotation, composed over a plain colour or in the middle
// of a frame picture: what the main window's previews and the tree features form show.
#include <cstdint>

class MImage;
class MPartImage;

enum class StampChoice { Skip, Stamp };

// The part as it would be stamped (without rotation) over `colour`: `work` becomes an image of
// the part's size; where the part does not cover, the colour shows.
void ComposeOnColour(const MPartImage& part, MImage& work, std::uint32_t colour, StampChoice stamp);
// The part stamped in the middle of the frame picture: `work` becomes an image of the frame's
// size; where the part does not cover, the frame shows.
void ComposeOnFrame(const MPartImage& part, const MImage& frame, MImage& work, StampChoice stamp);
