#include "games/farm/farm_sound.h"

#include <string>

#include "platform/core/trace.h"

namespace com::wrenlet::mirel::farm {

void FarmSound::CallSoundGame(int id) { engine::Trace("sound", "game " + std::to_string(id)); }
void FarmSound::PlaySoundUI(int id) { engine::Trace("sound", "ui " + std::to_string(id)); }
void FarmSound::PlaySoundLongTime(int id) { engine::Trace("sound", "praise " + std::to_string(id)); }

} // namespace com::wrenlet::mirel::farm
