// What main says to the user, and the failure codes it adds to the system's.
// Every box is captioned "Canvora Atelier 5", with the warning icon and OK,
// and goes through the process's message hook.
#pragma once

#include <string>

namespace canvora::host {

inline constexpr const char* kMessageCaption = "Canvora Atelier 5";         // string 200
inline constexpr const char* kOutOfMemoryText = "Insufficient Memory to Run";  // string 250
inline constexpr const char* kBaseMalfunctionText = "Base.dl Malfunction.";

// Codes main raises or shows besides -1, -2 and -999.
inline constexpr int kNoPainterEntry = -10;      // the painter module has no usable Entry
inline constexpr int kSetupFailure = -100;       // an unexpected failure while a context opens
inline constexpr int kDialogFailure = -101;      // ... while the main dialog runs
inline constexpr int kPainterFailure = -102;     // ... while a painter module runs
inline constexpr int kFilterStartFailure = 251;  // ... in the image editor's start
inline constexpr int kNoContext = -999;          // Entry: no context could be opened

// "Insufficient Memory to Run" for -1, "Error! Code: <code>" (string 251) otherwise.
std::string ErrorText(int code);

// One warning box with OK.
void ShowHostMessage(const std::string& text);

}  // namespace canvora::host
