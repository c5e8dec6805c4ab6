#pragma once
// The house font: windows are designed for Tahoma 8 pt, and a label template
// may name Tahoma too, so windowless runs register it as well.

// Registers the Tahoma-compatible house font when the system has it; answers
// whether a font named Tahoma is now available.
bool RegisterHouseFonts();
