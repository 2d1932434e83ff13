#pragma once
// Which of the displays that run their own loop inside a step is open now:
// the talk box, the paged text or the inventory. No world step runs while one
// is open; the state dumps taken meanwhile say which one it is and what it
// shows.
#include <cstdint>
#include <string>

struct TOpenDisplay {
    std::string name;     // "talkBox", "pagedText" or "inventory"; empty when none is open
    std::string text;     // the talk box's or the paged text's text
    int32_t offset = 0;   // how far the talk box has scrolled, in pixels
    int32_t page = 0;     // the inventory's page (0 items, 1 weapons)
    int32_t column = 0;   // the inventory's cursor (column 69: on the tabs)
    int32_t row = 0;
};

extern TOpenDisplay OpenDisplay;

// Marks a display open for as long as it lives (a display left by an error
// is closed too).
class TOpenDisplayScope {
public:
    TOpenDisplayScope(const std::string& name, const std::string& text = "") {
        OpenDisplay = TOpenDisplay{name, text};
    }
    ~TOpenDisplayScope() { OpenDisplay = TOpenDisplay{}; }
    TOpenDisplayScope(const TOpenDisplayScope&) = delete;
    TOpenDisplayScope& operator=(const TOpenDisplayScope&) = delete;
};
