#pragma once
// Plugs the program's services into the common library and the report engine:
// the house font, the number boxes' calculator, the program's progress bar
// class, the per-user screen settings loader and the report preview and
// designer windows. Called once at start-up, before any window is made; the
// window tests call it too, so they run with what the program runs with.
void RegisterParvelaServices();
