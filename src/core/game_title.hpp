#pragma once

// The game's name: the window's title, and what --version prints.
inline constexpr const char* GAME_TITLE = "Velquarran Land";
