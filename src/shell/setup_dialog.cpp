/*
 * Fills in the start-up form, lets the devices passed to FormCreate tick or clear its sound and
 * music boxes, and on Play hands the choices to a new main form before StartUp begins the game.
 */
#include "shell/setup_dialog.h"

#include "shell/application.h"
#include "shell/globals.h"
#include "shell/startup.h"

TSetupDialog* SetupDialog = nullptr;

TSetupDialog::TSetupDialog() {
    form.caption = "Bramwick";
    form.clientWidth = 275;
    form.clientHeight = 122;
    form.groupCaption = "Status";
    form.groupRect = {8, 4, 259, 78};
    form.label = "Press \"Play\" if your a man or \"Quit\" to whimp out!";
    form.labelRect = {16, 20, 243, 30};
    // The accessors in the class find these boxes by position: 0 software fix, 1 music, 2 sound
    // effects.
    form.checkBoxes = {
        {"Software Fix", {16, 56, 100, 17}, true, false},
        {"Music", {16, 56, 100, 17}, true, true},
        {"Sound Effects", {130, 56, 120, 17}, true, true},
    };
    form.buttons = {
        {"&Play", {56, 89, 75, 25}, true, false},
        {"&Quit", {144, 89, 75, 25}, false, true},
    };
}

void TSetupDialog::FormCreate(bool soundDevice, bool midiDevice) {
    SetSoundEffects(soundDevice);
    SetMusic(midiDevice);
}

bool TSetupDialog::Show() { return platform::RunDialog(form) == 0; }

void TSetupDialog::Button1Click() {
    // StartUp sizes the display from these globals, so they are set first.
    ScreenWidth = 640;
    ScreenHeight = 480;
    FullScreen = true;
    MainForm = new TMainForm;
    MainForm->FormCreate();
    MainForm->MusicOn = Music();
    MainForm->SoundOn = SoundEffects();
    ShowMainForm();
    StartUp(*MainForm);
}

void TSetupDialog::Button2Click() { CloseApplication(); }
