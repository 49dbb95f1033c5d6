#pragma once

namespace plimsy {

// Registers the interface font (both weights) and the lyric font with the
// font database and makes the interface font the application's font.
void registerAppFonts();

} // namespace plimsy
