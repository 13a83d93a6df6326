/*
 * Makes one RegisterType call per component class, ten for the toilet and bath scene and two for
 * dressing.
 */
#include "games/dog/register_dog_types.h"

#include "games/dog/animation_helper.h"
#include "games/dog/bath_spots.h"
#include "games/dog/dog_care_manager.h"
#include "games/dog/dog_controller.h"
#include "games/dog/dog_wc_manager.h"
#include "games/dog/scoop_and_bags.h"
#include "games/dog/shit.h"
#include "games/dog/thung_rac.h"
#include "platform/core/type_builder.h"

void RegisterDogTypes() {
    using engine::RegisterType;
    // toilet and bath
    RegisterType<DogWcManager>();
    RegisterType<AnimationHelper>();
    // The scoop and the bag are registered as separate types; ToiletCarry, the base they share, is
    // not registered here.
    RegisterType<XengMove>();
    RegisterType<TuiRac>();
    RegisterType<Shit>();
    RegisterType<ThungRac>();
    RegisterType<GiotNuoc>();
    RegisterType<XaBong>();
    RegisterType<VetBan>();
    RegisterType<Long>();
    // dressing
    RegisterType<DogCareManager>();
    RegisterType<DogController>();
}
