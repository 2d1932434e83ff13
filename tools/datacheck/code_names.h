#pragma once
// The names the game's code asks for by itself: frame sets in graphics.stuff,
// pictures in title.stuff, sounds in sounds.stuff and music files. Extend the
// tables when the code asks for more.
#include <string>
#include <vector>

struct CodeName {
    const char* name;
    const char* usedBy;
};

// Frame sets ("<name>.vsp" members of graphics.stuff).
const std::vector<CodeName>& CodeFrameSets();
// Pictures of title.stuff: the 32 title frames, the menu, help and ending pages.
std::vector<CodeName> CodePictures();
// Sounds of sounds.stuff (the hurt sounds hurt1.wav .. hurt5.wav included).
std::vector<CodeName> CodeSounds();
// Files in the music folder.
const std::vector<CodeName>& CodeMusic();
