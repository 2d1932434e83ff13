#pragma once
// A small modal dialog drawn by us: a group box with a label, check boxes and
// push buttons, worked with the mouse and the keyboard. Captions mark their
// accelerator with "&" ("&Play": Alt+P). Enter presses the default button,
// Escape and the close box the cancel button.
#include <string>
#include <vector>

namespace platform {

struct DialogRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct DialogCheckBox {
    std::string caption;
    DialogRect rect;
    bool checked = true;
    bool visible = true;
};

struct DialogButton {
    std::string caption;
    DialogRect rect;
    bool isDefault = false;
    bool isCancel = false;
};

struct DialogForm {
    std::string caption;
    int clientWidth = 0, clientHeight = 0;
    std::string groupCaption;
    DialogRect groupRect;
    std::string label;
    DialogRect labelRect;
    std::vector<DialogCheckBox> checkBoxes;
    std::vector<DialogButton> buttons;
};

// Shows the form until a button is pressed; returns its index (the cancel
// button's when the window is closed) and leaves the check boxes' states in
// the form.
int RunDialog(DialogForm& form);

} // namespace platform
