/*
 * Holds the single record of the display now open.
 */
#include "script/open_display.h"

TOpenDisplay OpenDisplay;
