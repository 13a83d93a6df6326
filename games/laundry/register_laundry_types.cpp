/*
 * Passes each laundry component class to the engine by one RegisterType call.
 */
#include "games/laundry/register_laundry_types.h"

#include "games/laundry/buong_giat.h"
#include "games/laundry/do_nuoc_giat.h"
#include "games/laundry/dong_may_giat.h"
#include "games/laundry/gio_quan_ao.h"
#include "games/laundry/ironing.h"
#include "games/laundry/laundry_manager.h"
#include "games/laundry/mo_may_giat.h"
#include "games/laundry/next_buoc1.h"
#include "games/laundry/nhan_vat.h"
#include "games/laundry/nhat_ao.h"
#include "games/laundry/on_giat.h"
#include "games/laundry/phoi_do.h"
#include "platform/core/type_builder.h"

// Registration is per class, not per header: phoi_do.h declares two components and both have their
// own line. A new component needs its header included above and a line here.
void RegisterLaundryTypes() {
    using engine::RegisterType;
    RegisterType<LaundryManager>();
    RegisterType<NhanVat>();
    RegisterType<NhatAo>();
    RegisterType<GioQuanAoTrang>();
    RegisterType<GioQuanAoMau>();
    RegisterType<nextBuoc1>();
    RegisterType<MoMayGiat>();
    RegisterType<BuongGiat>();
    RegisterType<dongmaygiat>();
    RegisterType<DoNuocGiat>();
    RegisterType<OnGiat>();
    RegisterType<LayQuanAoPhoi>();
    RegisterType<NhanQuanAoPhoi>();
    RegisterType<Controllerla>();
    RegisterType<KeoBanLa>();
    RegisterType<boxla>();
}
