/*
 * Passes each living room component class to the engine by one RegisterType call.
 */
#include "games/livingroom/register_livingroom_types.h"

#include "games/livingroom/living_room_manager.h"
#include "games/livingroom/room_steps.h"
#include "games/livingroom/tidy_toys.h"
#include "platform/core/type_builder.h"

// A new component in any of the headers above needs its own line here; including the header does
// not register it.
void RegisterLivingRoomTypes() {
    using engine::RegisterType;
    RegisterType<LivingRoomManager>();
    RegisterType<NhanVat2ra>();
    RegisterType<KeoDoChoi>();
    RegisterType<ThungDungDo>();
    RegisterType<BoxViTriVat>();
    RegisterType<Chuyenbuoc1>();
    RegisterType<KeoNuocLau>();
    RegisterType<VetNuocLau>();
    RegisterType<KeoBinhTuoiCay>();
    RegisterType<CayTuoi>();
}
