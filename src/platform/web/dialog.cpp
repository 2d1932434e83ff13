#include "platform/dialog.h"

namespace platform {

// The page stands in for the dialog: its "Play" button is what lets the
// browser start the sound, and the game is started with --play. Were the
// dialog asked for all the same, the answer is the page's: the default
// button, with the check boxes as they are.
int RunDialog(DialogForm& form) {
    for (size_t i = 0; i < form.buttons.size(); ++i)
        if (form.buttons[i].isDefault) return static_cast<int>(i);
    return 0;
}

} // namespace platform
