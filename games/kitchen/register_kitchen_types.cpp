/*
 * Makes the kitchen's concrete components known to the engine with one RegisterType call each;
 * TapBox, whose WaterSeconds and AfterRinse are pure virtual, cannot be created itself and is
 * represented by its two subclasses.
 */
#include "games/kitchen/register_kitchen_types.h"

#include "games/kitchen/bowls.h"
#include "games/kitchen/greeting.h"
#include "games/kitchen/hands.h"
#include "games/kitchen/kitchen_manager.h"
#include "games/kitchen/table.h"
#include "games/kitchen/washing.h"
#include "platform/core/type_builder.h"

void RegisterKitchenTypes() {
    using engine::RegisterType;
    RegisterType<KitchenManager>();
    RegisterType<berachao>();
    RegisterType<NhatBatVaoBon>();
    RegisterType<ChauRua>();
    RegisterType<ControllerHand>();
    RegisterType<ControllerHandruabat>();
    RegisterType<KeoTayPhai>();
    RegisterType<XitBot>();
    RegisterType<Chen>();
    RegisterType<BoxBatNuoc>();
    RegisterType<BoxBatNuocDiaVuong>();
    RegisterType<BeraLauBanBep>();
}
