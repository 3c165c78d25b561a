#pragma once

#include <chrono>
#include <cstdint>

namespace zentik {

// The document layer's cache and its frame budget, in one place.

// A tile's side in device pixels.
inline constexpr int canvasTileSize = 512;
// What the tiles of one canvas may hold at most, by the images' own byte counts.
inline constexpr std::int64_t defaultCanvasTileByteBudget = std::int64_t{256} * 1024 * 1024;
// How long the scale must rest before the new scale renders; until then the old tiles are drawn scaled.
inline constexpr std::chrono::milliseconds canvasZoomSettleDelay{100};
// The rendering one frame may spend on missing tiles; the rest come on the following frames.
inline constexpr std::chrono::milliseconds canvasTileSliceBudget{8};
// While a document's first frame shows the whole view and one tile costs more than a frame's budget, the
// tiles wait until the scene has rested this long: the keys typed meanwhile never wait behind a tile.
inline constexpr std::chrono::milliseconds canvasTileRestDelay{250};
// Behind such a first frame a tile renders this many rows at a time, each a step of a frame's rendering, so
// that a key typed while the tiles fill in waits for a band of a dense page at most, never a whole tile.
inline constexpr int canvasTileBandRows = 128;

} // namespace zentik
