#pragma once
// The sounds of the character games, by what they mean. Each is an entry of
// the scene's effect list (ConTrollerSound.game); a scene without a sound
// controller stays silent. The interface press (UIAnimation) plays entry 0
// too, so a tap sounds the same everywhere.
namespace com::wrenlet::mirel::dance::sound {

inline constexpr int kPress = 0;   // a soft pop: something was picked up or tapped
inline constexpr int kSuccess = 1; // a rising chime: a step is done
inline constexpr int kMiss = 2;    // a low soft tone: it went back
inline constexpr int kSparkle = 3; // a shimmer: an effect appears
inline constexpr int kFanfare = 4; // a short tune: a whole mode is done

void Play(int effect);

} // namespace com::wrenlet::mirel::dance::sound
