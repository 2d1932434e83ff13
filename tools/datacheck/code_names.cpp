/*
 * Supplies the fixed lists of names that the code asks for, each name paired with a short note of
 * what uses it. The frame set and music lists are static tables handed out by reference, while the
 * picture and sound lists are assembled anew on each call and returned by value. A CodeName holds
 * bare pointers and owns nothing, so each text here is either a literal or sits in a static
 * buffer.
 */
#include "code_names.h"

#include <cstdio>

const std::vector<CodeName>& CodeFrameSets() {
    static const std::vector<CodeName> sets = {
        {"spinsword", "the menu cursor"},
        {"textbox", "the text box frame"},
        {"gamefont", "the game font"},
        {"minv", "the inventory panel"},
        {"downbox", "the inventory's pressed tab"},
        {"upbox", "the inventory's raised tab"},
        {"datext", "the inventory font"},
        {"bar", "the player bar"},
        {"barf", "the faces of the player bar"},
        {"number", "the digits of the player bar"},
        {"bush", "the lifted and the cut bush"},
        {"tavpu", "the hero carrying"},
        {"rock", "the lifted rock"},
        {"pot", "the lifted pot"},
        {"bullets", "the shotgun bullets"},
        {"tav", "the hero walking, running and jumping"},
        {"tavwd", "the hero walking while carrying"},
        {"tavpick", "the hero lifting and throwing"},
        {"tavblink", "the hero idling"},
        {"tavhit2", "the hero hurt and dying"},
        {"tavswng2", "the hero's dagger and sword attack"},
        {"tavshot", "the hero's shotgun attack"},
        {"gem", "gems"},
        {"star", "hearts"},
        {"cartr", "the hidden character"},
        {"dagger", "the dagger's pictures"},
        {"dagger_i", "the dagger's icon"},
        {"herb", "the herb's pictures"},
        {"herb_i", "the herb's icon"},
        {"sword", "the sword's pictures"},
        {"sword_i", "the sword's icon"},
        {"shotgun", "the shotgun's pictures"},
        {"shotgun_i", "the shotgun's icon"},
        {"beer", "the beer's pictures"},
        {"beer_i", "the beer's icon"},
    };
    return sets;
}

std::vector<CodeName> CodePictures() {
    // Static because the returned entries point into these buffers after the function has ended. A
    // second call writes the same texts again, so lists handed out earlier still read correctly.
    // Each name takes 10 characters and the closing null, which fits in 16.
    static char names[32][16];
    std::vector<CodeName> out;
    for (int i = 0; i < 32; ++i) {
        // The number is padded to two digits: 7 gives tavf07.pcx and 31 gives tavf31.pcx.
        std::snprintf(names[i], sizeof names[i], "tavf%02d.pcx", i);
        out.push_back({names[i], "the title"});
    }
    out.push_back({"nt1.pcx", "the menu"});
    out.push_back({"help.pcx", "the help page"});
    for (const char* end : {"end1.pcx", "end2.pcx", "end3.pcx", "end4.pcx"}) out.push_back({end, "the ending"});
    return out;
}

std::vector<CodeName> CodeSounds() {
    std::vector<CodeName> out = {
        {"TitleNoise.wav", "the title"},  {"fart.wav", "the last ending page"},
        {"objpick.wav", "picking up"},    {"boom.wav", "the shotgun code"},
        {"cartr.wav", "the hidden character"}, {"money.wav", "gems and hearts"},
        {"sword1.wav", "attacks, throws and jumps"}, {"gun.wav", "the shotgun"},
        {"shotgn2.wav", "the shotgun attack"},
    };
    static const char* hurt[] = {"hurt1.wav", "hurt2.wav", "hurt3.wav", "hurt4.wav", "hurt5.wav"};
    // Copies only the pointer, which stays valid because the names are literals.
    for (const char* h : hurt) out.push_back({h, "the hero hurt"});
    return out;
}

const std::vector<CodeName>& CodeMusic() {
    static const std::vector<CodeName> music = {{"zot1.mid", "the title and the menu"}, {"end.mid", "the ending"}};
    return music;
}
