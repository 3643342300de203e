#pragma once

// The speed targets hold for the normal build. Under the sanitizers every
// step is several times slower: there the figures are printed, not checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CheckSpeedTargets = false;
#else
constexpr bool CheckSpeedTargets = true;
#endif
