// The program's faces, chosen in one place at start-up. The windows are laid out in twips for
// the narrow 8-point Windows interface face ("MS Sans Serif") and name it, or "Arial", where
// they want another size or weight; those names are mapped to installed faces of like metrics,
// each followed by the CJK face for the Chinese texts, at the sizes the windows ask for.
#pragma once

// The interface face, at the designed 8 points.
inline constexpr char InterfaceFaceName[] = "MS Sans Serif";
inline constexpr double InterfacePointSize = 8;

// Maps the windows' face names to the installed faces and makes the interface face the
// application's default. Call once, after the application is made and before any window.
void SetUpInterfaceFaces();
