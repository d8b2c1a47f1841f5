#pragma once
// The shell's scene maker (menus/SceneMaker.h): the menu scene and the game scene.

/// Installs the shell's maker; called at launch and by the shell's scenes, so any
/// run that has a shell scene can switch between them. Safe to call again.
void installShellScenes();
