/*
 * Makes the room decoration's controller known to the engine's type registry.
 */
#include "games/roomdecor/register_roomdecor_types.h"

#include "games/roomdecor/decore_room_manager.h"
#include "platform/core/type_builder.h"

void RegisterRoomDecorTypes() {
    using engine::RegisterType;
    RegisterType<DecoreRoomManager>();
}
