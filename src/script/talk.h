#pragma once
// Talk files and the two text displays.
//
// A talk file is a member "<name>.talk" of the level archive, one text per
// line; people and talk fields name a file and a line number. The talk box
// shows a text in a framed panel at the bottom of the frozen game picture:
// the arrow keys scroll it, Enter closes it once it has been read to the end.
// The paged text writes a text word by word onto the screen, page after page,
// turning pages on Space and stopping on Escape (the game-over message).
// Both run their own loop until the player is done; no world step runs
// meanwhile.
#include "graphics/sprite.h"
#include "platform/surface.h"

#include <cstdint>
#include <string>

// Line `number` (from 0) of the talk file `name`, as written (not lowered);
// empty when the file or the line does not exist.
std::string ReadTalk(const std::string& name, int32_t number);

// Line breaking over the glyph widths of a font. Positions count from 1.
// FitLine: how many characters from `from` lead up to and include the last
// blank, or the text's last character, among those that fit into `width`
// (the character that runs over still counts as taken); 0 if none.
int32_t FitLine(const std::string& text, int32_t from, int32_t width, const TSpriteFont& font);
// The lines DrawWrapped draws at a left edge that leaves `width` pixels.
int32_t CountLines(const std::string& text, int32_t width, const TSpriteFont& font);
// The text in lines from (x, y), each line as wide as the back buffer less
// x on both sides; a line broken at a blank leaves the blank to start the next
// one. A word wider than a line ends the text there.
void DrawWrapped(const std::string& text, int32_t x, int32_t y, const platform::Rect& clip, const TSpriteFont& font,
                 const TSprite& target);
// One line, glyph after glyph, clipped to `clip`.
void DrawLine(const std::string& text, int32_t x, int32_t y, const platform::Rect& clip, const TSpriteFont& font,
              const TSprite& target);
// The height of a line: the glyph of "A".
int32_t LineHeight(const TSpriteFont& font);

// Shows `text` in the talk box whose frame has its top-left corner at (x, y),
// over a darkened copy of the current picture. Returns when the player has
// scrolled to the end and pressed Enter again.
void TalkBox(const std::string& text, int32_t x, int32_t y, const TSprite& frame, const TSpriteFont& font);
// The talk box where people and talk fields put it: centred at the bottom of
// the screen, with the game's frame and font.
void ShowTalk(const std::string& text);

// Writes `text` in the game font from (startx, starty), wrapping at wrapx and
// turning pages at pageendy (lines are 50 pixels apart). Between pages
// `picture` is drawn centred at (picx, picy). keymode is the key mode of the
// words and the picture; with KeyNone a prompt sign ends every page. Returns
// when the text is done or the player presses Escape; while the game is over
// it then starts a new game.
void PageText(const std::string& text, int32_t startx, int32_t starty, int32_t wrapx, int32_t pageendy,
              const TSprite& picture, int32_t picx, int32_t picy, uint8_t keymode);
