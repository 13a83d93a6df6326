#pragma once
// OdatController: one soil plot. It holds the plot's seven steps, arms them
// for the farm controller, and plants the tree of the sown seed under
// itself.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace com::wrenlet::mirel::farm {

class DaoHo;
class GieoHat;
class NapDat;
class TuoiNuoc;
class ChieuNang;
class BonPhan;
class ThuHoach;
class Tree;

class OdatController : public engine::Component {
    ENGINE_COMPONENT(OdatController, engine::Component)
public:
    engine::Handle<DaoHo> daoHo;
    engine::Handle<GieoHat> gieoHat;
    engine::Handle<NapDat> napDat;
    engine::Handle<TuoiNuoc> tuoiNuoc;
    engine::Handle<ChieuNang> chieuNang;
    engine::Handle<BonPhan> bonPhan;
    engine::Handle<ThuHoach> thuHoach;
    int baseSortOder = 10;
    engine::Handle<Tree> treeActived;
    int _idTree = 0;

    void ShowDaoHo();
    void ShowGieoHat();
    void ShowNapDat();
    void ShowTuoiNuoc();
    void ShowChieuNang();
    void ShowBonPhan();
    void ShowThuHoach();
    // Plants the tree of the seed; an id outside the tree list is brought
    // into it here, once, so every later use of the id is in range.
    void SetActivedTree(int idTree);
    Tree* GetTreeActived() const { return treeActived.Get(); }
    int GetIndex() const { return _idTree; }
    int BaseSortOder() const { return baseSortOder; }
};

} // namespace com::wrenlet::mirel::farm
