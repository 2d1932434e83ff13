#pragma once
// The start-up dialog "Bramwick": the application's main form. "Play" opens
// the game window and starts the game; "Quit" ends the process.
#include "platform/dialog.h"

class TSetupDialog {
public:
    TSetupDialog();
    void FormCreate(bool soundDevice, bool midiDevice);
    bool Show();  // runs the dialog; true when "Play" was chosen
    void Button1Click();
    void Button2Click();

    bool SoftwareFix() const { return form.checkBoxes[0].checked; }
    bool Music() const { return form.checkBoxes[1].checked; }
    bool SoundEffects() const { return form.checkBoxes[2].checked; }
    void SetMusic(bool on) { form.checkBoxes[1].checked = on; }
    void SetSoundEffects(bool on) { form.checkBoxes[2].checked = on; }

    platform::DialogForm form;
};

extern TSetupDialog* SetupDialog;
